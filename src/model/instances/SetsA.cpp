// A set of every class, as the registry's collection factories make them: the first half of the classes.
#include "collections/unordered/UnorderedElementSet.tpp"
#include "model/CompTestModel.h"

template class rk::zero::UnorderedElementSet<compTestModel::AbstractParameter>;
template class rk::zero::UnorderedElementSet<compTestModel::Block>;
template class rk::zero::UnorderedElementSet<compTestModel::Breakpoint>;
template class rk::zero::UnorderedElementSet<compTestModel::CompositeService>;
template class rk::zero::UnorderedElementSet<compTestModel::Data>;
template class rk::zero::UnorderedElementSet<compTestModel::DataStore>;
template class rk::zero::UnorderedElementSet<compTestModel::DataType>;
template class rk::zero::UnorderedElementSet<compTestModel::Dictionary>;
template class rk::zero::UnorderedElementSet<compTestModel::Element>;

// A set of every class, as the registry's collection factories make them: the second half of the classes.
#include "collections/unordered/UnorderedElementSet.tpp"
#include "model/CompTestModel.h"

template class rk::zero::UnorderedElementSet<compTestModel::Function>;
template class rk::zero::UnorderedElementSet<compTestModel::Interface>;
template class rk::zero::UnorderedElementSet<compTestModel::LookupTable>;
template class rk::zero::UnorderedElementSet<compTestModel::Parameter>;
template class rk::zero::UnorderedElementSet<compTestModel::Reference>;
template class rk::zero::UnorderedElementSet<compTestModel::Service>;
template class rk::zero::UnorderedElementSet<compTestModel::Signal>;
template class rk::zero::UnorderedElementSet<compTestModel::State>;
template class rk::zero::UnorderedElementSet<compTestModel::System>;
template class rk::zero::UnorderedElementSet<compTestModel::Variable>;

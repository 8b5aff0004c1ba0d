// A sequence of every class, as the registry's collection factories make them: the first half of the
// classes.
#include "collections/ordered/ElementSequence.tpp"
#include "model/CompTestModel.h"

template class rk::zero::ElementSequence<compTestModel::AbstractParameter>;
template class rk::zero::ElementSequence<compTestModel::Block>;
template class rk::zero::ElementSequence<compTestModel::Breakpoint>;
template class rk::zero::ElementSequence<compTestModel::CompositeService>;
template class rk::zero::ElementSequence<compTestModel::Data>;
template class rk::zero::ElementSequence<compTestModel::DataStore>;
template class rk::zero::ElementSequence<compTestModel::DataType>;
template class rk::zero::ElementSequence<compTestModel::Dictionary>;
template class rk::zero::ElementSequence<compTestModel::Element>;

// A sequence of every class, as the registry's collection factories make them: the second half of the
// classes.
#include "collections/ordered/ElementSequence.tpp"
#include "model/CompTestModel.h"

template class rk::zero::ElementSequence<compTestModel::Function>;
template class rk::zero::ElementSequence<compTestModel::Interface>;
template class rk::zero::ElementSequence<compTestModel::LookupTable>;
template class rk::zero::ElementSequence<compTestModel::Parameter>;
template class rk::zero::ElementSequence<compTestModel::Reference>;
template class rk::zero::ElementSequence<compTestModel::Service>;
template class rk::zero::ElementSequence<compTestModel::Signal>;
template class rk::zero::ElementSequence<compTestModel::State>;
template class rk::zero::ElementSequence<compTestModel::System>;
template class rk::zero::ElementSequence<compTestModel::Variable>;

// The collections of the package's classes, each instantiated once.
#include "collections/ordered/ElementMap.tpp"
#include "collections/ordered/ElementSequence.tpp"
#include "collections/unordered/UnorderedElementSet.tpp"
#include "model/Dictionary.h"
#include "model/Signal.h"

template class rk::zero::UnorderedElementSet<compTestModel::Reference>;
template class rk::zero::UnorderedElementSet<compTestModel::Data>;
template class rk::zero::UnorderedElementSet<compTestModel::Variable>;
template class rk::zero::UnorderedElementSet<compTestModel::Service>;
// The keyed maps of data objects and variables, and the sequence of signals, that their containers hold.
template class rk::zero::ElementMap<std::string, compTestModel::Data>;
template class rk::zero::ElementMap<std::string, compTestModel::Variable>;
template class rk::zero::ElementSequence<compTestModel::Signal>;

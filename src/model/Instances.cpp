// The collections of the package's classes, each instantiated once.
#include "collections/ordered/ElementMap.tpp"
#include "collections/ordered/ElementSequence.tpp"
#include "collections/unordered/UnorderedElementSet.tpp"
#include "model/CompTestModel.h"

// The sets of a Dictionary, a System and an Interface.
template class rk::zero::UnorderedElementSet<compTestModel::Reference>;
template class rk::zero::UnorderedElementSet<compTestModel::AbstractParameter>;
template class rk::zero::UnorderedElementSet<compTestModel::Variable>;
template class rk::zero::UnorderedElementSet<compTestModel::Function>;
// The keyed maps of a Block and a System.
template class rk::zero::ElementMap<std::string, compTestModel::Data>;
template class rk::zero::ElementMap<std::string, compTestModel::Block>;
template class rk::zero::ElementMap<std::string, compTestModel::AbstractParameter>;
template class rk::zero::ElementMap<std::string, compTestModel::Function>;
template class rk::zero::ElementMap<std::string, compTestModel::Variable>;
// The sequences of a Function and a CompositeService.
template class rk::zero::ElementSequence<compTestModel::Signal>;
template class rk::zero::ElementSequence<compTestModel::Service>;

// The collections of the scripting tests' metamodel, each instantiated once.
#include "Lamps.h"
#include "collections/ordered/ElementMap.tpp"
#include "collections/ordered/ElementSequence.tpp"
#include "collections/unordered/UnorderedElementSet.tpp"

template class rk::zero::ElementMapBase<std::string, lamps::Crate, std::map<std::string, lamps::Crate>>;
template class rk::zero::ElementMap<std::string, lamps::Crate>;
template class rk::zero::ElementSequence<lamps::Crate>;
template class rk::zero::UnorderedElementSet<lamps::Crate>;

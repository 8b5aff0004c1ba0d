// The collections of the tests' metamodel, each instantiated once.
#include "collections/TestModel.h"
#include "collections/ordered/ElementMap.tpp"
#include "collections/ordered/ElementSequence.tpp"
#include "collections/unordered/PrimitiveSequence.tpp"
#include "collections/unordered/PrimitiveSet.tpp"
#include "collections/unordered/UnorderedElementSet.tpp"

namespace test = collections_test;

// Explicit instantiations make the compiler generate the members of each collection template for
// the tests' types, even those that no test calls, so a body that does not compile for such a type
// fails here. The included .tpp files supply those bodies.
template class rk::zero::ElementSequence<test::Node>;
// The base is listed too, since explicitly instantiating a class does not do so for its bases.
template class rk::zero::ElementMapBase<std::string, test::Node, std::map<std::string, test::Node>>;
template class rk::zero::ElementMap<std::string, test::Node>;
template class rk::zero::UnorderedElementSet<test::Node>;
template class rk::zero::PrimitiveSequence<test::Shade>;
template class rk::zero::PrimitiveSetBase<test::Shade, std::set<test::Shade>>;
template class rk::zero::PrimitiveSet<test::Shade>;
template class rk::zero::PrimitiveSetBase<test::Unlisted, std::set<test::Unlisted>>;
template class rk::zero::PrimitiveSet<test::Unlisted>;

// The collections of the package's classes, each instantiated once.
#include "collections/unordered/UnorderedElementSet.tpp"
#include "model/Dictionary.h"

template class rk::zero::UnorderedElementSet<compTestModel::Reference>;

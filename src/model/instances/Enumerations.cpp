// A sequence and a set of each enumeration, as the registry's collection factories make them.
#include "collections/unordered/PrimitiveSequence.tpp"
#include "collections/unordered/PrimitiveSet.tpp"
#include "model/CompTestModel.h"

template class rk::zero::PrimitiveSequence<compTestModel::Access>;
template class rk::zero::PrimitiveSetBase<compTestModel::Access, std::set<compTestModel::Access>>;
template class rk::zero::PrimitiveSet<compTestModel::Access>;
template class rk::zero::PrimitiveSequence<compTestModel::Direction>;
template class rk::zero::PrimitiveSetBase<compTestModel::Direction, std::set<compTestModel::Direction>>;
template class rk::zero::PrimitiveSet<compTestModel::Direction>;

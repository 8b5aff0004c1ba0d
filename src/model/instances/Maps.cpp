// The keyed maps of a Block and a System.
#include "collections/ordered/ElementMap.tpp"
#include "model/CompTestModel.h"

// Explicit instantiation emits a class's own members but not those of its base classes, so each
// map's ElementMapBase is instantiated by name beside it.
template class rk::zero::ElementMapBase<std::string, compTestModel::Data,
                                        std::map<std::string, compTestModel::Data>>;
template class rk::zero::ElementMap<std::string, compTestModel::Data>;
// The std::map has the default ordering, which compares keys by character code: "Gain" and "gain"
// are two distinct keys, and "Gain" sorts first.
template class rk::zero::ElementMapBase<std::string, compTestModel::Block,
                                        std::map<std::string, compTestModel::Block>>;
template class rk::zero::ElementMap<std::string, compTestModel::Block>;
template class rk::zero::ElementMapBase<std::string, compTestModel::AbstractParameter,
                                        std::map<std::string, compTestModel::AbstractParameter>>;
template class rk::zero::ElementMap<std::string, compTestModel::AbstractParameter>;
template class rk::zero::ElementMapBase<std::string, compTestModel::Function,
                                        std::map<std::string, compTestModel::Function>>;
template class rk::zero::ElementMap<std::string, compTestModel::Function>;
// VariableImpl::setName looks a new name up by such a std::string key before it re-keys the
// variable.
template class rk::zero::ElementMapBase<std::string, compTestModel::Variable,
                                        std::map<std::string, compTestModel::Variable>>;
template class rk::zero::ElementMap<std::string, compTestModel::Variable>;

// The two enumerations of the metamodel compTestModel, and what lets their values travel in a
// `rk::zero::Value`: the type checks of single values, optionals and standalone sequences and sets, their
// payload operations and their extractor. A Value's type is matched against the type that the registry
// knows under the enumeration's qualified name.
#pragma once

#include <cstdint>

#include "framework/Value.h"

namespace compTestModel {

enum class Access : std::int32_t { PRIVATE = 0, PUBLIC = 1 };

enum class Direction : std::int32_t { INPUT = 0, OUTPUT = 1 };

}  // namespace compTestModel

template <>
struct rk::zero::ValueTraits<compTestModel::Access>
    : rk::zero::EnumerationTraits<compTestModel::Access, "compTestModel.Access"> {};

template <>
struct rk::zero::ValueTraits<compTestModel::Direction>
    : rk::zero::EnumerationTraits<compTestModel::Direction, "compTestModel.Direction"> {};

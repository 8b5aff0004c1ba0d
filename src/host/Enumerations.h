// The two enumerations of compTestModel as the host sees them: the host class of each, and the meta
// enumeration behind it.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>

#include "array/Array.h"
#include "framework/meta/MetaElements.h"
#include "metapackage/MetaPositions.h"
#include "model/Enumerations.h"

namespace compTestModel::hv {

template <class E>
struct EnumHost;

template <>
struct EnumHost<Access> {
  static constexpr const char* className = "compTestModel.Access";
  static constexpr MetaPosition position = MetaPosition::Access;
};

template <>
struct EnumHost<Direction> {
  static constexpr const char* className = "compTestModel.Direction";
  static constexpr MetaPosition position = MetaPosition::Direction;
};

template <class E>
concept HostEnumeration = requires {
  { EnumHost<E>::className } -> std::convertible_to<const char*>;
};

/// The meta enumeration at `position` of the package's table.
const rk::zero::meta::Enum& metaEnumerationAt(MetaPosition position);

/// The 1 x 1 object of the enumeration class `className` that holds `value`.
vaArray enumerationToHost(const std::string& className, std::int32_t value);

/// The value of the first object of `array`, where it is an object of `className`; else 0.
std::int32_t enumerationFromHost(const std::string& className, const vaArray& array);

}  // namespace compTestModel::hv

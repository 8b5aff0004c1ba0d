// The host's types, and the conversions between them.
//
// A type text is "any", or the name of a class, which admits arrays of every size, or that name followed by
// " scalar", which admits one element only.
#pragma once

#include <memory>
#include <string_view>

#include "array/Array.h"

namespace xobs {

class XobTypeConversion {
 public:
  virtual ~XobTypeConversion() = default;

  /// Raises an error if `value` has no counterpart in the target type.
  virtual vaArray convert(const vaArray& value) const = 0;
};

/// Starts with conversions from "any" to "char", "double", "int32" and "logical". None of them rounds.
class XobTypeRepository {
 public:
  /// Null if there is none.
  static const XobTypeConversion* getConversion(std::string_view source, std::string_view target);

  /// Takes the place of a conversion that the two types have already.
  static void addConversion(std::string_view source, std::string_view target,
                            std::unique_ptr<XobTypeConversion> conversion);

  /// As above, for a conversion that is a plain function.
  static void addConversion(std::string_view source, std::string_view target,
                            vaArray (*convert)(const vaArray&));

  /// `value` as a value of `type`. An empty array stands for no object of any class. Raises `CannotConvert`,
  /// or `InvalidHandle` for an object that is no longer valid.
  static vaArray convert(const vaArray& value, std::string_view type);
};

/// Raises `CannotConvert`.
[[noreturn]] void refuseConversion(const vaArray& value, std::string_view type);

}  // namespace xobs

// The framework's standard primitive types, kept once found. Safe to use from any thread.
#pragma once

#include <string>

#include "framework/meta/MetaElements.h"

namespace rk::zero::meta {

struct StandardTypes {
  static const PrimitiveType& boolean();    ///< "Boolean": bool
  static const PrimitiveType& string();     ///< "String": std::u16string
  static const PrimitiveType& stdString();  ///< "StdString": std::string
  static const PrimitiveType& real();       ///< "Real": double
  static const PrimitiveType& integer();    ///< "Integer": the values of enumerations
  static const PrimitiveType& vaArray();    ///< "VaArray": an owned host array
  static const PrimitiveType& model();      ///< "rk.zero.RKModel": rk::zero::Model
};

namespace internal {

/// An empty handle where the registry has no primitive type of that name.
PrimitiveType getPrimitiveTypeFromMetaRegistry(const std::u16string& name);

}  // namespace internal
}  // namespace rk::zero::meta

#include "framework/meta/StandardTypes.h"

#include "framework/meta/FrameworkMetaModel.h"
#include "framework/meta/MetaRegistry.h"

namespace rk::zero::meta {

// The registry makes the standard types with its own meta model and keeps them for good, so each is found
// once and no lookup by name is needed.
const PrimitiveType& StandardTypes::boolean() { return internal::framework().boolean; }
const PrimitiveType& StandardTypes::string() { return internal::framework().string; }
const PrimitiveType& StandardTypes::stdString() { return internal::framework().stdString; }
const PrimitiveType& StandardTypes::real() { return internal::framework().real; }
const PrimitiveType& StandardTypes::integer() { return internal::framework().integer; }
const PrimitiveType& StandardTypes::vaArray() { return internal::framework().vaArray; }
const PrimitiveType& StandardTypes::model() { return internal::framework().model; }

namespace internal {

PrimitiveType getPrimitiveTypeFromMetaRegistry(const std::u16string& name) {
  return MetaRegistry::getInstance()->getPrimitiveType(name);
}

}  // namespace internal
}  // namespace rk::zero::meta

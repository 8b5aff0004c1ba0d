#include "objects/ObjectArrays.h"

#include "objects/XobClass.h"
#include "objects/XobTypeRepository.h"

bool omIsXOBS(const vaArray& array) {
  return array.as<vaArray::Objects>() || array.as<vaArray::Enumerators>();
}

bool vaIsA(const vaArray& array, std::string_view className) {
  const auto* objects = array.as<vaArray::Objects>();
  return objects ? xobs::XobClass::getClass(objects->className).isA(className) : vaIsClass(array, className);
}

vaArray omCreateXOBSEmpty(std::string_view className) {
  const xobs::XobClass& objectClass = xobs::XobClass::getClass(className);
  if (objectClass.getInfo().isEnumeration())
    return vaArray(vaArray::Enumerators{objectClass.getFullName(), {}});
  return vaArray(vaArray::Objects{objectClass.getFullName(), {}});
}

vaArray omCreateBuiltinBasedArrayFromUnderlyingArray(std::string_view className, const vaArray& underlying) {
  const xobs::XobClass& enumeration = xobs::XobClass::getClass(className);
  const auto* values = underlying.as<vaArray::Int32s>();
  if (!values || !enumeration.getInfo().isEnumeration()) xobs::refuseConversion(underlying, className);
  return vaArray(underlying.rows(), underlying.columns(),
                 vaArray::Enumerators{enumeration.getFullName(), *values});
}

const vaArray::Int32s* omGetUnderlyingArray(const vaArray& array, std::string_view className) {
  const auto* enumerators = array.as<vaArray::Enumerators>();
  return enumerators && enumerators->className == className ? &enumerators->values : nullptr;
}

/*
 * Gives the enumeration marshaler templates their non-template steps: recognising texts,
 * converting them through the host class, building scalars and naming the class.
 */
#include "scripting/PolicyBasedValueMarshaler.h"

#include "foundation/TextConversion.h"
#include "objects/XobTypeRepository.h"

namespace rk::zero::hv::detail {

bool isTextArray(const vaArray& array) {
  return array.as<vaArray::Characters>() || array.as<vaArray::Strings>() || array.as<vaArray::Cells>();
}

std::optional<vaArray> convertThroughClass(const vaArray& array, const std::string& className) {
  const xobs::XobTypeConversion* conversion = xobs::XobTypeRepository::getConversion("any", className);
  // With no conversion, vaArrayToValue goes on to read the array as it stands, while toValueVector
  // refuses it.
  if (!conversion) return std::nullopt;
  return conversion->convert(array);
}

vaArray enumerationScalar(const std::string& className, std::int32_t value) {
  return omCreateBuiltinBasedArrayFromUnderlyingArray(className, vaCreateInt32Scalar(value));
}

std::string enumerationClassName(const meta::Type& type) {
  // A null type has the empty name.
  return type.getImpl() ? fl::i18n::ustring_to_utf8(type->getQualifiedName()) : std::string();
}

}  // namespace rk::zero::hv::detail

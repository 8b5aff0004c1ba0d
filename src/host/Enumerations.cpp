#include "host/Enumerations.h"

#include <memory>
#include <vector>

#include "host/HostClasses.h"
#include "metapackage/MetaPackageCompTestModel.h"
#include "objects/ObjectArrays.h"
#include "scripting/EnumerationClass.h"
#include "scripting/ValueMarshaler.h"

namespace compTestModel::hv {
namespace {

/// The class, with its literals and methods, and the conversions from "any" to it, each in place of an
/// earlier one.
template <HostEnumeration E>
void registerEnumeration(xobs::XobPackage& package) {
  const rk::zero::meta::Enum& enumeration = metaEnumerationAt(EnumHost<E>::position);
  const xobs::XobClass& hostClass = package.addClassInfo(
      std::make_unique<rk::zero::hv::RK0EnumInfo<E>>(EnumHost<E>::className, enumeration));
  rk::zero::hv::FromAnyAsStringTypeConverter::registerFor(hostClass, enumeration);
}

}  // namespace

const rk::zero::meta::Enum& metaEnumerationAt(MetaPosition position) {
  return MetaPackageCompTestModel::getInstance()->get<rk::zero::meta::Enum>(position);
}

vaArray enumerationToHost(const std::string& className, std::int32_t value) {
  return omCreateBuiltinBasedArrayFromUnderlyingArray(className, vaCreateInt32Scalar(value));
}

std::int32_t enumerationFromHost(const std::string& className, const vaArray& array) {
  const std::vector<std::int32_t> values = rk::zero::hv::detail::enumerationValues(array, className);
  return values.empty() ? 0 : values.front();
}

template <>
void registerClass<Access>(xobs::XobPackage& package) {
  registerEnumeration<Access>(package);
}

template <>
void registerClass<Direction>(xobs::XobPackage& package) {
  registerEnumeration<Direction>(package);
}

}  // namespace compTestModel::hv

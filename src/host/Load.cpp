// What happens as the module loads, before the host calls its entry point: the marshalers of the two
// enumerations are registered, which registers the metamodel with the framework's meta registry first. The
// library's static destructors remove them again.
#include <memory>

#include "host/Enumerations.h"
#include "scripting/EmptyParentPackage.h"
#include "scripting/PolicyBasedValueMarshaler.h"

namespace compTestModel::hv {
namespace {

using Registrar = rk::zero::hv::EmptyParentPackage::Registrar;

template <HostEnumeration E>
void registerMarshaler() {
  const rk::zero::meta::Enum& type = metaEnumerationAt(EnumHost<E>::position);
  Registrar::registerTypeMarshaler(
      type, std::make_unique<rk::zero::hv::PolicyBasedEnumValueMarshaler<E>>(type, ""));
}

struct EnumMarshalerRegistration {
  EnumMarshalerRegistration() {
    registerMarshaler<Access>();
    registerMarshaler<Direction>();
  }
  EnumMarshalerRegistration(const EnumMarshalerRegistration&) = delete;
  EnumMarshalerRegistration& operator=(const EnumMarshalerRegistration&) = delete;
  ~EnumMarshalerRegistration() {
    Registrar::unregisterTypeMarshaler(metaEnumerationAt(EnumHost<Access>::position));
    Registrar::unregisterTypeMarshaler(metaEnumerationAt(EnumHost<Direction>::position));
  }
};

const EnumMarshalerRegistration registration;

}  // namespace
}  // namespace compTestModel::hv

#include "objects/XobObject.h"

namespace xobs {
namespace {

std::uint64_t objectsMade = 0;

}  // namespace

XobObject::XobObject(XobClass& objectClass) : class_(objectClass), serialNumber_(++objectsMade) {}

XobObject::~XobObject() {
  if (bound_) class_.getInfo().tearDownInstance(bound_);
}

void* XobObject::getBoundObject(std::string_view className) const {
  return class_.isA(className) ? bound_ : nullptr;
}

std::string XobObject::getIdentity() const {
  std::string identity = bound_ ? class_.getInfo().getInstanceIdentity(bound_) : std::string();
  return identity.empty() ? '#' + std::to_string(serialNumber_) : identity;
}

bool isValid(const XobInterface& object) {
  void* bound = object.getBoundObject(object.getClassName());
  return bound && XobClass::getClass(object.getClassName()).getInfo().isInstanceValid(bound);
}

}  // namespace xobs

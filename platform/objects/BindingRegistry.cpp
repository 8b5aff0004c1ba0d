#include "objects/BindingRegistry.h"

#include <unordered_map>

#include "objects/Messages.h"
#include "objects/ObjectArrays.h"
#include "objects/XobObject.h"

namespace xobs::factory::basic {
namespace {

using Bindings = std::unordered_map<const void*, std::weak_ptr<XobObject>>;

Bindings& bindings() {
  static Bindings* const instance = std::make_unique<Bindings>().release();
  return *instance;
}

}  // namespace

BindingRegistry::Announcement BindingRegistry::announce(void* instance, std::string_view className) {
  if (!instance) return {omCreateXOBSEmpty(className)};
  if (const auto found = bindings().find(instance); found != bindings().end()) {
    if (auto object = found->second.lock()) return {vaCreateObjectScalar(std::move(object))};
  }
  const vaArray object = vaCreateObjectScalar(std::make_shared<XobObject>(XobClass::getClass(className)));
  announceForConstructor(instance, className, &object);
  return {object, true};
}

void BindingRegistry::announceForConstructor(void* instance, std::string_view className,
                                             const vaArray* underConstruction) {
  const auto object = underConstruction
                          ? std::dynamic_pointer_cast<XobObject>(omGetArrayElement(*underConstruction, 0))
                          : nullptr;
  if (!object || object->bound_ || object->getClassName() != className)
    vaErrMsgId(messages::key_InvalidHandle());
  bindings()[instance] = object;
  object->bound_ = instance;
}

bool BindingRegistry::remove(const void* instance) {
  const auto binding = bindings().extract(instance);
  if (!binding) return false;
  if (const auto object = binding.mapped().lock()) object->bound_ = nullptr;
  return true;
}

}  // namespace xobs::factory::basic

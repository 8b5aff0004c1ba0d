#include "scripting/ElementBinding.h"

#include "foundation/TextConversion.h"
#include "framework/meta/MetaElements.h"
#include "objects/BindingRegistry.h"
#include "objects/ObjectArrays.h"
#include "objects/XobObject.h"

namespace rk::zero::hv {

ModelElement elementFromHostObject(const xobs::XobInterface& object) {
  // Only an element class binds elements: what another class binds is not to be read as one.
  const xobs::XobClass* objectClass = xobs::XobClass::findClass(object.getClassName());
  if (objectClass == nullptr ||
      dynamic_cast<const detail::ElementClassInfo*>(&objectClass->getInfo()) == nullptr) {
    return {};
  }
  auto* element = static_cast<ModelElementImpl*>(object.getBoundObject(object.getClassName()));
  return ModelElement(Counted<ModelElementImpl>(element));
}

ModelElement elementFromHostArray(const vaArray& array) {
  if (array.empty()) return {};
  const xobs::XobInterfacePtr object = omGetArrayElement(array, 0);
  return object ? elementFromHostObject(*object) : ModelElement();
}

vaArray announceElement(const ModelElement& element, const std::string& classNameForNone) {
  if (!element.getImpl()) return omCreateXOBSEmpty(classNameForNone);
  const auto announcement = xobs::factory::basic::BindingRegistry::announce(
      element.getImpl(), element->getMetaClass()->getHostName());
  if (announcement.isNewBinding) element->addRef();
  return announcement.object;
}

namespace detail {

ElementClassInfo::ElementClassInfo(const meta::Class& metaClass)
    : XobsFactoryClassInfo(metaClass->getHostName()), metaClass_(metaClass) {}

void ElementClassInfo::defineMembers(xobs::XobClass& definition) {
  if (const meta::Class superclass = metaClass_->getSuperclass(); superclass.getImpl()) {
    if (xobs::XobClass::findClass(superclass->getHostName()))
      definition.defineSuperclass(superclass->getHostName());
  }
  definition.addMethod(std::make_unique<xobs::factory::XobsMethod>(
      "destroy", xobs::factory::MethodAttributes::Instance,
      xobs::XobMethodSignature{.inputs = {getFullName()}}, [](xobs::XobCall& call) {
        const ModelElement element = elementFromHostArray(call.input(0));
        xobs::factory::impl::validateSelfPointer(element);
        element->destroy();
      }));
}

bool ElementClassInfo::isAbstract() const { return metaClass_->isAbstract(); }

bool ElementClassInfo::isInstanceValid(void* bound) const {
  return bound && static_cast<const ModelElementImpl*>(bound)->isAlive();
}

std::string ElementClassInfo::getInstanceIdentity(void* /*bound*/) const { return {}; }

void ElementClassInfo::tearDownInstance(void* bound) const {
  XobsFactoryClassInfo::tearDownInstance(bound);
  static_cast<const ModelElementImpl*>(bound)->removeRef();
}

}  // namespace detail
}  // namespace rk::zero::hv

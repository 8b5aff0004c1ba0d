/*
 * Ties host objects to model elements and describes the host classes of those elements.
 * `announceElement` leads from an element to its host object through the binding registry, and
 * `elementFromHostObject` leads back. A new binding takes one reference to the element and
 * `tearDownInstance` gives it back, so the two must stay a pair. The class descriptions take host
 * name, superclass and abstractness from the meta class.
 */
#include "scripting/ElementBinding.h"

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
  // `announceElement` binds the pointer as untyped, so the cast back must name the type that was
  // bound.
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
  // An element announced twice has one binding, so the second call must not add a reference that
  // no teardown would release.
  if (announcement.isNewBinding) element->addRef();
  return announcement.object;
}

std::string hostSuperclassOf(const meta::Class& metaClass) {
  const std::string& root = ModelElement::metaClass()->getHostName();
  if (metaClass->getHostName() == root) return {};
  // Goes up from the nearest superclass. If A derives from B and B from C, and the host knows C
  // but not B, the answer for A is C. What counts is what the host knows at the time of the call.
  for (meta::Class above = metaClass->getSuperclass(); above.getImpl(); above = above->getSuperclass()) {
    if (xobs::XobClass::findClass(above->getHostName())) return above->getHostName();
  }
  return root;
}

// The method keeps its own copy of the meta class handle, as it can be called after the caller's
// handle is gone.
std::unique_ptr<xobs::XobMethodInfo> makeStaticMetaClassMethod(const meta::Class& metaClass) {
  return std::make_unique<xobs::factory::XobsMethod>(
      "StaticMetaClass",
      xobs::factory::MethodAttributes::Static | xobs::factory::MethodAttributes::OverridesAllSignatures,
      xobs::XobMethodSignature{.output = meta::Class::metaClass()->getHostName()},
      [metaClass](xobs::XobCall& call) {
        call.setResult(announceElement(metaClass, meta::Class::metaClass()->getHostName()));
      });
}

namespace detail {

ElementClassInfo::ElementClassInfo(const meta::Class& metaClass)
    : XobsFactoryClassInfo(metaClass->getHostName()), metaClass_(metaClass) {}

void ElementClassInfo::defineMembers(xobs::XobClass& definition) {
  if (const std::string superclass = hostSuperclassOf(metaClass_); !superclass.empty())
    definition.defineSuperclass(superclass);
  definition.addMethod(std::make_unique<xobs::factory::XobsMethod>(
      "destroy", xobs::factory::MethodAttributes::Instance,
      xobs::XobMethodSignature{.inputs = {getFullName()}}, [](xobs::XobCall& call) {
        const ModelElement element = elementFromHostArray(call.input(0));
        xobs::factory::impl::validateSelfPointer(element);
        element->destroy();
      }));
  definition.addMethod(makeStaticMetaClassMethod(metaClass_));
}

bool ElementClassInfo::isAbstract() const { return metaClass_->isAbstract(); }

// A destroyed element can still be asked, because the binding's reference lasts until the
// teardown.
bool ElementClassInfo::isInstanceValid(void* bound) const {
  return bound && static_cast<const ModelElementImpl*>(bound)->isAlive();
}

std::string ElementClassInfo::getInstanceIdentity(void* /*bound*/) const { return {}; }

void ElementClassInfo::tearDownInstance(void* bound) const {
  // The binding goes first, as the release may delete the element. A second teardown finds no
  // binding and releases nothing.
  if (xobs::factory::basic::BindingRegistry::remove(bound))
    static_cast<const ModelElementImpl*>(bound)->removeRef();
}

}  // namespace detail
}  // namespace rk::zero::hv

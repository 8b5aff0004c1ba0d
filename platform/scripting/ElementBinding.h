// Host objects that stand for model elements: the binding helpers, and the description of a handle class.
#pragma once

#include <memory>
#include <string>

#include "array/Array.h"
#include "framework/ModelElement.h"
#include "framework/meta/MetaElements.h"
#include "objects/Factory.h"
#include "objects/XobClass.h"

namespace rk::zero::hv {

/// The element that `object` is bound to; null if none, or if the object's class is no element class.
ModelElement elementFromHostObject(const xobs::XobInterface& object);

/// The element bound to the first object of `array`; null for an empty array or one of no objects.
ModelElement elementFromHostArray(const vaArray& array);

/// The host object of `element`, made as one of its class's host class if it has none; a new binding holds
/// one reference to the element, which the class's teardown releases. A null element gives the empty array
/// of `classNameForNone`.
vaArray announceElement(const ModelElement& element, const std::string& classNameForNone);

/// The host name of the superclass of `metaClass`'s host class: that of the nearest meta superclass that the
/// host knows, else the framework's root class "rk.zero.ModelElement"; empty for the root class itself.
std::string hostSuperclassOf(const meta::Class& metaClass);

/// The static method "StaticMetaClass", which answers `metaClass` as an object of "rk.zero.meta.Class".
std::unique_ptr<xobs::XobMethodInfo> makeStaticMetaClassMethod(const meta::Class& metaClass);

namespace detail {

/// The part of a handle class's description that does not depend on its C++ type.
class ElementClassInfo : public xobs::factory::XobsFactoryClassInfo {
 public:
  explicit ElementClassInfo(const meta::Class& metaClass);

  const meta::Class& getMetaClass() const { return metaClass_; }

  /// The superclass: the host class of the nearest meta superclass that the host knows, else the framework's
  /// root class "rk.zero.ModelElement" (which itself has none). The instance method "destroy", and the
  /// static method "StaticMetaClass", which answers the meta class as an object of "rk.zero.meta.Class".
  void defineMembers(xobs::XobClass& definition) override;

  bool isAbstract() const override;
  bool isInstanceValid(void* bound) const override;
  std::string getInstanceIdentity(void* bound) const override;
  /// Ends the binding and, if there was one, releases the element's reference.
  void tearDownInstance(void* bound) const override;

 private:
  meta::Class metaClass_;
};

}  // namespace detail

/// The description of the host class of the element class `T`, named by its meta class's host name.
template <class T>
class RK0WrapperInfo : public detail::ElementClassInfo {
 public:
  RK0WrapperInfo() : ElementClassInfo(T::metaClass()) {}
};

}  // namespace rk::zero::hv

/*
 * Registers the packages "rk.zero" and "rk.zero.meta" with their classes, and passes models, meta
 * classes and collections between C++ and the host. The `announce` functions answer the host
 * object of their argument, or an empty array for null, and the `FromHostArray` functions read the
 * pointer back from the first object. A new binding holds one reference, which `tearDownInstance`
 * releases: for a model on the model itself, for a collection on its owner. `CollectionProperty`
 * uses the same path to show an element's collection as a property.
 */
#include "scripting/FrameworkClasses.h"

#include <memory>
#include <mutex>
#include <utility>

#include "framework/GenericCollectionInterface.h"
#include "framework/Messages.h"
#include "objects/BindingRegistry.h"
#include "objects/Messages.h"
#include "objects/ObjectArrays.h"
#include "objects/XobPackage.h"
#include "scripting/ElementBinding.h"
#include "scripting/EmptyParentPackage.h"

namespace rk::zero::hv {
namespace {

using xobs::factory::basic::BindingRegistry;

/// What the first object of `array` is bound to, if it is an object of exactly the class `className`.
void* boundOfClass(const vaArray& array, std::string_view className) {
  // The exact class is asked for because the callers cast the untyped pointer to the type which
  // that class binds.
  if (array.empty()) return nullptr;
  const xobs::XobInterfacePtr object = omGetArrayElement(array, 0);
  if (!object || object->getClassName() != className) return nullptr;
  return object->getBoundObject(className);
}

class ModelClassInfo final : public xobs::factory::XobsFactoryClassInfo {
 public:
  ModelClassInfo() : XobsFactoryClassInfo(MODEL_HOST_CLASS) {}

  void defineMembers(xobs::XobClass& /*definition*/) override {}

  bool isInstanceValid(void* bound) const override {
    return bound && static_cast<const ModelImpl*>(bound)->isAlive();
  }

  void tearDownInstance(void* bound) const override {
    // The binding is removed before the release, which may delete the model; without a binding
    // there is no reference to give back.
    if (BindingRegistry::remove(bound)) static_cast<const ModelImpl*>(bound)->removeRef();
  }
};

/// The host class of one kind of collection. Its objects are bound to the collection and hold its owner.
class CollectionClassInfo final : public xobs::factory::XobsFactoryClassInfo {
 public:
  explicit CollectionClassInfo(std::string fullName) : XobsFactoryClassInfo(std::move(fullName)) {}

  /// The instance method "toArray": the members, proxies left out, as a row of cells that each hold one host
  /// object. Raises `InvalidHandle` once the owner is destroyed.
  void defineMembers(xobs::XobClass& definition) override {
    definition.addMethod(std::make_unique<xobs::factory::XobsMethod>(
        "toArray", xobs::factory::MethodAttributes::Instance,
        xobs::XobMethodSignature{.output = "cell", .inputs = {getFullName()}}, [](xobs::XobCall& call) {
          ReferenceCollection* collection = collectionFromHostArray(call.input(0));
          // The null test guards the call to `getOwner`, and the whole check must come before the
          // members are read.
          xobs::factory::impl::validateSelfPointer(collection && collection->getOwner()->isAlive());
          vaArray::Cells members;
          for (const ModelElement& member : collection->getAllValues()) {
            // A member becomes an object of its own meta class's host class; the root class named
            // here serves for a null member.
            members.push_back(announceElement(member, ModelElement::metaClass()->getHostName()));
          }
          call.setResult(vaArray(std::move(members)));
        }));
  }

  bool isInstanceValid(void* bound) const override {
    // The collection is not counted itself: it is valid for as long as its owner is alive.
    const ModelElementImpl* owner =
        bound ? static_cast<const ReferenceCollection*>(bound)->getOwner() : nullptr;
    return owner && owner->isAlive();
  }

  // The owner is found through the collection, so the release must be the last use of `bound`.
  void tearDownInstance(void* bound) const override {
    if (BindingRegistry::remove(bound))
      static_cast<const ReferenceCollection*>(bound)->getOwner()->removeRef();
  }
};

struct ZeroPackage final : EmptyParentPackage {
  ZeroPackage() : EmptyParentPackage("rk.zero") {}

  // The root element class belongs here because `hostSuperclassOf` falls back on it when the host
  // knows no nearer superclass.
  void initializePackage(xobs::XobPackage& package) override {
    package.addClassInfo(std::make_unique<detail::ElementClassInfo>(ModelElement::metaClass()));
    package.addClassInfo(std::make_unique<ModelClassInfo>());
    // `collectionHostClass` answers these four names and `collectionFromHostArray` tries them, so
    // a new kind must go into all three places.
    for (const char* name : {SET_HOST_CLASS, SEQUENCE_HOST_CLASS, MAP_HOST_CLASS, MULTIMAP_HOST_CLASS}) {
      package.addClassInfo(std::make_unique<CollectionClassInfo>(name));
    }
  }
};

// The class for `meta::Class` is the one that "StaticMetaClass" and `announceMetaClass` give their
// results.
struct MetaPackage final : EmptyParentPackage {
  MetaPackage() : EmptyParentPackage("rk.zero.meta") {}

  void initializePackage(xobs::XobPackage& package) override {
    package.addClassInfo(std::make_unique<detail::ElementClassInfo>(meta::Class::metaClass()));
    package.addClassInfo(std::make_unique<detail::ElementClassInfo>(meta::Argument::metaClass()));
  }
};

/// So that the module finds the framework's classes however early it asks for them.
[[maybe_unused]] const bool registeredAtLoad = (registerFrameworkPackages(), true);

}  // namespace

void registerFrameworkPackages() {
  static std::once_flag once;
  // "rk.zero" goes first so that "rk.zero.meta" finds its parent; the other way round, an empty
  // "rk.zero" would be made for it. If a registration raises, `call_once` leaves the flag unset
  // and the next call tries again.
  std::call_once(once, [] {
    (new ZeroPackage)->registerPackage();
    (new MetaPackage)->registerPackage();
  });
}

vaArray announceModel(const Model& model) {
  if (!model.getImpl()) return omCreateXOBSEmpty(MODEL_HOST_CLASS);
  const auto announcement = BindingRegistry::announce(model.getImpl(), MODEL_HOST_CLASS);
  // One reference for a binding, not for a call, to match the single release in the teardown.
  if (announcement.isNewBinding) model.getImpl()->addRef();
  return announcement.object;
}

Model modelFromHostArray(const vaArray& array) {
  auto* model = static_cast<ModelImpl*>(boundOfClass(array, MODEL_HOST_CLASS));
  // A destroyed model comes back as null and not as an error, so callers need to test the result.
  if (!model || !model->isAlive()) return {};
  return Model(Counted<ModelImpl>(model));
}

vaArray announceMetaClass(const meta::Class& metaClass) {
  return announceElement(metaClass, meta::Class::metaClass()->getHostName());
}

std::string collectionHostClass(const ReferenceCollection* collection) {
  const GenericCollectionInterface* view = collection ? collection->getGenericInterface() : nullptr;
  // A null collection and one without a generic interface count as a set, as does a view that is
  // none of the three kinds below.
  if (!view) return SET_HOST_CLASS;
  if (view->isSequenceInterface()) return SEQUENCE_HOST_CLASS;
  if (view->isMapInterface()) return MAP_HOST_CLASS;
  if (view->isMultimapInterface()) return MULTIMAP_HOST_CLASS;
  return SET_HOST_CLASS;
}

vaArray announceCollection(const ReferenceCollection* collection) {
  if (!collection) return omCreateXOBSEmpty(SET_HOST_CLASS);
  ModelElementImpl* owner = collection->getOwner();
  // The binding's reference is held on the owner, so a collection without one cannot be announced.
  if (!owner) reportException(rk0::messages::InvalidValue());
  // The registry does not change the collection; the host object only reads it through its methods.
  auto* bound = const_cast<ReferenceCollection*>(collection);
  const auto announcement = BindingRegistry::announce(bound, collectionHostClass(collection));
  if (announcement.isNewBinding) owner->addRef();
  return announcement.object;
}

ReferenceCollection* collectionFromHostArray(const vaArray& array) {
  for (const char* name : {SET_HOST_CLASS, SEQUENCE_HOST_CLASS, MAP_HOST_CLASS, MULTIMAP_HOST_CLASS}) {
    // An object has one class, so at most one of the names matches; an object of any other class
    // ends in null.
    if (void* bound = boundOfClass(array, name)) return static_cast<ReferenceCollection*>(bound);
  }
  return nullptr;
}

CollectionProperty::CollectionProperty(std::string name, std::uint32_t attributes, Accessor accessor)
    : PropertyImplBase(std::move(name), attributes), accessor_(std::move(accessor)) {}

vaArray CollectionProperty::getValue(const xobs::XobInterface& object) const {
  const ModelElement element = elementFromHostObject(object);
  // Comes before the accessor, since the element is null if the object's class is no element
  // class. A null collection from the accessor then gives an empty array of the set class.
  xobs::factory::impl::validateSelfPointer(element);
  return announceCollection(accessor_(element));
}

void CollectionProperty::setValue(const xobs::XobInterface& object, const vaArray& /*value*/) const {
  // Raises whatever the value is, so the host cannot put another collection in place of this one.
  vaErrMsgId(xobs::messages::key_ReadOnlyProperty(object.getClassName(), getName()));
}

void addCollectionProperty(xobs::XobClass& definition, std::string name,
                           CollectionProperty::Accessor accessor, std::uint32_t attributes) {
  definition.addProperty(
      std::make_unique<CollectionProperty>(std::move(name), attributes, std::move(accessor)));
}

}  // namespace rk::zero::hv

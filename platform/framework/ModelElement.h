// An element of a model: its handle, and the implementation base from which every class of every metamodel
// derives.
//
// The framework keeps each element's identity, liveness, model, container and proxy state, and keeps
// containment a tree inside one model. What an element holds is its class's business: the framework reaches
// it only through the virtual operations below, which a class level answers for its own properties and
// passes on to its base for all others. The bodies here answer for properties that no level claims.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <boost/optional.hpp>
#include <boost/uuid/uuid.hpp>

#include "framework/Forward.h"
#include "framework/Handle.h"
#include "framework/ProxyId.h"
#include "framework/Undo.h"

namespace rk::zero {

class ModelElementImpl;

/// A counted handle of any element. It tests true while its element lives in its model.
class ModelElement : public Handle<ModelElementImpl> {
 public:
  using Impl = ModelElementImpl;
  using Builder = ElementBuilder;
  struct CollectionPrivateTag {};
  struct Constrainables;

  using Handle::Handle;
  ModelElement(const Counted<ModelElementImpl>& other) noexcept : Handle(other) {}

  /// The framework's root class, "rk.zero.ModelElement", of which every element class derives.
  static const meta::Class& metaClass();
};

class ModelElementImpl : public ElementImpl {
 public:
  /// Says who reads or writes by reflection. The constants are told apart by their address.
  struct ReflectionPrivateTag {
    static const ReflectionPrivateTag PUBLIC_ACCESS;
    static const ReflectionPrivateTag IN_MEMORY_ONLY;    ///< a read that resolves no proxy
    static const ReflectionPrivateTag NO_PROXY_RESOLVE;  ///< likewise
  };
  static constexpr const ReflectionPrivateTag& PUBLIC_ACCESS = ReflectionPrivateTag::PUBLIC_ACCESS;
  static constexpr const ReflectionPrivateTag& IN_MEMORY_ONLY = ReflectionPrivateTag::IN_MEMORY_ONLY;
  static constexpr const ReflectionPrivateTag& NO_PROXY_RESOLVE = ReflectionPrivateTag::NO_PROXY_RESOLVE;
  static bool resolves(const ReflectionPrivateTag& tag) { return &tag == &PUBLIC_ACCESS; }

  /// The position of an element within its container's property, where it has none.
  static constexpr std::uint32_t NO_INDEX = 0xFFFFFFFF;

  class Changes;
  class Storage;

  /// A new element of `model`. The nil uuid asks for a fresh one; a uuid that the model holds already is
  /// refused with `DuplicateUuid`. The element starts at the top level.
  ModelElementImpl(const Model& model, const boost::uuids::uuid& uuid);

  /// A new element of the builder's model; the builder may ask for a proxy instead (`ElementBuilder`).
  ModelElementImpl(ElementBuilder& builder, const boost::uuids::uuid& uuid);

  // --- identity and state

  const boost::uuids::uuid& getUuid() const { return uuid_; }
  bool isAlive() const { return alive_; }
  bool isProxy() const { return proxyId_ != nullptr; }

  /// Null unless this is a proxy.
  const ProxyId* getProxyId() const { return proxyId_.get(); }

  /// What another model would call this element: its uuid's text and its model's name.
  ProxyId _getPersistentProxyId() const;
  ProxyId getPersistentProxyId() const { return _getPersistentProxyId(); }

  /// The model, as long as it lives; the element's own model for a proxy.
  virtual Model getModel() const;

  /// The model without counting it; null once the model has gone.
  ModelImpl* getModelImpl() const { return model_; }

  /// Tells which model an element belonged to, even after it died: no two models of a process share one.
  std::uint64_t getModelToken() const { return modelToken_; }

  // --- reflection

  virtual meta::Class getMetaClass() const;
  virtual void invalidate();

  /// The root bodies raise `NoSuchProperty`.
  virtual bool hasPropertyValue(const meta::Property& property, const ReflectionPrivateTag& tag) const;
  virtual Value getPropertyValue(const meta::Property& property, const ReflectionPrivateTag& tag) const;
  /// The value that `getPropertyValue` gives, lent where the class can: its payload may be the element's
  /// own field, which the Value neither owns nor copies, and an empty host array may come without a
  /// payload. For a reader that compares values of elements of one class in place; valid only until the
  /// element next changes. The root body gives `getPropertyValue`'s value.
  virtual Value lendPropertyValue(const meta::Property& property, const ReflectionPrivateTag& tag) const;
  /// Whether this element and `other` have equal values of `property`, as those of `getPropertyValue`
  /// compare, both of the property's own type, where the class can tell without making the values; false
  /// where they differ or it cannot tell. The root body cannot.
  virtual bool hasEqualPropertyValues(const meta::Property& /*property*/, const ModelElementImpl& /*other*/,
                                      const ReflectionPrivateTag& /*tag*/) const {
    return false;
  }
  virtual void setPropertyValue(const meta::Property& property, const Value& value,
                                const ReflectionPrivateTag& tag);

  /// Calls the operation's invoker with this element as its target.
  virtual boost::optional<Value> invoke(const meta::Operation& operation, const std::vector<Value>& arguments,
                                        const ReflectionPrivateTag& tag);

  /// The text by which a comparison pairs elements; the uuid's text unless a class says otherwise.
  virtual std::u16string identifier() const;

  // --- association upkeep, answered per class level

  virtual void doDestroy(bool notify, bool recurse);
  virtual void inverseAdd(const ModelElement& other, const meta::Property& property);
  virtual void inverseRemove(const ModelElement& other, const meta::Property& property);
  virtual bool inverseContainsProxyTo(const ModelElement& other, const meta::Property& property);
  virtual void notifyDestroying();
  virtual void disassociateIncoming();
  virtual void convertReferencesToProxies(bool keep, boost::optional<ProxyId>& id);
  virtual void aboutToDestroy() {}
  virtual void didCreate() {}
  virtual void basicDisassociateAll();

  /// The end `property` of this element stops naming `element`, which is going, and names a proxy for `id`.
  virtual void convertToProxy(const meta::Property& property, const ProxyId& id, const ModelElement& element);

  // --- change tracking, answered per class level

  virtual std::unique_ptr<Changes> createChanges() const;
  virtual std::unique_ptr<Storage> createStorage() const;

  /// Saves the value of the stored property `index` into `storage`.
  virtual void copyValue(Storage& storage, std::uint32_t index) const;

  /// Puts back the values of `storage` whose changed bit is set.
  virtual void copyStateFromStorage(const Storage& storage);

  virtual meta::Property getPropertyByIndex(std::uint32_t index) const;

  // --- what classes call

  /// Once, for an element that is fully constructed: it becomes part of the open transaction.
  void notifyCreated();

  /// Before stored property `index` changes. Refuses a change to a dead element, a proxy or a frozen model;
  /// inside a transaction, records what undoes it.
  void notifyModifying(std::uint32_t index);

  /// Opens a transaction on this element's model for a change of it; refuses a dead element, a proxy and a
  /// frozen model first.
  Transaction beginChange();

  /// Whether `recordUndo` would keep a step now: a transaction is open, and this element was not created by
  /// the innermost one, whose rollback destroys it anyway.
  bool recordsUndo() const;
  /// Records `undo`, a function, as the step that undoes a change made just now, where `recordsUndo`; the
  /// step is not made otherwise.
  template <class Function>
  void recordUndo(Function&& undo) {
    if (recordsUndo()) recordUndoStep(internal::Undo::of(std::forward<Function>(undo)));
  }

  /// Refuses `element` as a value of `property` of this element: dead (`CannotReferenceDeadElement`), of
  /// another constellation (`CannotCreateCrossModelAssociation`), or of another model for a containment
  /// (`CannotContainAcrossModels`). An empty element passes.
  void checkCompatibleModel(const ModelElementImpl* element, const meta::Property& property) const;

  /// Destroys the element with its contents, inside a transaction.
  void destroy();
  void destroyRecursively(bool notify, bool alreadyDisassociated, bool recurse);

  // --- containment

  ModelElementImpl* container() const { return container_; }
  ModelElementImpl* basicContainer() const { return container_; }
  /// Empty for a top-level element.
  meta::Property containmentFeature() const;
  std::uint32_t containmentIndex() const { return containmentIndex_; }
  bool isTopLevel() const { return container_ == nullptr && !isProxy(); }

  /// This element becomes the container of `element` under `property`: `element` leaves its old container,
  /// however often it was listed there. Refuses a cycle and an element of another model.
  void _setContainedByThis(ModelElementImpl* element, const meta::Property& property);

  /// `element`, contained here, has no container any more and is top-level again. Its old container's
  /// storage is the caller's business.
  void _basicSetUncontained(ModelElementImpl* element);

  /// Sets the container fields and the top-level membership, and nothing else.
  void basicSetContainer(ModelElementImpl* container, const meta::Property& property, std::uint32_t index);

  /// Leaves the container, which forgets the element, and becomes top-level.
  void makeUncontained();

  /// Refuses, with `CircularContainment`, a container for this element that is this element or inside it.
  void checkCircularContainment(const ModelElementImpl* newContainer) const;

  // --- the other end of an association

  /// `element`'s end `opposite` takes this element in. Nothing for null.
  void _inverseAddThis(ModelElementImpl* element, const meta::Property& opposite, bool check);

  /// `element`'s end `opposite` lets this element go. Nothing for null.
  void _inverseRemoveThis(ModelElementImpl* element, const meta::Property& opposite);

  /// Whether `element`'s end `opposite` names this element, or a proxy of it that it then resolves.
  bool _inverseContainsThis(ModelElementImpl* element, const meta::Property& opposite);

  /// `element`'s end `opposite`, which names this element that is going, names a proxy for `id` instead.
  void _convertToProxy(ModelElementImpl* element, const meta::Property& opposite, const ProxyId& id);

  // --- the collections' basic members, with no checks and no upkeep of the other ends

  static void _basicAdd(ReferenceCollection& collection, const ModelElement& element);
  static void _basicRemove(ReferenceCollection& collection, const ModelElement& element);
  static void _basicClear(AbstractOwnedCollection& collection);
  /// A null source empties the target.
  static void _basicCopyValues(AbstractOwnedCollection& target, const AbstractOwnedCollection* source);
  static bool _basicContainsProxyTo(ReferenceCollection& collection, const ModelElement& element);

 protected:
  ~ModelElementImpl() override;

 private:
  friend class ModelImpl;
  friend class TransactionLog;

  void leaveContainerStorage();
  /// `basicSetContainer`, where `mayBeTopLevel` false keeps an element without a container off the top
  /// level, as one that is dying.
  void setContainerFields(ModelElementImpl* container, const meta::Property& property, std::uint32_t index,
                          bool mayBeTopLevel);
  void checkChangeable() const;
  void recordUndoStep(std::unique_ptr<internal::Undo> undo);

  boost::uuids::uuid uuid_;
  ModelImpl* model_ = nullptr;
  std::uint64_t modelToken_ = 0;
  ModelElementImpl* container_ = nullptr;
  Counted<meta::PropertyImpl> containmentProperty_;
  std::uint32_t containmentIndex_ = NO_INDEX;
  // The flags lie beside the index, where they take no word of their own.
  bool alive_ = false;
  bool topLevel_ = false;  ///< counted among the model's top-level elements
  /// Has an entry in the model's table of top-level elements, which may be out of date (`ModelImpl`).
  bool listedTopLevel_ = false;
  bool creationRecorded_ = false;  ///< a transaction recorded its creation and has not undone it
  std::unique_ptr<ProxyId> proxyId_;

  /// Drawn from the constellation's log as the element is made: it orders the model's top level, and tells
  /// whether the innermost transaction made the element, which the log keeps no field of the element for.
  std::uint64_t creationSerial_ = 0;
};

}  // namespace rk::zero

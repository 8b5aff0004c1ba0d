// The base of every owned collection of elements: the members that all kinds of such collection (sequences,
// keyed maps, sets) answer, and what they share, written once: the generic check of the views, attaching and
// detaching the other end of an added or removed element, and proxy resolution through the owner's model.
//
// Members named `basic...`, and the members that resolve proxies, change the storage only: they neither
// check nor attach nor detach. The public members of a concrete collection do all three, in this order:
// checks before the `Operation` opens, attaching after an element is stored, detaching before it goes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/AbstractOwnedCollection.h"
#include "framework/GenericCollectionInterface.h"

namespace rk::zero {

class ReferenceCollection : public AbstractOwnedCollection {
 public:
  /// `opposite` is not counted; null where the association has one end only. The most derived class makes
  /// the view in `makeGenericInterface`, when it is first asked for.
  ReferenceCollection(ModelElementImpl* owner, meta::Property collectionProperty,
                      meta::PropertyImpl* opposite);
  ~ReferenceCollection() override;

  /// `other` is a reference collection of the same concrete class.
  void copyContents(const AbstractOwnedCollection& other) override;

  /// The view's members of the same name.
  virtual void genericAdd(const ModelElement& element);
  virtual void genericRemove(const ModelElement& element);

  /// In the collection's own order, without unresolved proxies.
  virtual std::vector<ModelElement> getAllValues() const = 0;
  /// Every entry, unresolved proxies too; this base answers `getAllValues`.
  virtual std::vector<ModelElement> getAllValuesAndProxies() const;

  /// Owned by the collection; made at the first call, so that a collection that is never reached through
  /// its view carries none.
  virtual GenericCollectionInterface* getGenericInterface() const;

  /// Puts `loaded` in place of the proxy entry that stood for it, and attaches it. `index` is its position
  /// in a sequence, and is ignored by the other kinds.
  virtual void replaceProxy(const ModelElement& loaded, std::uint64_t index) = 0;
  /// Try every proxy entry, or only those of the owner's own model; the unresolved ones stay.
  virtual void resolveAll() = 0;
  virtual void resolveLocal() = 0;

  /// Stores `element`, which is valid and of the collection's type, in an `Operation` of its own.
  virtual void basicAdd(const ModelElement& element) = 0;
  /// As `basicAdd`; a kind that keeps proxies apart files a proxy there.
  virtual void basicAddWithProxy(const ModelElement& element);
  /// Removes one entry of `element`, in an `Operation` of its own.
  virtual void basicRemove(const ModelElement& element) = 0;
  /// Removes every entry of `element`, in an `Operation` of its own: the element has left for another
  /// container, however often it was listed here.
  virtual void basicRemoveAll(const ModelElement& element) = 0;
  /// Proxies kept apart stay.
  void basicClear() override = 0;
  /// Replaces the content by that of `other`, a collection of the same concrete class.
  virtual void basicCopyValues(const ReferenceCollection& other) = 0;
  /// Whether a proxy entry stands for `element`, found without loading anything; it is then replaced by
  /// the element itself.
  virtual bool basicContainsProxyTo(const ModelElement& element) = 0;

  /// Refuses an element that this collection's owner may not refer to (dead, of another constellation, or
  /// of another model for a containment). A snapshot checks nothing.
  void checkCompatibleModel(const ModelElementImpl* element) const;

  /// Whether the collection property is a containment.
  bool isComposite() const;

  /// What `proxy` stands for, once it can be found, else `proxy` itself. A snapshot resolves nothing.
  ModelElement resolveProxy(const ModelElement& proxy) const;
  ModelElement peekResolveProxy(const ModelElement& proxy) const;
  /// What the proxy `proxy`, filed under `id`, stands for, as `resolveProxy` finds it; an empty handle where
  /// it stands for none yet, or for a snapshot.
  ModelElement findProxied(const ProxyId& id, const ModelElementImpl& proxy) const;

  /// Null where the association has one end only.
  meta::PropertyImpl* getOppositeProperty() const { return opposite_; }

  // The generic check of the views. An empty or dead handle fails it quietly, and the view then does
  // nothing; an element whose class does not conform to `getCollectionType()` fails it loudly.

  /// False for an empty or dead handle; raises `CannotAddIncompatibleTypes` (the element's class, then the
  /// collection's type) for an element of another class. Changes nothing.
  bool acceptsGeneric(const ModelElement& element) const;
  /// False in both cases, for the members that answer instead of raising (`genericContains`).
  bool fitsGeneric(const ModelElement& element) const;

 protected:
  /// Replaces, and deletes, the view that was there.
  void setGenericInterface(std::unique_ptr<GenericCollectionInterface> view);
  /// The view of this collection, for `getGenericInterface` to keep; this base makes none.
  virtual std::unique_ptr<GenericCollectionInterface> makeGenericInterface();

  /// Makes the owner the other end of `element`, which was just stored: through the opposite property
  /// where there is one, else, for a containment, as its container. Nothing for a snapshot, nor at the
  /// opposite end of a proxy, which cannot change, nor at an end of one element that names the owner
  /// already (as after `basicClear` or `basicRemove`).
  void attach(ModelElementImpl& element);

  /// Takes the owner away from the other end of `element`, which is about to leave: `element` drops the
  /// owner from its opposite end where there is one, else, for a containment, has no container any more.
  /// Nothing for a snapshot, nor at the opposite end of a proxy.
  void detach(ModelElementImpl& element) const;

  /// Whether the opposite end holds one element and `element`'s names the owner, as a reader of it sees:
  /// the element's own end answers the membership of a collection that has such an end.
  bool oppositeEndNamesOwner(const ModelElementImpl& element) const;

  /// `detach` for many elements, with what it needs found once.
  class Detacher {
   public:
    explicit Detacher(const ReferenceCollection& collection);
    void operator()(ModelElementImpl& element) const;

   private:
    ModelElement owner_;
    meta::Property opposite_;
    bool composite_;
  };

 private:
  meta::PropertyImpl* opposite_;
  mutable std::unique_ptr<GenericCollectionInterface> genericInterface_;
};

}  // namespace rk::zero

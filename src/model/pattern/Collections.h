// The many-valued references of a class: the collection that the element owns, made with it, and the
// descriptor that gives it reflection, change storage, builders and the upkeep of its other ends.
//
//     pattern::Owned<pattern::set<Reference, MetaPosition::DictionaryReference>> reference_{this};
//     ... pattern::collection<&DictionaryImpl::reference_>(MetaPosition::DictionaryReference) ...
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "collections/ordered/ElementMap.h"
#include "collections/ordered/ElementSequence.h"
#include "collections/unordered/UnorderedElementSet.h"
#include "model/pattern/Properties.h"

namespace compTestModel::pattern {

/// A collection that its element owns, held in the element itself. `Make` builds it for an owner, or for
/// none: a snapshot of the same kind, which holds an old value.
template <auto Make>
class Owned {
 public:
  using Collection = decltype(Make(nullptr));

  explicit Owned(ModelElementImpl* owner) : collection_(Make(owner)) {}

  Collection* get() const { return &collection_; }
  Collection* operator->() const { return &collection_; }
  Collection& operator*() const { return collection_; }

  static std::unique_ptr<Collection> snapshot() {
    return std::unique_ptr<Collection>(new Collection(Make(nullptr)));
  }

 private:
  /// Mutable, as the element's readers hand out its collections to change.
  mutable Collection collection_;
};

/// The makers of the three kinds, for the property at `Position` and its other end at `Opposite`.
template <class T, MetaPosition Position, MetaPosition Opposite = NO_OPPOSITE>
rk::zero::UnorderedElementSet<T> set(ModelElementImpl* owner) {
  return rk::zero::UnorderedElementSet<T>(
      ModelElement::CollectionPrivateTag{}, owner, metaPropertyAt(Position).getImpl(),
      Opposite == NO_OPPOSITE ? nullptr : metaPropertyAt(Opposite).getImpl());
}

template <class T, MetaPosition Position, bool Unique = false>
rk::zero::ElementSequence<T> sequence(ModelElementImpl* owner) {
  return rk::zero::ElementSequence<T>(ModelElement::CollectionPrivateTag{}, owner, Unique,
                                      metaPropertyAt(Position).getImpl(), nullptr);
}

template <class T, MetaPosition Position, auto Key, MetaPosition Opposite = NO_OPPOSITE>
rk::zero::ElementMap<std::string, T> map(ModelElementImpl* owner) {
  return rk::zero::ElementMap<std::string, T>(
      ModelElement::CollectionPrivateTag{}, Key, owner, metaPropertyAt(Position).getImpl(),
      Opposite == NO_OPPOSITE ? nullptr : metaPropertyAt(Opposite).getImpl());
}

/// Adds an element to a collection as its owner's operations do: a map refuses a key that is taken.
template <class T>
void addTo(rk::zero::UnorderedElementSet<T>& collection, const T& element) {
  collection.insert(element);
}
template <class T>
void addTo(rk::zero::ElementSequence<T>& collection, const T& element) {
  collection.push_back(element);
}
template <class T>
void addTo(rk::zero::ElementMap<std::string, T>& collection, const T& element) {
  collection.insert(element, rk::zero::CollisionResolution::THROW_ON_COLLISION);
}

/// The element class of a collection.
template <class C>
struct ElementOf;
template <class T>
struct ElementOf<rk::zero::UnorderedElementSet<T>> {
  using Type = T;
};
template <class T>
struct ElementOf<rk::zero::ElementSequence<T>> {
  using Type = T;
};
template <class T>
struct ElementOf<rk::zero::ElementMap<std::string, T>> {
  using Type = T;
};

template <auto Member>
struct Collection {
  using Impl = typename MemberOf<Member>::Class;
  using Field = typename MemberOf<Member>::Field;
  using C = typename Field::Collection;
  using T = typename ElementOf<C>::Type;
  template <class A>
  using Term = rk::zero::query::ConstrainableRelationWithAttachment<T, A>;
  using Slot = std::unique_ptr<C>;
  /// Owned children come as builders; the elements of a reference that is no containment as handles.
  struct Holder {
    std::vector<std::unique_ptr<rk::zero::ElementBuilder>> builders;
    std::vector<T> elements;
  };
  static constexpr bool stored = true;
  static constexpr auto member = Member;
  MetaPosition position;

  static C& of(const Impl& element) { return *(element.*Member); }

  static bool has(const Impl& element) { return !of(element).empty(); }
  static Value get(const Impl& element, const rk::zero::meta::Property& property, const Tag& tag) {
    if (ModelElementImpl::resolves(tag)) of(element).resolveAll();
    return view(of(element), property);
  }
  /// A collection changes through its members, never by assignment.
  static void set(Impl&, const Value&, const Tag&, const rk::zero::meta::Property& property) {
    rk::zero::reportException(rk0::messages::CannotAssignCollection(property->getQualifiedName()));
  }

  /// A collection is saved only when it holds something; see `unchanged`.
  static void save(const Impl& element, Slot& slot) {
    if (of(element).empty()) return;
    slot = Field::snapshot();
    ModelElementImpl::_basicCopyValues(*slot, &of(element));
  }
  static void restore(Impl& element, const Slot& slot) {
    ModelElementImpl::_basicCopyValues(of(element), slot.get());
  }
  /// Unchanged only where nothing was saved and nothing is held, or where both hold the one same element,
  /// in a map under the same key.
  static bool unchanged(const Impl& element, const Slot& slot) {
    const std::vector<ModelElement> now = of(element).getAllValuesAndProxies();
    if (!slot) return now.empty();
    const std::vector<ModelElement> then = slot->getAllValuesAndProxies();
    if (now.size() != 1 || then.size() != 1 || now.front().getImpl() != then.front().getImpl()) return false;
    if constexpr (requires { slot->getAllKeys(); }) {
      return of(element).getAllKeys() == slot->getAllKeys();
    } else {
      return true;
    }
  }
  /// A snapshot is made where none was, so that the old value is an empty collection.
  static Value old(Slot& slot, const rk::zero::meta::Property& property) {
    if (!slot) slot = Field::snapshot();
    return view(*slot, property);
  }

  /// Takes an element for a reference that is no containment; an owned child comes as a builder only.
  static bool gather(Holder& holder, const Value& value, const rk::zero::meta::Property& property) {
    if (property->isComposite()) return false;
    holder.elements.push_back(value.getValue<T>());
    return true;
  }
  static bool gather(Holder& holder, std::unique_ptr<rk::zero::ElementBuilder>& builder,
                     const rk::zero::meta::Property& property) {
    if (!property->isComposite() || !builder || !builder->getMetaClass()->conformsTo(property->getType())) {
      return false;
    }
    holder.builders.push_back(std::move(builder));
    return true;
  }
  static void cascade(Impl& element, Holder& holder, rk::zero::ElementBuilder::Orchestrator& orchestrator) {
    for (auto& builder : holder.builders) {
      orchestrator.addBuilder(*builder);
      addTo(of(element), handleOf<T>(builder->create()));
      orchestrator.release(builder);
    }
    std::erase(holder.builders, nullptr);
    if (holder.builders.empty()) decltype(holder.builders)().swap(holder.builders);
  }
  static bool pending(const Holder& holder) { return !holder.elements.empty(); }
  static void apply(Impl& element, const Holder& holder) {
    for (const T& target : holder.elements) addTo(of(element), target);
  }

  static void inverseAdd(Impl& element, const ModelElement& other, std::uint32_t index) {
    element.notifyModifying(index);
    ModelElementImpl::_basicAdd(of(element), other);
  }
  /// Not announced. A proxy holds none of the elements that name it, and takes no change: its ends name
  /// them again once it is resolved, so an element that leaves it has nothing to take away.
  static void inverseRemove(Impl& element, const ModelElement& other, std::uint32_t) {
    if (element.isProxy()) return;
    ModelElementImpl::_basicRemove(of(element), other);
  }
  static bool inverseContainsProxyTo(Impl& element, const ModelElement& other) {
    return ModelElementImpl::_basicContainsProxyTo(of(element), other);
  }
  /// Lets go of the elements that refer to this one. Owned children are no such elements, also where they
  /// name their container: they are destroyed with it.
  static void disassociateIncoming(Impl& element) {
    const rk::zero::meta::Property opposite(
        rk::zero::Counted<rk::zero::meta::PropertyImpl>(of(element).getOppositeProperty()));
    if (!opposite || of(element).isComposite()) return;
    for (const ModelElement& target : of(element).getAllValues())
      element._inverseRemoveThis(target.getImpl(), opposite);
    ModelElementImpl::_basicClear(of(element));
  }
  static void convertReferencesToProxies(Impl& element, bool keep, boost::optional<rk::zero::ProxyId>& id) {
    const rk::zero::meta::Property opposite(
        rk::zero::Counted<rk::zero::meta::PropertyImpl>(of(element).getOppositeProperty()));
    if (opposite && keep) {
      for (const ModelElement& target : of(element).getAllValues()) {
        if (target->isProxy() || target->getModelImpl() == element.getModelImpl()) continue;
        if (!id) id = element._getPersistentProxyId();
        element._convertToProxy(target.getImpl(), opposite, *id);
      }
    }
    ModelElementImpl::_basicClear(of(element));
  }
  static void basicDisassociateAll(Impl& element) { ModelElementImpl::_basicClear(of(element)); }
  /// Hands the collection of a dying element to the host's callback, where one is set.
  static void invalidate(Impl& element) {
    if (rk::zero::ElementImpl::m_callback) rk::zero::ElementImpl::m_callback(&element, &of(element));
  }
  /// The collection is emptied before its children die, so that each one's leaving it costs nothing.
  static void doDestroy(Impl& element, bool notify, bool recurse, std::uint32_t) {
    if (!of(element).isComposite()) return;
    const std::vector<ModelElement> children = of(element).getAllValuesAndProxies();
    ModelElementImpl::_basicClear(of(element));
    const rk::zero::ModelImpl* model = element.getModelImpl();
    for (auto next = children.begin(); next != children.end();) {
      const ModelElement& child = *next++;
      // Each death looks its element up in the model's index, at a place that its uuid scatters: the
      // next child's place is fetched while this one dies.
      if (next != children.end() && model != nullptr) model->prefetchElement((*next)->getUuid());
      if (child->isProxy()) {
        releaseProxyChild(element, *child.getImpl());
      } else {
        child->destroyRecursively(notify, false, recurse);
      }
    }
  }

 private:
  /// Refers to the collection, which it does not own: the caller must not outlive it.
  static Value view(C& collection, const rk::zero::meta::Property& property) {
    return Value(rk::zero::ValueMeta(property), static_cast<rk::zero::ReferenceCollection*>(&collection), {});
  }
};

template <auto Member>
constexpr Collection<Member> collection(MetaPosition position) {
  return {position};
}

}  // namespace compTestModel::pattern

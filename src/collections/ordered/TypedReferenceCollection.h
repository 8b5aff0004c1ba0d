// The layer of the element collections that knows their element class T and the container that stores the
// handles: a vector for sequences, an ordered map for keyed maps, a hash set for element sets.
//
// The collections are templates, each instantiated once, explicitly, for each element class that uses it.
// This layer and the proxy layer above it are written in full here; a concrete collection declares its
// members in its header and defines them in its `.tpp`, which only the instantiating source includes.
#pragma once

#include <concepts>

#include "framework/ReferenceCollection.h"
#include "framework/Value.h"

namespace rk::zero {

/// The handle class of a metamodel's elements: one counted pointer to its `Impl`, made from a counted
/// pointer, testing true while the element lives, with the class's meta class. The collections check it
/// where they are constructed, not where they are named: an `Impl` holds collections of classes, its own
/// among them, whose `Impl` is not complete yet.
template <class T>
concept ElementClass = ElementHandleClass<T> && std::constructible_from<T, Counted<typename T::Impl>> &&
    requires(const T& element) {
  static_cast<bool>(element);
};

namespace internal {

/// `element` as a T handle on the same implementation. The caller knows it to be of class T.
template <class T>
T handleOf(const ModelElement& element) {
  return T(Counted<typename T::Impl>(static_cast<typename T::Impl*>(element.getImpl())));
}

template <class T>
ModelElement elementOf(const T& element) {
  return ModelElement(Counted<ModelElementImpl>(element.getImpl()));
}

/// Whether `element` may take the place of a proxy in a collection of T: it lives, is no proxy itself, and
/// is of class T or below it.
template <class T>
bool isLoadedOf(const ModelElement& element) {
  if (!element || element->isProxy()) return false;
  const meta::Class elementClass = element->getMetaClass();
  return elementClass.getImpl() != nullptr && elementClass->conformsTo(T::metaClass());
}

/// A counted handle of a property that is held uncounted; empty for null.
inline meta::Property countedProperty(meta::PropertyImpl* property) {
  return meta::Property(Counted<meta::PropertyImpl>(property));
}

}  // namespace internal

template <class T, class Container>
class TypedReferenceCollection : public ReferenceCollection {
 public:
  meta::Type getCollectionType() const override { return T::metaClass(); }

  /// Proxies kept apart from the stored elements do not count.
  bool empty() const override { return elements_.empty(); }

  void basicClear() override {
    modifying();
    recordedClear(elements_);
  }

  /// Lets every entry go, announcing and recording nothing: for an element whose references are cut as it
  /// dies or as its model goes, when nothing may be announced any more.
  virtual void basicDisassociateAll() { elements_.clear(); }

 protected:
  /// `property` is counted; `opposite` is not.
  TypedReferenceCollection(ModelElementImpl* owner, meta::PropertyImpl* property,
                           meta::PropertyImpl* opposite)
      : ReferenceCollection(owner, internal::countedProperty(property), opposite) {
    static_assert(ElementClass<T>);
  }

  /// The stored elements become a copy of `other`'s, in an `Operation` of its own.
  void copyElements(const TypedReferenceCollection& other) {
    bracketed([&] { recordedAssign(elements_, Container(other.elements_)); });
  }

  /// Mutable, because the readers of a sequence resolve its proxy entries in place.
  mutable Container elements_;
};

}  // namespace rk::zero

// The collection factories that a metamodel registers with each of its types (`MetaRegistry::registerType`),
// through which the framework makes the collection of a many-valued property of that type.
#pragma once

#include <memory>

#include "collections/ordered/ElementSequence.h"
#include "collections/unordered/PrimitiveSequence.h"
#include "collections/unordered/PrimitiveSet.h"
#include "collections/unordered/UnorderedElementSet.h"

namespace rk::zero {

namespace internal {

/// The caller owns what a factory makes and may delete it inside a transaction that then rolls back, so
/// its undo steps must not reach it after it has gone.
template <class Collection>
AbstractOwnedCollection* handedToCaller(std::unique_ptr<Collection> collection) {
  collection->guardStepsAgainstDeletion();
  return collection.release();
}

}  // namespace internal

/// For an ordered property a sequence, unique where the property is, else a set; either without an opposite
/// end. The caller owns the result.
template <ElementClass T>
AbstractOwnedCollection* createElementCollection(const ModelElement& owner, const meta::Property& property) {
  meta::PropertyImpl* collectionProperty = property.getImpl();
  if (collectionProperty != nullptr && collectionProperty->isOrdered()) {
    return internal::handedToCaller(
        std::make_unique<ElementSequence<T>>(ModelElement::CollectionPrivateTag{}, owner.getImpl(),
                                             collectionProperty->isUnique(), collectionProperty, nullptr));
  }
  return internal::handedToCaller(std::make_unique<UnorderedElementSet<T>>(
      ModelElement::CollectionPrivateTag{}, owner.getImpl(), collectionProperty, nullptr));
}

/// For an ordered property a sequence, else a set. The caller owns the result.
template <RegisteredEnumeration E>
AbstractOwnedCollection* createPrimitiveCollection(const ModelElement& owner,
                                                   const meta::Property& property) {
  meta::PropertyImpl* collectionProperty = property.getImpl();
  if (collectionProperty != nullptr && collectionProperty->isOrdered()) {
    return internal::handedToCaller(std::make_unique<PrimitiveSequence<E>>(
        ModelElement::CollectionPrivateTag{}, owner.getImpl(), collectionProperty));
  }
  return internal::handedToCaller(std::make_unique<PrimitiveSet<E>>(ModelElement::CollectionPrivateTag{},
                                                                    owner.getImpl(), collectionProperty));
}

}  // namespace rk::zero

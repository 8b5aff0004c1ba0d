// The collection factories that a metamodel registers with each of its types (`MetaRegistry::registerType`),
// through which the framework makes the collection of a many-valued property of that type.
#pragma once

#include <memory>

#include "collections/ordered/ElementSequence.h"
#include "collections/unordered/PrimitiveSequence.h"
#include "collections/unordered/PrimitiveSet.h"
#include "collections/unordered/UnorderedElementSet.h"

namespace rk::zero {

/// For an ordered property a sequence, unique where the property is, else a set; either without an opposite
/// end. The caller owns the result.
template <ElementClass T>
AbstractOwnedCollection* createElementCollection(const ModelElement& owner, const meta::Property& property) {
  meta::PropertyImpl* collectionProperty = property.getImpl();
  if (collectionProperty != nullptr && collectionProperty->isOrdered()) {
    return std::make_unique<ElementSequence<T>>(ModelElement::CollectionPrivateTag{}, owner.getImpl(),
                                                collectionProperty->isUnique(), collectionProperty, nullptr)
        .release();
  }
  return std::make_unique<UnorderedElementSet<T>>(ModelElement::CollectionPrivateTag{}, owner.getImpl(),
                                                  collectionProperty, nullptr)
      .release();
}

/// For an ordered property a sequence, else a set. The caller owns the result.
template <RegisteredEnumeration E>
AbstractOwnedCollection* createPrimitiveCollection(const ModelElement& owner,
                                                   const meta::Property& property) {
  meta::PropertyImpl* collectionProperty = property.getImpl();
  if (collectionProperty != nullptr && collectionProperty->isOrdered()) {
    return std::make_unique<PrimitiveSequence<E>>(ModelElement::CollectionPrivateTag{}, owner.getImpl(),
                                                  collectionProperty)
        .release();
  }
  return std::make_unique<PrimitiveSet<E>>(ModelElement::CollectionPrivateTag{}, owner.getImpl(),
                                           collectionProperty)
      .release();
}

}  // namespace rk::zero

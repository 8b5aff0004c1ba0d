// The collection factories that the registry calls to make an empty owned collection of a type for an
// owner element and one of its properties, and the rows of the bindings that use them.
//
// The choice rests on the property's ordered flag alone: an ordered property gets a sequence, any other a
// set, whatever its kind, opposite, key or composition; the collection takes the property's unique flag.
// The opposite end is left empty. The caller owns the collection; the owner, which it does not count, must
// outlive it.
#pragma once

#include <memory>
#include <type_traits>

#include "collections/ordered/ElementSequence.h"
#include "collections/unordered/PrimitiveSequence.h"
#include "collections/unordered/PrimitiveSet.h"
#include "collections/unordered/UnorderedElementSet.h"
#include "framework/ModelElement.h"
#include "framework/meta/MetaElements.h"
#include "metapackage/BuilderFactory.h"
#include "metapackage/ClassBindings.h"

namespace compTestModel {

/// Of an element class `T`, or of an enumeration.
template <class T>
rk::zero::AbstractOwnedCollection* createCollection(const rk::zero::ModelElement& owner,
                                                    const rk::zero::meta::Property& property) {
  const rk::zero::ModelElement::CollectionPrivateTag tag;
  rk::zero::ModelElementImpl* const ownerImpl = owner.getImpl();
  rk::zero::meta::PropertyImpl* const propertyImpl = property.getImpl();
  if constexpr (std::is_enum_v<T>) {
    if (property->isOrdered()) {
      return std::make_unique<rk::zero::PrimitiveSequence<T>>(tag, ownerImpl, property->isUnique(),
                                                              propertyImpl)
          .release();
    }
    return std::make_unique<rk::zero::PrimitiveSet<T>>(tag, ownerImpl, propertyImpl).release();
  } else {
    if (property->isOrdered()) {
      return std::make_unique<rk::zero::ElementSequence<T>>(tag, ownerImpl, property->isUnique(),
                                                            propertyImpl, nullptr)
          .release();
    }
    return std::make_unique<rk::zero::UnorderedElementSet<T>>(tag, ownerImpl, propertyImpl, nullptr)
        .release();
  }
}

/// The row of `T`'s class: its collection factory, and its builder factory where it has a builder.
template <class T>
constexpr ClassBinding bindClass(MetaPosition position) {
  return {position, &createCollection<T>, builderFactoryOf<T>()};
}

template <class E>
requires std::is_enum_v<E>
constexpr EnumerationBinding bindEnumeration(MetaPosition position) {
  return {position, &createCollection<E>};
}

}  // namespace compTestModel

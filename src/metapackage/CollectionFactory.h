// The collection factories that the registry calls to make an empty owned collection of a type for an
// owner element and one of its properties, and the rows of the bindings that use them.
//
// The collections make themselves: an ordered property gets a sequence, any other a set, whatever its
// kind, opposite, key or composition, and an element sequence takes the property's unique flag. The caller
// owns the collection; the owner, which it does not count, must outlive it.
#pragma once

#include <type_traits>

#include "collections/unordered/CollectionFactories.h"
#include "metapackage/BuilderFactory.h"
#include "metapackage/ClassBindings.h"

namespace compTestModel {

/// Of an element class `T`, or of an enumeration.
template <class T>
rk::zero::AbstractOwnedCollection* createCollection(const rk::zero::ModelElement& owner,
                                                    const rk::zero::meta::Property& property) {
  if constexpr (std::is_enum_v<T>) {
    return rk::zero::createPrimitiveCollection<T>(owner, property);
  } else {
    return rk::zero::createElementCollection<T>(owner, property);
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

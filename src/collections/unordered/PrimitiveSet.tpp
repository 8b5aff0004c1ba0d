// The definitions of `PrimitiveSet`, for the one source that instantiates it.
#pragma once

#include "collections/unordered/PrimitiveSet.h"

namespace rk::zero {

template <RegisteredEnumeration E, class Set>
PrimitiveSetBase<E, Set>::PrimitiveSetBase(ModelElementImpl* owner, meta::PropertyImpl* collectionProperty)
    : Base(owner, collectionProperty) {}

template <RegisteredEnumeration E, class Set>
PrimitiveSetBase<E, Set>::~PrimitiveSetBase() = default;

template <RegisteredEnumeration E, class Set>
void PrimitiveSetBase<E, Set>::genericAdd(const Value& value) {
  const E added = value.getValue<E>();
  this->bracketed([&] { this->recordedInsert(this->values_, added); });
}

template <RegisteredEnumeration E, class Set>
void PrimitiveSetBase<E, Set>::genericRemove(const Value& value) {
  erase(value.getValue<E>());
}

template <RegisteredEnumeration E, class Set>
void PrimitiveSetBase<E, Set>::erase(const E& value) {
  this->bracketed([&] {
    const auto found = this->values_.find(value);
    if (found != this->values_.end()) this->recordedErase(this->values_, found);
  });
}

template <RegisteredEnumeration E>
PrimitiveSet<E>::PrimitiveSet(ModelElement::CollectionPrivateTag, ModelElementImpl* owner,
                              meta::PropertyImpl* collectionProperty)
    : PrimitiveSetBase<E, std::set<E>>(owner, collectionProperty) {}

template <RegisteredEnumeration E>
PrimitiveSet<E>::~PrimitiveSet() = default;

}  // namespace rk::zero

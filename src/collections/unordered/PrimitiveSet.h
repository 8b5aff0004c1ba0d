// The value of an unordered many-valued property of an enumeration type: each value at most once, in
// ascending order of the values. It has no view. Adding a value that it holds, or removing one that it does
// not, is announced all the same.
//
// Definitions are in `PrimitiveSet.tpp`. Instantiate once, in one source that includes it:
//   template class rk::zero::PrimitiveSetBase<E, std::set<E>>;
//   template class rk::zero::PrimitiveSet<E>;
#pragma once

#include <set>

#include "collections/unordered/PrimitiveCollection.h"

namespace rk::zero {

template <RegisteredEnumeration E, class Set>
class PrimitiveSetBase : public PrimitiveCollection<E, Set> {
  using Base = PrimitiveCollection<E, Set>;

 public:
  using const_iterator = typename Set::const_iterator;

  ~PrimitiveSetBase() override;

  const_iterator begin() const { return this->values_.cbegin(); }
  const_iterator end() const { return this->values_.cend(); }
  bool contains(E value) const { return this->values_.count(value) != 0; }

  /// Raise `CannotCastIncompatibleTypes` for a value that is no single value of E's type.
  void genericAdd(const Value& value) override;
  void genericRemove(const Value& value) override;
  void erase(const E& value);
  AbstractPrimitiveCollection::Kind getKind() const override {
    return AbstractPrimitiveCollection::Kind::Set;
  }

 protected:
  PrimitiveSetBase(ModelElementImpl* owner, meta::PropertyImpl* collectionProperty);
};

template <RegisteredEnumeration E>
class PrimitiveSet : public PrimitiveSetBase<E, std::set<E>> {
 public:
  /// The property is counted.
  PrimitiveSet(ModelElement::CollectionPrivateTag, ModelElementImpl* owner,
               meta::PropertyImpl* collectionProperty);
  ~PrimitiveSet() override;
};

}  // namespace rk::zero

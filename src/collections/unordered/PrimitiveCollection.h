// The layer of the primitive collections that knows their enumeration E and the container of its values: a
// vector for a sequence, an ordered set for a set. Values go in and out as single `Value`s of E's
// registered type; any value of E's underlying type that arrives in one is stored, whether a literal has it
// or not. Every change runs in an `Operation` of its own and records what undoes it.
#pragma once

#include <cstddef>
#include <vector>

#include "framework/AbstractPrimitiveCollection.h"
#include "framework/Value.h"

namespace rk::zero {

namespace internal {

/// E's type in the meta registry, found by its name once until the registry next changes; an empty handle
/// while there is none.
template <RegisteredEnumeration E>
meta::Type enumerationType() {
  // The registry keeps the type; a handle only counts it, which a const object allows.
  return meta::Type(Counted<meta::TypeImpl>(const_cast<meta::TypeImpl*>(ValueTraits<E>::registeredType())));
}

}  // namespace internal

template <RegisteredEnumeration E, class Container>
class PrimitiveCollection : public AbstractPrimitiveCollection {
 public:
  meta::Type getCollectionType() const override { return internal::enumerationType<E>(); }
  bool empty() const override { return values_.empty(); }
  std::size_t size() const override { return values_.size(); }

  /// `other` is a collection of the same class; its values are copied as they are.
  void copyContents(const AbstractOwnedCollection& other) override {
    if (&other == this) return;
    const auto& source = static_cast<const PrimitiveCollection&>(other);
    bracketed([&] { recordedAssign(values_, Container(source.values_)); });
  }

  /// Announced also when there is nothing to clear.
  void clear() override {
    bracketed([&] { recordedClear(values_); });
  }

  /// Empty while E's type is not registered.
  std::vector<Value> getAllValues() const override {
    std::vector<Value> values;
    const meta::Type type = internal::enumerationType<E>();
    if (type.getImpl() == nullptr) return values;
    values.reserve(values_.size());
    for (const E value : values_) values.push_back(valueOf(type, value));
    return values;
  }

  void basicClear() override {
    modifying();
    recordedClear(values_);
  }

  /// Lets every value go, announcing and recording nothing: for an element that dies or whose model goes.
  void basicDisassociateAll() { values_.clear(); }

 protected:
  /// `property` is counted.
  PrimitiveCollection(ModelElementImpl* owner, meta::PropertyImpl* property)
      : AbstractPrimitiveCollection(owner, meta::Property(Counted<meta::PropertyImpl>(property))) {}

  /// A single Value of `type` that holds `value`; raises `CannotCastIncompatibleTypes` unless `type` is E's.
  static Value valueOf(const meta::Type& type, E value) {
    Value result = Value::createValue<E>(type, value);
    result.template checkCompatible<E>();
    return result;
  }

  Container values_;
};

}  // namespace rk::zero

// The value of an ordered many-valued property of an enumeration type: the values in order, without a value
// twice where the property is unique, with the view `SequenceInterface` for reflection. Positions and
// indices outside the values raise `std::out_of_range` before anything changes.
//
// Definitions are in `PrimitiveSequence.tpp`. Instantiate once, in one source that includes it:
//   template class rk::zero::PrimitiveSequence<E>;
#pragma once

#include <compare>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "collections/ordered/IndexedPosition.h"
#include "collections/unordered/PrimitiveCollection.h"

namespace rk::zero {

template <RegisteredEnumeration E>
class PrimitiveSequence;

namespace internal {

/// A position of a `PrimitiveSequence`: the sequence and an index. Reading the end raises
/// `std::out_of_range`.
template <RegisteredEnumeration E>
class SequenceIteratorPrimitive
    : public IndexedPosition<SequenceIteratorPrimitive<E>, const PrimitiveSequence<E>> {
 public:
  using iterator_concept = std::random_access_iterator_tag;
  using iterator_category = std::random_access_iterator_tag;
  using value_type = E;
  using reference = const E&;
  using pointer = const E*;
  using typename IndexedPosition<SequenceIteratorPrimitive<E>, const PrimitiveSequence<E>>::difference_type;
  using IndexedPosition<SequenceIteratorPrimitive<E>, const PrimitiveSequence<E>>::IndexedPosition;

  const E& operator*() const { return this->getSequence()->at(this->getIndex()); }
  const E* operator->() const { return &this->getSequence()->at(this->getIndex()); }
  const E& operator[](difference_type offset) const { return *(*this + offset); }
};

}  // namespace internal

template <RegisteredEnumeration E>
class PrimitiveSequence : public PrimitiveCollection<E, std::vector<E>> {
  using Base = PrimitiveCollection<E, std::vector<E>>;

 public:
  using iterator = internal::SequenceIteratorPrimitive<E>;
  class SequenceInterface;

  /// Unique where `collectionProperty` is; the property is counted.
  PrimitiveSequence(ModelElement::CollectionPrivateTag, ModelElementImpl* owner,
                    meta::PropertyImpl* collectionProperty);
  ~PrimitiveSequence() override;

  bool isUnique() const { return unique_; }
  iterator begin() const { return iterator(this, 0); }
  iterator end() const { return iterator(this, this->values_.size()); }
  /// Raises `std::out_of_range` past the values.
  const E& at(std::size_t index) const;

  /// A value that a unique sequence holds changes nothing and announces nothing.
  void push_back(const E& value);
  /// Returns the position of the value: in a unique sequence that holds it already, where it stands.
  iterator insert(const iterator& position, const E& value);
  /// Returns the position that follows.
  iterator erase(const iterator& position);

  /// Raise `CannotCastIncompatibleTypes` for a value that is no single value of E's type.
  void genericAdd(const Value& value) override;
  /// The first occurrence goes; an absent value announces nothing.
  void genericRemove(const Value& value) override;
  GenericPrimitiveInterface* getGenericInterface() const override;
  AbstractPrimitiveCollection::Kind getKind() const override {
    return AbstractPrimitiveCollection::Kind::Sequence;
  }

 private:
  /// What `find` answers for a value that is not there.
  static constexpr std::size_t NO_VALUE = static_cast<std::size_t>(-1);

  std::size_t indexOf(const iterator& position, bool endAllowed) const;
  std::size_t find(E value) const;

  std::unique_ptr<SequenceInterface> view_;
  bool unique_;
};

}  // namespace rk::zero

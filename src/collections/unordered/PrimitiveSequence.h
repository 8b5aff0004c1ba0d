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

#include "collections/unordered/PrimitiveCollection.h"

namespace rk::zero {

template <RegisteredEnumeration E>
class PrimitiveSequence;

namespace internal {

/// A position of a `PrimitiveSequence`: the sequence and an index. Reading the end raises
/// `std::out_of_range`.
template <RegisteredEnumeration E>
class SequenceIteratorPrimitive {
 public:
  using iterator_concept = std::random_access_iterator_tag;
  using iterator_category = std::random_access_iterator_tag;
  using value_type = E;
  using difference_type = std::ptrdiff_t;
  using reference = const E&;
  using pointer = const E*;

  SequenceIteratorPrimitive() = default;
  SequenceIteratorPrimitive(const PrimitiveSequence<E>* sequence, std::size_t index)
      : sequence_(sequence), index_(index) {}

  const PrimitiveSequence<E>* getSequence() const { return sequence_; }
  std::size_t getIndex() const { return index_; }

  const E& operator*() const { return sequence_->at(index_); }
  const E* operator->() const { return &sequence_->at(index_); }
  const E& operator[](difference_type offset) const { return *(*this + offset); }

  SequenceIteratorPrimitive& operator++() { return *this += 1; }
  SequenceIteratorPrimitive operator++(int) { return std::exchange(*this, *this + 1); }
  SequenceIteratorPrimitive& operator--() { return *this -= 1; }
  SequenceIteratorPrimitive operator--(int) { return std::exchange(*this, *this - 1); }
  SequenceIteratorPrimitive& operator+=(difference_type offset) {
    index_ = static_cast<std::size_t>(static_cast<difference_type>(index_) + offset);
    return *this;
  }
  SequenceIteratorPrimitive& operator-=(difference_type offset) { return *this += -offset; }
  friend SequenceIteratorPrimitive operator+(SequenceIteratorPrimitive position, difference_type offset) {
    return position += offset;
  }
  friend SequenceIteratorPrimitive operator+(difference_type offset, SequenceIteratorPrimitive position) {
    return position += offset;
  }
  friend SequenceIteratorPrimitive operator-(SequenceIteratorPrimitive position, difference_type offset) {
    return position -= offset;
  }
  friend difference_type operator-(const SequenceIteratorPrimitive& left,
                                   const SequenceIteratorPrimitive& right) {
    return static_cast<difference_type>(left.index_) - static_cast<difference_type>(right.index_);
  }

  bool operator==(const SequenceIteratorPrimitive& other) const = default;
  std::strong_ordering operator<=>(const SequenceIteratorPrimitive& other) const {
    return index_ <=> other.index_;
  }

 private:
  const PrimitiveSequence<E>* sequence_ = nullptr;
  std::size_t index_ = 0;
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

// The definitions of `PrimitiveSequence` and its view, for the one source that instantiates them.
#pragma once

#include <algorithm>
#include <stdexcept>

#include "collections/unordered/PrimitiveSequence.h"

namespace rk::zero {

/// Reflection's access by index. Every member that is given a value checks it first, and every index is
/// checked before anything changes.
template <RegisteredEnumeration E>
class PrimitiveSequence<E>::SequenceInterface : public GenericPrimitiveSequenceInterface {
 public:
  explicit SequenceInterface(PrimitiveSequence& sequence) : sequence_(&sequence) {}

  /// Typed by the collection property's type; raises `CannotCastIncompatibleTypes` unless that is E's.
  Value genericAt(std::size_t index) override {
    const meta::Property& property = sequence_->getCollectionProperty();
    const meta::Type type = property.getImpl() != nullptr ? property->getType() : meta::Type();
    return PrimitiveSequence::valueOf(type, sequence_->at(index));
  }

  void genericInsert(const Value& value, std::size_t index) override {
    sequence_->insert(iterator(sequence_, index), value.getValue<E>());
  }

  /// A unique sequence that holds the value anywhere, even at `index`, changes nothing.
  void genericReplace(const Value& value, std::size_t index) override {
    const E replacement = value.getValue<E>();
    const std::size_t position = sequence_->indexOf(iterator(sequence_, index), false);
    if (sequence_->unique_ && sequence_->find(replacement) != NO_VALUE) return;
    sequence_->bracketed([&] { sequence_->recordedReplace(sequence_->values_, position, replacement); });
  }

  void genericRemoveAt(std::size_t index) override { sequence_->erase(iterator(sequence_, index)); }

  int genericIndexOf(const Value& value) const override {
    const std::size_t found = sequence_->find(value.getValue<E>());
    return found == NO_VALUE ? NOT_FOUND : static_cast<int>(found);
  }

 private:
  PrimitiveSequence* sequence_;
};

template <RegisteredEnumeration E>
PrimitiveSequence<E>::PrimitiveSequence(ModelElement::CollectionPrivateTag, ModelElementImpl* owner,
                                        meta::PropertyImpl* collectionProperty)
    : Base(owner, collectionProperty),
      view_(std::make_unique<SequenceInterface>(*this)),
      unique_(collectionProperty != nullptr && collectionProperty->isUnique()) {}

template <RegisteredEnumeration E>
PrimitiveSequence<E>::~PrimitiveSequence() = default;

template <RegisteredEnumeration E>
const E& PrimitiveSequence<E>::at(std::size_t index) const {
  if (index >= this->values_.size()) {
    throw std::out_of_range("The index lies outside the values of the sequence.");
  }
  return this->values_[index];
}

template <RegisteredEnumeration E>
void PrimitiveSequence<E>::push_back(const E& value) {
  if (unique_ && find(value) != NO_VALUE) return;
  this->bracketed([&] { this->recordedInsert(this->values_, this->values_.size(), value); });
}

template <RegisteredEnumeration E>
auto PrimitiveSequence<E>::insert(const iterator& position, const E& value) -> iterator {
  const std::size_t index = indexOf(position, true);
  if (unique_) {
    const std::size_t found = find(value);
    if (found != NO_VALUE) return iterator(this, found);
  }
  this->bracketed([&] { this->recordedInsert(this->values_, index, value); });
  return iterator(this, index);
}

template <RegisteredEnumeration E>
auto PrimitiveSequence<E>::erase(const iterator& position) -> iterator {
  const std::size_t index = indexOf(position, false);
  this->bracketed([&] { this->recordedErase(this->values_, index); });
  return iterator(this, index);
}

template <RegisteredEnumeration E>
void PrimitiveSequence<E>::genericAdd(const Value& value) {
  push_back(value.getValue<E>());
}

template <RegisteredEnumeration E>
void PrimitiveSequence<E>::genericRemove(const Value& value) {
  const std::size_t found = find(value.getValue<E>());
  if (found != NO_VALUE) erase(iterator(this, found));
}

template <RegisteredEnumeration E>
GenericPrimitiveInterface* PrimitiveSequence<E>::getGenericInterface() const {
  return view_.get();
}

template <RegisteredEnumeration E>
std::size_t PrimitiveSequence<E>::indexOf(const iterator& position, bool endAllowed) const {
  const std::size_t index = position.getIndex();
  const std::size_t size = this->values_.size();
  if (position.getSequence() != this || index > size || (!endAllowed && index == size)) {
    throw std::out_of_range("The position or index lies outside the values of the sequence.");
  }
  return index;
}

template <RegisteredEnumeration E>
std::size_t PrimitiveSequence<E>::find(E value) const {
  const auto found = std::find(this->values_.begin(), this->values_.end(), value);
  return found == this->values_.end() ? NO_VALUE : static_cast<std::size_t>(found - this->values_.begin());
}

}  // namespace rk::zero

// The elements of a model by uuid, found in constant time. Internal to the framework.
//
// An open-addressing table of element pointers that reads each key from its element, so an element costs
// one pointer and a tag byte at a load of one half to three quarters, instead of a node of a hash map of its
// own (40 bytes and an allocation, plus its bucket): two models of 100,000 elements took 11 MB for it, and
// take under 5 MB so. Linear probing; an erased entry's followers move back into the gap, so the table keeps
// no tombstones.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include <boost/uuid/uuid.hpp>

#include "framework/ModelElement.h"

namespace rk::zero::internal {

class UuidIndex {
 public:
  std::size_t size() const { return count_; }

  /// Null where no element has `uuid`.
  ModelElementImpl* find(const boost::uuids::uuid& uuid) const {
    if (count_ == 0) return nullptr;
    const std::uint64_t hash = hashOf(uuid);
    const std::uint8_t tag = tagOf(hash);
    for (std::size_t slot = homeOf(hash);; slot = next(slot)) {
      if (tags_[slot] == EMPTY) return nullptr;
      if (tags_[slot] == tag && slots_[slot]->getUuid() == uuid) return slots_[slot];
    }
  }

  /// Adds `element` under its uuid; false, and nothing changes, where another element has that uuid.
  bool insert(ModelElementImpl& element) {
    if ((count_ + 1) * FULL_DENOMINATOR > slots_.size() * FULL_NUMERATOR) grow();
    const boost::uuids::uuid& uuid = element.getUuid();
    const std::uint64_t hash = hashOf(uuid);
    const std::uint8_t tag = tagOf(hash);
    std::size_t slot = homeOf(hash);
    for (; tags_[slot] != EMPTY; slot = next(slot)) {
      if (tags_[slot] == tag && slots_[slot]->getUuid() == uuid) return false;
    }
    place(slot, &element, tag);
    ++count_;
    return true;
  }

  /// Takes out the entry of `element` itself; nothing where the index holds another element, or none, under
  /// its uuid. Answers whether it took one out.
  bool erase(const ModelElementImpl& element) {
    if (count_ == 0) return false;
    std::size_t gap = homeOf(hashOf(element.getUuid()));
    for (; slots_[gap] != &element; gap = next(gap)) {
      if (tags_[gap] == EMPTY) return false;
    }
    // Each follower whose home lies cyclically outside (gap, follower] would be lost behind the gap.
    for (std::size_t follower = next(gap); tags_[follower] != EMPTY; follower = next(follower)) {
      const std::size_t wanted = homeOf(hashOf(slots_[follower]->getUuid()));
      const bool reachable =
          gap <= follower ? (gap < wanted && wanted <= follower) : (gap < wanted || wanted <= follower);
      if (reachable) continue;
      place(gap, slots_[follower], tags_[follower]);
      gap = follower;
    }
    place(gap, nullptr, EMPTY);
    --count_;
    return true;
  }

  /// Calls `visit(element)` for each element, in no particular order. `visit` must not change the index.
  template <class Visit>
  void forEach(Visit&& visit) const {
    for (ModelElementImpl* element : slots_) {
      if (element != nullptr) visit(element);
    }
  }

  void clear() {
    slots_.clear();
    tags_.clear();
    count_ = 0;
  }

  /// Empties the index and hands over its elements in the order of their addresses, allocating nothing. For
  /// a caller that visits every element several times, as a model does as it dies: in hash order nearly
  /// every visit of a large model is a cache miss, in address order they follow the memory.
  std::vector<ModelElementImpl*> takeAllInAddressOrder() {
    std::vector<ModelElementImpl*> elements;
    elements.swap(slots_);
    tags_.clear();
    count_ = 0;
    elements.erase(std::remove(elements.begin(), elements.end(), nullptr), elements.end());
    std::sort(elements.begin(), elements.end(), std::less<>());
    return elements;
  }

 private:
  static constexpr std::size_t FIRST_SIZE = 16;  ///< a power of two, as every size is
  static constexpr std::size_t FULL_NUMERATOR = 3;
  static constexpr std::size_t FULL_DENOMINATOR = 4;
  static constexpr std::uint64_t MIX_FIRST = 0xff51afd7ed558ccd;
  static constexpr std::uint64_t MIX_SECOND = 0xc4ceb9fe1a85ec53;
  static constexpr unsigned MIX_SHIFT = 33;
  /// A slot's tag: 0 for an empty one, else the top bit set and seven bits of the hash of its uuid.
  static constexpr std::uint8_t EMPTY = 0;
  static constexpr std::uint8_t OCCUPIED = 0x80;
  static constexpr unsigned TAG_SHIFT = 57;

  /// Every bit of a word moved into every bit (the finishing step of MurmurHash3).
  static std::uint64_t mix(std::uint64_t word) {
    word ^= word >> MIX_SHIFT;
    word *= MIX_FIRST;
    word ^= word >> MIX_SHIFT;
    word *= MIX_SECOND;
    word ^= word >> MIX_SHIFT;
    return word;
  }

  /// Both halves of the uuid mixed: the uuids of one file often differ in a few bytes only.
  static std::uint64_t hashOf(const boost::uuids::uuid& uuid) {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    std::memcpy(&high, uuid.data, sizeof high);
    std::memcpy(&low, uuid.data + sizeof high, sizeof low);
    return mix(high ^ mix(low));
  }
  /// The slot from the low bits, the tag from the high ones. A probe compares tags first, so it reads an
  /// element, most often a cache miss in a large model, only where the tag matches: the uuid's element, or
  /// one other in 128.
  std::size_t homeOf(std::uint64_t hash) const {
    return static_cast<std::size_t>(hash) & (slots_.size() - 1);
  }
  static std::uint8_t tagOf(std::uint64_t hash) {
    return static_cast<std::uint8_t>(OCCUPIED | (hash >> TAG_SHIFT));
  }
  std::size_t next(std::size_t slot) const { return (slot + 1) & (slots_.size() - 1); }

  void place(std::size_t slot, ModelElementImpl* element, std::uint8_t tag) {
    slots_[slot] = element;
    tags_[slot] = tag;
  }

  void grow() {
    const std::size_t size = slots_.empty() ? FIRST_SIZE : 2 * slots_.size();
    std::vector<ModelElementImpl*> old(size, nullptr);
    std::vector<std::uint8_t> tags(size, EMPTY);
    old.swap(slots_);
    tags.swap(tags_);
    for (ModelElementImpl* element : old) {
      if (element == nullptr) continue;
      const std::uint64_t hash = hashOf(element->getUuid());
      std::size_t slot = homeOf(hash);
      while (tags_[slot] != EMPTY) slot = next(slot);
      place(slot, element, tagOf(hash));
    }
  }

  std::vector<ModelElementImpl*> slots_;
  std::vector<std::uint8_t> tags_;  ///< one a slot
  std::size_t count_ = 0;
};

}  // namespace rk::zero::internal

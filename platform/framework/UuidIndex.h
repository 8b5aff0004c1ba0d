// The elements of a model by uuid, found in constant time. Internal to the framework.
//
// An open-addressing table of element pointers that reads each key from its element, so an element costs
// a pointer and a 32-bit stamp of its hash at a load of one half to three quarters, instead of a node of a
// hash map of its own (40 bytes and an allocation, plus its bucket): two models of 100,000 elements took
// 11 MB for it, and take 4 MB so. Linear probing; an erased entry's followers move back into the gap, so the
// table keeps no tombstones. It grows by half its size, not by doubling, so that it is half full at least and
// growing holds two and a half tables rather than three: a size needs not be a power of two, since a stamp
// maps onto the slots by a multiplication.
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
    const std::uint32_t stamp = stampOf(uuid);
    for (std::size_t slot = homeOf(stamp);; slot = next(slot)) {
      if (stamps_[slot] == EMPTY) return nullptr;
      if (stamps_[slot] == stamp && slots_[slot]->getUuid() == uuid) return slots_[slot];
    }
  }

  /// Adds `element` under its uuid; false, and nothing changes, where another element has that uuid.
  bool insert(ModelElementImpl& element) {
    if ((count_ + 1) * FULL_DENOMINATOR > slots_.size() * FULL_NUMERATOR) grow();
    const boost::uuids::uuid& uuid = element.getUuid();
    const std::uint32_t stamp = stampOf(uuid);
    std::size_t slot = homeOf(stamp);
    for (; stamps_[slot] != EMPTY; slot = next(slot)) {
      if (stamps_[slot] == stamp && slots_[slot]->getUuid() == uuid) return false;
    }
    place(slot, &element, stamp);
    ++count_;
    return true;
  }

  /// Takes out the entry of `element` itself; nothing where the index holds another element, or none, under
  /// its uuid. Answers whether it took one out.
  bool erase(const ModelElementImpl& element) {
    if (count_ == 0) return false;
    std::size_t gap = homeOf(stampOf(element.getUuid()));
    for (; slots_[gap] != &element; gap = next(gap)) {
      if (stamps_[gap] == EMPTY) return false;
    }
    // Each follower whose home lies cyclically outside (gap, follower] would be lost behind the gap.
    for (std::size_t follower = next(gap); stamps_[follower] != EMPTY; follower = next(follower)) {
      const std::size_t wanted = homeOf(stamps_[follower]);
      const bool reachable =
          gap <= follower ? (gap < wanted && wanted <= follower) : (gap < wanted || wanted <= follower);
      if (reachable) continue;
      place(gap, slots_[follower], stamps_[follower]);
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
    stamps_.clear();
    count_ = 0;
  }

  /// Empties the index and hands over its elements in the order of their addresses, allocating nothing. For
  /// a caller that visits every element several times, as a model does as it dies: in hash order nearly
  /// every visit of a large model is a cache miss, in address order they follow the memory.
  std::vector<ModelElementImpl*> takeAllInAddressOrder() {
    std::vector<ModelElementImpl*> elements;
    elements.swap(slots_);
    stamps_.clear();
    count_ = 0;
    elements.erase(std::remove(elements.begin(), elements.end(), nullptr), elements.end());
    std::sort(elements.begin(), elements.end(), std::less<>());
    return elements;
  }

 private:
  static constexpr std::size_t FIRST_SIZE = 16;
  static constexpr std::size_t FULL_NUMERATOR = 3;
  static constexpr std::size_t FULL_DENOMINATOR = 4;
  static constexpr std::uint64_t MIX_FIRST = 0xff51afd7ed558ccd;
  static constexpr std::uint64_t MIX_SECOND = 0xc4ceb9fe1a85ec53;
  static constexpr unsigned MIX_SHIFT = 33;
  /// A slot's stamp: 0 for an empty one, else 32 bits of the hash of its uuid with the lowest bit set.
  static constexpr std::uint32_t EMPTY = 0;
  static constexpr std::uint32_t OCCUPIED = 1;
  static constexpr unsigned STAMP_SHIFT = 32;
  static constexpr unsigned HOME_SHIFT = 31;  ///< the width of a stamp's bits above the lowest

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
  static std::uint32_t stampOf(const boost::uuids::uuid& uuid) {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    std::memcpy(&high, uuid.data, sizeof high);
    std::memcpy(&low, uuid.data + sizeof high, sizeof low);
    return static_cast<std::uint32_t>(mix(high ^ mix(low)) >> STAMP_SHIFT) | OCCUPIED;
  }
  /// The home slot, from the stamp's bits above the lowest, scaled to the size. A probe compares stamps
  /// first, so it reads an element, most often a cache miss in a large model, only where the stamp matches,
  /// which is nearly always the uuid's own element; growing the table and closing a gap read none.
  std::size_t homeOf(std::uint32_t stamp) const {
    return static_cast<std::size_t>((std::uint64_t{stamp >> 1} * slots_.size()) >> HOME_SHIFT);
  }
  std::size_t next(std::size_t slot) const { return slot + 1 == slots_.size() ? 0 : slot + 1; }

  void place(std::size_t slot, ModelElementImpl* element, std::uint32_t stamp) {
    slots_[slot] = element;
    stamps_[slot] = stamp;
  }

  void grow() {
    const std::size_t size = slots_.empty() ? FIRST_SIZE : slots_.size() + slots_.size() / 2;
    std::vector<ModelElementImpl*> oldSlots(size, nullptr);
    std::vector<std::uint32_t> oldStamps(size, EMPTY);
    oldSlots.swap(slots_);
    oldStamps.swap(stamps_);
    for (std::size_t i = 0; i < oldSlots.size(); ++i) {
      if (oldStamps[i] == EMPTY) continue;
      std::size_t slot = homeOf(oldStamps[i]);
      while (stamps_[slot] != EMPTY) slot = next(slot);
      place(slot, oldSlots[i], oldStamps[i]);
    }
  }

  std::vector<ModelElementImpl*> slots_;
  std::vector<std::uint32_t> stamps_;  ///< one a slot
  std::size_t count_ = 0;
};

}  // namespace rk::zero::internal

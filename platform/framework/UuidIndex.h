// The elements of a model by uuid, found in constant time. Internal to the framework.
//
// An open-addressing table of element pointers that reads each key from its element, so an element costs
// one pointer at a load of one half to three quarters, instead of a node of a hash map of its own (40 bytes
// and an allocation, plus its bucket): two models of 100,000 elements took 11 MB for it, and take 4 MB so.
// Linear probing; an erased entry's followers move back into the gap, so the table keeps no tombstones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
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
    for (std::size_t slot = home(uuid);; slot = next(slot)) {
      ModelElementImpl* element = slots_[slot];
      if (element == nullptr || element->getUuid() == uuid) return element;
    }
  }

  /// Adds `element` under its uuid; false, and nothing changes, where another element has that uuid.
  bool insert(ModelElementImpl& element) {
    if ((count_ + 1) * FULL_DENOMINATOR > slots_.size() * FULL_NUMERATOR) grow();
    std::size_t slot = home(element.getUuid());
    for (; slots_[slot] != nullptr; slot = next(slot)) {
      if (slots_[slot]->getUuid() == element.getUuid()) return false;
    }
    slots_[slot] = &element;
    ++count_;
    return true;
  }

  /// Takes out the entry of `element` itself; nothing where the index holds another element, or none, under
  /// its uuid. Answers whether it took one out.
  bool erase(const ModelElementImpl& element) {
    if (count_ == 0) return false;
    std::size_t gap = home(element.getUuid());
    for (; slots_[gap] != &element; gap = next(gap)) {
      if (slots_[gap] == nullptr) return false;
    }
    // Each follower whose home lies cyclically outside (gap, follower] would be lost behind the gap.
    for (std::size_t follower = next(gap); slots_[follower] != nullptr; follower = next(follower)) {
      const std::size_t wanted = home(slots_[follower]->getUuid());
      const bool reachable =
          gap <= follower ? (gap < wanted && wanted <= follower) : (gap < wanted || wanted <= follower);
      if (reachable) continue;
      slots_[gap] = slots_[follower];
      gap = follower;
    }
    slots_[gap] = nullptr;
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
    count_ = 0;
  }

 private:
  static constexpr std::size_t FIRST_SIZE = 16;  ///< a power of two, as every size is
  static constexpr std::size_t FULL_NUMERATOR = 3;
  static constexpr std::size_t FULL_DENOMINATOR = 4;
  static constexpr std::uint64_t MIX_FIRST = 0xff51afd7ed558ccd;
  static constexpr std::uint64_t MIX_SECOND = 0xc4ceb9fe1a85ec53;
  static constexpr unsigned MIX_SHIFT = 33;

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
  std::size_t home(const boost::uuids::uuid& uuid) const {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    std::memcpy(&high, uuid.data, sizeof high);
    std::memcpy(&low, uuid.data + sizeof high, sizeof low);
    return static_cast<std::size_t>(mix(high ^ mix(low))) & (slots_.size() - 1);
  }
  std::size_t next(std::size_t slot) const { return (slot + 1) & (slots_.size() - 1); }

  void grow() {
    std::vector<ModelElementImpl*> old(slots_.empty() ? FIRST_SIZE : 2 * slots_.size(), nullptr);
    old.swap(slots_);
    for (ModelElementImpl* element : old) {
      if (element == nullptr) continue;
      std::size_t slot = home(element->getUuid());
      while (slots_[slot] != nullptr) slot = next(slot);
      slots_[slot] = element;
    }
  }

  std::vector<ModelElementImpl*> slots_;
  std::size_t count_ = 0;
};

}  // namespace rk::zero::internal

// The elements of a model by uuid, found in constant time. Internal to the framework.
//
// An open-addressing table of element pointers that reads each key from its element, so an element costs
// a pointer and a 32-bit stamp of its hash at a load of one half to three quarters, instead of a node of a
// hash map of its own (40 bytes and an allocation, plus its bucket): two models of 100,000 elements took
// 11 MB for it, and take 4 MB so. Linear probing; an erased entry's followers move back into the gap, so the
// table keeps no tombstones. It grows by half its size, not by doubling, so that it is half full at least and
// growing holds two and a half tables rather than three: a size needs not be a power of two, since a stamp
// maps onto the slots by a multiplication. A slot keeps its stamp beside its pointer, in 12 bytes: a reader
// that looks a new uuid up and then inserts it, as a model's reader does for each element, brings the slot's
// cache line in once, where a table of stamps and one of pointers cost a miss in each.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include <boost/uuid/uuid.hpp>

#include "framework/ModelElement.h"

namespace rk::zero::internal {

class UuidIndex {
 public:
  /// An element and the stamp of its uuid, in 12 bytes: the pointer is kept as its bytes, so that the slot
  /// is aligned as its stamp is.
  class Slot {
   public:
    Slot() = default;
    Slot(ModelElementImpl* element, std::uint32_t stamp) : stamp_(stamp) {
      std::memcpy(pointer_.data(), &element, sizeof element);
    }

    std::uint32_t stamp() const { return stamp_; }
    bool isEmpty() const { return stamp_ == EMPTY; }
    /// Null in an empty slot.
    ModelElementImpl* element() const {
      ModelElementImpl* element = nullptr;
      std::memcpy(&element, pointer_.data(), sizeof element);
      return element;
    }

   private:
    std::uint32_t stamp_ = EMPTY;
    std::array<unsigned char, sizeof(ModelElementImpl*)> pointer_{};
  };

  std::size_t size() const { return count_; }

  /// Null where no element has `uuid`.
  ModelElementImpl* find(const boost::uuids::uuid& uuid) const {
    if (count_ == 0) return nullptr;
    const std::uint32_t stamp = stampOf(uuid);
    for (std::size_t slot = homeOf(stamp);; slot = next(slot)) {
      const Slot& entry = slots_[slot];
      if (entry.isEmpty()) return nullptr;
      if (entry.stamp() == stamp && entry.element()->getUuid() == uuid) return entry.element();
    }
  }

  /// Where a lookup of `uuid` begins; null in an empty index. For a caller that fetches it ahead of the
  /// lookup: in a large model that slot is most often a cache miss.
  const void* firstPlaceOf(const boost::uuids::uuid& uuid) const {
    return slots_.empty() ? nullptr : &slots_[homeOf(stampOf(uuid))];
  }

  /// Adds `element` under its uuid; false, and nothing changes, where another element has that uuid.
  bool insert(ModelElementImpl& element) {
    if ((count_ + 1) * FULL_DENOMINATOR > slots_.size() * FULL_NUMERATOR) grow();
    const boost::uuids::uuid& uuid = element.getUuid();
    const std::uint32_t stamp = stampOf(uuid);
    std::size_t slot = homeOf(stamp);
    for (; !slots_[slot].isEmpty(); slot = next(slot)) {
      if (slots_[slot].stamp() == stamp && slots_[slot].element()->getUuid() == uuid) return false;
    }
    slots_[slot] = Slot(&element, stamp);
    ++count_;
    return true;
  }

  /// Takes out the entry of `element` itself; nothing where the index holds another element, or none, under
  /// its uuid. Answers whether it took one out.
  bool erase(const ModelElementImpl& element) {
    if (count_ == 0) return false;
    std::size_t gap = homeOf(stampOf(element.getUuid()));
    for (; slots_[gap].element() != &element; gap = next(gap)) {
      if (slots_[gap].isEmpty()) return false;
    }
    // Each follower whose home lies cyclically outside (gap, follower] would be lost behind the gap.
    for (std::size_t follower = next(gap); !slots_[follower].isEmpty(); follower = next(follower)) {
      const std::size_t wanted = homeOf(slots_[follower].stamp());
      const bool reachable =
          gap <= follower ? (gap < wanted && wanted <= follower) : (gap < wanted || wanted <= follower);
      if (reachable) continue;
      slots_[gap] = slots_[follower];
      gap = follower;
    }
    slots_[gap] = Slot();
    --count_;
    return true;
  }

  /// Calls `visit(element)` for each element, in no particular order. `visit` must not change the index.
  template <class Visit>
  void forEach(Visit&& visit) const {
    for (const Slot& slot : slots_) {
      if (!slot.isEmpty()) visit(slot.element());
    }
  }

  void clear() {
    slots_.clear();
    count_ = 0;
  }

  /// Empties the index and hands over its occupied slots in the order of their elements' addresses,
  /// allocating nothing. For a caller that visits every element several times, as a model does as it dies:
  /// in hash order nearly every visit of a large model is a cache miss, in address order they follow the
  /// memory.
  std::vector<Slot> takeAllInAddressOrder() {
    std::vector<Slot> taken;
    taken.swap(slots_);
    count_ = 0;
    taken.erase(std::remove_if(taken.begin(), taken.end(), [](const Slot& slot) { return slot.isEmpty(); }),
                taken.end());
    sortByAddress(taken.data(), taken.data() + taken.size());
    return taken;
  }

  /// Sorts the slots in `[first, last)` by their elements' addresses, in place: a radix sort on the bits in
  /// which the addresses differ, a byte at a time from the highest, with each part that is left small sorted
  /// by comparison. It moves each slot a few times, where a sort by comparison of a million slots moves
  /// each some twenty times.
  static void sortByAddress(Slot* first, Slot* last) {
    if (last - first < 2) return;
    std::uintptr_t differing = 0;
    const std::uintptr_t some = addressOf(*first);
    for (const Slot* slot = first; slot != last; ++slot) differing |= addressOf(*slot) ^ some;
    if (differing == 0) return;
    const unsigned highest = std::bit_width(differing) - 1;
    sortByDigit(first, last, highest < DIGIT_BITS ? 0 : highest - (DIGIT_BITS - 1));
  }

 private:
  static_assert(sizeof(Slot) == sizeof(std::uint32_t) + sizeof(ModelElementImpl*));

  static constexpr std::size_t FIRST_SIZE = 16;
  static constexpr unsigned DIGIT_BITS = 8;
  static constexpr std::size_t DIGITS = std::size_t{1} << DIGIT_BITS;
  /// A part this small is sorted by comparison.
  static constexpr std::ptrdiff_t SMALL_PART = 64;

  static std::uintptr_t addressOf(const Slot& slot) {
    return reinterpret_cast<std::uintptr_t>(slot.element());
  }
  static std::size_t digitOf(const Slot& slot, unsigned shift) {
    return (addressOf(slot) >> shift) & (DIGITS - 1);
  }

  /// Sorts `[first, last)`, whose addresses agree above bit `shift` + 7, by the byte at `shift` and below.
  static void sortByDigit(Slot* first, Slot* last, unsigned shift) {
    if (last - first <= SMALL_PART) {
      std::sort(first, last,
                [](const Slot& left, const Slot& right) { return addressOf(left) < addressOf(right); });
      return;
    }
    std::array<std::size_t, DIGITS> counts{};
    for (const Slot* slot = first; slot != last; ++slot) ++counts[digitOf(*slot, shift)];
    std::array<Slot*, DIGITS> next{};
    std::array<Slot*, DIGITS> end{};
    Slot* place = first;
    for (std::size_t digit = 0; digit < DIGITS; ++digit) {
      next[digit] = place;
      place += counts[digit];
      end[digit] = place;
    }
    // Each slot goes straight to its part: the one that it displaces travels on to its own.
    for (std::size_t digit = 0; digit < DIGITS; ++digit) {
      while (next[digit] != end[digit]) {
        Slot travelling = *next[digit];
        for (std::size_t own = digitOf(travelling, shift); own != digit; own = digitOf(travelling, shift)) {
          std::swap(travelling, *next[own]++);
        }
        *next[digit]++ = travelling;
      }
    }
    if (shift == 0) return;
    const unsigned lower = shift < DIGIT_BITS ? 0 : shift - DIGIT_BITS;
    Slot* part = first;
    for (std::size_t digit = 0; digit < DIGITS; ++digit) {
      sortByDigit(part, end[digit], lower);
      part = end[digit];
    }
  }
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

  void grow() {
    const std::size_t size = slots_.empty() ? FIRST_SIZE : slots_.size() + slots_.size() / 2;
    std::vector<Slot> oldSlots(size);
    oldSlots.swap(slots_);
    for (const Slot& old : oldSlots) {
      if (old.isEmpty()) continue;
      std::size_t slot = homeOf(old.stamp());
      while (!slots_[slot].isEmpty()) slot = next(slot);
      slots_[slot] = old;
    }
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

}  // namespace rk::zero::internal

/*
 * Finds repeated keys by linear probing over slots that point into one shared text buffer. An
 * insertion makes room before it probes, so a free slot always ends the search. Slots hold
 * offsets, not pointers, because the buffer may move as it grows.
 */
#include "xml/KeySet.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace rk::zero::io::internal {
namespace {

constexpr std::size_t FIRST_SLOT_COUNT = 16;

}  // namespace

bool KeySet::insert(std::string_view key) {
  reserveOne();
  const std::size_t hash = std::hash<std::string_view>{}(key);
  Slot& slot = slotFor(key, hash);
  if (slot.offset != Slot::FREE) return false;
  const std::size_t offset = texts_.size();
  texts_.append(key);  // first, so that a failure leaves no slot behind
  slot = Slot{hash, offset, key.size()};
  ++count_;
  return true;
}

void KeySet::clear() {
  if (count_ == 0) return;
  // What is far larger than its last use needed is let go, so that clearing costs what was entered.
  if (texts_.capacity() > 4 * texts_.size()) {
    std::string().swap(texts_);
  } else {
    texts_.clear();
  }
  // After 5 keys this is bit_ceil(10), 16 slots; a table of more than 64 is then replaced by one
  // of 16.
  const std::size_t needed = std::max(FIRST_SLOT_COUNT, std::bit_ceil(2 * count_));
  count_ = 0;
  if (slots_.size() > 4 * needed) {
    std::vector<Slot>(needed).swap(slots_);
  } else {
    std::fill(slots_.begin(), slots_.end(), Slot{});
  }
}

KeySet::Slot& KeySet::slotFor(std::string_view key, std::size_t hash) {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t index = hash & mask;; index = (index + 1) & mask) {
    Slot& slot = slots_[index];
    if (slot.offset == Slot::FREE || (slot.hash == hash && textOf(slot) == key)) return slot;
  }
}

void KeySet::reserveOne() {
  // With 16 slots the eighth key still fits; the ninth doubles the table to 32.
  if (2 * (count_ + 1) <= slots_.size()) return;
  rehash(std::max(FIRST_SLOT_COUNT, 2 * slots_.size()));
}

void KeySet::rehash(std::size_t slotCount) {
  std::vector<Slot> old(slotCount);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.offset == Slot::FREE) continue;
    // The old slots hold distinct keys, so the stored hash alone places them.
    std::size_t index = slot.hash & mask;
    while (slots_[index].offset != Slot::FREE) index = (index + 1) & mask;
    slots_[index] = slot;
  }
}

}  // namespace rk::zero::io::internal

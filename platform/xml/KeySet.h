// The keys that the members of one keyed containment have given so far, as a file's reader meets them, to
// find a key that is taken. A containment may have a million members, and each element of a file opens
// sets of its own, so the texts share one buffer and the table is one array by open addressing: a key costs
// no allocation of its own, and `clear` keeps the memory for the next element.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rk::zero::io::internal {

class KeySet {
 public:
  /// Enters `key`; false, changing nothing, where it is there already.
  bool insert(std::string_view key);

  std::size_t size() const { return count_; }

  /// Empties the set. Its memory stays, unless it is far more than the keys just cleared needed.
  void clear();

 private:
  struct Slot {
    static constexpr std::size_t FREE = static_cast<std::size_t>(-1);

    std::size_t hash = 0;
    std::size_t offset = FREE;  ///< where the key begins in `texts_`; FREE for an empty slot
    std::size_t length = 0;
  };

  std::string_view textOf(const Slot& slot) const { return {texts_.data() + slot.offset, slot.length}; }
  /// The slot that holds `key`, or the free one where it would go.
  Slot& slotFor(std::string_view key, std::size_t hash);
  /// Makes room for one more key, keeping the table at most half full.
  void reserveOne();
  void rehash(std::size_t slotCount);

  std::vector<Slot> slots_;  ///< a power of two of them, or none
  std::string texts_;
  std::size_t count_ = 0;
};

}  // namespace rk::zero::io::internal

// What the positions of both kinds of sequence share: a sequence and an index, with the arithmetic and
// comparisons of a random-access iterator. The index stays where it is when the storage grows.
#pragma once

#include <compare>
#include <cstddef>
#include <utility>

namespace rk::zero::internal {

/// `Derived` adds the reading of the entry at its index.
template <class Derived, class Sequence>
class IndexedPosition {
 public:
  using difference_type = std::ptrdiff_t;

  IndexedPosition() = default;
  IndexedPosition(Sequence* sequence, std::size_t index) : sequence_(sequence), index_(index) {}

  Sequence* getSequence() const { return sequence_; }
  std::size_t getIndex() const { return index_; }

  Derived& operator++() { return *this += 1; }
  Derived operator++(int) { return std::exchange(self(), self() + 1); }
  Derived& operator--() { return *this -= 1; }
  Derived operator--(int) { return std::exchange(self(), self() - 1); }
  Derived& operator+=(difference_type offset) {
    index_ = static_cast<std::size_t>(static_cast<difference_type>(index_) + offset);
    return self();
  }
  Derived& operator-=(difference_type offset) { return *this += -offset; }

  friend Derived operator+(Derived position, difference_type offset) { return position += offset; }
  friend Derived operator+(difference_type offset, Derived position) { return position += offset; }
  friend Derived operator-(Derived position, difference_type offset) { return position -= offset; }
  friend difference_type operator-(const Derived& left, const Derived& right) {
    return static_cast<difference_type>(left.index_) - static_cast<difference_type>(right.index_);
  }

  friend bool operator==(const Derived& left, const Derived& right) {
    return left.sequence_ == right.sequence_ && left.index_ == right.index_;
  }
  friend std::strong_ordering operator<=>(const Derived& left, const Derived& right) {
    return left.index_ <=> right.index_;
  }

 private:
  Derived& self() { return static_cast<Derived&>(*this); }

  Sequence* sequence_ = nullptr;
  std::size_t index_ = 0;
};

}  // namespace rk::zero::internal

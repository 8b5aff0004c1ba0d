// A UTF-16 text in 16 bytes, for the text attributes that elements hold by the hundred thousand: up to
// seven units are held in place, a longer text in one heap block of exactly its size. It only keeps a
// text; a reader looks at it as a view or takes a `std::u16string` of it.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rk::zero {

class CompactText {
 public:
  CompactText() noexcept = default;
  explicit CompactText(std::u16string_view text) { assign(text); }
  explicit CompactText(const std::u16string& text) : CompactText(std::u16string_view(text)) {}
  CompactText(const CompactText& other) : CompactText(other.view()) {}
  CompactText(CompactText&& other) noexcept { take(other); }
  CompactText& operator=(const CompactText& other) {
    if (this != &other) *this = CompactText(other);
    return *this;
  }
  CompactText& operator=(CompactText&& other) noexcept {
    if (this != &other) {
      release();
      take(other);
    }
    return *this;
  }
  ~CompactText() { release(); }

  std::u16string_view view() const noexcept {
    if (!onHeap()) return {units_, units_[InPlace]};
    return {heapData(), heapSize()};
  }
  std::u16string str() const { return std::u16string(view()); }
  bool empty() const noexcept { return units_[InPlace] == 0; }

  friend bool operator==(const CompactText& left, const CompactText& right) noexcept {
    return left.view() == right.view();
  }
  friend bool operator==(const CompactText& left, std::u16string_view right) noexcept {
    return left.view() == right;
  }

 private:
  /// The units held in place; the unit after them holds their number, or `OnHeap`.
  static constexpr std::size_t InPlace = 7;
  static constexpr char16_t OnHeap = 0xFFFF;
  /// A text on the heap keeps its pointer in the first four units and its length in the next two, which
  /// bounds it to 2^32 - 1 units.
  using HeapSize = std::uint32_t;
  static constexpr std::size_t SizeAt = sizeof(std::uintptr_t) / sizeof(char16_t);

  bool onHeap() const noexcept { return units_[InPlace] == OnHeap; }
  char16_t* heapData() const noexcept {
    char16_t* data = nullptr;
    std::memcpy(&data, units_, sizeof data);
    return data;
  }
  HeapSize heapSize() const noexcept {
    HeapSize size = 0;
    std::memcpy(&size, units_ + SizeAt, sizeof size);
    return size;
  }

  /// Fills an empty text.
  void assign(std::u16string_view text) {
    if (text.size() <= InPlace) {
      text.copy(units_, text.size());
      units_[InPlace] = static_cast<char16_t>(text.size());
      return;
    }
    if (text.size() > std::numeric_limits<HeapSize>::max())
      throw std::length_error("CompactText: text too long");
    const auto size = static_cast<HeapSize>(text.size());
    char16_t* data = std::allocator<char16_t>().allocate(size);
    text.copy(data, size);
    std::memcpy(units_, &data, sizeof data);
    std::memcpy(units_ + SizeAt, &size, sizeof size);
    units_[InPlace] = OnHeap;
  }
  /// Takes the units of `other`, which then is empty.
  void take(CompactText& other) noexcept {
    std::memcpy(units_, other.units_, sizeof units_);
    other.units_[InPlace] = 0;
  }
  void release() noexcept {
    if (onHeap()) std::allocator<char16_t>().deallocate(heapData(), heapSize());
  }

  alignas(char16_t*) char16_t units_[InPlace + 1] = {};
};

static_assert(sizeof(CompactText) == 16);

}  // namespace rk::zero

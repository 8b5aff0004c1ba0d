// Texts in 16 bytes, for the text attributes that elements hold by the hundred thousand: as many units as
// fit beside a count are held in place (seven UTF-16 units, fifteen bytes), a longer text in one heap block
// of exactly its size. A compact text only keeps a text; a reader looks at it as a view or takes a
// `std::basic_string` of it. `OptionalCompactText` adds the unset state in the same 16 bytes.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace rk::zero {

template <class Char>
class OptionalCompactText;

template <class Char>
class BasicCompactText {
 public:
  using View = std::basic_string_view<Char>;
  using String = std::basic_string<Char>;

  BasicCompactText() noexcept = default;
  explicit BasicCompactText(View text) { assign(text); }
  explicit BasicCompactText(const String& text) : BasicCompactText(View(text)) {}
  BasicCompactText(const BasicCompactText& other) : BasicCompactText(other.view()) {}
  BasicCompactText(BasicCompactText&& other) noexcept { take(other); }
  BasicCompactText& operator=(const BasicCompactText& other) {
    if (this != &other) *this = BasicCompactText(other);
    return *this;
  }
  BasicCompactText& operator=(BasicCompactText&& other) noexcept {
    if (this != &other) {
      release();
      take(other);
    }
    return *this;
  }
  ~BasicCompactText() { release(); }

  View view() const noexcept {
    if (!onHeap()) return {units_, mark()};
    return {heapData(), heapSize()};
  }
  String str() const { return String(view()); }
  bool empty() const noexcept { return mark() == 0; }

  friend bool operator==(const BasicCompactText& left, const BasicCompactText& right) noexcept {
    return left.view() == right.view();
  }
  friend bool operator==(const BasicCompactText& left, View right) noexcept { return left.view() == right; }

 private:
  friend class OptionalCompactText<Char>;
  /// A unit's value as a count.
  using Unit = std::make_unsigned_t<Char>;

  /// The units held in place; the unit after them holds their number, `OnHeap` or, only in an
  /// `OptionalCompactText`, `Unset`.
  static constexpr std::size_t InPlace = 16 / sizeof(Char) - 1;
  static constexpr Unit OnHeap = std::numeric_limits<Unit>::max();
  static constexpr Unit Unset = OnHeap - 1;
  static_assert(InPlace < Unset);
  /// A text on the heap keeps its pointer in the first eight bytes and its length in the next four, which
  /// bounds it to 2^32 - 1 units.
  using HeapSize = std::uint32_t;
  static constexpr std::size_t SizeAt = sizeof(std::uintptr_t) / sizeof(Char);

  Unit mark() const noexcept { return static_cast<Unit>(units_[InPlace]); }
  void setMark(Unit mark) noexcept { units_[InPlace] = static_cast<Char>(mark); }
  bool onHeap() const noexcept { return mark() == OnHeap; }
  Char* heapData() const noexcept {
    Char* data = nullptr;
    std::memcpy(&data, units_, sizeof data);
    return data;
  }
  HeapSize heapSize() const noexcept {
    HeapSize size = 0;
    std::memcpy(&size, units_ + SizeAt, sizeof size);
    return size;
  }

  /// Fills an empty text.
  void assign(View text) {
    if (text.size() <= InPlace) {
      text.copy(units_, text.size());
      setMark(static_cast<Unit>(text.size()));
      return;
    }
    if (text.size() > std::numeric_limits<HeapSize>::max())
      throw std::length_error("CompactText: text too long");
    const auto size = static_cast<HeapSize>(text.size());
    Char* data = std::allocator<Char>().allocate(size);
    text.copy(data, size);
    std::memcpy(units_, &data, sizeof data);
    std::memcpy(units_ + SizeAt, &size, sizeof size);
    setMark(OnHeap);
  }
  /// Takes the units of `other`, which then is empty.
  void take(BasicCompactText& other) noexcept {
    std::memcpy(units_, other.units_, sizeof units_);
    other.setMark(0);
  }
  void release() noexcept {
    if (onHeap()) std::allocator<Char>().deallocate(heapData(), heapSize());
  }

  alignas(Char*) Char units_[InPlace + 1] = {};
};

/// A compact text that may be unset, in the same 16 bytes; it is tested and read like an optional.
template <class Char>
class OptionalCompactText {
 public:
  using View = typename BasicCompactText<Char>::View;

  OptionalCompactText() noexcept { text_.setMark(Text::Unset); }
  explicit OptionalCompactText(View text) : text_(text) {}
  OptionalCompactText(const OptionalCompactText& other) : OptionalCompactText() {
    if (other) text_.assign(*other);
  }
  /// `other` is left unset.
  OptionalCompactText(OptionalCompactText&& other) noexcept : text_(std::move(other.text_)) {
    other.text_.setMark(Text::Unset);
  }
  OptionalCompactText& operator=(const OptionalCompactText& other) {
    if (this != &other) *this = OptionalCompactText(other);
    return *this;
  }
  OptionalCompactText& operator=(OptionalCompactText&& other) noexcept {
    if (this != &other) {
      text_ = std::move(other.text_);
      other.text_.setMark(Text::Unset);
    }
    return *this;
  }
  ~OptionalCompactText() = default;

  bool has_value() const noexcept { return text_.mark() != Text::Unset; }
  explicit operator bool() const noexcept { return has_value(); }
  /// The text of a set one.
  View operator*() const noexcept { return text_.view(); }

  friend bool operator==(const OptionalCompactText& left, const OptionalCompactText& right) noexcept {
    if (!left || !right) return !left && !right;
    return *left == *right;
  }

 private:
  using Text = BasicCompactText<Char>;
  Text text_;
};

using CompactText = BasicCompactText<char16_t>;
using CompactString = BasicCompactText<char>;
using OptionalCompactString = OptionalCompactText<char>;

static_assert(sizeof(CompactText) == 16 && sizeof(CompactString) == 16 &&
              sizeof(OptionalCompactString) == 16);

}  // namespace rk::zero

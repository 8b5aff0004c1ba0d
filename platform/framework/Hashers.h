// The hash functions of the framework's tables. Their figures decide bucket placement, and with it the order
// in which a table is walked, so the mixing steps are written out here: they do not change with the version
// of a library. Two exceptions: a table keyed by texts folds in the standard library's hash of the text, and
// a model's index of its elements by uuid mixes in its own way, as its open addressing needs (UuidIndex.h).
//
// A hash that reads more than a word of its key (the element behind a handle, a text) is declared without
// noexcept. The standard library's unordered tables then keep each entry's hash beside it; for a hash that
// cannot throw they compute it anew instead: for every neighbour that a lookup passes in its bucket, for
// every entry when the table grows, and on erase, each a read of another element or text.
#pragma once

#include <cstddef>
#include <cstdint>

#include <boost/uuid/uuid.hpp>

struct vaArray_tag;

namespace rk::zero::services::hashers {

static_assert(sizeof(std::size_t) == sizeof(std::uint64_t), "the mixing steps are those of 64-bit hashes");

inline constexpr std::uint64_t MIX_MULTIPLIER = 0xc6a4a7935bd1e995;
inline constexpr std::uint64_t MIX_INCREMENT = 0xe6546b64;
inline constexpr unsigned MIX_SHIFT = 47;

/// Folds `value` into `seed` (the 64-bit combining step of MurmurHash2).
constexpr std::uint64_t combine(std::uint64_t seed, std::uint64_t value) {
  std::uint64_t k = value * MIX_MULTIPLIER;
  k ^= k >> MIX_SHIFT;
  k *= MIX_MULTIPLIER;
  seed ^= k;
  seed *= MIX_MULTIPLIER;
  return seed + MIX_INCREMENT;
}

/// Folds each item's numeric value into a seed that starts at 0; an empty range gives 0.
template <class Range, class ToNumber>
constexpr std::uint64_t combineRange(const Range& range, ToNumber toNumber) {
  std::uint64_t seed = 0;
  for (const auto& item : range) seed = combine(seed, toNumber(item));
  return seed;
}

template <class T>
struct RK0Hasher;

/// Of the 16 bytes alone, in order.
template <>
struct RK0Hasher<boost::uuids::uuid> {
  std::size_t operator()(const boost::uuids::uuid& uuid) const noexcept {
    return combineRange(uuid, [](std::uint8_t byte) { return std::uint64_t{byte}; });
  }
};

/// Of the pointer's value: the array itself is not read.
template <>
struct RK0Hasher<vaArray_tag*> {
  std::size_t operator()(const vaArray_tag* array) const noexcept {
    return combine(0, reinterpret_cast<std::uintptr_t>(array));
  }
};

}  // namespace rk::zero::services::hashers

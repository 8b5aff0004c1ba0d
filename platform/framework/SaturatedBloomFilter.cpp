#include "framework/SaturatedBloomFilter.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace rk::zero {
namespace {

// The finaliser of splitmix64: spreads the structured bits of a uuid (its version and variant) over all bits.
constexpr std::uint64_t SECOND_SEED = 0x9e3779b97f4a7c15ULL;

std::uint64_t mix(std::uint64_t value) {
  value ^= value >> 30;
  value *= 0xbf58476d1ce4e5b9ULL;
  value ^= value >> 27;
  value *= 0x94d049bb133111ebULL;
  return value ^ (value >> 31);
}

}  // namespace

SaturatedBloomFilter::SaturatedBloomFilter(std::size_t counterCount)
    : counters_(std::bit_ceil(std::max<std::size_t>(counterCount, 1))), mask_(counters_.size() - 1) {}

std::array<std::size_t, SaturatedBloomFilter::HASH_COUNT> SaturatedBloomFilter::positions(
    const boost::uuids::uuid& uuid) const {
  std::uint64_t halves[2];
  static_assert(sizeof(halves) == boost::uuids::uuid::static_size());
  std::memcpy(halves, uuid.data, sizeof(halves));
  // Both depend on every byte, so that uuids that share a half still spread apart.
  const std::uint64_t first = mix(halves[0] + mix(halves[1]));
  const std::uint64_t step = mix(first ^ SECOND_SEED) | 1U;  // odd: distinct positions for a power of two
  std::array<std::size_t, HASH_COUNT> result{};
  for (std::size_t i = 0; i < HASH_COUNT; ++i) result[i] = static_cast<std::size_t>(first + i * step) & mask_;
  return result;
}

void SaturatedBloomFilter::add(const boost::uuids::uuid& uuid) {
  for (std::size_t position : positions(uuid)) {
    if (counters_[position] != SATURATED) ++counters_[position];
  }
}

void SaturatedBloomFilter::remove(const boost::uuids::uuid& uuid) {
  if (!contains(uuid)) return;
  for (std::size_t position : positions(uuid)) {
    if (counters_[position] != SATURATED) --counters_[position];
  }
}

bool SaturatedBloomFilter::contains(const boost::uuids::uuid& uuid) const {
  const auto found = positions(uuid);
  return std::all_of(found.begin(), found.end(),
                     [this](std::size_t position) { return counters_[position] != 0; });
}

}  // namespace rk::zero

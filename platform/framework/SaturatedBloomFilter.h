// A membership screen over element uuids that spares a collection its linear search: `contains` answering
// false means that the uuid is certainly absent; true means only that it may be present.
//
// Each uuid counts in a few counters. Removal counts down, so that the screen stays sharp as elements come
// and go; a counter that reached its ceiling stays there for good, since it no longer knows how many uuids
// it counts, and so a removal can never make a present uuid look absent.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <boost/uuid/uuid.hpp>

namespace rk::zero {

class SaturatedBloomFilter {
 public:
  /// Enough for a few hundred uuids with few false answers.
  static constexpr std::size_t DEFAULT_COUNTER_COUNT = 4096;

  /// `counterCount` is rounded up to a power of two.
  explicit SaturatedBloomFilter(std::size_t counterCount = DEFAULT_COUNTER_COUNT);

  void add(const boost::uuids::uuid& uuid);

  /// Forgets one `add` of `uuid`. A uuid that is certainly absent is left alone, so that a stray removal
  /// does not wear down the counters of others.
  void remove(const boost::uuids::uuid& uuid);

  bool contains(const boost::uuids::uuid& uuid) const;

 private:
  static constexpr std::size_t HASH_COUNT = 4;
  using Counter = std::uint8_t;
  static constexpr Counter SATURATED = UINT8_MAX;

  std::array<std::size_t, HASH_COUNT> positions(const boost::uuids::uuid& uuid) const;

  std::vector<Counter> counters_;
  std::size_t mask_;
};

}  // namespace rk::zero

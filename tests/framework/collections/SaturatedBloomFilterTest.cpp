#include <vector>

#include <gtest/gtest.h>

#include "framework/SaturatedBloomFilter.h"

namespace rk::zero {
namespace {

/// Distinct uuids that differ in two bytes only: harder to tell apart than random ones.
std::vector<boost::uuids::uuid> uuids(std::size_t count) {
  constexpr unsigned BYTE = 8;
  std::vector<boost::uuids::uuid> result(count);
  for (std::size_t i = 0; i < count; ++i) {
    result[i].data[0] = static_cast<std::uint8_t>(i);
    result[i].data[1] = static_cast<std::uint8_t>(i >> BYTE);
  }
  return result;
}

TEST(SaturatedBloomFilterTest, AnAddedUuidIsNeverReportedAbsentWhateverIsRemoved) {
  struct Case {
    std::size_t counters;
    std::size_t added;
    std::size_t adds;  // of each uuid
  };
  const Case cases[] = {
      {4096, 200, 1},  // counters mostly at 0 or 1
      {8, 200, 3},     // every counter saturates
      {64, 3, 300},    // saturated by repeated adds of a few uuids
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counters);
    SaturatedBloomFilter filter(c.counters);
    const auto all = uuids(c.added);
    for (std::size_t round = 0; round < c.adds; ++round) {
      for (const auto& uuid : all) filter.add(uuid);
    }
    // Take every uuid but the last out as often as it went in.
    for (std::size_t round = 0; round < c.adds; ++round) {
      for (std::size_t i = 0; i + 1 < all.size(); ++i) filter.remove(all[i]);
    }
    EXPECT_TRUE(filter.contains(all.back()));
  }
}

TEST(SaturatedBloomFilterTest, RemovalMakesUuidsAbsentAgain) {
  SaturatedBloomFilter filter;
  const auto all = uuids(100);
  for (const auto& uuid : all) filter.add(uuid);
  for (std::size_t i = 0; i < 50; ++i) filter.remove(all[i]);

  std::size_t present = 0;
  for (std::size_t i = 0; i < 50; ++i) present += filter.contains(all[i]) ? 1 : 0;
  EXPECT_LE(present, 1U);  // a false answer of "present" is allowed, but should be rare
  for (std::size_t i = 50; i < all.size(); ++i) EXPECT_TRUE(filter.contains(all[i]));

  // A uuid that is certainly absent is not counted down.
  SaturatedBloomFilter empty;
  empty.remove(all[0]);
  empty.add(all[1]);
  EXPECT_TRUE(empty.contains(all[1]));
  EXPECT_FALSE(empty.contains(all[0]));
}

}  // namespace
}  // namespace rk::zero

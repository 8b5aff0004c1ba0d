#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "xml/KeySet.h"

namespace rk::zero::io::internal {
namespace {

/// Enough keys to grow the table several times, among them the empty one and keys that share a prefix.
std::vector<std::string> someKeys(std::size_t count) {
  std::vector<std::string> keys{""};
  for (std::size_t i = 0; i < count; ++i) keys.push_back("key" + std::to_string(i));
  return keys;
}

TEST(KeySetTest, TakesEachKeyOnceAcrossGrowthAndClearing) {
  KeySet set;
  // A large use first, then small ones: clearing must forget every key, whatever the table's size.
  for (const std::size_t count : {5000U, 3U, 40U, 0U, 700U}) {
    const std::vector<std::string> keys = someKeys(count);
    for (const std::string& key : keys) EXPECT_TRUE(set.insert(key)) << key;
    for (const std::string& key : keys) EXPECT_FALSE(set.insert(key)) << key;
    EXPECT_FALSE(set.insert(std::string(keys.back())));  // equal text, other storage
    EXPECT_TRUE(set.insert("absent"));
    EXPECT_EQ(set.size(), keys.size() + 1);
    set.clear();
    EXPECT_EQ(set.size(), 0U);
  }
}

}  // namespace
}  // namespace rk::zero::io::internal

/*
 * Pins the hash and the equality of ProxyId. The hash is compared with fixed numbers and ignores
 * the model part, while equality takes it into account, so ids that differ only there share a hash
 * and are still told apart.
 */
#include <functional>

#include <gtest/gtest.h>

#include "framework/ProxyId.h"

namespace rk::zero {
namespace {

ProxyId id(std::u16string first, std::u16string second, const char16_t* model = nullptr) {
  ProxyId result;
  result.first = std::move(first);
  result.second = std::move(second);
  // A null pointer leaves the model part unset, whereas u"" sets it to an empty text.
  if (model != nullptr) result.model = std::u16string(model);
  return result;
}

TEST(ProxyId, HashesItsTwoPartsDifferentlyAndNotItsModel) {
  const struct {
    ProxyId id;
    std::size_t expected;
  } cases[] = {
      // The standard hash of "ab" is 0x0b21f9ff6e245270; an empty second part leaves it times m plus
      // 0xe6546b64.
      {id(u"ab", u""), 0xad6238302df05694},
      {id(u"ab", u"", u"other"), 0xad6238302df05694},
      {id(u"ab", u"cd"), 0x269cefeedc423987},
      {id(u"cd", u"ab"), 0x1b1b288b21c056cf},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(std::hash<ProxyId>{}(row.id), row.expected)
        << std::string(row.id.first.begin(), row.id.first.end()) << "/"
        << std::string(row.id.second.begin(), row.id.second.end());
  }
}

TEST(ProxyId, AModelPartEqualsOnlyTheSameModelPart) {
  EXPECT_EQ(id(u"a", u"b"), id(u"a", u"b"));
  EXPECT_EQ(id(u"a", u"b", u"m"), id(u"a", u"b", u"m"));
  EXPECT_NE(id(u"a", u"b", u"m"), id(u"a", u"b"));
  // An empty model part is not the same as none.
  EXPECT_NE(id(u"a", u"b", u""), id(u"a", u"b"));
  EXPECT_NE(id(u"a", u"b", u"m"), id(u"a", u"b", u"n"));
  EXPECT_NE(id(u"a", u"b"), id(u"b", u"a"));
  EXPECT_TRUE(std::equal_to<ProxyId>{}(id(u"a", u""), id(u"a", u"")));
}

}  // namespace
}  // namespace rk::zero

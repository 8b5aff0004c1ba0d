#include <string>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "framework/CompactText.h"

namespace rk::zero {
namespace {

using namespace std::string_view_literals;

// Up to seven units are held in place, longer texts on the heap: the rows sit on both sides of that line.
constexpr std::u16string_view texts[] = {
    u""sv, u"m"sv, u"1234567"sv, u"12345678"sv, u"km/h and \xD83D\xDE00 with \0 inside"sv,
};

TEST(CompactText, KeepsEveryTextThroughCopiesAndMoves) {
  for (const std::u16string_view text : texts) {
    SCOPED_TRACE(text.size());
    const CompactText original(text);
    EXPECT_EQ(original.view(), text);
    EXPECT_EQ(original.str(), std::u16string(text));
    EXPECT_EQ(original.empty(), text.empty());

    CompactText copy(original);
    EXPECT_EQ(copy, original);
    CompactText moved(std::move(copy));
    EXPECT_EQ(moved.view(), text);
    EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): a moved text is left empty

    for (const std::u16string_view before : texts) {
      CompactText assigned(before);
      assigned = original;
      EXPECT_EQ(assigned.view(), text);
      CompactText target(before);
      target = std::move(assigned);
      EXPECT_EQ(target.view(), text);
    }
    CompactText self(text);
    self = *&self;
    EXPECT_EQ(self.view(), text);
  }
}

TEST(CompactText, EqualsTheTextsWithTheSameUnits) {
  EXPECT_EQ(CompactText(u"12345678"sv), u"12345678"sv);
  EXPECT_EQ(CompactText(u"12345678"sv), CompactText(std::u16string(u"12345678")));
  EXPECT_NE(CompactText(u"1234567"sv), CompactText(u"12345678"sv));  // a prefix
  EXPECT_NE(CompactText(u"12345678"sv), u"12345679"sv);
  EXPECT_NE(CompactText(u""sv), u"\0"sv);
  EXPECT_EQ(CompactText(), CompactText(u""sv));
}

}  // namespace
}  // namespace rk::zero

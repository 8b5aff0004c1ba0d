#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "framework/CompactText.h"

namespace rk::zero {
namespace {

using namespace std::string_view_literals;

// Up to seven UTF-16 units, or fifteen bytes, are held in place, longer texts on the heap: the rows sit on
// both sides of that line.
constexpr std::u16string_view texts[] = {
    u""sv, u"m"sv, u"1234567"sv, u"12345678"sv, u"km/h and \xD83D\xDE00 with \0 inside"sv,
};
constexpr std::string_view bytes[] = {
    ""sv, "m"sv, "123456789012345"sv, "1234567890123456"sv, "Parameter_1234_5 with \0 inside"sv,
};

template <class Text, class View, std::size_t N>
void keepsEveryTextThroughCopiesAndMoves(const View (&rows)[N]) {
  for (const View text : rows) {
    SCOPED_TRACE(text.size());
    const Text original(text);
    EXPECT_EQ(original.view(), text);
    EXPECT_EQ(original.str(), typename Text::String(text));
    EXPECT_EQ(original.empty(), text.empty());

    Text copy(original);
    EXPECT_EQ(copy, original);
    Text moved(std::move(copy));
    EXPECT_EQ(moved.view(), text);
    EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): a moved text is left empty

    for (const View before : rows) {
      Text assigned(before);
      assigned = original;
      EXPECT_EQ(assigned.view(), text);
      Text target(before);
      target = std::move(assigned);
      EXPECT_EQ(target.view(), text);
    }
    Text self(text);
    self = *&self;
    EXPECT_EQ(self.view(), text);
  }
}

TEST(CompactText, KeepsEveryTextThroughCopiesAndMoves) {
  keepsEveryTextThroughCopiesAndMoves<CompactText>(texts);
  keepsEveryTextThroughCopiesAndMoves<CompactString>(bytes);
}

// An unset optional text is neither the empty text nor any other, through copies and moves.
TEST(CompactText, OptionalKeepsTheUnsetStateApartFromEveryText) {
  const OptionalCompactString unset;
  EXPECT_FALSE(unset.has_value());
  for (const std::string_view text : bytes) {
    SCOPED_TRACE(text.size());
    const OptionalCompactString set(text);
    ASSERT_TRUE(set);
    EXPECT_EQ(*set, text);
    EXPECT_NE(set, unset);

    OptionalCompactString copy(set);
    EXPECT_EQ(copy, set);
    OptionalCompactString moved(std::move(copy));
    EXPECT_EQ(*moved, text);
    EXPECT_FALSE(copy);  // NOLINT(bugprone-use-after-move): a moved optional is left unset

    OptionalCompactString target(set);
    target = unset;
    EXPECT_FALSE(target);
    target = set;
    EXPECT_EQ(target, set);
    target = OptionalCompactString();
    EXPECT_EQ(target, unset);
  }
  EXPECT_EQ(OptionalCompactString(), unset);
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

#include <gtest/gtest.h>

#include "foundation/TextConversion.h"

namespace fl::i18n {
namespace {

using namespace std::string_literals;

TEST(TextConversion, EveryByteTextConvertsAndComesBack) {
  const std::pair<std::string, std::u16string> cases[] = {
      {"", u""},
      {"a\0b"s, u"a\0b"s},
      {"gr\xC3\xBCn \xE2\x82\xAC \xF0\x9F\x98\x80", u"grün € \U0001F600"},
      {"\xFF", u"\xDCFF"},
      {"\xC3(", u"\xDCC3("},                    // a lead byte alone
      {"\xE2\x82", u"\xDCE2\xDC82"},            // cut short
      {"\xC0\xAF", u"\xDCC0\xDCAF"},            // overlong
      {"\xED\xB3\xBF", u"\xDCED\xDCB3\xDCBF"},  // the surrogate that stands for the byte FF, encoded
  };
  for (const auto& [bytes, units] : cases) {
    EXPECT_EQ(to_ustring(bytes), units);
    EXPECT_EQ(ustring_to_utf8(units), bytes);
  }
}

TEST(TextConversion, ALoneSurrogateIsReplaced) { EXPECT_EQ(ustring_to_utf8(u"\xD800z"), "\xEF\xBF\xBDz"); }

}  // namespace
}  // namespace fl::i18n

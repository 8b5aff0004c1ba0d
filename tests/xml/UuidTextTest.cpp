#include <string>

#include <boost/uuid/uuid_io.hpp>
#include <gtest/gtest.h>

#include "xml/UuidText.h"

namespace rk::zero::io::internal {
namespace {

TEST(UuidTextTest, ReadsTheStandardFormOnly) {
  struct Case {
    const char* text;
    const char* read;  ///< in lower case; null for a text that is no uuid
  };
  const Case cases[] = {
      {"0123abcd-ef45-4678-9abc-def012345678", "0123abcd-ef45-4678-9abc-def012345678"},
      {"0123ABCD-EF45-4678-9ABC-DEF012345678", "0123abcd-ef45-4678-9abc-def012345678"},
      {"00000000-0000-0000-0000-000000000000", "00000000-0000-0000-0000-000000000000"},
      {"0123abcd-ef45-4678-9abc-def01234567", nullptr},      // one digit short
      {"0123abcd-ef45-4678-9abc-def0123456789", nullptr},    // one too many
      {"0123abcdef45-4678-9abc-def0123456789", nullptr},     // a dash moved
      {"0123abcd-ef45-4678-9abc-def01234567g", nullptr},     // a letter past f, last
      {"g123abcd-ef45-4678-9abc-def012345678", nullptr},     // and first
      {"0123abcd-ef45-4678-9a c-def012345678", nullptr},     // a space
      {"0123abcd-ef45-4678-9abc:def012345678", nullptr},     // another separator
      {"{123abcd-ef45-4678-9abc-def01234567}", nullptr},     // braces
      {"0123abcd-ef45-4678-9abc-def01234567\xC3", nullptr},  // a byte above ASCII
  };
  for (const Case& row : cases) {
    const boost::optional<boost::uuids::uuid> read = parseUuid(row.text);
    if (row.read == nullptr) {
      EXPECT_FALSE(read) << row.text;
    } else {
      ASSERT_TRUE(read) << row.text;
      EXPECT_EQ(boost::uuids::to_string(*read), row.read);
    }
  }
}

}  // namespace
}  // namespace rk::zero::io::internal

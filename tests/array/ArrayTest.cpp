/*
 * Builds host arrays of several classes and checks how they print, which contents their
 * constructors refuse, what a stored copy keeps, which of them read back as texts and what a
 * raised host error carries. Each test makes its own arrays and shares no state with the others.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "array/Array.h"
#include "array/HostError.h"
#include "support/HostValues.h"

namespace {

TEST(Array, ValueTextShowsClassSizeAndContent) {
  const vaArray one = vaCreateDoubleScalar(1);
  // The sum 0.1 + 0.2 takes 17 significant digits to read back as the same double, and -0.0 keeps
  // its sign, so values that differ only in the last bit or the sign print differently.
  const std::pair<vaArray, std::string> cases[] = {
      {vaArray(), "double 0x0 []"},
      {vaArray(0, 3, vaArray::Doubles()), "double 0x3 []"},
      {vaArray(2, 1, vaArray::Doubles{0.1 + 0.2, -0.0}), "double 2x1 [0.30000000000000004 -0]"},
      {vaCreateInt32Scalar(-1), "int32 1x1 [-1]"},
      {vaArray(vaArray::Logicals{true, false}), "logical 1x2 [true false]"},
      {vaCreateString_UTF8("é\\"), R"(char 1x2 "é\\")"},
      {vaArray(vaArray::Strings{u"a\" \"b", u""}), R"(string 1x2 ["a\" \"b" ""])"},
      {vaArray(vaArray::Cells{one, vaCreateCellMatrix(0, 0)}), "cell 1x2 [double 1x1 [1] cell 0x0 []]"},
      {vaCreateStruct({{"a", one}}), R"(struct 1x1 ["a"] [[double 1x1 [1]]])"},
      {vaArray(vaArray::Enumerators{"p.Colour", {2, 0}}), "p.Colour 1x2 [2 0]"},
      {vaArray(vaArray::Objects{"p.Thing", {}}), "p.Thing 0x0 []"},
  };
  for (const auto& [array, text] : cases) EXPECT_EQ(support::shown(array), text);
  EXPECT_EQ(vaDescribeArray(nullptr), u"");
}

// Three values cannot fill 2 x 2, a single value cannot serve the two fields "a" and "b", and an
// object array takes no null element.
TEST(Array, RefusesContentThatDoesNotFitItsShape) {
  EXPECT_THROW(vaArray(2, 2, vaArray::Doubles{1, 2, 3}), std::invalid_argument);
  EXPECT_THROW(vaArray(vaArray::Records{{"a", "b"}, {{vaArray()}}}), std::invalid_argument);
  EXPECT_THROW(vaArray(vaArray::Objects{"p.Thing", {nullptr}}), std::invalid_argument);
}

TEST(Array, StoredCopyOutlivesItsOriginal) {
  std::unique_ptr<vaArray_tag, xobs::property_array_deleter> stored;
  {
    // The original dies with this block, so the read below can only come from what the copy holds
    // itself.
    const vaArray original = vaCreateString_UTF8("kept");
    stored.reset(omCopyArrayForPropertyContainment(&original));
  }
  EXPECT_EQ(vaGetText(*stored), u"kept");
  EXPECT_EQ(omCopyArrayForPropertyContainment(nullptr), nullptr);
}

TEST(Array, OnlyTextsReadAsTexts) {
  const vaArray a = vaCreateString_UTF8("a");
  const vaArray::Strings both{u"a", u"b"};
  EXPECT_EQ(vaGetTexts(a), vaArray::Strings{u"a"});
  EXPECT_EQ(vaGetTexts(vaArray(both)), both);
  EXPECT_EQ(vaGetTexts(vaArray(vaArray::Cells{a, vaArray(vaArray::Strings{u"b"})})), both);
  // 98 is the character code of "b", yet a number among the cells spoils the whole reading: no
  // partial list comes back.
  EXPECT_FALSE(vaGetTexts(vaArray(vaArray::Cells{a, vaCreateDoubleScalar(98)})));
  EXPECT_FALSE(vaGetText(vaArray(both)));
  // The same two characters in a row would be a text; standing in a column they are not.
  EXPECT_FALSE(vaGetText(vaArray(2, 1, vaArray::Characters(u"ab"))));
}

TEST(HostError, CarriesItsIdentifierAndExactType) {
  using component_Vemora::catalog_class::key_InvalidHandle;
  try {
    vaErrMsgId(key_InvalidHandle());
    // Reached only when the call returns; without it a call that raised nothing would pass the
    // test.
    ADD_FAILURE() << "nothing was raised";
  } catch (const foundation::core::except::Exception<key_InvalidHandle>& error) {
    EXPECT_EQ(error.GetID(), "Vemora:class:InvalidHandle");
    EXPECT_STREQ(error.what(), "The object is invalid or has been deleted.");
  }
}

}  // namespace

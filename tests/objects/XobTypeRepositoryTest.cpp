/*
 * Runs a table of conversions through the type repository and compares one text per row: the
 * printed result, or the name of the error if the value cannot be converted without loss.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "objects/Factory.h"
#include "objects/XobTypeRepository.h"
#include "support/HostValues.h"
#include "support/Raises.h"

namespace {

using namespace support;

TEST(XobTypeRepository, ConvertsWithoutLossOrRefuses) {
  xobs::factory::detail::initStringDataTypes();
  const vaArray two(vaArray::Doubles{0, 2});
  const vaArray texts(vaArray::Cells{text("a"), text("b")});
  // The rows sit on the borders. -2147483648 is the smallest int32 and passes, while 2147483648 is
  // one more than the largest and is refused. NaN is neither true nor false. An empty array keeps
  // its 0x0 size as "logical", but no scalar can be made of it.
  const struct {
    vaArray value;
    const char* type;
    const char* expected;
  } cases[] = {
      {two, "any", "double 1x2 [0 2]"},
      {two, "logical", "logical 1x2 [false true]"},
      {two, "logical scalar", "CannotConvert"},
      {vaArray(), "logical", "logical 0x0 []"},
      {vaArray(), "double scalar", "CannotConvert"},
      {number(NAN), "logical", "CannotConvert"},
      {vaCreateLogicalScalar(true), "double scalar", "double 1x1 [1]"},
      {text("7"), "double scalar", "CannotConvert"},
      {number(-2147483648.0), "int32", "int32 1x1 [-2147483648]"},
      {number(2147483648.0), "int32", "CannotConvert"},
      {number(0.5), "int32", "CannotConvert"},
      {vaArray(vaArray::Strings{u"ab"}), "char", R"(char 1x2 "ab")"},
      {vaArray(), "char", R"(char 0x0 "")"},
      {number(65), "char", "CannotConvert"},
      {text("ab"), "XobsFactoryString scalar", R"(string 1x1 ["ab"])"},
      {text(""), "XobsFactoryString scalar", R"(string 1x1 [""])"},
      {texts, "XobsFactoryString scalar", "CannotConvert"},
      {texts, "XobsFactoryString vector", R"(string 1x2 ["a" "b"])"},
      {two, "XobsFactoryString vector", "CannotConvert"},
  };
  for (const auto& row : cases) {
    std::string result;
    const std::string error =
        raisedBy([&] { result = shown(xobs::XobTypeRepository::convert(row.value, row.type)); });
    // A printed value at least names its class and size, so an empty result means that the
    // conversion raised.
    EXPECT_EQ(result.empty() ? error : result, row.expected) << shown(row.value) << " to " << row.type;
  }
}

}  // namespace

#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>

#include "foundation/TextConversion.h"
#include "framework/Value.h"
#include "framework/meta/PropertySerializer.h"
#include "metapackage/EnumPropertySerializers.h"
#include "metapackage/MetaPackageCompTestModel.h"
#include "model/CompTestModel.h"
#include "support/Raises.h"

namespace metapackage_test {
namespace {

namespace meta = rk::zero::meta;
using compTestModel::Access;
using compTestModel::Direction;
using compTestModel::MetaPackageCompTestModel;
using P = compTestModel::MetaPosition;
using rk::zero::MultiplicityKind;
using rk::zero::Value;
using rk::zero::ValueMeta;

const meta::Enum& enumerationAt(P position) {
  return MetaPackageCompTestModel::getInstance()->get<meta::Enum>(position);
}

const meta::PropertySerializer& serializer(P enumeration, std::string_view format) {
  const meta::PropertySerializer* found =
      meta::PropertySerializerRegistry::getInstance()->getPropertySerializer(enumerationAt(enumeration),
                                                                             std::string(format));
  if (found == nullptr) throw std::logic_error("no serializer registered");
  return *found;
}

const meta::DefaultPropertySerializer<Access>& accessSerializer(std::string_view format) {
  return dynamic_cast<const meta::DefaultPropertySerializer<Access>&>(serializer(P::Access, format));
}

/// A single value of `Access` that holds `value`, whether or not a literal has it.
Value access(int value) { return Value::createValue(enumerationAt(P::Access), static_cast<Access>(value)); }

TEST(EnumerationSerializers, WriteTheNameTheValueOrThePublicIdentifierOfALiteral) {
  const struct {
    P enumeration;
    int value;
    const char16_t* name;
    const char16_t* decimal;
    const char16_t* publicId;
  } cases[] = {
      // clang-format off
      // enumeration  value  ""          "ID"   "PublicID"
      {P::Access,    1,  u"PUBLIC",  u"1",  u"PUBLIC"},
      {P::Access,    0,  u"PRIVATE", u"0",  u"PRIVATE"},
      {P::Access,    2,  u"",        u"2",  u""},
      {P::Access,    -7, u"",        u"-7", u""},
      {P::Direction, 1,  u"OUTPUT",  u"1",  u"OUTPUT"},
      {P::Direction, 0,  u"INPUT",   u"0",  u"INPUT"},
      // clang-format on
  };
  for (const auto& row : cases) {
    const Value value = row.enumeration == P::Access ? access(row.value)
                                                     : Value::createValue(enumerationAt(P::Direction),
                                                                          static_cast<Direction>(row.value));
    SCOPED_TRACE(row.value);
    EXPECT_EQ(serializer(row.enumeration, meta::nameFormat).serializeValue(value), row.name);
    EXPECT_EQ(serializer(row.enumeration, meta::valueFormat).serializeValue(value), row.decimal);
    EXPECT_EQ(serializer(row.enumeration, meta::publicIdFormat).serializeValue(value), row.publicId);
  }

  // A value without payload holds the literal of value 0.
  const Value empty(ValueMeta(enumerationAt(P::Access), MultiplicityKind::Single));
  EXPECT_EQ(serializer(P::Access, meta::nameFormat).serializeValue(empty), u"PRIVATE");
  // The optional form is the framework's: no text, also for a value that is set.
  EXPECT_FALSE(serializer(P::Access, meta::nameFormat).serializeOptionalValue(access(1)));
}

/// What reading a text gives: a literal's value, or the conversion error and the type that it was read from.
struct Reading {
  int value = 0;
  const std::type_info* refusedFrom = nullptr;
};

Reading read(std::string_view format, const std::u16string& text) {
  try {
    const Value value = serializer(P::Access, format).parseValue(text, enumerationAt(P::Access));
    return {static_cast<int>(value.getValue<Access>()), nullptr};
  } catch (const boost::bad_lexical_cast& error) {
    return {0, &error.source_type()};
  }
}

TEST(EnumerationSerializers, ReadOnlyTextsThatNameALiteral) {
  const std::type_info* const noSource = &typeid(void);
  const std::type_info* const text = &typeid(std::string);
  const struct {
    std::string_view format;
    const char16_t* text;
    int value;
    const std::type_info* refusedFrom;
  } cases[] = {
      // clang-format off
      // format              text            value  refused, read as
      {meta::nameFormat,     u"PUBLIC",      1,     nullptr},
      {meta::nameFormat,     u"PRIVATE",     0,     nullptr},
      {meta::nameFormat,     u"public",      0,     noSource},
      {meta::nameFormat,     u" PUBLIC",     0,     noSource},
      {meta::nameFormat,     u"",            0,     noSource},
      {meta::valueFormat,    u"1",           1,     nullptr},
      {meta::valueFormat,    u"+1",          1,     nullptr},
      {meta::valueFormat,    u"01",          1,     nullptr},
      {meta::valueFormat,    u"-0",          0,     nullptr},
      {meta::valueFormat,    u"2",           0,     noSource},
      {meta::valueFormat,    u" 1",          0,     text},
      {meta::valueFormat,    u"1 ",          0,     text},
      {meta::valueFormat,    u"1.0",         0,     text},
      {meta::valueFormat,    u"",            0,     text},
      {meta::valueFormat,    u"PUBLIC",      0,     text},
      {meta::valueFormat,    u"2147483648",  0,     text},
      {meta::publicIdFormat, u"PUBLIC",      1,     nullptr},
      {meta::publicIdFormat, u"OUTPUT",      0,     noSource},
      // clang-format on
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(std::string(row.format) + " '" + fl::i18n::ustring_to_utf8(row.text) + "'");
    const Reading reading = read(row.format, row.text);
    EXPECT_EQ(reading.value, row.value);
    if (row.refusedFrom) {
      ASSERT_NE(reading.refusedFrom, nullptr);
      EXPECT_EQ(*reading.refusedFrom, *row.refusedFrom);
    } else {
      EXPECT_EQ(reading.refusedFrom, nullptr);
    }
  }
}

TEST(EnumerationSerializers, RefuseAValueOrTypeOfAnotherEnumeration) {
  const Value direction = Value::createValue(enumerationAt(P::Direction), Direction::OUTPUT);
  EXPECT_RAISES(CannotCastIncompatibleTypes,
                serializer(P::Access, meta::nameFormat).serializeValue(direction));
  EXPECT_RAISES(CannotCastIncompatibleTypes,
                serializer(P::Access, meta::nameFormat).parseValue(u"PUBLIC", enumerationAt(P::Direction)));
  const Value sequence = accessSerializer(meta::nameFormat)
                             .combineAsUnmanagedSequenceValue(enumerationAt(P::Access), {access(1)});
  EXPECT_RAISES(CannotCastIncompatibleTypes,
                serializer(P::Access, meta::nameFormat).serializeValue(sequence));
  EXPECT_RAISES(CannotCastIncompatibleTypes,
                accessSerializer(meta::nameFormat).createDefaultValue(enumerationAt(P::Direction)));
  EXPECT_RAISES(CannotCastIncompatibleTypes,
                accessSerializer(meta::nameFormat)
                    .combineAsUnmanagedSetValue(enumerationAt(P::Access), {access(1), direction}));
}

TEST(EnumerationSerializers, MakeSingleOptionalAndCollectedValues) {
  const auto& forAccess = accessSerializer(meta::valueFormat);
  const meta::Type type = enumerationAt(P::Access);

  const Value parsed = forAccess.parseOptionalValue(u"1", type);
  EXPECT_EQ(parsed.getMultiplicityKind(), MultiplicityKind::Single);
  EXPECT_TRUE(parsed.getValue<boost::optional<Access>>() == Access::PUBLIC);
  EXPECT_EQ(forAccess.createEmptyOptionalValue(type).getMultiplicityKind(), MultiplicityKind::Optional);
  EXPECT_EQ(forAccess.createDefaultValue(type).getValue<Access>(), Access::PRIVATE);
  // The optional value of a value is the framework's: a copy of it; taking a value back changes nothing.
  const Value optional = forAccess.toOptionalValue(parsed);
  EXPECT_EQ(optional, parsed);
  EXPECT_NE(optional.getPayload(), parsed.getPayload());
  Value released = forAccess.toOptionalValue(parsed);
  forAccess.releaseValue(std::move(released), type);
  EXPECT_TRUE(parsed.getValue<boost::optional<Access>>() == Access::PUBLIC);
  EXPECT_EQ(dynamic_cast<const meta::DefaultPropertySerializer<Direction>&>(
                serializer(P::Direction, meta::nameFormat))
                .createDefaultValue(enumerationAt(P::Direction))
                .getValue<Direction>(),
            Direction::INPUT);

  const std::vector<Value> values{access(1), access(0), access(1)};
  const Value sequence = forAccess.combineAsUnmanagedSequenceValue(type, values);
  EXPECT_FALSE(sequence.isManaged());
  EXPECT_EQ(sequence.getValue<std::vector<Access>>(),
            (std::vector<Access>{Access::PUBLIC, Access::PRIVATE, Access::PUBLIC}));
  const Value set = forAccess.combineAsUnmanagedSetValue(type, values);
  EXPECT_FALSE(set.isManaged());
  EXPECT_EQ(set.getValue<std::set<Access>>(), (std::set<Access>{Access::PRIVATE, Access::PUBLIC}));

  // The single values of a collection are typed like it, and read as the enumeration, not as another.
  const std::vector<Value> members = set.getExtractor()(set);
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[1].getValue<Access>(), Access::PUBLIC);
  EXPECT_RAISES(CannotCastIncompatibleTypes, members[1].getValue<Direction>());
}

}  // namespace
}  // namespace metapackage_test

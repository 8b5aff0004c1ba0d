/*
 * Exercises the serializers that turn a Value into text and back, and the registry that hands them
 * out by type and key. The helpers fetch the serializer registered under the empty key for a type,
 * and the tests write Values, read texts and compare both directions, refusals included. A small
 * collection class and an extractor function supply texts for the joined form of collections. The
 * last two tests register serializers of their own in the registry that the whole process shares,
 * so what they leave there is seen by later lookups of the same type and key.
 */
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <locale>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "TestMetamodel.h"
#include "array/Array.h"
#include "foundation/TextConversion.h"
#include "framework/AbstractPrimitiveCollection.h"
#include "framework/Value.h"
#include "framework/meta/PropertySerializer.h"
#include "framework/meta/StandardTypes.h"
#include "support/Raises.h"

namespace values_test {
namespace {

using namespace rk::zero;
using meta::PropertySerializer;
using meta::PropertySerializerRegistry;
using meta::StandardTypes;
using Kind = MultiplicityKind;

// Throws instead of handing back null, so a test can chain calls on the result. The registry stays
// the owner of the serializer.
const PropertySerializer& standard(const meta::Type& type) {
  const PropertySerializer* serializer =
      PropertySerializerRegistry::getInstance()->getPropertySerializer(type, "");
  if (serializer == nullptr) throw std::logic_error("no standard serializer");
  return *serializer;
}

// Picks the serializer by the type the Value itself declares, so a Value with a wrong type reaches
// the wrong serializer.
std::u16string textOf(const Value& value) { return standard(value.getType()).serializeValue(value); }

/// Writes numbers as some locales do: a decimal comma, and points between groups of three digits.
struct CommaNumbers : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The string holds the number 3 as a character code, not the digit '3'. With it a stream in this
  // locale would write 1234567 as "1.234.567".
  std::string do_grouping() const override { return "\3"; }
};

TEST(StandardSerializers, WriteLocaleFreeTexts) {
  // The locale takes ownership of the facet and deletes it with its last reference, hence the
  // release().
  const std::locale previous =
      std::locale::global(std::locale(std::locale::classic(), std::make_unique<CommaNumbers>().release()));
  // The copy belongs to the test: a Value of the array type holds just the pointer.
  const vaArray content(vaArray::Doubles{1.0, 2.5});
  vaArray_tag* array = omCopyArrayForPropertyContainment(&content);
  // Integers travel as unsigned long but are written as signed: with 64 bits, -5 is held as 2^64 -
  // 5 and must still give "-5". Under the locale above, 1234567 would gain points and 0.1 a comma
  // if a serializer used it. A null array gives the empty text, and the last row, which has no
  // payload, gives the text of false.
  const struct {
    Value value;
    std::u16string expected;
  } cases[] = {
      // value                                                                      text
      {Value::createValue(StandardTypes::boolean(), true), u"true"},
      {Value::createValue(StandardTypes::boolean(), false), u"false"},
      {Value::createValue(StandardTypes::real(), 0.1), u"0.1"},
      {Value::createValue(StandardTypes::real(), 1.0 / 3), u"0.3333333333333333"},
      {Value::createValue(StandardTypes::real(), 1234567.0), u"1234567"},
      {Value::createValue(StandardTypes::real(), 1e21), u"1e+21"},
      {Value::createValue(StandardTypes::real(), -0.0), u"-0"},
      {Value::createValue(StandardTypes::real(), std::numeric_limits<double>::infinity()), u"inf"},
      {Value::createValue(StandardTypes::string(), std::u16string(u"Grüße ")), u"Grüße "},
      {Value::createValue(StandardTypes::stdString(), std::string("Gr\xc3\xbc\xc3\x9f")), u"Grüß"},
      {Value::createValue(StandardTypes::integer(), static_cast<unsigned long>(-5L)), u"-5"},
      {Value::createValue(StandardTypes::integer(), 42UL), u"42"},
      {Value::createValue(StandardTypes::integer(), 1234567UL), u"1234567"},
      {Value::createValue(StandardTypes::vaArray(), array), u"double 1x2 [1 2.5]"},
      {Value::createValue(StandardTypes::vaArray(), static_cast<vaArray_tag*>(nullptr)), u""},
      {Value(ValueMeta(StandardTypes::boolean(), Kind::Single)), u"false"},
  };
  for (const auto& row : cases)
    EXPECT_EQ(textOf(row.value), row.expected) << fl::i18n::ustring_to_utf8(row.expected);
  // Freed after the last row has been written, because the table's Value refers to this very
  // array.
  vaDestroyArray(array);
}

TEST(StandardSerializers, ReadBackTheNumberTheyWrote) {
  const PropertySerializer& real = standard(StandardTypes::real());
  // The values sit where digits are easily lost: the smallest subnormal and the largest finite
  // double, a negative zero, and quotients that have no short decimal form.
  for (const double number : {0.1, 1.0 / 3, 5e-324, 1.7976931348623157e308, -0.0, 2.0 / 7e200, -1e-7}) {
    const Value back =
        real.parseValue(textOf(Value::createValue(StandardTypes::real(), number)), StandardTypes::real());
    const double read = back.getValue<double>();
    // Compares the bits, since == would accept 0.0 for -0.0 and hide a lost sign.
    EXPECT_EQ(std::memcmp(&read, &number, sizeof number), 0) << number;
  }
  const PropertySerializer& integer = standard(StandardTypes::integer());
  // The minus sign has to survive a payload type that is unsigned: the text gives the bit pattern
  // of -5L.
  EXPECT_EQ(integer.parseValue(u"-5", StandardTypes::integer()).getValue<unsigned long>(),
            static_cast<unsigned long>(-5L));
  const PropertySerializer& stdString = standard(StandardTypes::stdString());
  // The text comes in as UTF-16 and must end up as UTF-8 bytes in the std::string.
  EXPECT_EQ(stdString.parseValue(u"Grüß", StandardTypes::stdString()).getValue<std::string>(),
            "Gr\xc3\xbc\xc3\x9f");
  EXPECT_TRUE(
      standard(StandardTypes::boolean()).parseValue(u"true", StandardTypes::boolean()).getValue<bool>());
}

// The whole text has to be a value: blanks before or after a number, a decimal comma, a digit of
// another script and the empty text are refused. The integer rows mark the signed 64-bit range:
// 9223372036854775808 is 2^63, one too many, while -2^63 still fits. Arrays can be written but not
// read back, so even a text in the written form is refused.
TEST(StandardSerializers, RefuseATextThatIsNoValueOfTheType) {
  const meta::Type boolean = StandardTypes::boolean(), real = StandardTypes::real(),
                   integer = StandardTypes::integer(), array = StandardTypes::vaArray();
  const struct {
    meta::Type type;
    std::u16string text;
    const char* expected;
  } cases[] = {
      {boolean, u"True", "InvalidValue"},
      {boolean, u"", "InvalidValue"},
      {real, u"1,5", "InvalidValue"},
      {real, u" 1", "InvalidValue"},
      {real, u"1 ", "InvalidValue"},
      {real, u"١", "InvalidValue"},
      {real, u"", "InvalidValue"},
      {integer, u"1.0", "InvalidValue"},
      {integer, u"9223372036854775808", "InvalidValue"},
      {integer, u"-9223372036854775808", "nothing"},
      {array, u"double 1x1 [1]", "InvalidValue"},
      {array, u"", "InvalidValue"},
  };
  for (const auto& row : cases) {
    // raisedBy gives the name of the raised message, or "nothing" when the call returns normally.
    EXPECT_EQ(support::raisedBy([&] { (void)standard(row.type).parseValue(row.text, row.type); }),
              row.expected)
        << fl::i18n::ustring_to_utf8(row.type->getName()) << " from '" << fl::i18n::ustring_to_utf8(row.text)
        << "'";
  }
  // "true" is a good boolean text, so this refusal comes from the requested type alone. Writing
  // checks the type in the same manner.
  EXPECT_RAISES(CannotCastIncompatibleTypes,
                (void)standard(boolean).parseValue(u"true", StandardTypes::string()));
  EXPECT_RAISES(CannotCastIncompatibleTypes, (void)standard(boolean).serializeValue(Value::createValue(
                                                 StandardTypes::string(), std::u16string())));
}

/// A file gives its values in UTF-8: each reads as its UTF-16 form would, refusals and stray bytes
/// included.
TEST(StandardSerializers, ReadAUtf8TextAsItsUtf16Form) {
  const meta::Type types[] = {StandardTypes::boolean(),   StandardTypes::real(),    StandardTypes::string(),
                              StandardTypes::stdString(), StandardTypes::integer(), StandardTypes::vaArray()};
  // Besides ordinary texts the list has bytes that are not valid UTF-8: 0xff occurs in no
  // sequence, and 0xc3 starts a two-byte sequence that is cut off. The expected result isn't
  // spelled out, since the UTF-16 route serves as the reference.
  const std::string texts[] = {"true",
                               "false",
                               "True",
                               "",
                               "-5",
                               "42",
                               "1.5e3",
                               "1,5",
                               " 1",
                               "inf",
                               "9223372036854775808",
                               "Gr\xc3\xbc\xc3\x9f",
                               "\xff\xc3",
                               "1\xc2\xb2",
                               "double 1x1 [1]"};
  for (const meta::Type& type : types) {
    for (const std::string& text : texts) {
      const PropertySerializer& serializer = standard(type);
      const std::string context = fl::i18n::ustring_to_utf8(type->getName()) + " from '" + text + "'";
      // Both routes must end alike, so the name of the raised message is compared first.
      const std::string raised = support::raisedBy([&] { (void)serializer.parseUtf8Value(text, type); });
      EXPECT_EQ(raised,
                support::raisedBy([&] { (void)serializer.parseValue(fl::i18n::to_ustring(text), type); }))
          << context;
      // A refused text gives no Value to compare, and parsing it again would throw out of the
      // test.
      if (raised != "nothing") continue;
      EXPECT_TRUE(serializer.parseUtf8Value(text, type) ==
                  serializer.parseValue(fl::i18n::to_ustring(text), type))
          << context;
    }
  }
}

// The result is a set optional that holds an empty text, not boost::none. A caller therefore can't
// tell an unset string from an empty one by this text.
TEST(StandardSerializers, RenderAnUnsetOptionalAsTheEmptyText) {
  const PropertySerializer& string = standard(StandardTypes::string());
  EXPECT_TRUE(string.serializeOptionalValue(Value(ValueMeta(StandardTypes::string(), Kind::Optional))) ==
              boost::optional<std::u16string>(u""));
  EXPECT_TRUE(string.serializeOptionalValue(Value::createValue(
                  StandardTypes::string(), std::u16string(u"x"))) == boost::optional<std::u16string>(u"x"));
  EXPECT_TRUE(
      standard(StandardTypes::real())
          .serializeOptionalValue(Value::createValue(StandardTypes::real(), boost::optional<double>(2.5))) ==
      boost::optional<std::u16string>(u"2.5"));
}

// Has the signature of an extractor, so a Value can carry it in place of a payload. The element
// type is taken from the collection, and the empty text in the middle shows whether separators are
// kept.
std::vector<Value> threeTexts(const Value& collection) {
  std::vector<Value> texts;
  for (const char16_t* text : {u"a", u"", u"b c"})
    texts.push_back(Value::createValue(collection.getType(), std::u16string(text)));
  return texts;
}

/// A collection of texts that belongs to no element, as a model would hold one.
class Texts : public AbstractPrimitiveCollection {
 public:
  // A null owner and an empty property: there is no element behind the collection.
  Texts() : AbstractPrimitiveCollection(nullptr, meta::Property()) {}

  meta::Type getCollectionType() const override { return StandardTypes::string(); }
  bool empty() const override { return texts_.empty(); }
  void copyContents(const AbstractOwnedCollection& other) override {
    // The reference cast throws std::bad_cast when the other collection is not a Texts, before
    // anything is changed.
    texts_ = dynamic_cast<const Texts&>(other).texts_;
  }
  void basicClear() override { texts_.clear(); }
  void clear() override { texts_.clear(); }
  std::size_t size() const override { return texts_.size(); }
  // Builds new Values on every call, in the order in which the texts were added.
  std::vector<Value> getAllValues() const override {
    std::vector<Value> values;
    for (const std::u16string& text : texts_) values.push_back(Value::createValue(getCollectionType(), text));
    return values;
  }
  // Duplicates are kept.
  void genericAdd(const Value& value) override { texts_.push_back(value.getValue<std::u16string>()); }
  // Removes every text equal to the value, not just the first: from "a", "b", "a" removing "a"
  // leaves "b". A text that isn't there changes nothing.
  void genericRemove(const Value& value) override { std::erase(texts_, value.getValue<std::u16string>()); }
  Kind getKind() const override { return Kind::Sequence; }

 private:
  std::vector<std::u16string> texts_;
};

// One space goes between neighbours, also around an empty text: "a", "" and "b c" give "a", two
// spaces, then "b c". Spaces inside a text are not marked, so the joined form can't be split back
// reliably.
TEST(StandardSerializers, JoinTheTextsOfACollectionWithSpaces) {
  ValueMeta standalone(StandardTypes::string(), Kind::Sequence);
  // An unmanaged collection is standalone, and its texts come from the extractor. The payload here
  // is null, so nothing else could supply them.
  standalone.setUnmanaged();
  EXPECT_EQ(textOf(Value(standalone, nullptr, {}, &threeTexts)), u"a  b c");

  Texts texts;
  for (const char16_t* text : {u"a", u"", u"b c"}) {
    texts.genericAdd(Value::createValue(StandardTypes::string(), std::u16string(text)));
  }
  // With empty operations the Value refers to the collection without owning it, so texts has to
  // outlive it.
  const Value owned(ValueMeta(StandardTypes::string(), Kind::Sequence), &texts, {});
  EXPECT_EQ(textOf(owned), u"a  b c");
  // The collection itself answers Sequence; the kind declared by the Value doesn't change the
  // joined text.
  EXPECT_EQ(textOf(Value(ValueMeta(StandardTypes::string(), Kind::Set), &texts, {})), u"a  b c");

  // A managed collection without a collection object has no texts to join and is refused, which
  // differs from an empty text.
  const Value none(ValueMeta(StandardTypes::string(), Kind::Sequence));
  EXPECT_RAISES(CannotCastIncompatibleTypes, textOf(none));
}

/// Answers with the text it was made with, and reads nothing.
class FixedSerializer : public PropertySerializer {
 public:
  explicit FixedSerializer(std::u16string text) : text_(std::move(text)) {}
  std::u16string serializeValue(const Value& /*value*/) const override { return text_; }
  // The result is an unset optional of whichever type was asked for, whatever the text says.
  Value parseValue(const std::u16string& /*text*/, const meta::Type& type) const override {
    return Value(ValueMeta(type, Kind::Optional));
  }

 private:
  std::u16string text_;
};

// The registry is shared by the process, so the first lookups rely on nobody having registered for
// these types under "ID". An unknown pair or an empty type answers null.
TEST(PropertySerializerRegistry, ReplacesAndKeepsWhatItHandedOut) {
  PropertySerializerRegistry& registry = *PropertySerializerRegistry::getInstance();
  const meta::Type colour = TestMetamodel::get().colour, boolean = StandardTypes::boolean();
  EXPECT_EQ(registry.getPropertySerializer(colour, "ID"), nullptr);
  EXPECT_EQ(registry.getPropertySerializer(boolean, "ID"), nullptr);
  EXPECT_EQ(registry.getPropertySerializer(meta::Type(), ""), nullptr);

  registry.registerPropertySerializer(colour, std::make_unique<FixedSerializer>(u"first"), "ID");
  const PropertySerializer* first = registry.getPropertySerializer(colour, "ID");
  ASSERT_NE(first, nullptr);
  // The key has to match exactly: a serializer under "ID" doesn't stand in for the empty key.
  EXPECT_EQ(registry.getPropertySerializer(colour, ""), nullptr);
  // FixedSerializer leaves serializeOptionalValue to its base class, which answers an empty Value
  // with no text at all.
  EXPECT_TRUE(first->serializeOptionalValue(Value()) == boost::none);

  registry.registerPropertySerializer(colour, std::make_unique<FixedSerializer>(u"second"), "ID");
  EXPECT_EQ(registry.getPropertySerializer(colour, "ID")->serializeValue(Value()), u"second");
  // The replaced serializer must stay alive, because callers hold plain pointers to it and have no
  // way to learn of the replacement.
  EXPECT_EQ(first->serializeValue(Value()), u"first");

  // A standard form can be replaced, and comes back when its replacement is withdrawn.
  const PropertySerializer* standardBoolean = registry.getPropertySerializer(boolean, "");
  registry.registerPropertySerializer(boolean, std::make_unique<FixedSerializer>(u"yes"), "");
  EXPECT_EQ(registry.getPropertySerializer(boolean, "")->serializeValue(Value()), u"yes");
  // Registering null withdraws the replacement. The check after it compares addresses, so the
  // original object must return, not a new one like it.
  registry.registerPropertySerializer(boolean, nullptr, "");
  EXPECT_EQ(registry.getPropertySerializer(boolean, ""), standardBoolean);
}

// Three threads look up and use a serializer while this one replaces it 200 times. A lookup that
// found nothing in the middle of a replacement, or a serializer that gave no text, counts as a
// miss.
TEST(PropertySerializerRegistry, ServesReadersWhileAnotherThreadRegisters) {
  PropertySerializerRegistry& registry = *PropertySerializerRegistry::getInstance();
  const meta::Type colour = TestMetamodel::get().colour;
  // Registered before the readers start; otherwise a reader could rightly find nothing and count a
  // miss.
  registry.registerPropertySerializer(colour, std::make_unique<FixedSerializer>(u"0"), "busy");
  std::atomic<bool> done = false;
  std::atomic<int> misses = 0;
  std::vector<std::thread> readers;
  for (int reader = 0; reader < 3; ++reader) {
    readers.emplace_back([&] {
      while (!done) {
        const PropertySerializer* serializer = registry.getPropertySerializer(colour, "busy");
        // The serializer is used after the lookup has returned, when it may already have been
        // replaced, so it must outlast its registration.
        if (serializer == nullptr || serializer->serializeValue(Value()).empty()) ++misses;
      }
    });
  }
  constexpr int registrations = 200;
  for (int round = 1; round <= registrations; ++round) {
    registry.registerPropertySerializer(colour, std::make_unique<FixedSerializer>(u"n"), "busy");
  }
  // Has to come before the joins, since the readers loop until they see it. The joins in turn must
  // precede the end of the test, because the threads use its locals by reference.
  done = true;
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(misses, 0);
}

}  // namespace
}  // namespace values_test

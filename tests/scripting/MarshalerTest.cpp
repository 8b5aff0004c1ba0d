/*
 * Checks the marshalers that turn host arrays into metamodel values and back. The tests of the
 * standard types fetch a marshaler by metatype through marshalerOf and mostly compare results in
 * the text form that shown gives, so one expectation covers class, shape and content at once. A
 * marshaler written here for an enumeration then exercises the typed base class. The registry is
 * state shared by the whole process: the last test registers marshalers for the lamps' Colour,
 * takes them away again, and expects none to be there when it starts.
 */
#include <gtest/gtest.h>

#include "Lamps.h"
#include "framework/meta/StandardTypes.h"
#include "objects/ObjectArrays.h"
#include "scripting/EmptyParentPackage.h"
#include "scripting/ValueMarshaler.h"
#include "support/HostValues.h"
#include "support/Raises.h"

namespace {

using namespace rk::zero;
using hv::MetaMarshalerRegistry;
using support::number;
using support::shown;
using support::text;
namespace types = meta;

// Gives a reference, so a type without a marshaler cannot come back as null: the lookup raises
// NoSuchType instead.
const hv::ValueMarshaler& marshalerOf(const meta::Type& type) {
  return MetaMarshalerRegistry::getPropertyMarshaler(type);
}

TEST(StandardMarshalers, OneValueGoesThereAndBack) {
  // The expected text shows the marshaler's own host class, not that of the input: an int32 3
  // given to the real marshaler comes back as a double 3, and a double 0 given to the boolean one
  // as logical false.
  const struct {
    const meta::PrimitiveType& type;
    vaArray given;
    std::string back;
  } cases[] = {
      {types::StandardTypes::real(), number(2.5), "double 1x1 [2.5]"},
      {types::StandardTypes::real(), vaCreateInt32Scalar(3), "double 1x1 [3]"},
      {types::StandardTypes::boolean(), vaCreateLogicalScalar(true), "logical 1x1 [true]"},
      {types::StandardTypes::boolean(), number(0), "logical 1x1 [false]"},
      {types::StandardTypes::integer(), number(-1), "int32 1x1 [-1]"},
      {types::StandardTypes::string(), text("lamp"), shown(text("lamp"))},
      {types::StandardTypes::stdString(), text("l\xc3\xa4mp"), shown(text("l\xc3\xa4mp"))},
      {types::StandardTypes::string(), vaCreateString_UTF8(""), shown(vaCreateString_UTF8(""))},
  };
  for (const auto& row : cases) {
    const hv::ValueMarshaler& marshaler = marshalerOf(row.type);
    const Value value = marshaler.vaArrayToValue(row.given);
    // The empty text counts as a value too, so its row expects Single like the others; the empty
    // array vaArray() gives Optional instead.
    EXPECT_EQ(value.getMultiplicityKind(), MultiplicityKind::Single) << shown(row.given);
    EXPECT_EQ(shown(marshaler.valueToVaArray(value)), row.back) << shown(row.given);
  }
}

TEST(StandardMarshalers, GenericCheckTakesTheHostTypeAndTheEmptyArray) {
  // The check goes by host class: a text and a logical scalar both fail for real, while an array
  // without elements passes because it stands for no value.
  const hv::ValueMarshaler& reals = marshalerOf(types::StandardTypes::real());
  const struct {
    vaArray given;
    bool correct;
  } cases[] = {
      {number(1), true}, {vaArray(), true}, {text("1"), false}, {vaCreateLogicalScalar(true), false}};
  for (const auto& row : cases) EXPECT_EQ(reals.isCorrectType(row.given), row.correct) << shown(row.given);
}

TEST(StandardMarshalers, IntegerValuesAreSignExtended) {
  const Value value = marshalerOf(types::StandardTypes::integer()).vaArrayToValue(number(-2));
  // The integer is held as an unsigned long, so -2 must be widened with its sign. With 64-bit
  // longs the payload is 0xFFFFFFFFFFFFFFFE; widening the 32 bits with zeros would give 0xFFFFFFFE
  // and fail here.
  EXPECT_EQ(value.getValue<unsigned long>(), static_cast<unsigned long>(-2L));
}

TEST(StandardMarshalers, EmptyArrayIsNoValueAndBadShapesAreRefused) {
  for (const meta::PrimitiveType* type :
       {&types::StandardTypes::real(), &types::StandardTypes::boolean(), &types::StandardTypes::string()}) {
    const hv::ValueMarshaler& marshaler = marshalerOf(*type);
    const Value none = marshaler.vaArrayToValue(vaArray());
    // No value is an Optional value with a null payload, so a reader has to look at the payload
    // before it reads through it. The way back turns it into an empty array again.
    EXPECT_EQ(none.getMultiplicityKind(), MultiplicityKind::Optional);
    EXPECT_EQ(none.getPayload(), nullptr);
    EXPECT_TRUE(marshaler.valueToVaArray(none).empty());
  }
  // The error depends on the case: two doubles for one real and a number for a text raise
  // CannotCastIncompatibleTypes, while a text for a real raises CannotConvert.
  EXPECT_RAISES(CannotCastIncompatibleTypes,
                marshalerOf(types::StandardTypes::real()).vaArrayToValue(vaArray(vaArray::Doubles{1, 2})));
  EXPECT_RAISES(CannotCastIncompatibleTypes,
                marshalerOf(types::StandardTypes::string()).vaArrayToValue(number(1)));
  EXPECT_RAISES(CannotConvert, marshalerOf(types::StandardTypes::real()).vaArrayToValue(text("x")));
  // A value of another type is refused, not read.
  const Value real = marshalerOf(types::StandardTypes::real()).vaArrayToValue(number(1));
  EXPECT_RAISES(CannotCastIncompatibleTypes,
                marshalerOf(types::StandardTypes::string()).valueToVaArray(real));
}

TEST(StandardMarshalers, SeveralValuesAreOneArray) {
  const hv::ValueMarshaler& texts = marshalerOf(types::StandardTypes::string());
  const vaArray given(vaArray::Strings{u"a", u"b"});
  // toValueVector makes one value for each array element and fromValueVector joins them again. An
  // empty array gives an empty vector, not a vector with one empty value.
  const std::vector<Value> values = texts.toValueVector(given);
  ASSERT_EQ(values.size(), 2U);
  EXPECT_EQ(values[1].getValue<std::u16string>(), u"b");
  EXPECT_EQ(shown(texts.fromValueVector(values)), shown(given));
  EXPECT_EQ(texts.toValueVector(vaArray()).size(), 0U);

  const hv::ValueMarshaler& reals = marshalerOf(types::StandardTypes::real());
  EXPECT_EQ(shown(reals.fromValueVector(reals.toValueVector(vaArray(vaArray::Doubles{1, 2})))),
            "double 1x2 [1 2]");
}

TEST(StandardMarshalers, HostArrayValueHoldsACopy) {
  const hv::ValueMarshaler& arrays = marshalerOf(types::StandardTypes::vaArray());
  const vaArray given(vaArray::Doubles{1, 2});
  const Value value = arrays.vaArrayToValue(given);
  // The payload is a bare pointer to a duplicate of the array, and this test has to free it.
  // valueToVaArray reads through the pointer without taking it over, so the destroy comes last.
  vaArray_tag* held = value.getValue<vaArray_tag*>();
  ASSERT_NE(held, nullptr);
  EXPECT_NE(held, &given);
  EXPECT_EQ(shown(arrays.valueToVaArray(value)), shown(given));
  vaDestroyArray(held);
}

/// A marshaler of the tests' enumeration that reads only enumeration arrays.
class ColourMarshaler final : public hv::AbstractTypedValueMarshaler<lamps::Colour> {
 public:
  // These overrides return something empty whatever they are given, so a marshaler of this class
  // converts in one direction only, from a host array to several values.
  vaArray fromCollection(const AbstractPrimitiveCollection&) const override { return {}; }
  vaArray fromValueVector(const std::vector<Value>&) const override { return {}; }
  vaArray valueToVaArray(const Value&) const override { return {}; }
  Value vaArrayToValue(const vaArray&) const override { return {}; }
  std::vector<Value> toValueVector(const vaArray& array) const override {
    std::vector<Value> values;
    // The integers that come back are cast to Colour as they are, without asking whether a literal
    // has that number.
    for (const std::int32_t integer : hv::detail::enumerationValues(array, getHostTypeName())) {
      values.push_back(Value::createValue(getMetaType(), static_cast<lamps::Colour>(integer)));
    }
    return values;
  }
  // With std::set as the target, repeated colours fold into one: the array 1, 0, 1 gives a set of
  // two.
  Value toUnmanagedSetValue(const vaArray& array) const override {
    return unmanaged<std::set<lamps::Colour>>(array);
  }
  std::string getHostTypeName() const override { return "scriptTest.Colour"; }
  meta::Type getMetaType() const override { return lamps::Meta::get().colour; }
};

TEST(TypedMarshaler, EnumerationArrayBecomesAnUnmanagedCollection) {
  lamps::registerHostPackage();
  const ColourMarshaler marshaler;
  const vaArray colours =
      omCreateBuiltinBasedArrayFromUnderlyingArray("scriptTest.Colour", vaArray(vaArray::Int32s{1, 0, 1}));
  using lamps::Colour;
  // As a sequence, 1, 0, 1 keeps its order and its repeated entry.
  EXPECT_EQ(marshaler.toUnmanagedSequenceValue(colours).getValue<std::vector<Colour>>(),
            (std::vector{Colour::Green, Colour::Red, Colour::Green}));
  EXPECT_EQ(marshaler.toUnmanagedSetValue(colours).getValue<std::set<Colour>>(),
            (std::set{Colour::Red, Colour::Green}));
  EXPECT_EQ(marshaler.fromVaArray(colours, MultiplicityKind::Sequence).getMultiplicityKind(),
            MultiplicityKind::Sequence);
}

TEST(MarshalerRegistry, ReplacedAndRemovedMarshalersStaySafeToCall) {
  const meta::Type colour = lamps::Meta::get().colour;
  // For a type without a marshaler, findMarshaler answers null where getPropertyMarshaler raises.
  // Both expectations need a registry that has no Colour marshaler yet.
  EXPECT_EQ(MetaMarshalerRegistry::findMarshaler(colour), nullptr);
  EXPECT_RAISES(NoSuchType, MetaMarshalerRegistry::getPropertyMarshaler(colour));

  hv::EmptyParentPackage::Registrar::registerTypeMarshaler(colour, std::make_unique<ColourMarshaler>());
  const hv::ValueMarshaler* first = MetaMarshalerRegistry::findMarshaler(colour);
  ASSERT_NE(first, nullptr);
  // Registering the type again replaces its marshaler, so from here on `first` points at one that
  // lookups no longer give.
  hv::EmptyParentPackage::Registrar::registerTypeMarshaler(colour, std::make_unique<ColourMarshaler>());
  EXPECT_NE(MetaMarshalerRegistry::findMarshaler(colour), first);
  hv::EmptyParentPackage::Registrar::unregisterTypeMarshaler(colour);
  EXPECT_EQ(MetaMarshalerRegistry::findMarshaler(colour), nullptr);
  // Callers may keep a marshaler from an earlier lookup, so the replaced one has to stay alive
  // even after its type is unregistered. If the registry freed it, this call would use a dead
  // object.
  EXPECT_EQ(first->getHostTypeName(), "scriptTest.Colour");
  EXPECT_RAISES(InvalidValue, MetaMarshalerRegistry::registerMarshaler(colour, nullptr));
}

}  // namespace

/*
 * Tests Value, which pairs a payload with a type, a kind and the operations that clone, compare,
 * hash and free it. The tests first check which C++ types a Value can be read as, by its
 * description alone, and then what reading gives, with and without a payload. Further tests follow
 * elements, enumerators, host arrays and collections through creation, copying and hashing. The
 * fixed hash numbers tie the results to libstdc++ and to 64-bit words. Helpers turn a reading into
 * a short text, either "passes" or the type name that the refusal reports.
 */
#include <bits/hash_bytes.h>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <boost/uuid/string_generator.hpp>
#include <gtest/gtest.h>

#include "TestMetamodel.h"
#include "array/Array.h"
#include "foundation/TextConversion.h"
#include "framework/Value.h"
#include "framework/meta/StandardTypes.h"
#include "support/Raises.h"

namespace values_test {
namespace {

using namespace rk::zero;
using meta::StandardTypes;
using Kind = MultiplicityKind;
using Argument = resource_core::BaseMsgID::Argument;

/// A Value with no payload; collections are managed unless said otherwise.
Value described(const meta::Type& type, Kind kind, bool managed = true) {
  ValueMeta meta(type, kind);
  // The flag has to be set before the description moves into the Value.
  if (!managed) meta.setUnmanaged();
  return Value(std::move(meta));
}

// The metamodel holds an Enum, not a Type. The static keeps the converted handle alive, so that a
// reference to it can be returned.
const meta::Type& colourType() {
  static const meta::Type type = TestMetamodel::get().colour;
  return type;
}

// A new model and new elements are made for each test, so a test may destroy its gadget. The model
// is declared before the elements because their initialisers use it.
class ValueTest : public testing::Test {
 protected:
  const TestMetamodel& metamodel = TestMetamodel::get();
  Model model = Model::create();
  Widget widget = create<Widget>(model);
  Gadget gadget = create<Gadget>(model);
};

/// What reading a Value as some type gives: "passes", or the argument of the raised message.
using Reading = std::function<void(const Value&)>;

// Hides the requested type behind one function type, so that a table row can carry it.
template <class T>
Reading as() {
  return [](const Value& value) { value.checkCompatible<T>(); };
}

// Runs the reading twice, once for the arguments and once for the message name, so a reading must
// be repeatable. A refusal has to carry a single UTF-16 argument; otherwise the result is "wrong
// arguments", which matches no row.
std::u16string outcome(const Reading& reading, const Value& value) {
  const std::vector<Argument> arguments = support::argumentsRaisedBy([&] { reading(value); });
  if (support::raisedBy([&] { reading(value); }) == "nothing") return u"passes";
  if (arguments.size() != 1 || !std::holds_alternative<std::u16string>(arguments[0]))
    return u"wrong arguments";
  return std::get<std::u16string>(arguments[0]);
}

// The Values have no payload, so type and kind alone decide. A plain bool needs the single kind,
// while an optional reading takes single and optional. Elements also read as a superclass: a
// Gadget passes as Widget, not the reverse. They pass with the optional kind too, which a Model
// does not. Standalone vectors and sets must be unmanaged and of the matching kind, and collection
// references must be managed. A refusal names the type of the Value, not the requested one, and
// that name is empty for a Value without a type.
TEST_F(ValueTest, CheckCompatibleAcceptsOnlyTheKindAndTypeOfEachReading) {
  const meta::Type string = StandardTypes::string(), boolean = StandardTypes::boolean(),
                   real = StandardTypes::real(), widgetType = metamodel.widget, gadgetType = metamodel.gadget;
  const struct {
    Value value;
    Reading reading;
    std::u16string expected;
  } cases[] = {
      // value                                        reading as                          outcome
      {described(string, Kind::Single), as<std::u16string>(), u"passes"},
      {described(string, Kind::Single), as<std::string>(), u"String"},
      {described(string, Kind::Optional), as<boost::optional<std::u16string>>(), u"passes"},
      {described(boolean, Kind::Optional), as<boost::optional<bool>>(), u"passes"},
      {described(boolean, Kind::Optional), as<bool>(), u"Boolean"},
      {described(boolean, Kind::Sequence), as<bool>(), u"Boolean"},
      {described(boolean, Kind::Sequence), as<boost::optional<bool>>(), u"Boolean"},
      {described(real, Kind::Single), as<double>(), u"passes"},
      {described(real, Kind::Single), as<unsigned long>(), u"Real"},
      {described(gadgetType, Kind::Single), as<Widget>(), u"passes"},
      {described(gadgetType, Kind::Optional), as<Gadget>(), u"passes"},
      {described(gadgetType, Kind::Single), as<ModelElement>(), u"passes"},
      {described(widgetType, Kind::Single), as<Gadget>(), u"valuesTest.Widget"},
      {described(widgetType, Kind::Sequence), as<Widget>(), u"valuesTest.Widget"},
      {described(string, Kind::Single), as<ModelElement>(), u"String"},
      {described(colourType(), Kind::Single), as<Colour>(), u"passes"},
      {described(colourType(), Kind::Single), as<boost::optional<Colour>>(), u"passes"},
      {described(colourType(), Kind::Single), as<unsigned long>(), u"valuesTest.Colour"},
      {described(colourType(), Kind::Optional), as<Colour>(), u"valuesTest.Colour"},
      {described(colourType(), Kind::Optional), as<boost::optional<Colour>>(), u"passes"},
      {described(colourType(), Kind::Sequence, false), as<std::vector<Colour>>(), u"passes"},
      {described(colourType(), Kind::Sequence, true), as<std::vector<Colour>>(), u"valuesTest.Colour"},
      {described(colourType(), Kind::Set, false), as<std::set<Colour>>(), u"passes"},
      {described(colourType(), Kind::Set, false), as<std::vector<Colour>>(), u"valuesTest.Colour"},
      {described(colourType(), Kind::Sequence, false), as<std::set<Colour>>(), u"valuesTest.Colour"},
      {described(string, Kind::Sequence, false), as<std::vector<Colour>>(), u"String"},
      {described(widgetType, Kind::Sequence), as<ReferenceCollection&>(), u"passes"},
      {described(widgetType, Kind::Set), as<AbstractPrimitiveCollection&>(), u"valuesTest.Widget"},
      {described(widgetType, Kind::Sequence, false), as<ReferenceCollection&>(), u"valuesTest.Widget"},
      {described(widgetType, Kind::Single), as<ReferenceCollection&>(), u"valuesTest.Widget"},
      {described(colourType(), Kind::Set), as<AbstractPrimitiveCollection&>(), u"passes"},
      {described(colourType(), Kind::Set), as<ReferenceCollection&>(), u"valuesTest.Colour"},
      {described(StandardTypes::model(), Kind::Single), as<Model>(), u"passes"},
      {described(StandardTypes::model(), Kind::Optional), as<Model>(), u"rk.zero.RKModel"},
      {described(string, Kind::Single), as<Model>(), u"String"},
      {Value(), as<bool>(), u""},
      {Value(), as<Widget>(), u""},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(outcome(row.reading, row.value), row.expected)
        << "a value of " << fl::i18n::ustring_to_utf8(row.value.getTypeName()) << ", kind "
        << static_cast<int>(row.value.getMultiplicityKind());
  }
}

TEST_F(ValueTest, GetValueReadsThePayloadOrTheEmptyValue) {
  const meta::Type string = StandardTypes::string(), boolean = StandardTypes::boolean();
  EXPECT_EQ(Value::createValue<std::u16string>(string, u"Grüße").getValue<std::u16string>(), u"Grüße");
  // Without a payload a single value reads as the empty value of its type, without an exception.
  EXPECT_EQ(described(string, Kind::Single).getValue<std::u16string>(), u"");
  EXPECT_EQ(Value::createValue<std::string>(StandardTypes::stdString(), "a").getValue<std::string>(), "a");

  // A set optional is a single value; the optional kind stands for none, whatever it holds.
  const Value set = Value::createValue<boost::optional<bool>>(boolean, true);
  EXPECT_EQ(set.getMultiplicityKind(), Kind::Single);
  EXPECT_TRUE(set.getValue<boost::optional<bool>>() == boost::optional<bool>(true));
  const Value unset = Value::createValue<boost::optional<bool>>(boolean, boost::none);
  EXPECT_EQ(unset.getMultiplicityKind(), Kind::Optional);
  EXPECT_TRUE(unset.getValue<boost::optional<bool>>() == boost::none);
  // The payload is cloned because both Values free what they hold; handing over the same pointer
  // would free it twice.
  const Value optionalKindWithPayload(ValueMeta(boolean, Kind::Optional),
                                      set.getOperations().cloner(set.getPayload()), set.getOperations());
  EXPECT_TRUE(optionalKindWithPayload.getValue<boost::optional<bool>>() == boost::none);
  // Read as an optional, a missing payload means none, although a plain bool would read as false.
  EXPECT_TRUE(described(boolean, Kind::Single).getValue<boost::optional<bool>>() == boost::none);

  EXPECT_FALSE(described(metamodel.widget, Kind::Optional).getValue<ModelElement>());
  // Read through either base handle, the Value gives back the same implementation object, not a
  // copy.
  const Value ofGadget = Value::createElementValue<Gadget>(metamodel.partner, gadget);
  EXPECT_EQ(ofGadget.getValue<Widget>().getImpl(), gadget.getImpl());
  EXPECT_EQ(ofGadget.getValue<ModelElement>().getImpl(), gadget.getImpl());
}

TEST_F(ValueTest, EnumeratorsTravelSignExtended) {
  const Value blue = Value::createValue<Colour>(colourType(), Colour::Blue);
  // Colour is an int, but its payload is an unsigned long, so the cast must name that type.
  EXPECT_EQ(*static_cast<const unsigned long*>(blue.getPayload()), 2UL);
  EXPECT_EQ(blue.getValue<Colour>(), Colour::Blue);

  const auto negative = static_cast<Colour>(-1);
  const Value odd = Value::createValue<Colour>(colourType(), negative);
  // Sign extension turns the int -1 into a word of all ones. Filling with zeros would give
  // 4294967295, and the stored word would no longer equal that of -1.
  EXPECT_EQ(*static_cast<const unsigned long*>(odd.getPayload()), std::numeric_limits<unsigned long>::max());
  EXPECT_EQ(odd.getValue<Colour>(), negative);
  EXPECT_TRUE(odd.getValue<boost::optional<Colour>>() == boost::optional<Colour>(negative));

  // Without a payload the enumerator is the one with value 0, which is Red.
  EXPECT_EQ(described(colourType(), Kind::Single).getValue<Colour>(), Colour::Red);
}

// The C++ type Shade names its enumeration as "valuesLate.Shade", and that name can be resolved
// once the package is registered. The failed check comes first on purpose: a failure that was
// remembered would make the second one fail as well.
TEST_F(ValueTest, AnEnumerationIsFoundOnceItsPackageRegisters) {
  const LatePackage late = LatePackage::create();
  const Value dark = Value::createValue<Shade>(late.shade, Shade::Dark);
  EXPECT_RAISES(CannotCastIncompatibleTypes, dark.checkCompatible<Shade>());
  late.registerPackage();
  EXPECT_RAISES(nothing, dark.checkCompatible<Shade>());
  // Knowing Shade must not loosen the check for other enumerations.
  EXPECT_RAISES(CannotCastIncompatibleTypes, dark.checkCompatible<Colour>());
}

// The kinds follow the order of the properties in the metamodel. Required becomes the single kind,
// and a map has no kind of its own here: it is reported as a set.
TEST_F(ValueTest, APropertyGivesItsTypeAndKind) {
  const Kind expected[] = {Kind::Optional, Kind::Single, Kind::Sequence, Kind::Set, Kind::Set};
  // Guards the indexing below against a list of another length.
  ASSERT_EQ(metamodel.texts.size(), std::size(expected));
  for (std::size_t index = 0; index < std::size(expected); ++index) {
    const ValueMeta meta(metamodel.texts[index]);
    EXPECT_EQ(meta.getMultiplicityKind(), expected[index]) << index;
    EXPECT_TRUE(meta.getType() == StandardTypes::string());
    EXPECT_TRUE(meta.getProperty() == metamodel.texts[index]);
    EXPECT_TRUE(meta.isManaged());
  }
  // An empty property gives an empty type instead of failing.
  EXPECT_EQ(ValueMeta(meta::Property()).getType().getImpl(), nullptr);
}

TEST_F(ValueTest, CreateElementValueTypesByTheElementOrElseByTheProperty) {
  const std::int64_t references = gadget->referenceCount();
  {
    // The handle says Widget but the element is a Gadget, and the type follows the element.
    const Value value = Value::createElementValue<Widget>(metamodel.partner, Widget(gadget));
    EXPECT_EQ(value.getType(), metamodel.gadget);
    EXPECT_EQ(value.getMultiplicityKind(), Kind::Single);
    EXPECT_TRUE(value.isManaged());
    EXPECT_EQ(value.getExtractor(), nullptr);
    // The Value holds one reference; the temporary handle has already given back its own.
    EXPECT_EQ(gadget->referenceCount(), references + 1);
  }
  EXPECT_EQ(gadget->referenceCount(), references);

  // With no element to ask, the type comes from the property, here Widget. The payload is still
  // there and holds an empty handle.
  const Value none = Value::createElementValue<Widget>(metamodel.partner, Widget());
  EXPECT_TRUE(none.getType() == metamodel.widget);
  ASSERT_NE(none.getPayload(), nullptr);
  EXPECT_FALSE(none.getValue<Widget>());

  // An empty handle has no class of its own, so the property's type Widget is what counts, and
  // that doesn't read as Gadget.
  EXPECT_RAISES(CannotCastIncompatibleTypes, Value::createElementValue<Gadget>(metamodel.partner, Gadget()));
}

/// An element of the root class, which is no Widget.
class PlainImpl : public ModelElementImpl {
 public:
  using ModelElementImpl::ModelElementImpl;
};

TEST_F(ValueTest, AValueOfADeadElementTakesThePropertysTypeAndReadsOnlyAsItsOwnClass) {
  // Given for the Widget-typed partner once it is dead: typed as the partner, it still reads as no Widget.
  const ModelElement plain(
      Counted<ModelElementImpl>(std::make_unique<PlainImpl>(model, boost::uuids::uuid{}).release()));
  // The element is announced first and then destroyed, so it is dead before the Value is made.
  plain->notifyCreated();
  plain->destroy();
  const Value ofPlain = Value::createElementValue(metamodel.partner, plain);
  EXPECT_TRUE(ofPlain.getType() == metamodel.widget);
  // The declared type would allow this reading, so the refusal comes from the class of the element
  // in the payload.
  EXPECT_RAISES(CannotCastIncompatibleTypes, ofPlain.getValue<Widget>());
  // The refusal names the class the element really has, not the Widget that the Value declares.
  EXPECT_EQ(outcome([](const Value& value) { value.getValue<Widget>(); }, ofPlain),
            ModelElement::metaClass()->getQualifiedName());
  EXPECT_EQ(ofPlain.getValue<ModelElement>().getImpl(), plain.getImpl());

  // A dead element of a fitting class reads as the property's class, for its setter to refuse.
  gadget->destroy();
  // While alive the gadget would have given the type Gadget; dead, it takes Widget from the
  // property.
  const Value ofGadget = Value::createElementValue(metamodel.partner, Widget(gadget));
  EXPECT_TRUE(ofGadget.getType() == metamodel.widget);
  EXPECT_EQ(ofGadget.getValue<Widget>().getImpl(), gadget.getImpl());
}

TEST_F(ValueTest, CopiesCloneThePayloadAndCompareByIt) {
  const Value original = Value::createValue<std::u16string>(StandardTypes::string(), u"text");
  const Value copy = original;  // NOLINT(performance-unnecessary-copy-initialization)
  // Separate payloads that compare equal: equality goes by content, and equal Values must hash
  // alike.
  EXPECT_NE(copy.getPayload(), original.getPayload());
  EXPECT_EQ(copy, original);
  EXPECT_EQ(std::hash<Value>{}(copy), std::hash<Value>{}(original));
  EXPECT_NE(copy, Value::createValue<std::u16string>(StandardTypes::string(), u"other"));
  // The same letters in another string type are a different Value.
  EXPECT_NE(copy, Value::createValue<std::string>(StandardTypes::stdString(), "text"));

  Value moved = Value(copy);
  const Value target = std::move(moved);
  EXPECT_EQ(target, original);

  // A Value without operations refers to what a model owns: its copies refer to the same object.
  int collection = 0;
  // The address of an int is enough, because with empty operations nothing clones, frees or
  // interprets the payload. The int must outlive both Values.
  const Value reference(ValueMeta(metamodel.widget, Kind::Sequence), &collection, {});
  const Value alias = reference;  // NOLINT(performance-unnecessary-copy-initialization)
  EXPECT_EQ(alias.getPayload(), &collection);
  EXPECT_EQ(alias, reference);
}

// Texts hash over their bytes, so two UTF-16 units count as four bytes and the narrow "ab" as two.
// A double hashes over its eight bytes, while true and 7 are their own hashes.
TEST_F(ValueTest, StandardPayloadsHashAsTheStandardLibraryDoes) {
  const auto hashOf = [](const Value& value) { return value.getOperations().hasher(value.getPayload()); };
  const double oneAndAHalf = 1.5;
  const std::u16string ab = u"ab";
  EXPECT_EQ(hashOf(Value::createValue<double>(StandardTypes::real(), oneAndAHalf)),
            std::_Hash_bytes(&oneAndAHalf, sizeof oneAndAHalf, 0xc70f6907));
  EXPECT_EQ(hashOf(Value::createValue<std::u16string>(StandardTypes::string(), ab)),
            std::_Hash_bytes(ab.data(), ab.size() * sizeof(char16_t), 0xc70f6907));
  EXPECT_EQ(hashOf(Value::createValue<std::string>(StandardTypes::stdString(), "ab")),
            std::_Hash_bytes("ab", 2, 0xc70f6907));
  EXPECT_EQ(hashOf(Value::createValue<bool>(StandardTypes::boolean(), true)), 1U);
  EXPECT_EQ(hashOf(Value::createValue<unsigned long>(StandardTypes::integer(), 7)), 7U);
}

// The two zeros are equal and therefore need the same hash, although their bits differ. NaN is
// unequal even to itself: the last check passes the same address twice, so the comparator may not
// take equal addresses for equal values.
TEST_F(ValueTest, RealsCompareAsNumbers) {
  const double zero = 0.0, negativeZero = -0.0, nan = std::nan("");
  EXPECT_EQ(Value::genericHasher<double>(&zero), 0U);
  EXPECT_EQ(Value::genericHasher<double>(&negativeZero), 0U);
  EXPECT_TRUE(Value::genericComparator<double>(&zero, &negativeZero));
  EXPECT_FALSE(Value::genericComparator<double>(&nan, &nan));
}

TEST_F(ValueTest, AnElementHashesByItsUuid) {
  // A fixed uuid makes the hash below repeatable.
  const auto uuid = boost::uuids::string_generator()("00010203-0405-0607-0809-0a0b0c0d0e0f");
  const Widget element = create<Widget>(model, uuid);
  const Value value = Value::createElementValue<Widget>(metamodel.partner, element);
  EXPECT_EQ(value.hash(), 0x5661312a2e28a760U);
  // A Value of no element has a payload but hashes to 0.
  EXPECT_EQ(Value::createElementValue<Widget>(metamodel.partner, Widget()).hash(), 0U);
  EXPECT_EQ(value, Value::createElementValue<Widget>(metamodel.partner, element));
  EXPECT_NE(value, Value::createElementValue<Widget>(metamodel.partner, widget));
}

// The payload is the pointer: copying a Value copies the address, and destroying one leaves the
// array alone.
TEST_F(ValueTest, AHostArrayOutlivesItsValues) {
  const vaArray content(vaArray::Doubles{1.0, 2.5});
  vaArray_tag* array = omCopyArrayForPropertyContainment(&content);
  {
    const Value value = Value::createValue<vaArray_tag*>(StandardTypes::vaArray(), array);
    const Value copy = value;  // NOLINT(performance-unnecessary-copy-initialization)
    EXPECT_EQ(copy.getValue<vaArray_tag*>(), array);
    EXPECT_EQ(copy, value);
  }
  // Both Values are gone by now, so the array has to be intact for its description to match. The
  // test then frees it itself.
  EXPECT_EQ(vaDescribeArray(array), u"double 1x2 [1 2.5]");
  vaDestroyArray(array);
}

// --- the payload operations that every type shares

template <class T>
struct Samples;
// The two samples of a type must be unequal, because the shared test expects a clone of the first
// to differ from the second.
template <>
struct Samples<bool> {
  static std::pair<bool, bool> get() { return {true, false}; }
};
template <>
struct Samples<double> {
  static std::pair<double, double> get() { return {0.5, -2.0}; }
};
template <>
struct Samples<unsigned long> {
  static std::pair<unsigned long, unsigned long> get() { return {1, 2}; }
};
template <>
struct Samples<std::string> {
  static std::pair<std::string, std::string> get() { return {"a", "b"}; }
};
// One text is the beginning of the other, so a comparison that stopped at the shorter length would
// fail.
template <>
struct Samples<std::u16string> {
  static std::pair<std::u16string, std::u16string> get() { return {u"a", u"ab"}; }
};
// Both vectors hold the same enumerators in another order, which must make them unequal.
template <>
struct Samples<std::vector<Colour>> {
  static std::pair<std::vector<Colour>, std::vector<Colour>> get() {
    return {{Colour::Red, Colour::Blue}, {Colour::Blue, Colour::Red}};
  }
};
// The first set is contained in the second, which must not count as equal.
template <>
struct Samples<std::set<Colour>> {
  static std::pair<std::set<Colour>, std::set<Colour>> get() {
    return {{Colour::Red}, {Colour::Red, Colour::Blue}};
  }
};

template <class T>
class PayloadOperations : public testing::Test {};

using PayloadTypes = testing::Types<bool, double, unsigned long, std::string, std::u16string,
                                    std::vector<Colour>, std::set<Colour>>;
TYPED_TEST_SUITE(PayloadOperations, PayloadTypes);

// Runs the same checks for the listed payload types. The operations work on untyped pointers, so
// the ones used must come from the type that allocated the payload.
TYPED_TEST(PayloadOperations, CloneCompareHashAndFreeAlike) {
  const auto [first, second] = Samples<TypeParam>::get();
  const Value::Operations operations = Value::operationsOf<TypeParam>();
  void* payload = std::make_unique<TypeParam>(first).release();  // freed by the deleter below
  void* clone = operations.cloner(payload);
  EXPECT_NE(clone, payload);
  EXPECT_TRUE(operations.comparator(clone, payload));
  EXPECT_EQ(operations.hasher(clone), operations.hasher(payload));
  EXPECT_FALSE(operations.comparator(clone, &second));

  // Null is a legal payload throughout: two nulls are equal, null differs from a payload on either
  // side, its clone is null and its hash 0.
  EXPECT_TRUE(operations.comparator(nullptr, nullptr));
  EXPECT_FALSE(operations.comparator(payload, nullptr));
  EXPECT_FALSE(operations.comparator(nullptr, payload));
  EXPECT_EQ(operations.cloner(nullptr), nullptr);
  EXPECT_EQ(operations.hasher(nullptr), 0U);
  // Freeing null must do nothing. The clone and the payload are then freed one by one, as they
  // share no memory.
  operations.deleter(nullptr);
  operations.deleter(clone);
  operations.deleter(payload);
}

// --- standalone collections of enumerators

TEST_F(ValueTest, ACollectionOfEnumeratorsHashesItsValuesInOrder) {
  // The decay strips const and the reference, since the hasher is chosen by the bare collection
  // type.
  const auto hashOf = [](const auto& collection) {
    using C = std::decay_t<decltype(collection)>;
    return Value::genericHasher<C>(&collection);
  };
  EXPECT_EQ(hashOf(std::vector<Colour>{Colour::Blue, Colour::Red, Colour::Blue}), 0x28b79e66eb842f6cU);
  EXPECT_EQ(hashOf(std::vector<Colour>{Colour::Red, Colour::Blue}), 0x82dd87c0404c7690U);
  // The set sorts its enumerators, so {Blue, Red} is visited as Red, Blue and hashes like the
  // vector in that order.
  EXPECT_EQ(hashOf(std::set<Colour>{Colour::Blue, Colour::Red}), 0x82dd87c0404c7690U);
  EXPECT_EQ(hashOf(std::vector<Colour>{static_cast<Colour>(-1)}), 0x0e94074ef0199f19U);
  EXPECT_EQ(hashOf(std::vector<Colour>{}), 0U);
}

// A set comes out sorted by enumerator value: {Blue, Red} gives Red (0), then Blue (2). A vector
// keeps its order and its duplicates, and an empty collection gives no Values at all.
TEST_F(ValueTest, ExtractorSplitsACollectionIntoSingleValuesInItsOrder) {
  using Colours = std::vector<Colour>;
  const struct {
    Value collection;
    Colours expected;
  } cases[] = {
      {Value::createValue(colourType(), std::set<Colour>{Colour::Blue, Colour::Red}),
       {Colour::Red, Colour::Blue}},
      {Value::createValue(colourType(), Colours{Colour::Blue, Colour::Red, Colour::Blue}),
       {Colour::Blue, Colour::Red, Colour::Blue}},
      {Value::createValue(colourType(), Colours{}), {}},
      {Value::createValue(colourType(), std::set<Colour>{}), {}},
  };
  for (const auto& row : cases) {
    EXPECT_FALSE(row.collection.isManaged());
    // Calling a null extractor in the loop below would crash, so the test stops here instead.
    ASSERT_NE(row.collection.getExtractor(), nullptr);
    Colours found;
    // The extractor is a free-standing function that gets the collection as its argument, so the
    // Value is named twice.
    for (const Value& single : row.collection.getExtractor()(row.collection)) {
      EXPECT_EQ(single.getType(), colourType());
      EXPECT_EQ(single.getMultiplicityKind(), Kind::Single);
      EXPECT_TRUE(single.isManaged());
      // A single enumerator is stored as an unsigned long and so uses the operations of that type,
      // not those of Colour.
      EXPECT_EQ(single.getOperations().hasher, Value::operationsOf<unsigned long>().hasher);
      found.push_back(single.getValue<Colour>());
    }
    EXPECT_EQ(found, row.expected);
  }
  const Value sequence = Value::createValue(colourType(), Colours{Colour::Green});
  EXPECT_EQ(sequence.getMultiplicityKind(), Kind::Sequence);
  EXPECT_EQ(sequence.getValue<Colours>(), Colours{Colour::Green});
}

TEST_F(ValueTest, ExtractorRefusesACollectionOfAnotherType) {
  Value misfit = Value::createValue(colourType(), std::vector<Colour>{Colour::Green});
  // Declares String over a payload that is a vector of Colour, and keeps the matching operations
  // and extractor. The payload is cloned so that both Values own theirs.
  const Value retyped(ValueMeta(StandardTypes::string(), Kind::Sequence),
                      misfit.getOperations().cloner(misfit.getPayload()), misfit.getOperations(),
                      misfit.getExtractor());
  // The payload itself is sound, so the refusal rests on the declared type alone.
  EXPECT_RAISES(CannotCastIncompatibleTypes, retyped.getExtractor()(retyped));
}

}  // namespace
}  // namespace values_test

/*
 * Drives the lamps package from the host's side: the tests construct objects by class name, get
 * and set properties, call methods and check what reaches the model elements behind the objects.
 * The fixture registers the host package first, because the tests name their classes as text. Its
 * lampOf goes from a host object through the element binding to the lamp, so a test can compare
 * both sides. Refusals are checked by the kind of error raised.
 */
#include <gtest/gtest.h>

#include "Lamps.h"
#include "objects/Host.h"
#include "objects/XobClass.h"
#include "scripting/ElementBinding.h"
#include "support/HostValues.h"
#include "support/Raises.h"

namespace {

using namespace rk::zero;
using lamps::Meta;
using support::number;
using support::shown;
using support::text;
using support::textOf;

class ScriptingHost : public testing::Test {
 protected:
  // Runs before each test, so registerHostPackage is called repeatedly within one process and has
  // to bear it.
  void SetUp() override { lamps::registerHostPackage(); }

  static lamps::Lamp lampOf(const vaArray& object) { return lamps::lampOf(hv::elementFromHostArray(object)); }
};

TEST_F(ScriptingHost, PropertiesAreReadAndWrittenByName) {
  const vaArray lamp = omConstructObject("scriptTest.Lamp", {vaCreateStruct({{"label", text("desk")}})});
  EXPECT_EQ(textOf(omGetProperty(lamp, "label")), "desk");
  // The rows run in order on one lamp, and what is read need not look like what was given: the
  // number 1 reads as logical true, the int32 60 as a double. The empty array that follows clears
  // power again, so it reads as 0x0.
  const struct {
    const char* property;
    vaArray given;
    std::string read;
  } cases[] = {
      {"label", text("hall"), shown(text("hall"))},
      {"lit", number(1), "logical 1x1 [true]"},
      {"power", vaCreateInt32Scalar(60), "double 1x1 [60]"},
      {"power", vaArray(), "double 0x0 []"},
      {"tags", vaArray(vaArray::Strings{u"a", u"b"}), "string 1x2 [\"a\" \"b\"]"},
  };
  for (const auto& row : cases) {
    // The handle is const, yet the write reaches the object behind it, as the read on the next
    // line shows.
    omSetProperty(lamp, row.property, row.given);
    EXPECT_EQ(shown(omGetProperty(lamp, row.property)), row.read) << row.property;
  }
}

TEST_F(ScriptingHost, ReadOnlyPropertyRefusesAWrite) {
  const vaArray lamp = omConstructObject("scriptTest.Lamp");
  EXPECT_EQ(textOf(omGetProperty(lamp, "serial")), "L-1");
  EXPECT_RAISES(ReadOnlyProperty, omSetProperty(lamp, "serial", text("L-2")));
}

TEST_F(ScriptingHost, ManyValuedWriteThatDoesNotConvertKeepsTheOldValues) {
  const vaArray lamp = omConstructObject("scriptTest.Lamp");
  omSetProperty(lamp, "tags", vaArray(vaArray::Strings{u"kept"}));
  // Past the host's own conversion, as a caller of the description may be.
  const auto* tags = xobs::XobClass::getClass("scriptTest.Lamp").findProperty("tags");
  ASSERT_NE(tags, nullptr);
  // The first cell converts and the second does not. A write that stored values while converting
  // them would leave "new" in tags, so the whole array has to be converted before the collection
  // changes.
  const vaArray bad(vaArray::Cells{text("new"), number(2)});
  EXPECT_RAISES(CannotCastIncompatibleTypes, tags->setValue(*omGetArrayElement(lamp, 0), bad));
  EXPECT_EQ(lampOf(lamp)->tags.values(), std::vector<std::u16string>{u"kept"});
}

TEST_F(ScriptingHost, BindingHoldsTheElementUntilTheObjectGoes) {
  vaArray lamp = omConstructObject("scriptTest.Lamp");
  const lamps::Lamp element = lampOf(lamp);
  // The baseline already includes the reference that the host object holds on its element.
  const auto counted = element->referenceCount();
  // Announcing an element that already has an object gives back that same object. The count stays
  // the same afterwards, so no second reference is kept; the temporary ModelElement has released
  // its own by then.
  EXPECT_TRUE(support::sameObject(
      hv::announceElement(ModelElement(Counted<ModelElementImpl>(element.getImpl())), "scriptTest.Lamp"),
      lamp));
  EXPECT_EQ(element->referenceCount(), counted);
  // Dropping the last handle ends the host object, and exactly one reference goes with it.
  // `element` still holds the lamp, so its count can be read.
  lamp = vaArray();
  EXPECT_EQ(element->referenceCount(), counted - 1);
}

TEST_F(ScriptingHost, DestroyedElementMakesItsObjectInvalid) {
  const vaArray lamp = omConstructObject("scriptTest.Lamp");
  // The handle outlives its element, so later calls through it have to be refused; a second
  // destroy raises InvalidHandle too instead of running again.
  omCallMethod(lamp, "destroy");
  EXPECT_RAISES(InvalidHandle, omGetProperty(lamp, "label"));
  EXPECT_RAISES(InvalidHandle, omCallMethod(lamp, "destroy"));
}

TEST_F(ScriptingHost, StructureMayReferToElementsOfHostObjects) {
  const vaArray first = omConstructObject("scriptTest.Lamp");
  const vaArray second = omConstructObject("scriptTest.Lamp", {vaCreateStruct({{"neighbour", first}})});
  // What ends up in the property is the element behind the host object, so the implementation
  // pointers are compared, not the handles.
  EXPECT_EQ(lampOf(second)->neighbour.getImpl(), lampOf(first).getImpl());
}

TEST_F(ScriptingHost, StructureRefusesObjectsThatAreNoFittingElement) {
  const ModelElement crate = Meta::get().crate->instantiateBuilder(lamps::hostModel())->create();
  const vaArray crateObject = hv::announceElement(crate, "scriptTest.Crate");
  const vaArray plain = omConstructObject("scriptTest.Plain");
  // Both are valid host objects, so the refusal has to come from looking behind the handle. The
  // crate object is bound to an element, but not to one that neighbour can take.
  for (const vaArray& neighbour : {crateObject, plain}) {
    EXPECT_EQ(support::raisedBy([&] {
                omConstructObject("scriptTest.Lamp", {vaCreateStruct({{"neighbour", neighbour}})});
              }),
              "InvalidValue")
        << shown(neighbour);
  }
}

TEST_F(ScriptingHost, AbstractClassCannotBeConstructed) {
  EXPECT_RAISES(AbstractClass, omConstructObject("scriptTest.Shape"));
  // Lamp derives from Shape and is constructed throughout these tests, so the refusal above
  // concerns Shape alone and does not pass to its subclasses.
  EXPECT_TRUE(xobs::XobClass::getClass("scriptTest.Lamp").isA("scriptTest.Shape"));
}

TEST_F(ScriptingHost, EnumerationObjectsComeFromLiteralsTextsAndNumbers) {
  const vaArray green = omGetLiteral("scriptTest.Colour", "GREEN");
  // GREEN and green both give 1, because a text may be the literal or the public identifier. An
  // existing enumeration object is taken like its literal, and logical true counts as 1.
  const struct {
    vaArray given;
    std::int32_t value;
  } cases[] = {{text("GREEN"), 1}, {text("green"), 1}, {text("RED"), 0}, {number(1), 1},
               {green, 1},         {number(7), 7},     {number(-3), -3}, {vaCreateLogicalScalar(true), 1}};
  for (const auto& row : cases) {
    const vaArray colour = omConstructObject("scriptTest.Colour", {row.given});
    EXPECT_EQ(shown(omCallMethod(colour, "getValue")), shown(vaCreateInt32Scalar(row.value)))
        << shown(row.given);
  }
  EXPECT_EQ(textOf(omCallMethod(green, "getLiteral")), "GREEN");
  EXPECT_EQ(textOf(omCallMethod(green, "getPublicIdentifier")), "green");
  EXPECT_EQ(textOf(omCallMethod(omGetLiteral("scriptTest.Colour", "RED"), "getPublicIdentifier")), "RED");
  // A number that no literal has is still an int32; a text that names no literal, or no int32, is refused.
  for (const vaArray& bad : {text("BLUE"), number(1.5), vaArray(vaArray::Cells{number(1)})}) {
    EXPECT_EQ(support::raisedBy([&] { omConstructObject("scriptTest.Colour", {bad}); }), "CannotConvert")
        << shown(bad);
  }
}

TEST_F(ScriptingHost, ManyTextsHaveTheStringVectorType) {
  const auto* tags = xobs::XobClass::getClass("scriptTest.Lamp").findProperty("tags");
  const auto* label = xobs::XobClass::getClass("scriptTest.Lamp").findProperty("label");
  // findProperty gives a pointer, so both are checked before they are read.
  ASSERT_TRUE(tags && label);
  EXPECT_EQ(tags->getDataType(), "XobsFactoryString vector");
  EXPECT_EQ(label->getDataType(), "char");
}

}  // namespace

// The loaded module driven by name, as a host script drives it: construction, properties, methods,
// "createInto...", bad use and the release of host objects.
#include <functional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include <boost/uuid/uuid_io.hpp>
#include <gtest/gtest.h>

#include "foundation/TextConversion.h"
#include "framework/Model.h"
#include "objects/Host.h"
#include "objects/ObjectArrays.h"
#include "objects/XobClass.h"
#include "scripting/ElementBinding.h"
#include "scripting/FrameworkClasses.h"
#include "support/HostValues.h"
#include "support/Raises.h"

namespace {

using rk::zero::Model;
using rk::zero::ModelElement;
using support::number;
using support::sameObject;
using support::shown;
using support::text;
using support::textOf;

// Tests pass this text in as an identifier and compare it with what boost's `to_string` gives
// back, so it has to stay in the lower-case hyphenated form that `to_string` writes.
constexpr const char* someUuid = "0f8fad5b-d9cb-469f-a165-70867728950e";

// Makes the one kind of input that carries initial values: each pair is a field name and its
// value. The field `metaClass` picks the class to create, and the other fields are assigned as
// properties of the new element. An empty list gives a structure without fields.
vaArray structure(const std::vector<std::pair<std::string, vaArray>>& fields) {
  return vaCreateStruct(fields);
}

// Reaches the framework's element behind a host object, for the facts that these tests compare on
// the element itself: its uuid and its reference count.
ModelElement elementOf(const vaArray& object) { return rk::zero::hv::elementFromHostArray(object); }

/// A model held by its host object, with a System, a Block "B1" in it and a Signal "speed" in the Block.
class HostSession : public testing::Test {
 protected:
  // Puts the fixture's model in front of the given inputs, because a constructor takes the model
  // first. `construct("Block", {x})` thus calls the constructor with `{hostModel, x}`. The inputs
  // are taken by value, so the insertion does not touch the caller's list.
  vaArray construct(const std::string& shortName, std::vector<vaArray> inputs = {}) {
    inputs.insert(inputs.begin(), hostModel);
    return omConstructObject("compTestModel." + shortName, inputs);
  }

  // Read before and after a call that must fail, the count shows whether the call left an element
  // behind in the model.
  std::size_t elementCount() const { return model->getElementCount(); }

  // The members from here on are initialised in the order of their declaration and each builds on
  // earlier ones: the host object needs the model, `construct` reads `hostModel`, the block is
  // created in the system and the signal in the block. Moving one up would read a member that does
  // not exist yet.
  Model model = Model::create();
  vaArray hostModel = rk::zero::hv::announceModel(model);
  vaArray system = construct("System");
  // No `metaClass` is given here, since the property's own class, Block, can be created. The
  // signal below has to name its class, because the block's `Signal` property is typed by an
  // abstract class.
  vaArray block = omCallMethod(system, "createIntoBlock", {structure({{"Zid", text("B1")}})});
  vaArray signal =
      omCallMethod(block, "createIntoSignal",
                   {structure({{"metaClass", text("compTestModel.Signal")}, {"Identifier", text("speed")}})});
};

// The rows run from top to bottom on the same objects, so each starts from what the earlier ones
// left. `Access` is set to PUBLIC a second time for that reason: without it the row with the empty
// text would start at 0 and could not show that the text resets the value.
TEST_F(HostSession, PropertiesAreAssignedAndReadByName) {
  const vaArray parameter =
      omCallMethod(system, "createIntoParameter",
                   {structure({{"metaClass", text("compTestModel.Parameter")}, {"Name", text("gain")}})});
  // Constructed directly in the model, without a container, unlike the parameter above.
  const vaArray composite = construct("CompositeService");
  // `object` is a reference, so a row names a fixture member or a local that outlives the table.
  // `read` is the expected printed form: class, size and values.
  const struct {
    const vaArray& object;
    const char* property;
    vaArray given;
    std::string read;
  } cases[] = {
      {block, "Zid", text("B2"), shown(text("B2"))},
      {signal, "Name", text("v"), shown(text("v"))},
      {signal, "Direction", text("OUTPUT"), "compTestModel.Direction 1x1 [1]"},
      {signal, "Direction", text(""), "compTestModel.Direction 1x1 [0]"},
      {signal, "Access", text("PUBLIC"), "compTestModel.Access 1x1 [1]"},
      {signal, "Access", vaArray(), "compTestModel.Access 1x1 [0]"},
      {signal, "Access", text("PUBLIC"), "compTestModel.Access 1x1 [1]"},
      {signal, "Access", text(""), "compTestModel.Access 1x1 [0]"},
      {signal, "InstanceSpecific", number(2), "logical 1x1 [true]"},
      {system, "Handle", vaCreateInt32Scalar(4), "double 1x1 [4]"},
      {parameter, "Hierarchical", vaArray(), "logical 0x0 []"},
      {parameter, "Hierarchical", number(1), "logical 1x1 [true]"},
      {parameter, "CoderGroup", text(""), shown(text(""))},
      {composite, "Description", text("sums"), shown(text("sums"))},
      {signal, "Description", text("ignored"), shown(text(""))},
      {signal, "Minimum", number(1), "double 0x0 []"},
  };
  // Assigns and reads back at once, comparing the printed forms, which also catches a change of
  // class or size. The value read may differ from the one given: 2 assigned to a logical reads as
  // true, an int32 4 reads as a double, and the signal's `Description` and `Minimum` accept a
  // value yet still read as empty.
  for (const auto& row : cases) {
    omSetProperty(row.object, row.property, row.given);
    EXPECT_EQ(shown(omGetProperty(row.object, row.property)), row.read)
        << row.property << " = " << shown(row.given);
  }
  // The identifier is joined from the block's `Zid`, which the first row changed from "B1" to
  // "B2", and the signal's `Identifier`. The `Name` "v" that a row gave the signal has no part in
  // it.
  EXPECT_EQ(textOf(omGetProperty(signal, "QualifiedIdentifier")), "B2.speed");
  // An element that already has a host object is answered with that very object, not with a second
  // one for the same element.
  EXPECT_TRUE(sameObject(omGetProperty(signal, "Block"), block));
  // The signal lies in the block, and only the block lies in the system, so the signal's own
  // `System` is empty but still typed by its class.
  EXPECT_EQ(shown(omGetProperty(signal, "System")), "compTestModel.System 0x0 []");
  EXPECT_TRUE(sameObject(omGetProperty(block, "System"), system));
}

// `Function.Interface` and `Interface.Function` are two ends of one association. The test writes
// only the function's end and reads the change at the interface's end, first after setting it and
// then after clearing it.
TEST_F(HostSession, ElementPropertiesHoldHostObjects) {
  const vaArray function = omCallMethod(block, "createIntoFunction");
  EXPECT_TRUE(sameObject(omGetProperty(block, "Function"), function));
  const vaArray interface = omCallMethod(system, "createIntoInterface");
  omSetProperty(function, "Interface", interface);
  // A collection property answers with a collection object, whose `toArray` gives the members as
  // cells.
  const vaArray members = omCallMethod(omGetProperty(interface, "Function"), "toArray");
  // Stops the test on a wrong size, since `front()` below needs a member to be there.
  ASSERT_EQ(members.size(), 1u);
  EXPECT_TRUE(sameObject(members.as<vaArray::Cells>()->front(), function));
  // An empty array as the value clears a property that holds a single element, and with it the
  // entry at the other end.
  omSetProperty(function, "Interface", vaArray());
  EXPECT_EQ(omCallMethod(omGetProperty(interface, "Function"), "toArray").size(), 0u);
}

// Each row reads the property, expects the assignment to raise the given error and reads again.
// Equal printed forms show that the refusal came before anything was stored.
TEST_F(HostSession, RefusedAssignmentChangesNothing) {
  const vaArray parameter =
      omCallMethod(system, "createIntoParameter",
                   {structure({{"metaClass", text("compTestModel.Parameter")}, {"Name", text("gain")}})});
  // The host object outlives its element here: after `destroy` the variable still holds an object,
  // but assigning it raises InvalidHandle rather than a conversion error.
  vaArray gone = omCallMethod(block, "createIntoFunction");
  omCallMethod(gone, "destroy");
  // Two refusals of a read-only property are told apart: ReadOnlyProperty for `Path` and
  // `Complexity`, and CannotSetReadOnlyProperty for `Object` and `ActiveCodeMapping`.
  const struct {
    const vaArray& object;
    const char* property;
    vaArray given;
    const char* error;
  } cases[] = {
      {block, "Zid", number(3), "CannotConvert"},
      {system, "Handle", text("x"), "CannotConvert"},
      {signal, "InstanceSpecific", vaArray(vaArray::Doubles{1, 0}), "CannotConvert"},
      {signal, "Direction", text("SIDEWAYS"), "CannotConvert"},
      {system, "Interface", block, "CannotConvert"},
      {block, "Function", gone, "InvalidHandle"},
      {block, "Path", text("p"), "ReadOnlyProperty"},
      {signal, "Complexity", text("real"), "ReadOnlyProperty"},
      {signal, "Object", number(1), "CannotSetReadOnlyProperty"},
      {parameter, "ActiveCodeMapping", number(1), "CannotSetReadOnlyProperty"},
  };
  for (const auto& row : cases) {
    const std::string before = shown(omGetProperty(row.object, row.property));
    EXPECT_EQ(support::raisedBy([&] { omSetProperty(row.object, row.property, row.given); }), row.error)
        << row.property << " = " << shown(row.given);
    EXPECT_EQ(shown(omGetProperty(row.object, row.property)), before) << row.property;
  }
}

// The error has to name the class that declares the property and not the class of the object.
// Assigning `Object` of a Signal, a State, a DataStore or a Breakpoint therefore reports
// "compTestModel.Data.Object" each time.
TEST_F(HostSession, ReadOnlyDerivedValuesAreRefusedByTheElementWithTheirQualifiedName) {
  const auto parameterOf = [this](const char* className, const char* name) {
    return omCallMethod(system, "createIntoParameter",
                        {structure({{"metaClass", text(className)}, {"Name", text(name)}})});
  };
  const vaArray state =
      omCallMethod(block, "createIntoState",
                   {structure({{"metaClass", text("compTestModel.State")}, {"Identifier", text("mode")}})});
  const struct {
    // Held by value, unlike in the tables above, because several rows create their object in
    // place.
    vaArray object;
    const char* property;
    const char* qualifiedName;
  } cases[] = {
      {signal, "Object", "compTestModel.Data.Object"},
      {state, "Object", "compTestModel.Data.Object"},
      {construct("DataStore"), "Object", "compTestModel.Data.Object"},
      {parameterOf("compTestModel.Parameter", "p"), "ActiveCodeMapping",
       "compTestModel.AbstractParameter.ActiveCodeMapping"},
      {parameterOf("compTestModel.LookupTable", "t"), "ActiveCodeMapping",
       "compTestModel.AbstractParameter.ActiveCodeMapping"},
      {parameterOf("compTestModel.Breakpoint", "b"), "Object", "compTestModel.Data.Object"},
  };
  for (const auto& row : cases) {
    // Runs twice for each row, once for the error's name and once for its arguments. That works
    // because a refused assignment leaves the object as it was, so the second run fails in the
    // same way.
    const auto assign = [&] { omSetProperty(row.object, row.property, number(1)); };
    EXPECT_EQ(support::raisedBy(assign), "CannotSetReadOnlyProperty") << row.qualifiedName;
    const auto arguments = support::argumentsRaisedBy(assign);
    // `front()` on the next line needs an argument to be there, so a wrong count ends the test
    // here.
    ASSERT_EQ(arguments.size(), 1u) << row.qualifiedName;
    EXPECT_EQ(std::get<std::u16string>(arguments.front()), fl::i18n::to_ustring(row.qualifiedName));
  }
}

TEST_F(HostSession, CollectionPropertiesCannotBeAssigned) {
  EXPECT_RAISES(ReadOnlyProperty, omSetProperty(block, "Signal", vaArray()));
  // The one member is the fixture's signal "speed": the refused empty array has not emptied the
  // collection.
  EXPECT_EQ(omCallMethod(omGetProperty(block, "Signal"), "toArray").size(), 1u);

  // A field converts as an assignment by name does.
  const vaArray converted = omCallMethod(block, "createIntoSignal",
                                         {structure({{"metaClass", text("compTestModel.Signal")},
                                                     {"Identifier", text("converted")},
                                                     {"Direction", number(1)}})});
  // The field held the number 1, which was converted to the enumerator of that value, just as the
  // text "OUTPUT" is.
  EXPECT_EQ(shown(omGetProperty(converted, "Direction")), "compTestModel.Direction 1x1 [1]");
}

TEST_F(HostSession, MethodsAnswerByName) {
  // The same meta class object must come back whether the static method is called by class name or
  // through an instance.
  const vaArray metaClass = omCallStaticMethod("compTestModel.Block", "StaticMetaClass");
  EXPECT_EQ(vaGetClassName(metaClass), "rk.zero.meta.Class");
  EXPECT_TRUE(sameObject(omCallMethod(block, "StaticMetaClass"), metaClass));
  EXPECT_EQ(shown(omCallMethod(signal, "exportToWorkspace")), "cell 0x0 []");
  EXPECT_EQ(shown(omCallMethod(signal, "hasUserData")), "logical 1x1 [false]");
  // There is no result to compare; the test only needs the call to be found and to raise nothing.
  omCallMethod(system, "setDirty");

  const vaArray reference = omCallMethod(system, "createIntoReference");
  omSetProperty(reference, "URL", text("file:/a"));
  // The call is accepted but leaves the property at "file:/a", and the native form stays an empty
  // text. Both are the expected results of these two methods.
  omCallMethod(reference, "setURLInGenericForm", {text("file:/b")});
  EXPECT_EQ(textOf(omGetProperty(reference, "URL")), "file:/a");
  EXPECT_EQ(textOf(omCallMethod(reference, "getURLInNativeForm")), "");

  const vaArray output = omGetLiteral("compTestModel.Direction", "OUTPUT");
  EXPECT_EQ(shown(omCallMethod(output, "getValue")), "int32 1x1 [1]");
  EXPECT_EQ(textOf(omCallMethod(output, "getLiteral")), "OUTPUT");
  EXPECT_EQ(textOf(omCallMethod(omConstructObject("compTestModel.Access", {text("PUBLIC")}),
                                "getPublicIdentifier")),
            "PUBLIC");

  // The constructor takes any number that an int32 takes; a value that no literal has names none.
  const vaArray two = omConstructObject("compTestModel.Access", {number(2)});
  EXPECT_EQ(shown(omCallMethod(two, "getValue")), "int32 1x1 [2]");
  EXPECT_EQ(textOf(omCallMethod(two, "getLiteral")), "");
  EXPECT_EQ(textOf(omCallMethod(two, "getPublicIdentifier")), "");
}

// The container follows from the kind of the property: a Map for the system's functions, a
// Sequence for arguments, a Set for a dictionary's references, and a plain single value for a
// signal's type.
TEST_F(HostSession, CreateIntoStoresTheNewElementInItsProperty) {
  // `Name` is the key of the system's function map, so it has to be given at creation.
  const vaArray function = omCallMethod(system, "createIntoFunction", {structure({{"Name", text("f")}})});
  EXPECT_EQ(vaGetClassName(omGetProperty(system, "Function")), "rk.zero.Map");
  EXPECT_TRUE(sameObject(omGetProperty(function, "System"), system));

  omCallMethod(function, "createIntoArgument", {structure({{"Identifier", text("a")}})});
  omCallMethod(function, "createIntoArgument", {structure({{"Identifier", text("b")}})});
  const vaArray arguments = omGetProperty(function, "Argument");
  EXPECT_EQ(vaGetClassName(arguments), "rk.zero.Sequence");
  std::string identifiers;
  // Kept in a variable because the loop walks cells that belong to this array; they have to live
  // until the loop ends.
  const vaArray members = omCallMethod(arguments, "toArray");
  for (const vaArray& argument : *members.as<vaArray::Cells>()) {
    identifiers += textOf(omGetProperty(argument, "Identifier"));
  }
  // Joining the identifiers checks number and order in one comparison: "ba" would mean that the
  // sequence lost the order of creation.
  EXPECT_EQ(identifiers, "ab");

  const vaArray dictionary = construct("Dictionary");
  // A text in place of a structure is taken as the uuid of the new element.
  const vaArray reference = omCallMethod(dictionary, "createIntoReference", {text(someUuid)});
  EXPECT_EQ(boost::uuids::to_string(elementOf(reference)->getUuid()), someUuid);
  EXPECT_EQ(vaGetClassName(omGetProperty(dictionary, "Reference")), "rk.zero.Set");

  const vaArray first = omCallMethod(signal, "createIntoType");
  const vaArray second = omCallMethod(signal, "createIntoType");
  // `Type` holds one element, so the second creation takes the place of the first, whose host
  // object nevertheless stays a different object.
  EXPECT_TRUE(sameObject(omGetProperty(signal, "Type"), second));
  EXPECT_FALSE(sameObject(first, second));
}

// The call is put together by hand with inputs only, so no output is asked for. The method still
// creates the function and sets the output count to 1.
TEST_F(HostSession, CreateIntoWithoutAnOutputStillCreatesAndReportsOne) {
  const auto* method = xobs::XobClass::getClass("compTestModel.System").findMethod("createIntoFunction");
  ASSERT_NE(method, nullptr);
  // The receiver is the first input and the method's own arguments follow it. The vector is a
  // named variable so that it lives as long as the call that uses it.
  const std::vector<vaArray> inputs{system, structure({{"Name", text("g")}})};
  xobs::XobCall call{.inputs = inputs};
  method->invoke(call);
  EXPECT_EQ(call.outputCount, 1u);
  EXPECT_EQ(omCallMethod(omGetProperty(system, "Function"), "toArray").size(), 1u);
}

TEST_F(HostSession, KeyedInsertionRefusesATakenKeyAndLeavesTheElementUncontained) {
  omCallMethod(system, "createIntoFunction", {structure({{"Name", text("f")}})});
  // Taken after the first "f" is in place, so the difference below counts only the refused
  // creations.
  const std::size_t count = elementCount();
  EXPECT_RAISES(UniquenessConstraint,
                omCallMethod(system, "createIntoFunction", {structure({{"Name", text("f")}})}));
  EXPECT_RAISES(UniquenessConstraint, omCallMethod(system, "createIntoFunction"));  // no Name, no key
  // Here the refusal comes at the insertion, after the element was made: the second "f" and the
  // nameless function each add one element to the model, although neither is in the collection.
  EXPECT_EQ(elementCount(), count + 2);
  // The key is unique across classes. A State with the identifier "speed" collides with the
  // fixture's Signal of that identifier, since both would lie in the same map.
  EXPECT_RAISES(
      UniquenessConstraint,
      omCallMethod(block, "createIntoSignal",
                   {structure({{"metaClass", text("compTestModel.State")}, {"Identifier", text("speed")}})}));
}

// In contrast to a taken key, these faults are found before an element exists, so the model's
// count must not move at all. The rows cover the structure, the class it names, its fields and the
// identifier, for `createInto...` as well as for constructors.
TEST_F(HostSession, BadInitialValuesAreRefusedBeforeAnythingIsCreated) {
  // One field name and no records: a structure array that has a shape but no values to take.
  const vaArray emptyStructures(vaArray::Records{{"Identifier"}, {}});
  // A 1x2 structure array, where one new element can take the values of only one structure.
  const vaArray two(1, 2, vaArray::Records{{"Identifier"}, {{text("a")}, {text("b")}}});
  // Gives back a call to run later instead of running it. The inner lambda copies `inputs`,
  // because the parameter is gone by the time the loop runs the row.
  const auto createIntoSignal = [&](std::vector<vaArray> inputs) {
    return [this, inputs] { omCallMethod(block, "createIntoSignal", inputs); };
  };
  const struct {
    const char* what;
    std::function<void()> call;
    const char* error;
  } cases[] = {
      {"an empty structure array", createIntoSignal({emptyStructures}), "InvalidValue"},
      {"an unknown class", createIntoSignal({structure({{"metaClass", text("compTestModel.Nothing")}})}),
       "InvalidValue"},
      {"an abstract class", createIntoSignal({structure({{"metaClass", text("compTestModel.Variable")}})}),
       "InvalidValue"},
      {"a class that does not fit",
       createIntoSignal({structure({{"metaClass", text("compTestModel.Block")}})}), "InvalidValue"},
      {"no class for an abstract one", createIntoSignal({structure({{"Identifier", text("x")}})}),
       "InvalidValue"},
      {"an unknown field",
       createIntoSignal({structure({{"metaClass", text("compTestModel.Signal")}, {"Colour", number(1)}})}),
       "InvalidValue"},
      {"a value that does not convert",
       createIntoSignal(
           {structure({{"metaClass", text("compTestModel.Signal")}, {"Direction", text("UP")}})}),
       "CannotConvert"},
      {"an enumerator of another enumeration",
       createIntoSignal({structure({{"metaClass", text("compTestModel.Signal")},
                                    {"Direction", omGetLiteral("compTestModel.Access", "PUBLIC")}})}),
       "CannotConvert"},
      {"a class that does not fit a single child",
       [this] {
         omCallMethod(block, "createIntoFunction", {structure({{"metaClass", text("compTestModel.Block")}})});
       },
       "InvalidValue"},
      {"no identifier", createIntoSignal({text("not a uuid")}), "InvalidValue"},
      {"an identifier in place of the structure", createIntoSignal({text(someUuid), text(someUuid)}),
       "InvalidValue"},
      {"no builder for an abstract class", [this] { omCallMethod(system, "createIntoVariable"); },
       "InvalidValue"},
      {"an empty structure array to a constructor", [&] { construct("System", {emptyStructures}); },
       "InvalidValue"},
      {"two structures to a constructor",
       [&] {
         construct("System", {structure({}), structure({})});
       },
       "InvalidValue"},
      {"a structure array to a constructor", [&] { construct("Block", {two}); }, "InvalidValue"},
      {"two identifiers to a constructor",
       [&] {
         construct("Block", {text(someUuid), text(someUuid)});
       },
       "InvalidValue"},
      {"no model", [] { omConstructObject("compTestModel.Block", {vaArray()}); }, "CannotCreateWithoutModel"},
  };
  // A refused creation into a single child keeps the child held.
  const vaArray function = omCallMethod(block, "createIntoFunction");
  for (const auto& row : cases) {
    // Counted anew for each row, so a row that did leave an element behind would not make the rows
    // after it fail.
    const std::size_t count = elementCount();
    EXPECT_EQ(support::raisedBy(row.call), row.error) << row.what;
    EXPECT_EQ(elementCount(), count) << row.what;
  }
  // One row tried to create a Block as the block's function. The same object as before shows that
  // the old child was not given up before the new one was checked.
  EXPECT_TRUE(sameObject(omGetProperty(block, "Function"), function));
  EXPECT_EQ(omCallMethod(omGetProperty(block, "Signal"), "toArray").size(), 1u);
}

TEST_F(HostSession, ConstructorTakesInitialValuesAndIdentifierInEitherOrder) {
  // The two passes give the same structure and the same uuid, once with the structure first and
  // once with the uuid first, and expect the same element.
  for (const auto& inputs : {std::vector{structure({{"Zid", text("Z")}}), text(someUuid)},
                             std::vector{text(someUuid), structure({{"Zid", text("Z")}})}}) {
    // Each pass has a model of its own, so the uuid does not occur twice in one model. The
    // variable also keeps the model alive while the element is read, as the announced host object
    // is only a temporary.
    Model other = Model::create();
    const vaArray made =
        omConstructObject("compTestModel.Block", {rk::zero::hv::announceModel(other), inputs[0], inputs[1]});
    EXPECT_EQ(textOf(omGetProperty(made, "Zid")), "Z");
    EXPECT_EQ(boost::uuids::to_string(elementOf(made)->getUuid()), someUuid);
  }
}

TEST_F(HostSession, BadUseRaisesAnErrorWithAnIdentifier) {
  const vaArray reference = omCallMethod(system, "createIntoReference");
  const struct {
    const char* what;
    std::function<void()> call;
    const char* error;
  } cases[] = {
      {"too few inputs", [] { omConstructObject("compTestModel.Block"); }, "NotEnoughInputs"},
      {"too many inputs",
       [this] {
         // Two inputs after the receiver are the most that the method takes, a uuid and a
         // structure, so a third is refused whatever it holds.
         omCallMethod(block, "createIntoState", {vaArray(), vaArray(), vaArray()});
       },
       "TooManyInputs"},
      {"a missing input", [&] { omCallMethod(reference, "setURLInGenericForm"); }, "NotEnoughInputs"},
      {"an abstract class", [this] { construct("Data"); }, "AbstractClass"},
      {"an unknown class", [this] { construct("Nothing"); }, "NoSuchClass"},
      {"an unknown property", [this] { omGetProperty(block, "Colour"); }, "NoSuchProperty"},
      {"an unknown method", [this] { omCallMethod(block, "explode"); }, "NoSuchMethod"},
      {"a receiver of another class",
       [this] {
         // Looked up on Signal and then invoked with the block. A call by name on the block would
         // not pick Signal's method, so the test goes through the class and a call made by hand.
         const auto* method =
             xobs::XobClass::getClass("compTestModel.Signal").findMethod("exportToWorkspace");
         // Views the fixture's block as an array of one input, without a copy.
         xobs::XobCall call{.inputs = std::span<const vaArray>(&block, 1)};
         method->invoke(call);
       },
       "InvalidHandle"},
      {"a wrong type of input", [this] { omCallMethod(block, "createIntoState", {number(1)}); },
       "InvalidValue"},
  };
  for (const auto& row : cases) EXPECT_EQ(support::raisedBy(row.call), row.error) << row.what;
}

TEST_F(HostSession, ObjectsWhoseElementOrModelIsGoneRefuseEveryUse) {
  // Destroying the block also ends the signal inside it: the row "a method" calls the signal,
  // which must refuse as well.
  omCallMethod(block, "destroy");
  Model second = Model::create();
  // The system is created through a temporary host object of the model, so after this line only
  // `second` keeps that model alive. Holding the system does not.
  vaArray secondSystem = omConstructObject("compTestModel.System", {rk::zero::hv::announceModel(second)});
  second = Model();  // the model's host object went with the temporary array
  const struct {
    const char* what;
    std::function<void()> call;
  } cases[] = {
      {"a property read", [this] { omGetProperty(block, "Zid"); }},
      {"a property write", [this] { omSetProperty(block, "Zid", text("B9")); }},
      {"a collection read", [this] { omGetProperty(block, "Signal"); }},
      {"a createInto", [this] { omCallMethod(block, "createIntoFunction"); }},
      {"a method", [this] { omCallMethod(signal, "exportToWorkspace"); }},
      {"an object of a gone model", [&] { omGetProperty(secondSystem, "Handle"); }},
      {"a createInto in a gone model", [&] { omCallMethod(secondSystem, "createIntoBlock"); }},
  };
  for (const auto& row : cases) EXPECT_EQ(support::raisedBy(row.call), "InvalidHandle") << row.what;
}

// Compares differences in the count and not fixed numbers, so the references that the framework
// itself holds do not matter.
TEST_F(HostSession, ReleasedObjectsGiveTheirReferencesBack) {
  // This handle is taken before `held` is read, so its own share is part of every count below. It
  // also keeps the element alive for the last check, after the host object has gone.
  const ModelElement element = elementOf(block);
  const auto held = element->referenceCount();
  {
    // The inner scope ends the life of the collection's object, and the count must then drop back
    // by the one that it added.
    const vaArray signals = omGetProperty(block, "Signal");
    EXPECT_EQ(element->referenceCount(), held + 1);  // the collection's object holds its owner
  }
  EXPECT_EQ(element->referenceCount(), held);
  EXPECT_TRUE(sameObject(omGetProperty(signal, "Block"), block));
  EXPECT_EQ(element->referenceCount(), held);  // the same object, no second binding
  // Emptying the fixture's variable drops the last use of the block's host object, which gives
  // back its single reference.
  block = vaArray();
  EXPECT_EQ(element->referenceCount(), held - 1);
}

}  // namespace

/*
 * Drives the host object functions against a two-class package defined here, and checks member
 * lookup, errors and the lifetime of bindings. The fixture registers the package and constructs
 * one Square, bound to the address of the global `side`, so a property read or written through the
 * host can be compared with a plain double. Tearing a Square down removes its binding and counts
 * that in `teardowns`. Both globals outlive a test, so a test that depends on one of them sets it
 * first.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "objects/BindingRegistry.h"
#include "objects/Factory.h"
#include "objects/Host.h"
#include "objects/XobPackage.h"
#include "objects/XobTypeRepository.h"
#include "support/HostValues.h"
#include "support/Raises.h"

namespace {

using namespace support;
using namespace xobs;
using factory::MethodAttributes;
using factory::basic::BindingRegistry;

// A package "shapes" with the abstract class Shape and its subclass Square, whose objects stand for `side`.
double side = 0;
int teardowns = 0;

// The binding is looked up as a Shape, which also serves a Square since that is its subclass. The
// pointer is validated before it is dereferenced, because an object can outlive its binding.
double& sideOf(const XobInterface& object) {
  auto* bound = static_cast<double*>(object.getBoundObject("shapes.Shape"));
  factory::impl::validateSelfPointer(bound);
  return *bound;
}

void addMethod(XobClass& definition, const char* name, std::uint32_t attributes, XobMethodSignature signature,
               factory::XobsMethod::Body body) {
  definition.addMethod(
      std::make_unique<factory::XobsMethod>(name, attributes, std::move(signature), std::move(body)));
}

struct ShapeInfo : factory::XobsFactoryClassInfo {
  ShapeInfo() : XobsFactoryClassInfo("shapes.Shape") {}
  bool isAbstract() const override { return true; }

  void defineMembers(XobClass& definition) override {
    using Property = factory::impl::PropertyImpl;
    const auto read = [](const XobInterface& object) { return number(sideOf(object)); };
    // Can take the first double unchecked, because the adapter's type "double scalar" has the
    // value converted first: an int32 3 arrives as 3.0, and a text is refused with CannotConvert.
    const auto write = [](const XobInterface& object, const vaArray& value) {
      sideOf(object) = value.as<vaArray::Doubles>()->front();
    };
    definition.addProperty(
        std::make_unique<Property>("Side", 0, Property::Adapters{"double scalar", read, write}));
    // Having no writer is what makes this property read-only. It reads the same double as Side, so
    // after Side is set to 3 Width is 3 too.
    definition.addProperty(std::make_unique<Property>("Width", 0, Property::Adapters{"double scalar", read}));
    // The object itself is the first input, so a call has two or three inputs: `count` with one
    // argument gives 2, with none it has too few, and with three it would have four, one too many.
    addMethod(definition, "count", MethodAttributes::None,
              {.inputs = {"shapes.Shape", "any", "any"}, .numberOfOptionalInputs = 1},
              [](XobCall& call) { call.setResult(number(static_cast<double>(call.inputs.size()))); });
    addMethod(definition, "kind", MethodAttributes::Static, {},
              [](XobCall& call) { call.setResult(text("shape")); });
  }
};

struct SquareInfo : factory::XobsFactoryClassInfo {
  SquareInfo() : XobsFactoryClassInfo("shapes.Square") {}

  void defineMembers(XobClass& definition) override {
    definition.defineSuperclass("shapes.Shape");
    // Each Square is bound to the same address, so a second one can only be given a new binding
    // after the first binding has been removed.
    addMethod(definition, "Square", MethodAttributes::None, {}, [](XobCall& call) {
      BindingRegistry::announceForConstructor(&side, "shapes.Square", call.output);
    });
    addMethod(definition, "kind", MethodAttributes::Static, {},
              [](XobCall& call) { call.setResult(text("square")); });
  }

  // Adds 1 only if a binding was really removed; a teardown that finds none leaves the count as it
  // is.
  void tearDownInstance(void* bound) const override { teardowns += BindingRegistry::remove(bound); }
};

struct ShapesPackage : XobPackageInfo {
  const std::string& getName() const override { return name; }

  // The subclass is added before its superclass, so registration must not depend on finding
  // "shapes.Shape" already there.
  void initializePackage(XobPackage& package) override {
    package.addClassInfo(std::make_unique<SquareInfo>());
    package.addClassInfo(std::make_unique<ShapeInfo>());
  }

  std::string name = "shapes";
};

class Host : public testing::Test {
 protected:
  // Must stay declared before `square`, whose initialiser needs the package. It runs for each
  // test; once the package exists, the reference is to the first one registered.
  XobPackage& package = XobPackage::addPackage(std::make_unique<ShapesPackage>());
  vaArray square = omConstructObject("shapes.Square");
};

TEST_F(Host, MembersAreInheritedAndOverridden) {
  omSetProperty(square, "Side", vaCreateInt32Scalar(3));
  EXPECT_EQ(shown(omGetProperty(square, "Width")), "double 1x1 [3]");
  // The empty array still counts as an argument: object plus array makes 2.
  EXPECT_EQ(shown(omCallMethod(square, "count", {vaArray()})), "double 1x1 [2]");
  EXPECT_EQ(textOf(omCallMethod(square, "kind")), "square");
  EXPECT_EQ(textOf(omCallStaticMethod("shapes.Shape", "kind")), "shape");
}

TEST_F(Host, BadUseIsAnErrorAndChangesNothing) {
  side = 5;
  EXPECT_RAISES(NoSuchClass, omConstructObject("shapes.Circle"));
  EXPECT_RAISES(NoSuchClass, omConstructObject("shapes..Square"));
  EXPECT_RAISES(AbstractClass, omConstructObject("shapes.Shape"));
  EXPECT_RAISES(NoSuchLiteral, omGetLiteral("shapes.Shape", "ROUND"));
  EXPECT_RAISES(NoSuchProperty, omGetProperty(square, "Radius"));
  EXPECT_RAISES(NotOneObject, omGetProperty(number(1), "Side"));
  EXPECT_RAISES(ReadOnlyProperty, omSetProperty(square, "Width", number(1)));
  EXPECT_RAISES(CannotConvert, omSetProperty(square, "Side", text("1")));
  // A constructor cannot be called as a method of an existing object, even by its right name.
  EXPECT_RAISES(NoSuchMethod, omCallMethod(square, "Square"));
  EXPECT_RAISES(NoSuchMethod, omCallMethod(number(1), "count"));
  EXPECT_RAISES(NoSuchMethod, omCallStaticMethod("shapes.Square", "count"));
  EXPECT_RAISES(NotEnoughInputs, omCallMethod(square, "count"));
  EXPECT_RAISES(TooManyInputs, omCallMethod(square, "count", {square, square, square}));
  // Neither the refused write to Width nor the one to Side reached the shared number.
  EXPECT_EQ(side, 5);
}

TEST_F(Host, BindingLastsAsLongAsItsHostObject) {
  teardowns = 0;
  {
    // Announcing an address that is already bound hands back the existing object, so `again` is a
    // second holder of what `square` holds.
    const auto again = BindingRegistry::announce(&side, "shapes.Square");
    EXPECT_FALSE(again.isNewBinding);
    EXPECT_TRUE(sameObject(again.object, square));
    square = vaArray();
    EXPECT_EQ(teardowns, 0);
  }
  // The last holder went with the block, and only then was the instance torn down.
  EXPECT_EQ(teardowns, 1);
  EXPECT_TRUE(BindingRegistry::announce(&side, "shapes.Square").isNewBinding);
  // A null pointer is not bound to anything; it gives an empty array that still carries the class
  // name.
  EXPECT_EQ(shown(BindingRegistry::announce(nullptr, "shapes.Shape").object), "shapes.Shape 0x0 []");
}

TEST_F(Host, ObjectWhoseBindingWasRemovedIsInvalid) {
  EXPECT_TRUE(sameObject(XobTypeRepository::convert(square, "shapes.Shape"), square));
  teardowns = 0;
  EXPECT_TRUE(BindingRegistry::remove(&side));
  EXPECT_RAISES(InvalidHandle, omGetProperty(square, "Side"));
  // The class would fit, as the conversion above shows, but the missing binding is enough to
  // refuse.
  EXPECT_RAISES(InvalidHandle, XobTypeRepository::convert(square, "shapes.Shape"));

  // The old object's end must not take the binding of its successor with it.
  const vaArray successor = omConstructObject("shapes.Square");
  square = vaArray();
  // The successor is bound to the same address, so a removal that went by the address alone would
  // have counted 1 here.
  EXPECT_EQ(teardowns, 0);
  EXPECT_RAISES(nothing, omGetProperty(successor, "Side"));
}

TEST_F(Host, SecondRegistrationKeepsClassesAndTheirObjects) {
  EXPECT_EQ(&XobPackage::addPackage(std::make_unique<ShapesPackage>()), &package);
  EXPECT_EQ(package.getClasses().size(), 2u);
  EXPECT_RAISES(nothing, omGetProperty(square, "Side"));
}

TEST(XobClass, FailedDefinitionLeavesNoMembersBehind) {
  struct FailsOnce : ShapeInfo {
    void defineMembers(XobClass& definition) override {
      ShapeInfo::defineMembers(definition);
      // Throws after both properties have been added, the moment at which a half-filled definition
      // could be left behind.
      if (++attempts == 1) throw std::runtime_error("first attempt");
    }
    int attempts = 0;
  };
  XobClass shape("shapes.Shape", std::make_unique<FailsOnce>());
  EXPECT_THROW(shape.getMembers(), std::runtime_error);
  // The members are defined afresh on this second call; leftovers from the first attempt would
  // show as more than the two properties or as a clash of names.
  EXPECT_EQ(shape.getMembers().properties.size(), 2u);
}

}  // namespace

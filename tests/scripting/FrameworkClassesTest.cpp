/*
 * Checks how models, elements, metaclasses and element collections of the C++ framework appear as
 * host objects. Most tests make a lamp through its host constructor or announce a C++ object, then
 * go back to the implementation with the `...FromHostArray` functions and compare addresses.
 * Others compare reference counts before and after, since a host object has to hold what it stands
 * for exactly once, however often it is announced. The host package has to be registered before
 * any class name is used, which SetUp() does.
 */
#include <gtest/gtest.h>

#include "Lamps.h"
#include "objects/Host.h"
#include "objects/XobClass.h"
#include "scripting/ElementBinding.h"
#include "scripting/FrameworkClasses.h"
#include "support/HostValues.h"
#include "support/Raises.h"

namespace {

using namespace rk::zero;
using lamps::Meta;
using support::sameObject;
using support::text;

class FrameworkClasses : public testing::Test {
 protected:
  void SetUp() override { lamps::registerHostPackage(); }

  // Gives a null handle if the element is not a lamp, so the tests that dereference the result
  // pass only lamps.
  static lamps::Lamp lampOf(const vaArray& object) { return lamps::lampOf(hv::elementFromHostArray(object)); }

  // The static_cast holds because the builder registered for the crate class makes a CrateImpl.
  // The crate lands in the same model as a lamp that is constructed without one.
  static lamps::Crate newCrate() {
    const ModelElement crate = Meta::get().crate->instantiateBuilder(lamps::hostModel())->create();
    return lamps::Crate(Counted<lamps::CrateImpl>(static_cast<lamps::CrateImpl*>(crate.getImpl())));
  }
};

TEST_F(FrameworkClasses, ModelMadeInCppIsGivenToAConstructor) {
  const Model model = Model::create();
  const vaArray object = hv::announceModel(model);
  EXPECT_EQ(vaGetClassName(object), "rk.zero.Model");
  EXPECT_TRUE(sameObject(hv::announceModel(model), object));
  EXPECT_EQ(hv::modelFromHostArray(object).getImpl(), model.getImpl());

  const vaArray lamp =
      omConstructObject("scriptTest.Lamp", {object, vaCreateStruct({{"label", text("in")}})});
  // The model given as first argument wins; the lamp made without arguments on the next line falls
  // back to the shared host model.
  EXPECT_EQ(lampOf(lamp)->getModelImpl(), model.getImpl());
  EXPECT_EQ(lampOf(omConstructObject("scriptTest.Lamp"))->getModelImpl(), lamps::hostModel().getImpl());
  EXPECT_EQ(support::textOf(omGetProperty(lamp, "label")), "in");
}

TEST_F(FrameworkClasses, ObjectOfAnotherClassIsNoModel) {
  EXPECT_FALSE(hv::modelFromHostArray(omConstructObject("scriptTest.Plain")));
  // A lamp belongs to a model but is not one, so the answer is null rather than the lamp's model.
  EXPECT_FALSE(hv::modelFromHostArray(omConstructObject("scriptTest.Lamp")));
  EXPECT_FALSE(hv::modelFromHostArray(vaArray()));
  // A null model still yields an array of the model class. The class name alone therefore does not
  // prove that there is a model behind it.
  EXPECT_EQ(vaGetClassName(hv::announceModel(Model())), "rk.zero.Model");
}

TEST_F(FrameworkClasses, ReleasedModelObjectGivesItsReferenceBack) {
  const Model model = Model::create();
  // Taken while `model` is the only handle in this test, so any difference below comes from the
  // host object.
  const auto counted = model->referenceCount();
  vaArray object = hv::announceModel(model);
  EXPECT_EQ(model->referenceCount(), counted + 1);
  // The result is dropped at once. That must neither add a second reference nor give back the one
  // that `object` relies on.
  hv::announceModel(model);
  EXPECT_EQ(model->referenceCount(), counted + 1);
  object = vaArray();
  EXPECT_EQ(model->referenceCount(), counted);
}

TEST_F(FrameworkClasses, ElementClassIsReachedAsAHostObject) {
  const vaArray first = omCallStaticMethod("scriptTest.Lamp", "StaticMetaClass");
  EXPECT_EQ(vaGetClassName(first), "rk.zero.meta.Class");
  EXPECT_EQ(hv::elementFromHostArray(first).getImpl(), Meta::get().lamp.getImpl());
  // Counted while `first` is held, so the repeated call has to find the existing host object and
  // leave the count alone.
  const auto counted = Meta::get().lamp->referenceCount();
  EXPECT_TRUE(sameObject(omCallStaticMethod("scriptTest.Lamp", "StaticMetaClass"), first));
  EXPECT_EQ(Meta::get().lamp->referenceCount(), counted);
  EXPECT_EQ(hv::elementFromHostArray(omCallStaticMethod("scriptTest.Crate", "StaticMetaClass")).getImpl(),
            Meta::get().crate.getImpl());
}

TEST_F(FrameworkClasses, EveryElementClassIsBelowTheFrameworksRoot) {
  for (const char* name : {"scriptTest.Lamp", "scriptTest.Shape", "scriptTest.Crate", "rk.zero.meta.Class",
                           "rk.zero.meta.Argument"}) {
    EXPECT_TRUE(xobs::XobClass::getClass(name).isA("rk.zero.ModelElement")) << name;
  }
  EXPECT_TRUE(xobs::XobClass::getClass("scriptTest.Lamp").isA("scriptTest.Shape"));
  // The framework's root is where the chain of superclasses ends.
  EXPECT_EQ(xobs::XobClass::getClass("rk.zero.ModelElement").getMembers().superclass, nullptr);
}

TEST_F(FrameworkClasses, CollectionPropertiesAreTypedByTheirKindAndListTheirMembers) {
  const vaArray lamp = omConstructObject("scriptTest.Lamp");
  const lamps::Crate first = newCrate(), second = newCrate();
  // Pushed in the reverse of their creation order, so the checks of the cells below prove that the
  // stack's own order is kept.
  lampOf(lamp)->stack.push_back(second);
  lampOf(lamp)->stack.push_back(first);
  lampOf(lamp)->crates.insert(first);

  const vaArray stack = omGetProperty(lamp, "stack");
  EXPECT_EQ(vaGetClassName(stack), "rk.zero.Sequence");
  EXPECT_EQ(vaGetClassName(omGetProperty(lamp, "crates")), "rk.zero.Set");
  EXPECT_EQ(vaGetClassName(omGetProperty(lamp, "shelf")), "rk.zero.Map");
  EXPECT_TRUE(sameObject(omGetProperty(lamp, "stack"), stack));

  const vaArray members = omCallMethod(stack, "toArray");
  const auto* cells = members.as<vaArray::Cells>();
  ASSERT_TRUE(cells != nullptr && cells->size() == 2);
  // Announcing a crate again gives the object already in the cell, so identity can be compared
  // instead of contents.
  EXPECT_TRUE(sameObject((*cells)[0], hv::announceElement(second, "scriptTest.Crate")));
  EXPECT_TRUE(sameObject((*cells)[1], hv::announceElement(first, "scriptTest.Crate")));
  EXPECT_EQ(vaGetClassName((*cells)[0]), "scriptTest.Crate");

  // The same collection, not a copy: later changes show.
  lampOf(lamp)->stack.push_back(newCrate());
  // Two crates from the start and the one just pushed, seen through the object fetched before the
  // push.
  EXPECT_EQ(omCallMethod(stack, "toArray").size(), 3U);
  EXPECT_RAISES(ReadOnlyProperty, omSetProperty(lamp, "stack", vaArray()));

  lampOf(lamp)->shelf.insert(first, CollisionResolution::THROW_ON_COLLISION);
  const vaArray shelved = omCallMethod(omGetProperty(lamp, "shelf"), "toArray");
  ASSERT_EQ(shelved.size(), 1U);
  EXPECT_TRUE(sameObject(shelved.as<vaArray::Cells>()->front(), hv::announceElement(first, "")));
}

TEST_F(FrameworkClasses, CollectionObjectHoldsItsOwnerUntilItGoes) {
  const vaArray lamp = omConstructObject("scriptTest.Lamp");
  const lamps::Lamp element = lampOf(lamp);
  // Already includes `element` and whatever the lamp's host object holds; the collection object
  // should add exactly one.
  const auto counted = element->referenceCount();
  vaArray crates = omGetProperty(lamp, "crates");
  EXPECT_EQ(element->referenceCount(), counted + 1);
  // Reading the property again while `crates` is held reuses its object, so the owner is not
  // counted twice.
  omGetProperty(lamp, "crates");
  EXPECT_EQ(element->referenceCount(), counted + 1);
  crates = vaArray();
  EXPECT_EQ(element->referenceCount(), counted);
}

// Holding a reference to the owner does not keep the collection usable: once the lamp is
// destroyed, the call must raise instead of reading the stack.
TEST_F(FrameworkClasses, CollectionOfADestroyedOwnerIsInvalid) {
  const vaArray lamp = omConstructObject("scriptTest.Lamp");
  const vaArray stack = omGetProperty(lamp, "stack");
  omCallMethod(lamp, "destroy");
  EXPECT_RAISES(InvalidHandle, omCallMethod(stack, "toArray"));
}

}  // namespace

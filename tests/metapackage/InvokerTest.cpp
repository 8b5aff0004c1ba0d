/*
 * Exercises the invokers that `makeInvoker` builds from a member function and a registered
 * operation. The operations come from the real package, while the members belong to small local
 * element classes that record each call. A test wraps a target and boxed arguments, invokes, and
 * then checks the boxed result, the arguments that reached the member, or that a refused call did
 * not reach it.
 */
#include <memory>
#include <string>
#include <vector>

#include <boost/uuid/uuid.hpp>
#include <gtest/gtest.h>

#include "framework/Model.h"
#include "framework/Value.h"
#include "framework/meta/StandardTypes.h"
#include "metapackage/Invokers.h"
#include "metapackage/MetaPackageCompTestModel.h"
#include "support/Raises.h"

namespace metapackage_test {
namespace {

namespace meta = rk::zero::meta;
using compTestModel::MetaPackageCompTestModel;
using P = compTestModel::MetaPosition;
using rk::zero::Counted;
using rk::zero::Model;
using rk::zero::MultiplicityKind;
using rk::zero::Value;
using rk::zero::ValueMeta;

// The local elements borrow classes of the package, so the type checks of the invokers work on
// real inheritance between those classes.
const meta::Class& classAt(P position) {
  return MetaPackageCompTestModel::getInstance()->get<meta::Class>(position);
}

const meta::Operation& operationAt(P position) {
  return MetaPackageCompTestModel::getInstance()->get<meta::Operation>(position);
}

// Declared ahead because `copy` and `clone` name the handle in their signatures, while the handle
// itself is built on ThingImpl. Their bodies follow once Thing is complete.
class Thing;

/// An element of the package's class `Reference`, with members of the signatures that the package's
/// operations call; each says that it was called and with what.
class ThingImpl : public rk::zero::ModelElementImpl {
 public:
  using ModelElementImpl::ModelElementImpl;
  meta::Class getMetaClass() const override { return classAt(P::Reference); }

  bool hasUserData() const {
    called("hasUserData");
    return true;
  }
  vaArray_tag* exportToWorkspace() const {
    called("exportToWorkspace");
    return nullptr;
  }
  virtual void copy(const Thing& other);
  virtual Thing clone(const Model& otherModel) const;
  void setURLInGenericForm(const std::u16string& value) {
    called("setURLInGenericForm");
    text = value;
  }
  std::u16string getURLInNativeForm() {
    called("getURLInNativeForm");
    return u"native";
  }
  virtual void setDirty() { called("setDirty"); }

  // The record is mutable since const members such as `hasUserData` and `clone` write to it too.
  mutable std::vector<std::string> calls;
  mutable std::u16string text;
  // What the last `copy` received, or null for an empty handle.
  mutable const rk::zero::ModelElementImpl* element = nullptr;
  // What `clone` returns if it is given a model. It is not owned, so the thing it points to has to
  // outlive the call.
  mutable Thing* twin = nullptr;

 protected:
  void called(std::string member) const { calls.push_back(std::move(member)); }
};

/// An element of the class `System`, below `Reference`'s base, that overrides a member.
class OtherThingImpl : public ThingImpl {
 public:
  using ThingImpl::ThingImpl;
  meta::Class getMetaClass() const override { return classAt(P::System); }
  void setDirty() override { called("OtherThing::setDirty"); }
};

/// An element that is no `Thing`.
class StrangerImpl : public rk::zero::ModelElementImpl {
 public:
  using ModelElementImpl::ModelElementImpl;
  meta::Class getMetaClass() const override { return classAt(P::Block); }
};

/// The handle of a thing, as an element of the class `Element`.
class Thing : public rk::zero::Handle<ThingImpl> {
 public:
  using Impl = ThingImpl;
  using Handle::Handle;
  Thing(const Counted<ThingImpl>& impl) noexcept : Handle(impl) {}
  // The static class is Element while an instance reports Reference or System, so a test can tell
  // which of the two typed a result.
  static const meta::Class& metaClass() { return classAt(P::Element); }
};

void ThingImpl::copy(const Thing& other) {
  called("copy");
  element = other.getImpl();
}

Thing ThingImpl::clone(const Model& otherModel) const {
  called("clone");
  element = nullptr;
  // Needs a non-empty model as well as a twin, so a returned twin also proves that the model
  // argument arrived.
  return otherModel && twin ? *twin : Thing();
}

template <class Impl>
Counted<Impl> make(const Model& model) {
  // The counted handle takes over the raw pointer first; `notifyCreated` then runs on an element
  // that is already held.
  Counted<Impl> element(std::make_unique<Impl>(model, boost::uuids::uuid()).release());
  element->notifyCreated();
  return element;
}

/// The element as the framework hands it to an invoker.
template <class Impl>
rk::zero::ModelElement element(const Counted<Impl>& impl) {
  return rk::zero::ModelElement(Counted<rk::zero::ModelElementImpl>(impl.getImpl()));
}

class Invokers : public ::testing::Test {
 protected:
  const Model model = Model::create();
  const Counted<ThingImpl> thing = make<ThingImpl>(model);

  // Takes the arguments as an optional vector, so a test for a missing argument simply leaves them
  // out.
  static boost::optional<Value> invoke(const std::unique_ptr<meta::AbstractMethodInvoker>& invoker,
                                       const rk::zero::ModelElement& target,
                                       std::vector<Value> arguments = {}) {
    return invoker->invoke(target, arguments);
  }
};

TEST_F(Invokers, BoxAResultInTheOperationsType) {
  const auto hasUserData = meta::makeInvoker<Thing, &ThingImpl::hasUserData>(operationAt(P::DataHasUserData));
  const boost::optional<Value> flag = invoke(hasUserData, element(thing));
  ASSERT_TRUE(flag);
  EXPECT_EQ(flag->getType(), meta::StandardTypes::boolean());
  EXPECT_TRUE(flag->getValue<bool>());

  const auto exportToWorkspace =
      meta::makeInvoker<Thing, &ThingImpl::exportToWorkspace>(operationAt(P::DataExportToWorkspace));
  const boost::optional<Value> array = invoke(exportToWorkspace, element(thing));
  ASSERT_TRUE(array);
  EXPECT_EQ(array->getType(), meta::StandardTypes::vaArray());
  // The payload exists although the pointer in it is null: a null result is still a boxed value,
  // unlike the missing result of a void member below.
  EXPECT_NE(array->getPayload(), nullptr);
  EXPECT_EQ(array->getValue<vaArray_tag*>(), nullptr);

  const auto native =
      meta::makeInvoker<Thing, &ThingImpl::getURLInNativeForm>(operationAt(P::ReferenceGetURLInNativeForm));
  EXPECT_EQ(invoke(native, element(thing))->getValue<std::u16string>(), u"native");

  const auto setDirty = meta::makeInvoker<Thing, &ThingImpl::setDirty>(operationAt(P::SystemSetDirty));
  // A member that returns void gives no value at all.
  EXPECT_FALSE(invoke(setDirty, element(thing)));
  EXPECT_EQ(thing->calls,
            (std::vector<std::string>{"hasUserData", "exportToWorkspace", "getURLInNativeForm", "setDirty"}));
}

// An empty result has no element to ask for its class, so it takes the operation's result class,
// Element. A real one takes its own class: the twin is an OtherThingImpl and is typed System,
// though the handle is still a Thing.
TEST_F(Invokers, TypeAnElementByItsOwnClassOrByTheResultsClass) {
  const auto clone = meta::makeInvoker<Thing, &ThingImpl::clone>(operationAt(P::ElementClone));
  const Value otherModel = Value::createValue(meta::StandardTypes::model(), Model::create());

  const boost::optional<Value> none = invoke(clone, element(thing), {otherModel});
  ASSERT_TRUE(none);
  EXPECT_EQ(none->getType(), classAt(P::Element));
  EXPECT_FALSE(none->getValue<Thing>());

  Thing other(make<OtherThingImpl>(model));
  // Points at the local above, which lives to the end of the test.
  thing->twin = &other;
  const boost::optional<Value> twin = invoke(clone, element(thing), {otherModel});
  EXPECT_EQ(twin->getType(), classAt(P::System));
  EXPECT_EQ(twin->getValue<Thing>(), other);
}

TEST_F(Invokers, PassEachArgumentAsTheMembersType) {
  const auto copy = meta::makeInvoker<Thing, &ThingImpl::copy>(operationAt(P::ElementCopy));
  const Counted<ThingImpl> other = make<ThingImpl>(model);
  // The argument is typed Reference although the operation declares Element: a value of a derived
  // class is accepted and arrives as the same element.
  invoke(copy, element(thing), {Value::createValue(classAt(P::Reference), Thing(other))});
  EXPECT_EQ(thing->element, other.getImpl());
  // A value that holds no element passes an empty handle.
  invoke(copy, element(thing), {Value(ValueMeta(classAt(P::Element), MultiplicityKind::Optional))});
  EXPECT_EQ(thing->element, nullptr);

  const auto setURL =
      meta::makeInvoker<Thing, &ThingImpl::setURLInGenericForm>(operationAt(P::ReferenceSetURLInGenericForm));
  invoke(setURL, element(thing),
         {Value::createValue(meta::StandardTypes::string(), std::u16string(u"generic"))});
  EXPECT_EQ(thing->text, u"generic");
  // A string value without content reaches the member as an empty text and replaces the "generic"
  // set before.
  invoke(setURL, element(thing), {Value(ValueMeta(meta::StandardTypes::string(), MultiplicityKind::Single))});
  EXPECT_EQ(thing->text, u"");
  EXPECT_EQ(thing->calls,
            (std::vector<std::string>{"copy", "copy", "setURLInGenericForm", "setURLInGenericForm"}));
}

// Covers a wrong number of arguments, a target of another class, an empty target, a destroyed one
// and an argument of the wrong type. The empty call records at the end show that each refusal came
// before the member ran.
TEST_F(Invokers, RefuseACallBeforeTheMemberRuns) {
  const auto copy = meta::makeInvoker<Thing, &ThingImpl::copy>(operationAt(P::ElementCopy));
  const auto setDirty = meta::makeInvoker<Thing, &ThingImpl::setDirty>(operationAt(P::SystemSetDirty));
  const Value argument = Value::createValue(classAt(P::Reference), Thing(thing));
  const Counted<StrangerImpl> stranger = make<StrangerImpl>(model);
  const Counted<ThingImpl> destroyed = make<ThingImpl>(model);
  // The handle still holds the object after this, so the invoker has to notice that the element is
  // no longer alive.
  destroyed->destroy();

  EXPECT_RAISES(InvalidValue, invoke(copy, element(thing)));
  EXPECT_RAISES(InvalidValue, invoke(copy, element(thing), {argument, argument}));
  EXPECT_RAISES(InvalidValue, invoke(setDirty, element(thing), {argument}));
  EXPECT_RAISES(InvalidValue, invoke(setDirty, element(stranger)));
  EXPECT_RAISES(InvalidValue, invoke(setDirty, rk::zero::ModelElement()));
  EXPECT_RAISES(InvalidValue, invoke(setDirty, element(destroyed)));
  EXPECT_RAISES(CannotCastIncompatibleTypes,
                invoke(copy, element(thing), {Value::createValue(meta::StandardTypes::boolean(), true)}));
  EXPECT_TRUE(thing->calls.empty());
  EXPECT_TRUE(destroyed->calls.empty());
}

// The invoker is built from `ThingImpl::setDirty`, but a pointer to a virtual member dispatches on
// the object. The record holds the override's entry alone.
TEST_F(Invokers, CallTheMostDerivedOverride) {
  const auto setDirty = meta::makeInvoker<Thing, &ThingImpl::setDirty>(operationAt(P::SystemSetDirty));
  const Counted<OtherThingImpl> other = make<OtherThingImpl>(model);
  invoke(setDirty, element(other));
  EXPECT_EQ(other->calls, std::vector<std::string>{"OtherThing::setDirty"});
}

}  // namespace
}  // namespace metapackage_test

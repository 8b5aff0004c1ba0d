/*
 * Checks that the link between a Function and its Interface stays the same seen from both ends,
 * that arguments are built in order, that the prototype is read-only, and that refused writes
 * leave the old reference in place. An interface can be set from the function, inserted from the
 * interface's set, written by reflection or given to a builder, and each way updates both sides.
 * The last test runs one check over several single-valued references, with a table of type-erased
 * setters and getters.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelTesting.h"
#include "support/Raises.h"

namespace compTestModel {
namespace {

using namespace test;
using rk::zero::ElementBuilder;
using rk::zero::Model;
using rk::zero::ModelConstellation;
using rk::zero::ModelElement;
using rk::zero::ModelElementImpl;
using rk::zero::Value;
using P = MetaPosition;

// Asks the interface's side of the link, so that pairing it with getInterface covers both ends.
bool shows(const Interface& interface, const Function& function) {
  return interface->getFunction().contains(function);
}

TEST(Function, SitsInTheSetOfTheOneInterfaceItNamesFromEitherEnd) {
  const Model model = Model::create();
  const Interface a = Interface::create(model);
  const Interface b = Interface::create(model);
  const Function function = Function::create(model);
  function->setInterface(a);
  EXPECT_TRUE(shows(a, function));

  // Inserting at b's end also rewrites the function's own reference and takes it out of a's set,
  // since a function belongs to one interface at a time.
  b->getFunction().insert(function);
  EXPECT_EQ(function->getInterface(), b);
  EXPECT_FALSE(shows(a, function));
  EXPECT_TRUE(shows(b, function));

  Counter counter;
  {
    Observing observing(model, counter);
    function->setPropertyValue(property(P::FunctionInterface),
                               Value::createElementValue(property(P::FunctionInterface), a), PUBLIC);
  }
  // The write touches three places, the function's reference, b's set and a's set, and still
  // counts as one commit.
  EXPECT_EQ(counter.commits, 1u);
  EXPECT_TRUE(shows(a, function));
  EXPECT_FALSE(shows(b, function));

  {
    // The transaction ends without a commit, so the move to b is undone at both ends, not just in
    // the function.
    auto transaction = model->beginTransaction();
    function->setInterface(b);
  }
  EXPECT_EQ(function->getInterface(), a);
  EXPECT_TRUE(shows(a, function));
  EXPECT_FALSE(shows(b, function));

  // An empty handle clears the reference, and a's set loses the function with it.
  function->setInterface(Interface());
  EXPECT_FALSE(function->hasInterface());
  EXPECT_TRUE(a->getFunction().empty());
}

TEST(Function, BuildsItsArgumentsInTheOrderOfTheirBuildersAndJoinsItsInterfaceOnceBuilt) {
  const Model model = Model::create();
  const Interface interface = Interface::create(model);
  Function::Builder builder(model);
  name(builder, std::string("f"));
  builder.setOrAdd(property(P::FunctionInterface),
                   Value::createElementValue(property(P::FunctionInterface), interface));
  // The names are deliberately out of alphabetical order: a collection sorted by key would give a,
  // b, c and fail the comparison below.
  for (const char* each : {"c", "a", "b"}) {
    std::unique_ptr<ElementBuilder> argument = std::make_unique<Signal::Builder>();
    name(*argument, std::string(each));
    builder.setOrAdd(property(P::FunctionArgument), argument);
    // An accepted builder is moved out of the caller's pointer; the refused State builder below is
    // left in it.
    EXPECT_FALSE(argument) << each;
  }
  // Only signals are arguments: another class of data stays with the caller.
  std::unique_ptr<ElementBuilder> state = std::make_unique<State::Builder>();
  EXPECT_RAISES(CannotInitializeProperty, builder.setOrAdd(property(P::FunctionArgument), state));
  EXPECT_TRUE(state);

  const Function function = builder.build();
  std::vector<std::u16string> keys;
  for (const Signal& argument : function->getArgument()) {
    EXPECT_EQ(argument->container(), function.getImpl());
    EXPECT_EQ(argument->containmentFeature(), property(P::FunctionArgument));
    keys.push_back(argument->identifier());
  }
  EXPECT_EQ(keys, (std::vector<std::u16string>{u"c", u"a", u"b"}));
  EXPECT_TRUE(shows(interface, function));
  EXPECT_EQ(function->identifier(), u"f");
}

TEST(Function, HasAnEmptyPrototypeThatCannotBeWritten) {
  const Model model = Model::create();
  const Function function = Function::create(model);
  const auto& prototype = property(P::FunctionPrototype);
  EXPECT_EQ(function->getPrototype(), "");
  EXPECT_TRUE(function->hasPropertyValue(prototype, PUBLIC));
  EXPECT_EQ(function->getPropertyValue(prototype, PUBLIC).getValue<std::string>(), "");
  const auto write = [&] {
    function->setPropertyValue(prototype, valueOf(P::FunctionPrototype, std::string("int f()")), PUBLIC);
  };
  EXPECT_RAISES(CannotSetReadOnlyProperty, write());
  // write runs a second time here, as the check above looks only at the kind of exception. Its
  // single argument is the qualified property name, as a UTF-16 string.
  const auto arguments = support::argumentsRaisedBy(write);
  ASSERT_EQ(arguments.size(), 1u);
  EXPECT_EQ(std::get<std::u16string>(arguments.front()), u"compTestModel.Function.Prototype");
  EXPECT_EQ(Function::create(model)->identifier(), u"");
}

TEST(Function, ARefusedWriteOverAProxyKeepsTheProxy) {
  const ModelConstellation constellation;
  const Model right = Model::create(constellation, u"right");
  const Function function = Function::create(right);
  {
    // left is the only handle to its model and ends with this block. The function in right is then
    // left holding a proxy for the interface, which the assertion below confirms.
    const Model left = Model::create(constellation, u"left");
    function->setInterface(Interface::create(left));
  }
  const auto& end = property(P::FunctionInterface);
  // Reads without resolving, so that looking at the reference cannot itself replace the proxy
  // under test.
  const auto held = [&] {
    return function->getPropertyValue(end, ModelElementImpl::NO_PROXY_RESOLVE).getValue<Interface>();
  };
  const Interface proxy = held();
  ASSERT_TRUE(proxy.getImpl() && proxy->isProxy());

  const Interface dead = Interface::create(right);
  dead->destroy();
  // Created without the shared constellation, so its interface is refused as belonging to an
  // unrelated model. The dead interface comes from right, which leaves its being destroyed as the
  // only ground for refusal.
  const Model stranger = Model::create();
  const struct {
    Interface target;
    const char* raised;
  } refused[] = {
      {Interface::create(stranger), "CannotCreateCrossModelAssociation"},
      {dead, "CannotReferenceDeadElement"},
  };
  for (const auto& each : refused) {
    const Value value = Value::createElementValue(end, each.target);
    EXPECT_EQ(support::raisedBy(
                  [&] { function->setPropertyValue(end, value, ModelElementImpl::NO_PROXY_RESOLVE); }),
              each.raised);
    // Compares implementation pointers: the very same proxy has to remain, not merely one that
    // stands for the same element.
    EXPECT_EQ(held().getImpl(), proxy.getImpl()) << each.raised;
  }

  // The same kind of write with a live interface of the same model succeeds, so a held proxy does
  // not block replacement.
  const Interface loaded = Interface::create(right);
  function->setPropertyValue(end, Value::createElementValue(end, loaded), ModelElementImpl::NO_PROXY_RESOLVE);
  EXPECT_EQ(function->getInterface(), loaded);
  EXPECT_TRUE(shows(loaded, function));
}

/// A single reference of `Owner`: its setter and its getter, with the class of what it holds.
struct SingleReference {
  const char* what;
  // The functions take and return plain ModelElement, so that references with different owner and
  // target classes fit in one array.
  std::function<ModelElement(const Model&)> owner;
  std::function<ModelElement(const Model&)> target;
  std::function<void(const ModelElement&, const ModelElement&)> set;
  std::function<ModelElement(const ModelElement&)> get;
};

// Set and Get are member function pointers, fixed at compile time, so the lambdas need no captures
// for them. Each lambda converts the plain elements to their typed handles before the call. As
// both are `auto`, a Signal can be driven through members declared on DataImpl.
template <class Owner, class Target, auto Set, auto Get>
SingleReference referenceOf(const char* what) {
  return {
      what, [](const Model& m) { return ModelElement(Owner::create(m)); },
      [](const Model& m) { return ModelElement(Target::create(m)); },
      [](const ModelElement& owner, const ModelElement& target) { ((*Owner(owner)).*Set)(Target(target)); },
      [](const ModelElement& owner) { return ModelElement(((*Owner(owner)).*Get)()); }};
}

TEST(ReferenceSetter, RefusesADeadElementAndChangesNothing) {
  const SingleReference cases[] = {
      referenceOf<Function, Interface, &FunctionImpl::setInterface, &FunctionImpl::getInterface>(
          "Function.Interface"),
      referenceOf<Block, Function, &BlockImpl::setFunction, &BlockImpl::getFunction>("Block.Function"),
      referenceOf<System, Interface, &SystemImpl::setInterface, &SystemImpl::getInterface>(
          "System.Interface"),
      referenceOf<Signal, DataType, &DataImpl::setType, &DataImpl::getType>("Data.Type"),
      referenceOf<Block, System, &BlockImpl::setSystem, &BlockImpl::getSystem>("Block.System"),
  };
  for (const SingleReference& c : cases) {
    const Model model = Model::create();
    const ModelElement owner = c.owner(model);
    const ModelElement live = c.target(model);
    // A live target is set first, so that a refused write has something to lose; starting from an
    // empty reference, a setter that wrongly cleared it would go unnoticed.
    c.set(owner, live);
    // Made in the same model as the owner, so that only its being destroyed can cause the refusal.
    const ModelElement dead = c.target(model);
    dead->destroy();
    EXPECT_RAISES(CannotReferenceDeadElement, c.set(owner, dead)) << c.what;
    EXPECT_EQ(c.get(owner).getImpl(), live.getImpl()) << c.what;
  }
}

}  // namespace
}  // namespace compTestModel

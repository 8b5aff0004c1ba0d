/*
 * Exercises the two-ended link between a variable and its interface: whichever end is written, by
 * setter, set insertion or builder, the other has to follow. The tests read the link from the
 * variable with getInterface() and from the interface with shows(), and repeat this after
 * rollback, destruction and refused writes. Where two models share a constellation, one of them is
 * held only for a short scope, and the end that survives is then expected to hold a proxy. Further
 * tests cover reflection: fixed derived values, property indexes and values handed to builders.
 * Each test creates its own models, so their order does not matter.
 */
#include <functional>

#include <boost/uuid/random_generator.hpp>
#include <gtest/gtest.h>

#include "ModelTesting.h"
#include "model/CompTestModel.h"
#include "support/Raises.h"

namespace compTestModel {
namespace {

using namespace test;
using rk::zero::Model;
using rk::zero::ModelConstellation;
using rk::zero::ModelElementImpl;
using rk::zero::Value;

// Looks at the interface's end of the link only, so it can disagree with getInterface() when the
// two ends are out of step. It reads getAllValues(); the test that expects a proxy in the set uses
// getAllValuesAndProxies() instead.
bool shows(const Interface& interface, const Variable& variable) {
  for (const rk::zero::ModelElement& member : interface->getVariable().getAllValues()) {
    if (member.getImpl() == variable.getImpl()) return true;
  }
  return false;
}

TEST(Variable, SitsInTheSetOfTheOneInterfaceItNamesFromEitherEnd) {
  const Model model = Model::create();
  const Interface a = Interface::create(model);
  const Interface b = Interface::create(model);
  const State state = State::create(model);
  state->setInterface(a);
  EXPECT_TRUE(shows(a, state));

  // From the other end: B's set takes the variable from A.
  b->getVariable().insert(state);
  // Nothing was called on A or on the state itself. The insertion into B alone rewrote the state's
  // reference and removed it from A's set, which keeps a variable in one set at most.
  EXPECT_EQ(state->getInterface(), b);
  EXPECT_FALSE(shows(a, state));
  EXPECT_TRUE(shows(b, state));

  // A move left without commit leaves both ends as they were.
  {
    auto transaction = model->beginTransaction();
    state->setInterface(a);
    // The move is already visible inside the open transaction. It is undone when `transaction`
    // leaves its scope without a commit, which restores the reference and both sets together.
    EXPECT_TRUE(shows(a, state));
  }
  EXPECT_EQ(state->getInterface(), b);
  EXPECT_FALSE(shows(a, state));
  EXPECT_TRUE(shows(b, state));

  // Writing an empty handle unlinks: the variable loses its interface and B's set loses the
  // variable.
  state->setInterface(Interface());
  EXPECT_FALSE(state->hasInterface());
  EXPECT_TRUE(b->getVariable().empty());
}

TEST(Variable, LosesItsInterfaceWhenTheInterfaceGoes) {
  const Model model = Model::create();
  const Interface interface = Interface::create(model);
  const Signal signal = Signal::create(model);
  signal->setInterface(interface);
  // Destroying the target clears the reference without a write to the signal. This differs from a
  // target whose model has merely closed, which leaves a proxy behind.
  interface->destroy();
  EXPECT_FALSE(signal->getInterface());
  EXPECT_FALSE(signal->hasInterface());
}

TEST(Variable, RefusesADeadInterfaceAlsoWhereItIsTheOneHeld) {
  const Model model = Model::create();
  const Interface interface = Interface::create(model);
  const Signal signal = Signal::create(model);
  const Interface dead = Interface::create(model);
  dead->destroy();
  // A handle to a dead element is not an empty handle: it raises instead of clearing the
  // reference, and the signal stays without an interface.
  EXPECT_RAISES(CannotReferenceDeadElement, signal->setInterface(dead));
  EXPECT_FALSE(signal->hasInterface());

  signal->setInterface(interface);
  {
    // A held element dies with the transaction that created it.
    auto transaction = model->beginTransaction();
    const Interface passing = Interface::create(model);
    signal->setInterface(passing);
    passing->destroy();
    // The target is the interface set last, so a shortcut for unchanged values must not come
    // before the check for a dead one.
    EXPECT_RAISES(CannotReferenceDeadElement, signal->setInterface(passing));
  }
  // Leaving the transaction drops `passing` together with the link to it, so the interface set
  // before the transaction is back.
  EXPECT_EQ(signal->getInterface(), interface);
}

TEST(Variable, ARefusedWriteOverAProxyKeepsTheProxy) {
  const ModelConstellation constellation;
  const Model right = Model::create(constellation, u"right");
  const Signal signal = Signal::create(right);
  {
    // This model is held only within the block. Once it has gone, the signal's reference to
    // `there` remains as a proxy, which the rest of the test depends on.
    const Model left = Model::create(constellation, u"left");
    const Interface there = Interface::create(left);
    signal->setInterface(there);
    ASSERT_TRUE(shows(there, signal));
  }
  const auto& end = property(MetaPosition::VariableInterface);
  // NO_PROXY_RESOLVE asks for what is stored without trying to load the target, so the proxy
  // itself can be kept and compared later.
  const Interface proxy =
      signal->getPropertyValue(end, ModelElementImpl::NO_PROXY_RESOLVE).getValue<Interface>();
  ASSERT_TRUE(proxy.getImpl() && proxy->isProxy());

  // Created without the constellation, so its elements cannot be linked to those of `right`, not
  // even by proxy.
  const Model stranger = Model::create();
  const Value foreign = Value::createElementValue(end, Interface::create(stranger));
  EXPECT_RAISES(CannotCreateCrossModelAssociation,
                signal->setPropertyValue(end, foreign, ModelElementImpl::NO_PROXY_RESOLVE));
  // Comparing implementation pointers shows that the same proxy object is still held. A refused
  // write that first dropped the old value would fail here.
  EXPECT_EQ(signal->getPropertyValue(end, ModelElementImpl::NO_PROXY_RESOLVE).getValue<Interface>().getImpl(),
            proxy.getImpl());

  // A loaded element of the constellation takes the proxy's place.
  const Value loaded = Value::createElementValue(end, Interface::create(right));
  signal->setPropertyValue(end, loaded, ModelElementImpl::NO_PROXY_RESOLVE);
  EXPECT_EQ(signal->getInterface(), loaded.getValue<Interface>());
  EXPECT_TRUE(shows(loaded.getValue<Interface>(), signal));
}

TEST(Interface, BuildsWithTheVariablesItIsGivenAndTheyNameIt) {
  const Model model = Model::create();
  const Signal first = Signal::create(model);
  const DataStore second = DataStore::create(model);
  const auto& variables = property(MetaPosition::InterfaceVariable);
  Interface::Builder builder(model);
  builder.setOrAdd(variables, Value::createElementValue(variables, Variable(first)));
  builder.setOrAdd(variables, Value::createElementValue(variables, Variable(second)));
  // An empty handle is accepted by the builder but adds no member: three calls, two variables in
  // the built interface.
  builder.setOrAdd(variables, Value::createElementValue(variables, Variable()));
  EXPECT_TRUE(builder.isSet(2));
  const Interface interface = builder.build();
  EXPECT_EQ(interface->getVariable().getAllValues().size(), 2u);
  // No setter was called on either variable. Building the interface filled in their end of the
  // link as well.
  EXPECT_EQ(first->getInterface(), interface);
  EXPECT_EQ(second->getInterface(), interface);
  EXPECT_TRUE(interface->hasPropertyValue(variables, PUBLIC));
  // For this set, presence means having members: no parameter was given, so the property counts as
  // absent.
  EXPECT_FALSE(interface->hasPropertyValue(property(MetaPosition::InterfaceParameter), PUBLIC));
}

TEST(Interface, NumbersItsSetsAsTheMetamodelDoes) {
  const Model model = Model::create();
  const Interface interface = Interface::create(model);
  const MetaPosition sets[] = {MetaPosition::InterfaceParameter, MetaPosition::InterfaceVariable,
                               MetaPosition::InterfaceFunction};
  for (const MetaPosition position : sets) {
    // Goes round in a circle: from the property to its index, then from the index back through the
    // interface, which must give the same property. The index may be missing, so it is asserted
    // before it is dereferenced.
    const auto index = property(position)->getPropertyIndex();
    ASSERT_TRUE(index);
    EXPECT_EQ(interface->getPropertyByIndex(*index), property(position));
  }
}

TEST(Variable, AnswersFixedValuesForItsDerivedProperties) {
  const Model model = Model::create();
  const DataStore store = DataStore::create(model);
  const auto& coderGroup = property(MetaPosition::VariableCoderGroup);
  EXPECT_TRUE(store->hasPropertyValue(coderGroup, PUBLIC));
  EXPECT_EQ(store->getPropertyValue(coderGroup, PUBLIC).getPayload(), nullptr);

  const auto& shared = property(MetaPosition::DataStoreShared);
  // The write is accepted but changes nothing: true goes in and false is read back. The value's
  // type is checked all the same, so the text written below raises.
  store->setPropertyValue(shared, Value::createValue(shared->getType(), true), PUBLIC);
  EXPECT_FALSE(store->getPropertyValue(shared, PUBLIC).getValue<bool>());
  EXPECT_RAISES(
      CannotCastIncompatibleTypes,
      store->setPropertyValue(shared, Value::createValue(coderGroup->getType(), std::string("x")), PUBLIC));
}

TEST(Signal, StartsAsAnInputAndTakesADirectionFromItsBuilder) {
  const Model model = Model::create();
  EXPECT_EQ(Signal::create(model)->getDirection(), Direction::INPUT);
  const auto& direction = property(MetaPosition::SignalDirection);
  Signal::Builder builder(model);
  builder.setOrAdd(direction, Value::createValue(direction->getType(), Direction::OUTPUT));
  // The builder reports the slot as set before anything is built, and the built signal then has
  // OUTPUT in place of the INPUT it would start with.
  EXPECT_TRUE(builder.isSet(8));
  EXPECT_EQ(builder.build()->getDirection(), Direction::OUTPUT);
}

/// A model named "second" of `constellation`, in which `fill` makes its elements, for as long as the call.
void visitSecond(const ModelConstellation& constellation, const std::function<void(const Model&)>& fill) {
  // The model lives as long as this local handle, so on return the links made by `fill` from
  // another model are left pointing at proxies.
  const Model second = Model::create(constellation, u"second");
  fill(second);
}

TEST(Variable, AndInterfaceEachTurnIntoAProxyOfTheirOwnClassUnderAUuidThatChangedClass) {
  const ModelConstellation constellation;
  const Model first = Model::create(constellation, u"first");
  // An Interface, then a Signal, under one uuid of the second model, and the other way round.
  for (const bool interfaceFirst : {true, false}) {
    SCOPED_TRACE(interfaceFirst);
    // A new uuid for each round keeps the proxies of the first round out of the second.
    const boost::uuids::uuid reused = boost::uuids::random_generator()();
    const Signal signal = Signal::create(first);
    const Interface interface = Interface::create(first);
    // Both lambdas are stored as the same std::function type because the conditional expressions
    // below need operands of one type. They capture by reference, which holds since they run
    // within this round.
    const std::function<void(const Model&)> interfaceThere = [&](const Model& second) {
      signal->setInterface(Interface::create(second, reused));
    };
    const std::function<void(const Model&)> signalThere = [&](const Model& second) {
      Signal::create(second, reused)->setInterface(interface);
    };
    // With interfaceFirst true, the first visit leaves the signal a proxy for an Interface under
    // `reused`, and the second puts a Signal under that same uuid into the interface's set. With
    // false, the order is swapped. Neither proxy may take over the class of the other.
    visitSecond(constellation, interfaceFirst ? interfaceThere : signalThere);
    visitSecond(constellation, interfaceFirst ? signalThere : interfaceThere);

    const Interface held = signal->getInterface();
    ASSERT_TRUE(held && held->isProxy());
    EXPECT_TRUE(held->getMetaClass()->conformsTo(Interface::metaClass()));
    const auto members = interface->getVariable().getAllValuesAndProxies();
    // Asserted rather than expected, because front() on an empty result would be undefined.
    ASSERT_EQ(members.size(), 1u);
    EXPECT_TRUE(members.front()->isProxy());
    EXPECT_TRUE(members.front()->getMetaClass()->conformsTo(Variable::metaClass()));
  }
}

}  // namespace
}  // namespace compTestModel

namespace compTestModel {
namespace {

TEST(Variable, KeepsItsProxyWhereTheInterfaceThatComesBackDoesNotShowIt) {
  const rk::zero::ModelConstellation constellation;
  const rk::zero::Model right = rk::zero::Model::create(constellation, u"right");
  const Signal signal = Signal::create(right);
  boost::uuids::uuid there{};
  {
    const rk::zero::Model left = rk::zero::Model::create(constellation, u"left");
    const Interface interface = Interface::create(left);
    // The uuid is copied out because the handle ends with the block, and it is needed to create
    // the interface again under the same identity.
    there = interface->getUuid();
    signal->setInterface(interface);
  }
  // The Interface is back under its uuid, but its set does not name the signal.
  const rk::zero::Model left = rk::zero::Model::create(constellation, u"left");
  const Interface back = Interface::create(left, there);
  // An interface with the wanted uuid is loaded again, yet the read must not settle on it: its set
  // does not list the signal, so the link would hold from one end only.
  const Interface held = signal->getInterface();
  ASSERT_TRUE(held.getImpl());
  EXPECT_TRUE(held->isProxy());
  // Reading from the signal's side must not repair the other end either: the new interface's set
  // stays without the signal.
  EXPECT_FALSE(shows(back, signal));
}

}  // namespace
}  // namespace compTestModel

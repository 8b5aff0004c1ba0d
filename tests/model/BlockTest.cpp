/*
 * Exercises a Block from both sides: as an element that its System keys by Zid, and as the owner
 * of three maps keyed by Identifier. The tests change a key or a container from one side and read
 * the result back from the other, through getters, map entries and reflection. A refusal is
 * matched by the name of its exception, and the state before it must still hold. An observer
 * counts commits where a change must be a single step, and a transaction left without a commit
 * shows that a change can be undone.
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
using rk::zero::ModelElementImpl;
using rk::zero::Value;
using P = MetaPosition;

/// A Block under `zid`, in `system` where it is given.
Block blockIn(const Model& model, const std::string& zid, const System& system = {}) {
  // The Zid is set first, so the Block enters the map under its final key, and a Zid already taken
  // there makes `setSystem` throw and not `setZid`. An empty `system`, the default, leaves the
  // Block in none.
  const Block block = Block::create(model);
  block->setZid(zid);
  if (system) block->setSystem(system);
  return block;
}

/// A Signal with `identifier`.
Signal signalWith(const Model& model, const std::string& identifier) {
  const Signal signal = Signal::create(model);
  signal->setIdentifier(identifier);
  return signal;
}

// The Block starts as "a" beside a "b" in the System. Writing "a" again makes no commit, "b" is
// refused, and "c" moves the map entry in one commit. The empty Zid is accepted as a key like the
// others.
TEST(Block, ReKeysItselfInItsSystemAndRefusesAZidThatAnotherBlockThereHolds) {
  struct Case {
    bool inSystem;
    std::string zid;
    const char* raised;
    std::size_t commits;
  };
  const Case cases[] = {
      {true, "a", "nothing", 0},  // the same Zid
      {true, "b", "UniquenessConstraint", 0},
      {true, "c", "nothing", 1},
      {true, "", "nothing", 1},
      {false, "b", "nothing", 1},  // in no System, nothing is taken
      {false, "a", "nothing", 0},
  };
  for (const Case& c : cases) {
    const Model model = Model::create();
    const System system = System::create(model);
    const Block other = blockIn(model, "b", system);
    // Outside the System, another Block of the model with that Zid refuses nothing.
    blockIn(model, "b");
    const Block block = blockIn(model, "a", c.inSystem ? system : System());
    Counter counter;
    {
      // Observation begins after the set-up and covers this one call, so `commits` holds only what
      // `setZid` caused.
      Observing observing(model, counter);
      EXPECT_EQ(support::raisedBy([&] { block->setZid(c.zid); }), c.raised) << c.zid;
    }
    EXPECT_EQ(counter.commits, c.commits) << c.zid;
    // True where the write was refused; the Block then still has to be found under "a".
    const bool taken = std::string(c.raised) != "nothing";
    const std::string now = taken ? "a" : c.zid;
    EXPECT_EQ(block->getZid(), now);
    EXPECT_EQ(other->getZid(), "b");
    // With the Block in no System, the map must hold the other Block alone, and the checks after
    // this branch do not apply.
    if (!c.inSystem) {
      EXPECT_EQ(entriesOf(system->getBlock()), (Entries{{"b", other.getImpl()}}));
      continue;
    }
    EXPECT_EQ(block->getSystem(), system) << c.zid;
    EXPECT_EQ(entriesOf(system->getBlock()), (Entries{{now, block.getImpl()}, {"b", other.getImpl()}}))
        << c.zid;
  }
}

// A target is refused for one of four reasons, each with its own exception: its map already holds
// the Zid, it is dead, it lies in another model of the same constellation, or it lies in another
// constellation. After a refusal the Block must still be in `from`.
TEST(Block, MovesBetweenSystemsAndRefusesAnyThatCannotHoldIt) {
  // Members are initialized in the order of their declaration, so `model` must stay before
  // `neighbour` and `from`, and `from` before `block`.
  struct Setup {
    Model model = Model::create();
    Model neighbour = Model::create(model->getConstellation(), u"neighbour");
    Model stranger = Model::create();
    System from = System::create(model);
    Block block = blockIn(model, "z", from);
  };
  struct Case {
    const char* what;
    std::function<System(Setup&)> target;
    const char* raised;
  };
  const Case cases[] = {
      {"its own System", [](Setup& s) { return s.from; }, "nothing"},
      {"no System", [](Setup&) { return System(); }, "nothing"},
      {"another System", [](Setup& s) { return System::create(s.model); }, "nothing"},
      {"a System whose Block holds its Zid",
       [](Setup& s) {
         const System to = System::create(s.model);
         blockIn(s.model, "z", to);
         return to;
       },
       "UniquenessConstraint"},
      {"a dead System",
       [](Setup& s) {
         const System dead = System::create(s.model);
         dead->destroy();
         return dead;
       },
       "CannotReferenceDeadElement"},
      {"a System of another model of its constellation", [](Setup& s) { return System::create(s.neighbour); },
       "CannotContainAcrossModels"},
      {"a System of another constellation", [](Setup& s) { return System::create(s.stranger); },
       "CannotCreateCrossModelAssociation"},
  };
  for (const Case& c : cases) {
    Setup s;
    const System target = c.target(s);
    const bool moves = std::string(c.raised) == "nothing";
    EXPECT_EQ(support::raisedBy([&] { s.block->setSystem(target); }), c.raised) << c.what;
    const System now = moves ? target : s.from;
    EXPECT_EQ(s.block->getSystem(), now) << c.what;
    EXPECT_EQ(s.block->hasSystem(), bool(now)) << c.what;
    EXPECT_EQ(s.block->isTopLevel(), !now) << c.what;
    // The old System finds the Block under "z" only if that is still its System, so after its own
    // System or a refusal. After a move, or with no System, the lookup must give an empty Block.
    EXPECT_EQ(s.from->getBlock()["z"], now == s.from ? s.block : Block()) << c.what;
    if (now) {
      EXPECT_EQ(now->getBlock()["z"], s.block) << c.what;
    }
    // Reflection reads the same container.
    EXPECT_EQ(s.block->getPropertyValue(property(P::BlockSystem), PUBLIC).getValue<System>(), now) << c.what;
  }
}

TEST(Block, CannotMoveIntoAProxySystem) {
  const Model model = Model::create();
  const System from = System::create(model);
  const Block block = blockIn(model, "z", from);
  // The id of an existing System, with its model taken out. The assertion below makes sure that
  // `getProxy` answers it with a proxy and not with the live System.
  rk::zero::ProxyId id = System::create(model)->getPersistentProxyId();
  id.model = boost::none;
  const System proxy(model->getProxy(id, System::metaClass()));
  ASSERT_TRUE(proxy.getImpl() && proxy->isProxy());
  // Its map is not asked for the Zid, but it takes no Block either.
  EXPECT_RAISES(CannotModifyProxy, block->setSystem(proxy));
  EXPECT_EQ(block->getSystem(), from);
  EXPECT_EQ(from->getBlock()["z"], block);
}

// Containment can also be changed from the map's side. A Block has one container at a time, so
// inserting it into the second map takes it out of the first without an erase there.
TEST(Block, TakesTheSystemWhoseMapTakesIt) {
  const Model model = Model::create();
  const System first = System::create(model);
  const System second = System::create(model);
  const Block block = blockIn(model, "z");
  first->getBlock().insert(block, rk::zero::CollisionResolution::THROW_ON_COLLISION);
  EXPECT_EQ(block->getSystem(), first);

  second->getBlock().insert(block, rk::zero::CollisionResolution::THROW_ON_COLLISION);
  EXPECT_EQ(block->getSystem(), second);
  EXPECT_TRUE(first->getBlock().empty());
  EXPECT_EQ(second->getBlock()["z"], block);

  // Dropped by its map, it is in no System.
  second->getBlock().erase(second->getBlock().find(block));
  EXPECT_FALSE(block->getSystem());
  EXPECT_TRUE(block->isTopLevel());
}

// The changes come from the Block's side, from the map's side and in pairs within one transaction.
// All rows share the same checks, since whatever was changed, the Zid, the container, both maps
// and the signals must be as they were.
TEST(Block, RollsBackEachChangeToItsKeyAndContainment) {
  struct Case {
    const char* what;
    std::function<void(const Block&, const System&, const System&)> change;
  };
  const Case cases[] = {
      {"setZid", [](const Block& b, const System&, const System&) { b->setZid("y"); }},
      {"setSystem", [](const Block& b, const System&, const System& other) { b->setSystem(other); }},
      {"setSystem to none", [](const Block& b, const System&, const System&) { b->setSystem(System()); }},
      {"insertion into another map",
       [](const Block& b, const System&, const System& other) {
         other->getBlock().insert(b, rk::zero::CollisionResolution::THROW_ON_COLLISION);
       }},
      {"erasure from its map", [](const Block& b, const System& system,
                                  const System&) { system->getBlock().erase(system->getBlock().find(b)); }},
      {"setZid, then setSystem",
       [](const Block& b, const System&, const System& other) {
         b->setZid("y");
         b->setSystem(other);
       }},
      {"a new signal and Function",
       [](const Block& b, const System&, const System&) {
         b->getSignal().insert(signalWith(b->getModel(), "s2"),
                               rk::zero::CollisionResolution::THROW_ON_COLLISION);
         b->setFunction(Function::create(b->getModel()));
       }},
  };
  for (const Case& c : cases) {
    const Model model = Model::create();
    const System system = System::create(model);
    const System other = System::create(model);
    const Block block = blockIn(model, "z", system);
    const Signal signal = signalWith(model, "s1");
    block->getSignal().insert(signal, rk::zero::CollisionResolution::THROW_ON_COLLISION);
    // Only the last row touches the signals, but the comparison runs for all of them.
    const auto before = entriesOf(block->getSignal());
    {
      // Nothing commits, so the end of this scope undoes the change. The transaction needs its
      // name: an unnamed one would end with its own statement, before `c.change` runs.
      auto transaction = model->beginTransaction();
      c.change(block, system, other);
    }
    EXPECT_EQ(block->getZid(), "z") << c.what;
    EXPECT_EQ(block->getSystem(), system) << c.what;
    // The feature is the property of the container, `SystemBlock`, and not the Block's own
    // `BlockSystem`.
    EXPECT_EQ(block->containmentFeature(), property(P::SystemBlock)) << c.what;
    EXPECT_EQ(entriesOf(system->getBlock()), (Entries{{"z", block.getImpl()}})) << c.what;
    EXPECT_TRUE(other->getBlock().empty()) << c.what;
    EXPECT_EQ(entriesOf(block->getSignal()), before) << c.what;
    EXPECT_EQ(signal->getBlock().getImpl(), block.getImpl()) << c.what;
    EXPECT_FALSE(block->hasFunction()) << c.what;
  }
}

/// A Block's three maps of data, each with its createInto member.
struct DataMap {
  const char* name;
  // Called as `((*block).*each.map)()`; the parentheses around the member access are needed
  // because a call binds tighter than `.*`.
  BlockImpl::DataMap& (BlockImpl::*map)();
  Data (BlockImpl::*createInto)(Data::BuilderWrapper, const boost::uuids::uuid&);
  MetaPosition property;
};
const DataMap dataMaps[] = {
    {"Signal", &BlockImpl::getSignal, &BlockImpl::createIntoSignal, P::BlockSignal},
    {"State", &BlockImpl::getState, &BlockImpl::createIntoState, P::BlockState},
    {"Parameter", &BlockImpl::getParameter, &BlockImpl::createIntoParameter, P::BlockParameter},
};

TEST(Block, KeysEachOfItsMapsByIdentifierAndReKeysAnElementThatChangesIt) {
  const Model model = Model::create();
  const Block block = blockIn(model, "7");
  // One Identifier may be once in each map.
  for (const DataMap& each : dataMaps) {
    // A Signal goes into each of the three maps, so the rounds differ in the map and not in the
    // class of the element.
    Signal::Builder builder(model);
    name(builder, std::string(each.name), "in1");
    const Data data = ((*block).*each.createInto)(builder, {});
    EXPECT_EQ(data->containmentFeature(), property(each.property)) << each.name;
    // Made of the Block's Zid, a dot and the Identifier: "7" and "in1" give "7.in1".
    EXPECT_EQ(data->getQualifiedIdentifier(), "7.in1") << each.name;
  }
  for (const DataMap& each : dataMaps) {
    BlockImpl::DataMap& map = ((*block).*each.map)();
    const Data first = map["in1"];
    const Signal second = signalWith(model, "in2");
    map.insert(second, rk::zero::CollisionResolution::THROW_ON_COLLISION);

    // A taken Identifier is refused before anything changes; a free one re-keys in one commit.
    EXPECT_RAISES(UniquenessConstraint, second->setIdentifier("in1"));
    Counter counter;
    {
      Observing observing(model, counter);
      second->setIdentifier("in3");
    }
    EXPECT_EQ(counter.commits, 1u) << each.name;
    EXPECT_EQ(entriesOf(map), (Entries{{"in1", first.getImpl()}, {"in3", second.getImpl()}})) << each.name;
    {
      // Left without a commit, so the entry must return from "in4" to "in3" together with the
      // Identifier; the two checks on the map catch one that undoes only the element.
      auto transaction = model->beginTransaction();
      second->setIdentifier("in4");
    }
    EXPECT_EQ(second->getIdentifier(), "in3") << each.name;
    EXPECT_EQ(map["in3"], second) << each.name;
    EXPECT_FALSE(map["in4"]) << each.name;

    // Out of the map, any Identifier is free.
    map.erase(map.find(second));
    second->setIdentifier("in1");
    EXPECT_EQ(second->getIdentifier(), "in1");
  }
}

// The builder asks for an Identifier that `held` already has and also for a link to an Interface.
// The refused creation must therefore undo both: the element count is as before, the map holds
// `held` alone, and the Interface lists no variable.
TEST(Block, ACreationUnderATakenIdentifierLeavesNothing) {
  for (const DataMap& each : dataMaps) {
    const Model model = Model::create();
    const Block block = blockIn(model, "7");
    const Signal held = signalWith(model, "in1");
    ((*block).*each.map)().insert(held, rk::zero::CollisionResolution::THROW_ON_COLLISION);
    const Interface interface = Interface::create(model);
    // Counted after the whole set-up, so a difference later can only come from the refused
    // creation.
    const std::size_t count = model->getElementCount();

    // The new element joins the Interface before its insertion is refused.
    Signal::Builder builder(model);
    name(builder, std::string("n"), "in1");
    builder.setOrAdd(property(P::VariableInterface),
                     Value::createElementValue(property(P::VariableInterface), interface));
    EXPECT_RAISES(UniquenessConstraint, ((*block).*each.createInto)(builder, {}));
    EXPECT_EQ(model->getElementCount(), count) << each.name;
    EXPECT_EQ(entriesOf(((*block).*each.map)()), (Entries{{"in1", held.getImpl()}})) << each.name;
    EXPECT_TRUE(interface->getVariable().empty()) << each.name;
  }
}

/// The classes of the elements that a commit says were created, in its order.
struct Creations : rk::zero::ModelObserver {
  void modelChanged(const Model&, const std::vector<Change>& changes) override {
    // Appends without ever clearing, so an observer that sees several commits lists the classes of
    // all of them one after another. Other kinds of change are passed over.
    for (const Change& change : changes) {
      if (change.kind == ChangeKind::Created) classes.push_back(change.element->getMetaClass()->getName());
    }
  }
  std::vector<std::u16string> classes;
};

// The builder is given the signal, then the parameter, then the Function, but the commit must list
// Block, Function, Signal, Parameter. A build that followed the order of the calls would put the
// Function last.
TEST(Block, BuildsItsFunctionBeforeTheDataOfItsMaps) {
  const Model model = Model::create();
  Block::Builder builder(model);
  std::unique_ptr<ElementBuilder> signal = std::make_unique<Signal::Builder>();
  name(*signal, std::string("s"), "in1");
  builder.setOrAdd(property(P::BlockSignal), signal);
  std::unique_ptr<ElementBuilder> parameter = std::make_unique<Parameter::Builder>();
  name(*parameter, std::string("p"), "k");
  builder.setOrAdd(property(P::BlockParameter), parameter);
  std::unique_ptr<ElementBuilder> function = std::make_unique<Function::Builder>();
  builder.setOrAdd(property(P::BlockFunction), function);
  // Declared outside the scope below because its list is read after the observation has ended.
  Creations creations;
  {
    Observing observing(model, creations);
    const Block block = builder.build();
    EXPECT_TRUE(block->hasFunction());
    EXPECT_TRUE(block->getSignal()["in1"]);
  }
  EXPECT_EQ(creations.classes, (std::vector<std::u16string>{u"Block", u"Function", u"Signal", u"Parameter"}));
}

// The Zid is taken whole, dot included: "a.b" gives u"a.b". A Block without a Zid has an empty
// identifier, and `clone` answers with an empty result and does not throw.
TEST(Block, IsKnownByItsZidAndCannotBeCloned) {
  const Model model = Model::create();
  const Block block = blockIn(model, "a.b");
  EXPECT_EQ(block->identifier(), u"a.b");
  EXPECT_EQ(Block::create(model)->identifier(), u"");
  EXPECT_FALSE(block->clone(model));
}

}  // namespace
}  // namespace compTestModel

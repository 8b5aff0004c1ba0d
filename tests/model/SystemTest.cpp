/*
 * Checks a System as the owner of Blocks, Parameters, Functions, Variables, References and an
 * Interface: how builders create these children in order, how a refused creation is undone whole,
 * which changes are announced, and what happens when the System is destroyed. Most tests are
 * tables of cases, each run in a fresh Model. The table of children pairs each collection with a
 * way to build a child and to create it there, and several tests walk it or pick rows by index.
 * Failures are judged by the element count taken before the attempt, and notifications by an
 * observer attached just around the change.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelTesting.h"
#include "model/HostSystemHook.h"
#include "support/Raises.h"

namespace compTestModel {
namespace {

using namespace test;
using rk::zero::ElementBuilder;
using rk::zero::Model;
using rk::zero::ModelElement;
using rk::zero::Value;
using P = MetaPosition;
using Key = boost::optional<std::string>;

/// A builder of `Leaf` that gives its element the key `key`: a Zid for a Block, a Name for a service.
template <class Leaf>
std::unique_ptr<ElementBuilder> builderOf(const Key& key) {
  // The builder is made without a model. A test that creates from it alone must call setModel
  // first; one that nests it in a parent need not.
  auto builder = std::make_unique<typename Leaf::Builder>();
  if constexpr (std::is_same_v<Leaf, Block>) {
    // A Block has no unset key here: boost::none becomes an empty Zid.
    builder->setOrAdd(property(P::BlockZid), valueOf(P::BlockZid, key.value_or(std::string())));
  } else if constexpr (!std::is_same_v<Leaf, Reference> && !std::is_same_v<Leaf, Interface>) {
    // The optional is handed on whole, so a service can be built with no Name at all. A Reference
    // and an Interface skip both branches and ignore the key.
    name(*builder, key);
  }
  return builder;
}

/// A collection of a System: how to build a child for it and create it there.
struct Child {
  // Printed when a check fails, to tell which row it was.
  const char* what;
  MetaPosition property;
  std::function<std::unique_ptr<ElementBuilder>(const Key&)> builder;
  // Takes the builder by its base class so that one signature fits every row, and returns the new
  // child as a plain ModelElement.
  std::function<ModelElement(SystemImpl&, ElementBuilder&)> createInto;
  // True where the collection refuses a child whose Name is taken or unset. It is false for Block,
  // which refuses a taken Zid instead, and for Reference, which has no key here.
  bool byName;
};
// The order of the rows matters: the dead Interface test takes Parameter, Function and Variable as
// rows 1 to 3, and the destruction test expects the Block first. Append new rows at the end.
const Child children[] = {
    {"Block", P::SystemBlock, builderOf<Block>,
     [](SystemImpl& s, ElementBuilder& b) { return ModelElement(s.createIntoBlock(b)); }, false},
    {"Parameter", P::SystemParameter, builderOf<Parameter>,
     [](SystemImpl& s, ElementBuilder& b) { return ModelElement(s.createIntoParameter(b)); }, true},
    {"Function", P::SystemFunction, builderOf<Function>,
     [](SystemImpl& s, ElementBuilder& b) { return ModelElement(s.createIntoFunction(b)); }, true},
    {"Variable", P::SystemVariable, builderOf<Signal>,
     [](SystemImpl& s, ElementBuilder& b) { return ModelElement(s.createIntoVariable(b)); }, true},
    {"Reference", P::SystemReference, builderOf<Reference>,
     [](SystemImpl& s, ElementBuilder& b) {
       // This collection wants the Reference's own builder type. The cast holds only for a builder
       // made by this same row's builder function.
       return ModelElement(s.createIntoReference(static_cast<Reference::Builder&>(b)));
     },
     false},
};

TEST(System, CreatesIntoEachCollectionAndRefusesATakenOrUnsetNameLeavingNothing) {
  for (const Child& each : children) {
    const Model model = Model::create();
    const System system = System::create(model);
    const auto& collection = property(each.property);
    // An empty collection counts as having no value, and one child is enough to turn that round
    // below.
    EXPECT_FALSE(system->hasPropertyValue(collection, PUBLIC)) << each.what;
    auto builder = each.builder(std::string("k"));
    builder->setModel(model);
    const ModelElement child = each.createInto(*system, *builder);
    EXPECT_EQ(child->container(), system.getImpl()) << each.what;
    EXPECT_EQ(child->containmentFeature(), collection) << each.what;
    EXPECT_TRUE(system->hasPropertyValue(collection, PUBLIC)) << each.what;

    // Counted after the first child is in, so a refused second one must bring the model back to
    // exactly this number.
    const std::size_t count = model->getElementCount();
    // Blocks join in because a second Zid "k" is refused like a second Name. References are left
    // out, having no key that could collide.
    if (each.byName || each.property == P::SystemBlock) {
      auto again = each.builder(std::string("k"));
      EXPECT_RAISES(UniquenessConstraint, each.createInto(*system, *again));
      EXPECT_EQ(model->getElementCount(), count) << each.what;
    }
    if (each.byName) {
      // Only the collections keyed by Name are tried, since builderOf would give a Block an empty
      // Zid rather than none.
      auto unnamed = each.builder(boost::none);
      EXPECT_RAISES(UniquenessConstraint, each.createInto(*system, *unnamed));
      EXPECT_EQ(model->getElementCount(), count) << each.what;
    }
  }
}

/// The class of an element and its key: "Block b1", "Function f".
std::string describe(const ModelElement& element) {
  // Narrowing each UTF-16 unit to a char keeps the text intact only for ASCII, which the class
  // names and keys used here are.
  const std::u16string name = element->getMetaClass()->getName();
  std::string text(name.begin(), name.end());
  const auto key = element->identifier();
  // These three classes are described by their class name alone, whatever identifier() returns, so
  // the expected lists need not know their keys.
  if (!key.empty() && element->getMetaClass() != Interface::metaClass() &&
      element->getMetaClass() != System::metaClass() && element->getMetaClass() != Reference::metaClass()) {
    text += " " + std::string(key.begin(), key.end());
  }
  return text;
}

/// Keeps the elements created, in the order in which it is told of them.
struct Creations : rk::zero::ModelObserver {
  // The text is made when the observer is told, not when the element is created, so it shows the
  // key held at that moment. Changes of other kinds are passed over.
  void modelChanged(const Model&, const std::vector<Change>& changes) override {
    for (const Change& change : changes) {
      if (change.kind == ChangeKind::Created) created.push_back(describe(change.element));
    }
  }
  std::vector<std::string> created;
};

TEST(System, BuildsItsInterfaceFirstThenItsChildrenByCollectionAndBuilderOrder) {
  const Model model = Model::create();
  System::Builder builder(model);
  // setOrAdd takes the builder over and leaves the caller's pointer null, which is how the check
  // knows that it was accepted.
  const auto add = [&](MetaPosition position, std::unique_ptr<ElementBuilder> child) {
    builder.setOrAdd(property(position), child);
    EXPECT_FALSE(child) << "not taken: " << static_cast<int>(position);
  };
  // The children are added out of order on purpose: Reference first, Interface last, and Block b2
  // ahead of b1 with a Function between them.
  add(P::SystemReference, builderOf<Reference>({}));
  add(P::SystemVariable, builderOf<Signal>(std::string("v")));
  add(P::SystemBlock, builderOf<Block>(std::string("b2")));
  add(P::SystemFunction, builderOf<Function>(std::string("f")));
  add(P::SystemBlock, builderOf<Block>(std::string("b1")));
  add(P::SystemParameter, builderOf<Parameter>(std::string("p")));
  add(P::SystemInterface, builderOf<Interface>({}));
  builder.setOrAdd(property(P::SystemHandle), valueOf(P::SystemHandle, 4.5));
  Creations creations;
  System system;
  {
    Observing observing(model, creations);
    system = builder.build();
  }
  // The owner comes first, then the Interface although it was added last. The collections follow
  // in a fixed order, and only within one does the order of adding count, so b2 stays before b1.
  const std::vector<std::string> expected{"System",      "Interface",  "Block b2", "Block b1",
                                          "Parameter p", "Function f", "Signal v", "Reference"};
  EXPECT_EQ(creations.created, expected);
  EXPECT_EQ(system->getHandle(), 4.5);
  EXPECT_EQ(system->getInterface()->container(), system.getImpl());
  EXPECT_EQ(entriesOf(system->getBlock()).size(), 2u);
}

TEST(System, AFailedCascadeLeavesNothingBehind) {
  struct Case {
    const char* what;
    // The collection that is given two children, both from the same builder function and hence
    // with the same key.
    MetaPosition twice;
    std::function<std::unique_ptr<ElementBuilder>()> builder;
  };
  const Case cases[] = {
      {"two Parameters named p", P::SystemParameter, [] { return builderOf<Parameter>(std::string("p")); }},
      {"two Variables named v", P::SystemVariable, [] { return builderOf<Signal>(std::string("v")); }},
      {"two Blocks of Zid z", P::SystemBlock, [] { return builderOf<Block>(std::string("z")); }},
      {"a Parameter without a Name", P::SystemParameter, [] { return builderOf<Parameter>(boost::none); }},
  };
  for (const Case& c : cases) {
    const Model model = Model::create();
    // This Interface stays outside the System being built. It is the one element in the model
    // beforehand, so the count to return to is 1.
    const Interface shown = Interface::create(model);
    const std::size_t count = model->getElementCount();
    System::Builder builder(model);
    std::unique_ptr<ElementBuilder> interface = builderOf<Interface>({});
    builder.setOrAdd(property(P::SystemInterface), interface);
    // The Function, built before the refusal, names an Interface that is there already.
    std::unique_ptr<ElementBuilder> function = builderOf<Function>(std::string("f"));
    function->setOrAdd(property(P::FunctionInterface),
                       Value::createElementValue(property(P::FunctionInterface), shown));
    builder.setOrAdd(property(P::SystemFunction), function);
    // The unnamed Parameter would be refused on its own; the other rows need the second round for
    // their collision.
    for (int i = 0; i < 2; ++i) {
      std::unique_ptr<ElementBuilder> child = c.builder();
      builder.setOrAdd(property(c.twice), child);
    }
    EXPECT_RAISES(UniquenessConstraint, builder.build()) << c.what;
    // The System, its own Interface and all children must be gone, whichever of them had been
    // created when the refusal came.
    EXPECT_EQ(model->getElementCount(), count) << c.what;
    EXPECT_TRUE(shown->getFunction().empty()) << c.what;
  }
}

TEST(System, ABuilderRefusesADeadInterfaceOnEveryRoadAndLeavesNothingBehind) {
  struct Case {
    const char* what;
    // The property by which the child refers to an Interface; it is a reference, not the
    // containment.
    MetaPosition end;
    const Child& child;
  };
  // The children are picked by index, so each must match the property beside it.
  const Case cases[] = {
      {"a Parameter", P::AbstractParameterInterface, children[1]},
      {"a Function", P::FunctionInterface, children[2]},
      {"a Variable", P::VariableInterface, children[3]},
  };
  struct Road {
    const char* what;
    // Creates the child from its builder by one of two ways, and must let the exception through to
    // the caller.
    std::function<void(const System&, const Case&, ElementBuilder&)> create;
  };
  const Road roads[] = {
      {"alone",
       [](const System& system, const Case&, ElementBuilder& child) {
         // Here the System only supplies the model, and the child would have no container.
         child.setModel(system->getModel());
         child.create();
       }},
      {"into a System", [](const System& system, const Case& c,
                           ElementBuilder& child) { c.child.createInto(*system, child); }},
  };
  for (const Case& c : cases) {
    for (const Road& road : roads) {
      SCOPED_TRACE(std::string(c.what) + ", " + road.what);
      const Model model = Model::create();
      const System system = System::create(model);
      const Interface dead = Interface::create(model);
      // The handle outlives the element, so the dead Interface can still be put into a value.
      dead->destroy();
      const std::size_t count = model->getElementCount();
      std::unique_ptr<ElementBuilder> child = c.child.builder(std::string("x"));
      // The builder accepts the dead Interface without raising. The refusal comes only at
      // creation, which is why this line stands outside the expectation.
      child->setOrAdd(property(c.end), Value::createElementValue(property(c.end), dead));
      EXPECT_RAISES(CannotReferenceDeadElement, road.create(system, c, *child));
      EXPECT_EQ(model->getElementCount(), count);
    }

    // Nested in a System's builder, after a sibling that names a live Interface: the sibling's reference,
    // set first, is undone with the rest of the creation.
    SCOPED_TRACE(std::string(c.what) + ", nested");
    const Model model = Model::create();
    const Interface shown = Interface::create(model);
    const Interface dead = Interface::create(model);
    dead->destroy();
    const std::size_t count = model->getElementCount();
    System::Builder builder(model);
    // Both children go into the same collection, and builder order decides: "x" with the live
    // Interface is created before "y" with the dead one.
    for (const auto& [key, target] : {std::pair{"x", shown}, std::pair{"y", dead}}) {
      std::unique_ptr<ElementBuilder> child = c.child.builder(std::string(key));
      child->setOrAdd(property(c.end), Value::createElementValue(property(c.end), target));
      builder.setOrAdd(property(c.child.property), child);
    }
    Counter counter;
    model->setObserver(&counter);
    EXPECT_RAISES(CannotReferenceDeadElement, builder.build());
    // The observer is detached by hand because counter is declared after model and so is destroyed
    // before it.
    model->setObserver(nullptr);
    EXPECT_EQ(model->getElementCount(), count);
    // A creation that fails is not announced at all, not even the part that had succeeded before
    // the refusal.
    EXPECT_EQ(counter.commits, 0u);
    // Each row uses just one of these three collections; checking all of them lets one expression
    // serve every row.
    EXPECT_TRUE(shown->getParameter().empty() && shown->getFunction().empty() &&
                shown->getVariable().empty());
  }
}

TEST(System, ACreationThatConsumesItsBuildersStillSetsTheReferencesTheyGathered) {
  const Model model = Model::create();
  const Interface shown = Interface::create(model);
  System::Builder builder(model);
  std::unique_ptr<ElementBuilder> functionBuilder = builderOf<Function>(std::string("f"));
  functionBuilder->setOrAdd(property(P::FunctionInterface),
                            Value::createElementValue(property(P::FunctionInterface), shown));
  builder.setOrAdd(property(P::SystemFunction), functionBuilder);
  std::unique_ptr<ElementBuilder> blockBuilder = builderOf<Block>(std::string("b"));
  std::unique_ptr<ElementBuilder> signalBuilder = builderOf<Signal>(std::string("s"));
  // The Signal's builder must go into the Block's before the Block's goes into the System's,
  // because setOrAdd empties the pointer it is given.
  blockBuilder->setOrAdd(property(P::BlockSignal), signalBuilder);
  builder.setOrAdd(property(P::SystemBlock), blockBuilder);

  System system;
  {
    // The orchestrator spans the whole build, so the references gathered by nested builders are
    // looked at only after its commit.
    ElementBuilder::Orchestrator orchestrator(builder);
    orchestrator.consumeBuilders();
    system = builder.build();
    orchestrator.commit();
  }
  const Function function = system->getFunction()["f"];
  ASSERT_TRUE(function);
  // Both ends are checked: the Function knows its Interface, and the Interface lists the Function.
  EXPECT_EQ(function->getInterface(), shown);
  EXPECT_EQ(shown->getFunction().size(), 1u);
  const Block block = system->getBlock()["b"];
  ASSERT_TRUE(block);
  EXPECT_EQ(block->getSignal().size(), 1u);
  // The five are the Interface made at the start, the System, the Function, the Block and its
  // Signal.
  EXPECT_EQ(model->getElementCount(), 5u);
}

TEST(System, AnnouncesAHandleUnlessItEqualsTheOneHeld) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double from;
    double to;
    std::size_t commits;
  };
  // Old and new are compared as doubles with ==. Zero and negative zero are equal, so nothing is
  // announced, while NaN never equals itself, so writing NaN over NaN commits once.
  const Case cases[] = {
      {0.0, 0.0, 0}, {0.0, -0.0, 0}, {0.0, 1.5, 1}, {nan, nan, 1}, {1.5, 1.5, 0},
  };
  for (const Case& c : cases) {
    const Model model = Model::create();
    const System system = System::create(model);
    // The starting value is set before the observer is attached, so it does not count as a commit.
    system->setHandle(c.from);
    Counter counter;
    {
      Observing observing(model, counter);
      system->setPropertyValue(property(P::SystemHandle), valueOf(P::SystemHandle, c.to), PUBLIC);
    }
    EXPECT_EQ(counter.commits, c.commits) << c.from << " to " << c.to;
    const double now = system->getPropertyValue(property(P::SystemHandle), PUBLIC).getValue<double>();
    // The first test also passes when 0.0 is still held after a write of -0.0. NaN needs the
    // second, as it would fail any ==.
    EXPECT_TRUE(now == c.to || (std::isnan(now) && std::isnan(c.to)));
  }
}

TEST(Container, HasAnEmptyPathThatCannotBeWritten) {
  struct Case {
    std::function<ModelElement(const Model&)> make;
    MetaPosition path;
    std::u16string name;
  };
  const Case cases[] = {
      {[](const Model& m) { return ModelElement(Block::create(m)); }, P::BlockPath,
       u"compTestModel.Block.Path"},
      {[](const Model& m) { return ModelElement(System::create(m)); }, P::SystemPath,
       u"compTestModel.System.Path"},
  };
  // The empty path is expected with no host hook installed; one left behind by another test stops
  // this one here.
  ASSERT_EQ(hostSystemHook(), nullptr);
  for (const Case& c : cases) {
    const Model model = Model::create();
    const ModelElement element = c.make(model);
    const auto& path = property(c.path);
    // An empty Path still counts as a value, unlike an unset Name or an empty collection.
    EXPECT_TRUE(element->hasPropertyValue(path, PUBLIC));
    EXPECT_EQ(element->getPropertyValue(path, PUBLIC).getValue<std::u16string>(), u"");
    const auto write = [&] {
      // The value has the property's own type, so the refusal can only be about writing, not about
      // a mismatch.
      element->setPropertyValue(path, valueOf(c.path, std::u16string(u"p")), PUBLIC);
    };
    EXPECT_RAISES(CannotSetReadOnlyProperty, write());
    const auto arguments = support::argumentsRaisedBy(write);
    ASSERT_EQ(arguments.size(), 1u);
    EXPECT_EQ(std::get<std::u16string>(arguments.front()), c.name);
  }
}

TEST(System, RefusesToBeClonedAndSaysSo) {
  const Model model = Model::create();
  const System system = System::create(model);
  // Capturing must start before the call. The refusal raises nothing: it prints one line to
  // standard output and returns an empty handle.
  testing::internal::CaptureStdout();
  const Element clone = system->clone(Model::create());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cloning of a dictionary system is not allowed\n");
  EXPECT_FALSE(clone.getImpl());
}

TEST(System, DestroysItsLoadedChildrenAndDropsItsProxies) {
  const Model model = Model::create();
  const System system = System::create(model);
  // Keeps a handle to each element that has to die with the System, so that it can be asked about
  // afterwards.
  std::vector<ModelElement> loaded;
  for (const Child& each : children) {
    auto builder = each.builder(std::string("k"));
    builder->setModel(model);
    loaded.push_back(each.createInto(*system, *builder));
  }
  Interface::Builder interface;
  loaded.push_back(system->createIntoInterface(interface));
  // The first entry is the Block, because that is the first row of the table. Its Signal makes the
  // test reach two levels down.
  const Block block(loaded.front());
  loaded.push_back(block->createIntoSignal(*builderOf<Signal>(std::string("s"))));

  const Reference elsewhere = Reference::create(model);
  rk::zero::ProxyId id = elsewhere->getPersistentProxyId();
  // The element itself is loaded in this model. The id is looked up without its model, and the
  // assertion below makes sure that a proxy came back.
  id.model = boost::none;
  const Reference proxy(model->getProxy(id, Reference::metaClass()));
  ASSERT_TRUE(proxy.getImpl() && proxy->isProxy());
  {
    // Held back, the set keeps the proxy as one.
    rk::zero::ResolutionSuspender suspended(*model.getImpl());
    system->getReference().insert(proxy);
  }
  system->destroy();
  // A handle to a destroyed element tests false. Entries 0 to 4 are the table's children, 5 is the
  // Interface and 6 the Block's Signal.
  for (std::size_t i = 0; i < loaded.size(); ++i) EXPECT_FALSE(loaded[i]) << i;
  EXPECT_TRUE(elsewhere);
  // The proxy sat in the same set as the loaded Reference, which died. It is only dropped from the
  // set, and neither it nor the element elsewhere is destroyed.
  EXPECT_TRUE(proxy->isAlive());
}

TEST(System, DropsTheChangeOfAPropertyThatCameBackOnlyWhereItCanTell) {
  struct Case {
    const char* what;
    MetaPosition property;
    int blocks;  ///< held before the change
    std::function<void(const System&)> change;
    bool changed;
  };
  const auto insert = [](const System& s, const std::string& zid) {
    // The Zid is set before the Block enters the map, since the map is keyed by it.
    s->getBlock().insert(
        [&] {
          const Block block = Block::create(s->getModel());
          block->setZid(zid);
          return block;
        }(),
        rk::zero::CollisionResolution::THROW_ON_COLLISION);
  };
  const auto erase = [](const System& s, const std::string& zid) {
    s->getBlock().erase(s->getBlock().find(s->getBlock()[zid]));
  };
  // A change is dropped when the property ends as it began, but a map is recognised as unchanged
  // only in the rows where it started with no Block or one. The map of two ends with its old
  // content and is reported all the same.
  const Case cases[] = {
      {"an empty map, filled and emptied", P::SystemBlock, 0,
       [&](const System& s) {
         insert(s, "x");
         erase(s, "x");
       },
       false},
      {"a map of one, emptied and given it back", P::SystemBlock, 1,
       [&](const System& s) {
         // The handle keeps hold of the Block while it is out of the map, so that the very same
         // element goes back in.
         const Block held = s->getBlock()["0"];
         erase(s, "0");
         s->getBlock().insert(held, rk::zero::CollisionResolution::THROW_ON_COLLISION);
       },
       false},
      {"a map of one, given another in its place", P::SystemBlock, 1,
       [&](const System& s) {
         // The new Block takes the same Zid "0", yet the change is reported: an equal key is not
         // enough, it has to be the same element.
         erase(s, "0");
         insert(s, "0");
       },
       true},
      {"a map of one whose Block changes its Zid", P::SystemBlock, 1,
       [](const System& s) { s->getBlock()["0"]->setZid("x"); }, true},
      {"a map of two, given a third and rid of it", P::SystemBlock, 2,
       [&](const System& s) {
         insert(s, "x");
         erase(s, "x");
       },
       true},
      {"the Handle, set and set back", P::SystemHandle, 0,
       [](const System& s) {
         // A new System's Handle is 0.0, so the second call brings back the starting value.
         s->setHandle(2.0);
         s->setHandle(0.0);
       },
       false},
      {"the Interface, taken and given back", P::SystemInterface, 0,
       [](const System& s) {
         const Interface held = s->getInterface();
         // An empty handle takes the Interface out without destroying it.
         s->setInterface(Interface());
         s->setInterface(held);
       },
       false},
      {"the set of references, emptied and given its one back", P::SystemReference, 0,
       [](const System& s) {
         const Reference held(s->getReference().getAllValues().front());
         s->getReference().erase(s->getReference().find(held));
         s->getReference().insert(held);
       },
       false},
  };
  for (const Case& c : cases) {
    const Model model = Model::create();
    const System system = System::create(model);
    // Every row starts with an Interface and one Reference, as the last two rows need them. They
    // are added before the observer is attached and so are not recorded.
    system->setInterface(Interface::create(model));
    system->getReference().insert(Reference::create(model));
    // The Zids are "0", "1" and so on, so an added "x" never collides with them.
    for (int i = 0; i < c.blocks; ++i) insert(system, std::to_string(i));
    Recorder recorder(system.getImpl(), property(c.property));
    {
      Observing observing(model, recorder);
      // The transaction joins the steps into one change with one start and one end to compare.
      // Without it each step would be committed, and reported, by itself.
      auto transaction = model->beginTransaction();
      c.change(system);
      // Leaving the scope without this call would roll the change back.
      transaction.commit();
    }
    EXPECT_EQ(recorder.changed, c.changed) << c.what;
  }
}

}  // namespace
}  // namespace compTestModel

namespace compTestModel {
namespace {

// The callback is a free function with no object to record into, so its calls gather in this
// shared list, which a test must clear before use.
std::vector<std::pair<const rk::zero::ElementImpl*, std::u16string>>& handedOver() {
  static std::vector<std::pair<const rk::zero::ElementImpl*, std::u16string>> calls;
  return calls;
}

void recordHandedOver(rk::zero::ElementImpl* element, rk::zero::AbstractOwnedCollection* collection) {
  // The property's name is copied during the call, while the collection still exists. The element
  // is kept as an address only.
  handedOver().emplace_back(element, collection->getCollectionProperty()->getName());
}

TEST(System, HandsEachOfItsCollectionsToTheHostAsItDies) {
  const Model model = Model::create();
  const System system = System::create(model);
  // Used for comparing addresses after the destruction and never followed.
  const rk::zero::ElementImpl* const dying = system.getImpl();
  handedOver().clear();
  // The callback is static and so shared by all elements. It is set just around the destruction
  // and cleared again, or later tests would go on adding to the list.
  rk::zero::ElementImpl::m_callback = &recordHandedOver;
  system->destroy();
  rk::zero::ElementImpl::m_callback = nullptr;
  // Nothing was inserted, so empty collections are handed over too, in this fixed order. The
  // Interface is missing because it is a single reference, not a collection.
  const std::vector<std::pair<const rk::zero::ElementImpl*, std::u16string>> expected{{dying, u"Block"},
                                                                                      {dying, u"Parameter"},
                                                                                      {dying, u"Function"},
                                                                                      {dying, u"Variable"},
                                                                                      {dying, u"Reference"}};
  EXPECT_EQ(handedOver(), expected);
}

TEST(System, ItsBuilderTakesNoElementForAnOwnedCollection) {
  const Model model = Model::create();
  const System other = System::create(model);
  const Block block = Block::create(model);
  // The Block already belongs to another System, so taking it over would show up there as well.
  other->getBlock().insert(block, rk::zero::CollisionResolution::THROW_ON_COLLISION);
  System::Builder builder(model);
  // An owned collection is filled through child builders; an element given as a value is refused
  // at once, not at build.
  EXPECT_RAISES(
      CannotInitializeProperty,
      builder.setOrAdd(property(P::SystemBlock), Value::createElementValue(property(P::SystemBlock), block)));
  // The builder remains usable after the refusal and has kept nothing of the value, so the new
  // System has no Block and the old owner keeps its own.
  const System built = builder.build();
  EXPECT_FALSE(built->hasBlock());
  EXPECT_EQ(block->getSystem(), other);
}

}  // namespace
}  // namespace compTestModel

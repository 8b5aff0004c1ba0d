/*
 * Runs builders alone and under an Orchestrator, then checks what the model holds. Within one
 * orchestrated creation a builder makes a single element, and steps that need other elements, such
 * as links, wait until those exist. `commit` completes the creation; an Orchestrator that goes out
 * of scope without it takes back what was made. The tests therefore put it in an inner block
 * wherever they check the state after its end.
 */
#include <gtest/gtest.h>

#include "Workshop.h"
#include "framework/ElementBuilder.h"
#include "framework/Value.h"
#include "support/Raises.h"

namespace workshop {
namespace {

using rk::zero::ElementBuilder;
using rk::zero::Model;
using rk::zero::ModelElement;

/// Builds crates, which have nothing to set later: such a builder defers no step.
class CrateBuilder : public ElementBuilder {
 public:
  CrateBuilder() : ElementBuilder(1) {}
  rk::zero::meta::Class getMetaClass() const override { return Meta::get().crate; }

 protected:
  // The new object goes straight into a counted handle, and only then is its creation announced,
  // unless the caller suppresses that.
  ModelElement doCreate(bool suppress, const boost::uuids::uuid& uuid) override {
    ModelElement crate(rk::zero::Counted<rk::zero::ModelElementImpl>(new CrateImpl(*this, uuid)));
    if (!suppress) crate->notifyCreated();
    return crate;
  }
};

class ElementBuilderTest : public ::testing::Test {
 protected:
  Model model = Model::create();
};

TEST_F(ElementBuilderTest, CreateTakesTheGivenUuidOrAFreshOne) {
  PartBuilder builder(model);
  const boost::uuids::uuid given{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}};
  const ModelElement part = builder.create(given);
  EXPECT_EQ(part->getUuid(), given);

  const ModelElement fresh = builder.create();
  // Without a given uuid the element must still get one that is not nil.
  EXPECT_FALSE(fresh->getUuid().is_nil());
  EXPECT_NE(fresh, part);
  EXPECT_EQ(model->getElementCount(), 2U);
}

TEST_F(ElementBuilderTest, ABuilderCreatesOnlyInALiveModel) {
  PartBuilder builder;
  // A builder may be made without a model, but must have one by the time it creates.
  EXPECT_RAISES(CannotCreateWithoutModel, builder.create());
  builder.setModel(model);
  EXPECT_EQ(builder.create()->getModel(), model);
}

TEST_F(ElementBuilderTest, TheFallbacksRefuseWhatNoLevelTakes) {
  PartBuilder builder(model);
  const Meta& meta = Meta::get();
  std::unique_ptr<ElementBuilder> child = std::make_unique<PartBuilder>();

  EXPECT_RAISES(NoSuchProperty, builder.setOrAdd(meta.crateLabel, rk::zero::Value()));
  // The error names the builder's class first and then the property, here one that belongs to
  // crates.
  EXPECT_EQ(support::argumentsRaisedBy([&] { builder.setOrAdd(meta.crateLabel, child); }),
            (std::vector<resource_core::BaseMsgID::Argument>{u"Part", u"label"}));
  EXPECT_RAISES(NoSuchProperty, builder.setOrAdd(rk::zero::meta::Property(), child));

  // The class has the property, but none of its levels stores it this way.
  EXPECT_RAISES(CannotInitializeProperty, builder.setOrAdd(meta.links, child));
  EXPECT_RAISES(CannotInitializeProperty, builder.setOrAdd(meta.parts, rk::zero::Value()));
  // The pointer is passed by reference, so a refused call must leave the child with the caller.
  // Nor may it mark the property as set.
  EXPECT_NE(child, nullptr);
  EXPECT_TRUE(builder.getSetPropertyBits().none());
}

TEST_F(ElementBuilderTest, ACreationBuildsTheChildrenAndThenAppliesTheReferences) {
  PartBuilder root(model);
  PartBuilder& first = root.addChild(std::make_unique<PartBuilder>());
  PartBuilder& second = root.addChild(std::make_unique<PartBuilder>());
  first.addLink(second);  // built after `first`
  // The two links form a cycle, so no order of building could satisfy both at once. They can only
  // be applied when both parts exist.
  second.addLink(first);

  const ModelElement part = root.create();
  const auto& children = partOf(part).parts().entries();
  ASSERT_EQ(children.size(), 2U);
  EXPECT_EQ(children[0]->container(), part.getImpl());
  EXPECT_EQ(partOf(children[0]).links().entries(), std::vector<ModelElement>{children[1]});
  EXPECT_EQ(partOf(children[1]).links().entries(), std::vector<ModelElement>{children[0]});
  // Only the root is at the top level; the children are held by it.
  EXPECT_EQ(model->getTopLevelElements(), std::vector<ModelElement>{part});

  // The builders keep what was set on them after the creation, but are no longer tied to its
  // orchestrator.
  EXPECT_TRUE(root.isSet(PARTS));
  EXPECT_FALSE(root.isSet(LINKS));
  EXPECT_TRUE(first.isSet(LINKS));
  EXPECT_EQ(root.getOrchestrator(), nullptr);
  EXPECT_EQ(first.getOrchestrator(), nullptr);
}

TEST_F(ElementBuilderTest, ABuilderCreatesOneElementPerOrchestratedCreation) {
  PartBuilder root(model);
  PartBuilder nested;
  ModelElement once;
  {
    ElementBuilder::Orchestrator orchestrator(root);
    orchestrator.addBuilder(nested);
    // `nested` was made without a model and gets the root's by joining the creation.
    EXPECT_EQ(nested.getModel(), model);
    once = nested.create();
    EXPECT_EQ(nested.create(), once);
    EXPECT_EQ(orchestrator.getCreatedElement(nested), once);
    // The root has joined but was never asked to create, so its entry is empty.
    EXPECT_EQ(orchestrator.getCreatedElement(root), ModelElement());
    orchestrator.commit();
  }
  EXPECT_TRUE(once);
  // After the creation has ended, the same builder makes a new element again.
  EXPECT_NE(nested.create(), once);
}

TEST_F(ElementBuilderTest, AConsumingCreationReleasesOnlyItsMadeBuildersThatWaitForNoStep) {
  struct Case {
    const char* what;
    bool consumes;
    bool made;    ///< its element was made in this creation
    bool defers;  ///< a part's builder always defers its links
    bool released;
  };
  // Release needs all three at once: a consuming creation, an element made in it, and no step
  // still waiting. Each of the last three rows breaks one of these.
  const Case cases[] = {
      {"made, waiting for nothing", true, true, false, true},
      {"not made here", true, false, false, false},
      {"waiting for its deferred step", true, true, true, false},
      {"in a creation that keeps its builders", false, true, false, false},
  };
  for (const Case& c : cases) {
    PartBuilder root(model);
    std::unique_ptr<ElementBuilder> nested;
    if (c.defers) {
      nested = std::make_unique<PartBuilder>();
    } else {
      // A crate's builder has nothing to defer, so it can be released as soon as its element is
      // made.
      nested = std::make_unique<CrateBuilder>();
    }
    ModelElement made;
    {
      ElementBuilder::Orchestrator orchestrator(root);
      if (c.consumes) orchestrator.consumeBuilders();
      if (c.made) {
        orchestrator.addBuilder(*nested);
        made = nested->create();
      }
      // Destroys the builder and empties the pointer if it may be released, and otherwise leaves
      // it alone.
      orchestrator.release(nested);
      EXPECT_EQ(nested == nullptr, c.released) << c.what;
      orchestrator.commit();
    }
    EXPECT_EQ(bool(made), c.made) << c.what;
    if (nested) {
      // A builder that was kept must not still point to the orchestrator, which is gone by now.
      EXPECT_EQ(nested->getOrchestrator(), nullptr) << c.what;
    }
  }
}

TEST_F(ElementBuilderTest, ABuilderDestroyedWithinACreationLeavesTheOthersToIt) {
  PartBuilder root(model);
  auto first = std::make_unique<CrateBuilder>();
  CrateBuilder last;
  ModelElement made;
  {
    ElementBuilder::Orchestrator orchestrator(root);
    orchestrator.addBuilder(*first);
    orchestrator.addBuilder(last);
    made = last.create();
    // Destroys a builder that is still registered, and registered before the other. The next line
    // shows that the record of `last` is still found.
    first.reset();
    EXPECT_EQ(last.create(), made);
    orchestrator.commit();
  }
  EXPECT_EQ(last.getOrchestrator(), nullptr);
  EXPECT_NE(last.create(), made);
}

TEST_F(ElementBuilderTest, AFailedCreationLeavesNothingBehind) {
  const Model elsewhere = Model::create();  // of another constellation: no reference may reach it
  PartBuilder root(model);
  PartBuilder& child = root.addChild(std::make_unique<PartBuilder>());
  child.addChild(std::make_unique<PartBuilder>());
  // Links are applied after the children are built, so the failure comes when parts have already
  // been made, and these must be undone as well.
  child.addLink(makePart(elsewhere));

  EXPECT_RAISES(CannotCreateCrossModelAssociation, root.create());
  EXPECT_EQ(model->getElementCount(), 0U);
  EXPECT_TRUE(model->getTopLevelElements().empty());
  EXPECT_FALSE(model->isInTransaction());

  {
    ElementBuilder::Orchestrator abandoned(root);
    // This builder was never added to the orchestrator, yet its element goes too when the creation
    // is abandoned.
    PartBuilder(model).create();
  }
  EXPECT_EQ(model->getElementCount(), 0U);
}

/// An all-or-nothing creation keeps no steps inside it for what it made, but its deferred steps are the
/// caller's, who may go on past a failure of one of their own: that failure is undone as anywhere else.
TEST_F(ElementBuilderTest, AnAllOrNothingCreationStillUndoesWhatADeferredStepGoesOnPast) {
  PartBuilder root(model);
  root.addChild(std::make_unique<PartBuilder>());
  ElementBuilder::Orchestrator creation(root);
  creation.allOrNothing();
  const ModelElement made = root.create();
  const ModelElement target = makePart(model);
  // The step runs during `commit`, so the locals it captures by reference are still alive.
  root.defer([&] {
    // Ends with the step and without a commit, which takes back both the link and the destruction
    // of the child.
    const rk::zero::Transaction failing = model->beginTransaction();
    partOf(made).links().push_back(target);
    partOf(made).parts().entries().front()->destroy();
    // Left without a commit, as a failure would leave it.
  });
  creation.commit();
  EXPECT_EQ(partOf(made).links().entries().size(), 0U);
  ASSERT_EQ(partOf(made).parts().entries().size(), 1U);
  EXPECT_TRUE(partOf(made).parts().entries().front()->isAlive());
  // The root, its child and `target`: the creation itself stands, only the failed step is gone.
  EXPECT_EQ(model->getElementCount(), 3U);
}

}  // namespace
}  // namespace workshop

// What is particular to element sets: what insertion answers, proxies kept apart from what the view counts,
// and the collections that the registered factories make.
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "collections/CollectionKinds.h"
#include "framework/AbstractPrimitiveCollection.h"
#include "framework/meta/MetaRegistry.h"
#include "support/Raises.h"

namespace collections_test {
namespace {

class UnorderedElementSetTest : public ::testing::Test {
 protected:
  static std::string contents(const NodeSet& set) { return names(set.getAllValuesAndProxies(), true); }

  Model model = Model::create();
  Node owner = makeNode(model, "owner");
  Node a = makeNode(model, "a");
  Node b = makeNode(model, "b");
  ModelElement proxy = makeProxy(model, makeNode(model, "far")->getPersistentProxyId());
  NodeSet& peers = owner->setPeers();

  using Factory = rk::zero::meta::MetaRegistry::CollectionFactory;
  /// What the registry makes the collections of nodes and of shades with; null where it has none.
  const Factory nodes = rk::zero::meta::MetaRegistry::getInstance()->getCollectionFactory(Schema::get().node);
  const Factory shades =
      rk::zero::meta::MetaRegistry::getInstance()->getCollectionFactory(Schema::get().shade);

  /// The collection that `factory` makes for the owner's property `index`, which the caller owns.
  std::unique_ptr<rk::zero::AbstractOwnedCollection> make(Factory factory, NodeIndex index) {
    return std::unique_ptr<rk::zero::AbstractOwnedCollection>(factory(generic(owner), Schema::get()[index]));
  }
};

TEST_F(UnorderedElementSetTest, InsertingAnswersWhereTheElementStandsAndWhetherItIsNew) {
  const auto [position, isNew] = peers.insert(a);
  EXPECT_TRUE(isNew);
  EXPECT_EQ(*position, a);
  EXPECT_EQ(peers.insert(a), std::make_pair(position, false));
  EXPECT_EQ(peers.insert(Node()), std::make_pair(peers.end(), false));
  EXPECT_EQ(peers.insert(rk::zero::internal::handleOf<Node>(proxy)), std::make_pair(peers.end(), false));
  EXPECT_EQ(contents(peers), "* a");
  EXPECT_EQ(names(a->setPeers().getAllValues()), "owner");
}

TEST_F(UnorderedElementSetTest, TheViewCountsAndFindsTheElementsAndLetsTheProxiesGoLast) {
  for (const Node& element : {a, b}) peers.insert(element);
  peers.basicAddWithProxy(proxy);
  rk::zero::GenericCollectionInterface& view = *peers.getGenericInterface();
  EXPECT_EQ(view.genericSize(), 2U);
  EXPECT_FALSE(view.genericContains(proxy));
  view.genericEnsureAt(generic(makeNode(model, "c")), 7);
  EXPECT_EQ(contents(peers), "* a b c");

  view.genericBasicClear();
  EXPECT_EQ(contents(peers), "*");
  EXPECT_EQ(names(a->setPeers().getAllValues()), "owner");

  for (const Node& element : {a, b}) peers.insert(element);
  view.genericClear();
  EXPECT_EQ(contents(peers), "");
  EXPECT_EQ(names(a->setPeers().getAllValues()), "");

  peers.basicAddWithProxy(proxy);
  view.genericRemove(proxy);
  EXPECT_EQ(peers.proxyCount(), 0U);
}

TEST_F(UnorderedElementSetTest, AReadTriesTheProxiesAgainOnceOneOfThemMayResolve) {
  NodeSet& links = owner->setLinks();
  boost::uuids::uuid uuid{};
  rk::zero::ProxyId gone;
  {
    const Model left = Model::create(model->getConstellation(), u"left");
    const Node y = makeNode(left, "y");
    uuid = y->getUuid();
    gone = y->getPersistentProxyId();
  }
  links.insert(rk::zero::internal::handleOf<Node>(makeProxy(model, gone)));
  const Node near = rk::zero::internal::handleOf<Node>(makeProxy(model, b->getPersistentProxyId()));
  links.resolveAll();
  EXPECT_EQ(contents(links), "*");

  // Filed after the last try, which the model has not grown since.
  links.insert(near);
  links.resolveAll();
  EXPECT_EQ(contents(links), "* b");

  const Model left = Model::create(model->getConstellation(), u"left");
  makeNode(left, "y", uuid);
  links.resolveAll();
  EXPECT_EQ(contents(links), "b y");
}

TEST_F(UnorderedElementSetTest, AContainmentRefusesAProxyIntoAnotherModel) {
  EXPECT_RAISES(CannotCreateCrossModelAssociation, owner->setOwned().basicAddWithProxy(proxy));
  EXPECT_RAISES(CannotCreateCrossModelAssociation,
                owner->setOwned().getGenericInterface()->genericAdd(proxy));
  EXPECT_EQ(owner->setOwned().proxyCount(), 0U);
}

TEST_F(UnorderedElementSetTest, ASnapshotOfAContainmentTakesAProxyIntoAnotherModel) {
  const auto snapshot = SetKind::snapshot(Role::Owned);
  EXPECT_RAISES(nothing, snapshot->basicAddWithProxy(proxy));
  EXPECT_EQ(snapshot->proxyCount(), 1U);
}

TEST_F(UnorderedElementSetTest, ATransactionThatEndsWithoutCommitBringsTheProxiesBack) {
  NodeSet& links = owner->setLinks();
  const ModelElement other = makeProxy(model, b->getPersistentProxyId());
  links.insert(a);
  links.basicAddWithProxy(proxy);
  const auto snapshot = SetKind::snapshot(Role::Links);
  snapshot->basicAddWithProxy(other);
  const std::vector<std::function<void()>> changes = {
      [&] { links.addProxy(rk::zero::internal::handleOf<Node>(other)); },
      [&] { links.removeProxy(rk::zero::internal::handleOf<Node>(proxy)); },
      [&] { links.getGenericInterface()->genericClear(); },
      [&] { links.copyContents(*snapshot); },
  };
  for (std::size_t change = 0; change < changes.size(); ++change) {
    SCOPED_TRACE(change);
    {
      const rk::zero::Transaction transaction = model->beginTransaction();
      changes[change]();
      EXPECT_NE(links.getAllValuesAndProxies(), (std::vector<ModelElement>{generic(a), proxy}));
    }
    EXPECT_EQ(links.getAllValuesAndProxies(), (std::vector<ModelElement>{generic(a), proxy}));
  }
}

TEST_F(UnorderedElementSetTest, TheEndIsRefusedBeforeAnythingChanges) {
  peers.insert(a);
  EXPECT_THROW(peers.erase(peers.end()), std::out_of_range);
  EXPECT_THROW(b->setPeers().erase(peers.begin(), peers.end()), std::out_of_range);
  EXPECT_EQ(contents(peers), "a");
  EXPECT_EQ(peers.erase(peers.begin()), peers.end());
  EXPECT_EQ(names(a->setPeers().getAllValues()), "");
}

TEST_F(UnorderedElementSetTest, TheRegisteredFactoriesMakeASequenceForAnOrderedPropertyAndASetOtherwise) {
  ASSERT_NE(nodes, nullptr);
  ASSERT_NE(shades, nullptr);

  const auto repeating = make(nodes, SEQ_LINKS);
  const auto unique = make(nodes, SEQ_PEERS);
  const auto set = make(nodes, SET_LINKS);
  ASSERT_NE(dynamic_cast<NodeSequence*>(repeating.get()), nullptr);
  EXPECT_FALSE(dynamic_cast<NodeSequence&>(*repeating).isUnique());
  EXPECT_TRUE(dynamic_cast<NodeSequence&>(*unique).isUnique());
  EXPECT_NE(dynamic_cast<NodeSet*>(set.get()), nullptr);
  // None keeps another end.
  dynamic_cast<NodeSequence&>(*unique).push_back(a);
  EXPECT_EQ(names(a->seqPeers().getAllValues()), "");

  EXPECT_NE(dynamic_cast<ShadeSequence*>(make(shades, UNIQUE_SHADES).get()), nullptr);
  EXPECT_NE(dynamic_cast<ShadeSet*>(make(shades, SHADE_SET).get()), nullptr);
}

TEST_F(UnorderedElementSetTest, ACollectionFromAFactoryMayBeDeletedInATransactionThatRollsBack) {
  ASSERT_NE(nodes, nullptr);
  ASSERT_NE(shades, nullptr);
  const auto kept = make(nodes, SEQ_LINKS);
  {
    const rk::zero::Transaction transaction = model->beginTransaction();
    for (NodeIndex index : {SEQ_LINKS, SET_LINKS}) {
      auto gone = make(nodes, index);
      dynamic_cast<rk::zero::ReferenceCollection&>(*gone).genericAdd(generic(a));
    }
    for (NodeIndex index : {SHADE_ROW, SHADE_SET}) {
      auto gone = make(shades, index);
      dynamic_cast<rk::zero::AbstractPrimitiveCollection&>(*gone).genericAdd(
          rk::zero::Value::createValue<Shade>(Schema::get().shade, Shade::Dark));
    }
    dynamic_cast<NodeSequence&>(*kept).push_back(a);
  }
  // The one that lives is undone as any other.
  EXPECT_TRUE(kept->empty());
}

}  // namespace
}  // namespace collections_test

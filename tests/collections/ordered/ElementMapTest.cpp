// What is particular to keyed maps: collisions, the order and the values of keys, a key function that
// refuses, and the table in which proxies wait.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "collections/CollectionKinds.h"
#include "framework/meta/StandardTypes.h"
#include "support/Raises.h"

namespace collections_test {
namespace {

using rk::zero::CollisionResolution;
using rk::zero::GenericMapInterface;
using rk::zero::Value;

// Each test gets a fresh model and nodes. `first` and `second` are both named "a", so they compete
// for one key in any map keyed by name. The model is declared first because the nodes are created
// in it.
class ElementMapTest : public ::testing::Test {
 protected:
  // The cast is unchecked; it relies on the generic interface of a map being a map interface.
  static GenericMapInterface& view(NodeMap& map) {
    return static_cast<GenericMapInterface&>(*map.getGenericInterface());
  }
  static std::string contents(const NodeMap& map) { return names(map.getAllValuesAndProxies()); }
  // Used to show that a call announces no change: on a frozen model an announced change raises
  // CannotModifyFrozenModel, so a call that raises nothing made no announcement.
  static void freeze(const Model& model) {
    const auto thawer = model->getFreezer().thaw();
    model->getFreezer().freeze();
  }

  Model model = Model::create();
  Node owner = makeNode(model, "owner");
  Node first = makeNode(model, "a");
  Node second = makeNode(model, "a");  // the same key
  Node b = makeNode(model, "b");
};

TEST_F(ElementMapTest, AnElementUnderATakenKeyIsRefusedLeftOutOrPutInThePlaceOfTheOther) {
  const struct {
    CollisionResolution resolution;
    const char* raised;
    bool replaced;
  } cases[] = {
      {CollisionResolution::THROW_ON_COLLISION, "UniquenessConstraint", false},
      {CollisionResolution::KEEP_EXISTING, "nothing", false},
      {CollisionResolution::REPLACE_EXISTING, "nothing", true},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(static_cast<int>(row.resolution));
    // `first` is always inserted first, so `second` ends up in the map only when it replaces it.
    const Node& stored = row.replaced ? second : first;
    const Node& left = row.replaced ? first : second;
    for (Role role : {Role::Owned, Role::Peers}) {
      NodeMap& map = MapKind::of(owner, role);
      map.insert(first, CollisionResolution::THROW_ON_COLLISION);
      EXPECT_EQ(support::raisedBy([&] { map.insert(second, row.resolution); }), row.raised);
      EXPECT_EQ(map["a"], stored);
      EXPECT_EQ(map.size(), 1U);
      // The other end is checked as well: in the owned map the loser must have no container, and
      // among peers it must not list the owner.
      if (role == Role::Owned) {
        EXPECT_EQ(stored->container(), owner.getImpl());
        EXPECT_TRUE(left->isTopLevel());
      } else {
        EXPECT_EQ(names(stored->mapPeers().getAllValues()), "owner");
        EXPECT_EQ(names(left->mapPeers().getAllValues()), "");
      }
      // Empties the map through the view so that the next round starts with both nodes detached.
      view(map).genericClear();
    }
  }

  // An element that cannot take the other's place leaves it there.
  const Node top = makeNode(model, "a");
  // After these two insertions top contains owner, and owner contains first under the key "a".
  // Putting top into owner would close a circle, and the refusal has to come without first having
  // lost its place.
  top->mapOwned().insert(owner, CollisionResolution::THROW_ON_COLLISION);
  owner->mapOwned().insert(first, CollisionResolution::THROW_ON_COLLISION);
  EXPECT_RAISES(CircularContainment, owner->mapOwned().insert(top, CollisionResolution::REPLACE_EXISTING));
  EXPECT_EQ(owner->mapOwned()["a"], first);
  EXPECT_EQ(first->container(), owner.getImpl());

  // The view refuses a taken key; the element stored already is no collision, and announces nothing.
  NodeMap& map = owner->mapLinks();
  map.insert(first, CollisionResolution::THROW_ON_COLLISION);
  EXPECT_RAISES(UniquenessConstraint, view(map).genericAdd(generic(second)));
  // From here on the model is frozen, so these checks have to stay at the end of the test.
  freeze(model);
  EXPECT_RAISES(nothing, map.insert(first, CollisionResolution::THROW_ON_COLLISION));
  EXPECT_EQ(contents(map), "a");
}

TEST_F(ElementMapTest, KeysAreOrderedByteByByteAndTravelAsStandardTexts) {
  NodeMap& map = owner->mapLinks();
  EXPECT_TRUE(map.getAllKeys().empty());
  // Inserted out of order on purpose. The byte of `B` is smaller than that of `a`, and a prefix
  // precedes the longer text, which gives B, a, ab, b.
  for (const char* name : {"b", "ab", "B", "a"})
    map.insert(makeNode(model, name), CollisionResolution::THROW_ON_COLLISION);
  EXPECT_EQ(contents(map), "B a ab b");

  std::string keys;
  for (const Value& key : view(map).genericKeys()) keys += key.getValue<std::string>() + " ";
  EXPECT_EQ(keys, "B a ab b ");
  EXPECT_EQ(view(map).getQualifierType(), rk::zero::meta::Type(rk::zero::meta::StandardTypes::stdString()));

  const Value key = Value::createValue<std::string>(rk::zero::meta::StandardTypes::stdString(), "ab");
  EXPECT_EQ(names({view(map).genericGet(key)}), "ab");
  // A key that is absent yields an empty handle and raises nothing, here and in the subscript
  // below.
  EXPECT_FALSE(
      view(map).genericGet(Value::createValue<std::string>(rk::zero::meta::StandardTypes::stdString(), "c")));
  // The text "ab" is a key of this map, but a key value of another string type is refused, not
  // converted.
  EXPECT_RAISES(CannotCastIncompatibleTypes, view(map).genericGet(Value::createValue<std::u16string>(
                                                 rk::zero::meta::StandardTypes::string(), u"ab")));
  EXPECT_FALSE(map["c"]);
}

TEST_F(ElementMapTest, AKeyFunctionThatRaisesLeavesNoTrace) {
  // Built by hand on the owner's property, separate from the owner's own map, because only this
  // one has a key function that raises for an empty name.
  NodeMap named(
      ModelElement::CollectionPrivateTag{},
      [](NodeImpl* node) {
        if (node->getName().empty()) rk::zero::reportException(rk0::messages::UniquenessConstraint());
        return node->getName();
      },
      owner.getImpl(), Schema::get()[MAP_OWNED].getImpl(), nullptr);
  const Node unnamed = makeNode(model);
  // Inserting, the basic addition and the containment question each need the key, so each has to
  // pass the exception on.
  EXPECT_RAISES(UniquenessConstraint, named.insert(unnamed, CollisionResolution::THROW_ON_COLLISION));
  EXPECT_RAISES(UniquenessConstraint, named.basicAdd(generic(unnamed)));
  EXPECT_RAISES(UniquenessConstraint, view(named).genericContains(generic(unnamed)));
  // The failed calls must leave no entry, no container on the node and no open transaction.
  EXPECT_TRUE(named.empty());
  EXPECT_TRUE(unnamed->isTopLevel());
  EXPECT_FALSE(model->isInTransaction());
}

TEST_F(ElementMapTest, ProxiesWaitInATableOfTheirOwn) {
  NodeMap& map = owner->mapLinks();
  const Model left = Model::create(model->getConstellation(), u"left");
  const ModelElement proxy = makeProxy(model, makeNode(left, "far")->getPersistentProxyId());
  // Ownership cannot cross models, even through a proxy. The count below shows that the refused
  // proxy was not stored either.
  EXPECT_RAISES(CannotCreateCrossModelAssociation,
                owner->mapOwned().insert(rk::zero::internal::handleOf<Node>(proxy),
                                         CollisionResolution::THROW_ON_COLLISION));
  EXPECT_EQ(owner->mapOwned().proxyCount(), 0U);

  // Adding the same proxy twice stores it once. The size of the view counts elements only, so with
  // b and one proxy both counts are 1, and the proxies are listed after the elements.
  for (int twice = 0; twice < 2; ++twice) view(map).genericAdd(proxy);
  map.insert(b, CollisionResolution::THROW_ON_COLLISION);
  EXPECT_EQ(map.proxyCount(), 1U);
  EXPECT_EQ(view(map).genericSize(), 1U);
  EXPECT_EQ(contents(map), "b *");
  // A waiting proxy is not filed under a key, so asking for the name of its element finds nothing.
  EXPECT_FALSE(view(map).genericGet(
      Value::createValue<std::string>(rk::zero::meta::StandardTypes::stdString(), "far")));

  // Copying takes the table with the elements, or leaves none.
  const auto snapshot = MapKind::snapshot(Role::Links);
  snapshot->copyContents(map);
  EXPECT_EQ(contents(*snapshot), "b *");
  // The source is empty, so the copy has to remove both b and the waiting proxy; the snapshot then
  // brings both back.
  map.copyContents(owner->mapPeers());
  EXPECT_EQ(contents(map), "");
  map.copyContents(*snapshot);
  view(map).genericRemove(proxy);
  EXPECT_EQ(contents(map), "b");

  // A map that never met a proxy announces nothing for removing one.
  freeze(model);
  EXPECT_RAISES(nothing, owner->mapPeers().removeProxy(rk::zero::internal::handleOf<Node>(proxy)));
  // This map has held a proxy before, so the removal is announced and the frozen model refuses it,
  // even though its last proxy is already gone.
  EXPECT_RAISES(CannotModifyFrozenModel, map.removeProxy(rk::zero::internal::handleOf<Node>(proxy)));
}

TEST_F(ElementMapTest, ClearingWithoutDetachingIsNotOpenToTheViewOfAMap) {
  NodeMap& map = owner->mapPeers();
  map.insert(b, CollisionResolution::THROW_ON_COLLISION);
  map.basicAddWithProxy(makeProxy(model, first->getPersistentProxyId()));
  // Through the view even the basic clearing is a full one: the proxy goes, and b no longer lists
  // the owner among its peers.
  view(map).genericBasicClear();
  EXPECT_EQ(contents(map), "");
  EXPECT_EQ(names(b->mapPeers().getAllValues()), "");

  // The map's own basic member detaches nothing, and leaves the proxies.
  map.insert(b, CollisionResolution::THROW_ON_COLLISION);
  map.basicAddWithProxy(makeProxy(model, first->getPersistentProxyId()));
  map.basicClear();
  EXPECT_EQ(contents(map), "*");
  // The two ends now disagree: the owner's map has lost b, while b still lists the owner.
  EXPECT_EQ(names(b->mapPeers().getAllValues()), "owner");
}

TEST_F(ElementMapTest, TheEndOrAReversedRangeIsRefusedBeforeAnythingChanges) {
  NodeMap& map = owner->mapOwned();
  for (const Node& element : {first, b}) map.insert(element, CollisionResolution::THROW_ON_COLLISION);
  EXPECT_THROW(map.erase(map.end()), std::out_of_range);
  // The keys order the map as a, then b, so a range from b to a runs backwards.
  EXPECT_THROW(map.erase(map.find(b), map.find(first)), std::out_of_range);
  EXPECT_THROW(map.erase(map.end(), map.find(b)), std::out_of_range);
  NodeMap& other = b->mapLinks();
  other.insert(makeNode(model, "c"), CollisionResolution::THROW_ON_COLLISION);
  // Both positions come from another map, so the range is refused although it is well formed
  // there.
  EXPECT_THROW(map.erase(other.begin(), other.end()), std::out_of_range);
  // The end of another map is no position of this one, and is not read, whatever that map holds.
  other.insert(rk::zero::internal::handleOf<Node>(makeProxy(model, first->getPersistentProxyId())),
               CollisionResolution::THROW_ON_COLLISION);
  EXPECT_THROW(map.erase(other.end()), std::out_of_range);
  EXPECT_THROW(map.erase(map.begin(), other.end()), std::out_of_range);
  EXPECT_THROW(map.erase(other.end(), map.end()), std::out_of_range);
  // Neither map may have lost anything through the refused calls.
  EXPECT_EQ(contents(map), "a b");
  EXPECT_EQ(names(other.getAllValues()), "c");
  // Erasing one position returns the one after it: with a gone, that is b.
  EXPECT_EQ(map.erase(map.find(first)), map.find(b));
  // The end is refused as an element to erase but accepted as the close of a range.
  map.erase(map.find(b), map.end());
  EXPECT_EQ(contents(map), "");
  EXPECT_TRUE(first->isTopLevel() && b->isTopLevel());
}

}  // namespace
}  // namespace collections_test

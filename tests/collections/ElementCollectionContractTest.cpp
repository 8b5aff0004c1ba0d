// What every element collection promises, whatever its kind: one typed test over a sequence, a keyed map and
// a set, each held by a node as owned, as peers and as links.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "collections/CollectionKinds.h"
#include "support/Raises.h"

namespace collections_test {
namespace {

using rk::zero::ModelConstellation;
using rk::zero::ProxyId;
using rk::zero::ReferenceCollection;
using rk::zero::Transaction;

// Gives each test a fresh model with four nodes at the top level. The base class depends on the
// kind, so the tests have to reach its members through this->.
template <class Kind>
class ElementCollectionContract : public ::testing::Test {
 protected:
  using Collection = typename Kind::Collection;

  static Collection& of(const Node& node, Role role) { return Kind::of(node, role); }
  // Sorts the names for a kind without an order, so that one expected text serves all three kinds.
  // It reads the entries as they are stored, proxies included, and resolves none.
  static std::string contents(const rk::zero::ReferenceCollection& collection) {
    return names(collection.getAllValuesAndProxies(), !Kind::ordered);
  }
  // Reads the other end of a link: after the owner takes a node among its peers, this gives
  // "owner" for that node.
  static std::string peersOf(const Node& node) { return contents(of(node, Role::Peers)); }

  Model model = Model::create();
  Node owner = makeNode(model, "owner");
  Node a = makeNode(model, "a");
  Node b = makeNode(model, "b");
  Node c = makeNode(model, "c");
};

using Kinds = ::testing::Types<SequenceKind, MapKind, SetKind>;
TYPED_TEST_SUITE(ElementCollectionContract, Kinds, KindName);

// The three roles differ only in what adding does to the element: Owned sets its container, Peers
// writes the owner into the element's own peers, and Links leaves the element untouched.
TYPED_TEST(ElementCollectionContract, AddingAttachesAndRemovingDetachesAsThePropertySays) {
  const struct {
    Role role;
    bool contained;  // the owner becomes the element's container
    bool peered;     // the owner stands at the element's own end
  } cases[] = {
      {Role::Owned, true, false},
      {Role::Peers, false, true},
      {Role::Links, false, false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(static_cast<int>(row.role));
    auto& collection = this->of(this->owner, row.role);
    TypeParam::add(collection, this->a);
    EXPECT_EQ(this->contents(collection), "a");
    EXPECT_EQ(this->a->container() == this->owner.getImpl(), row.contained);
    EXPECT_EQ(this->a->isTopLevel(), !row.contained);
    EXPECT_EQ(this->peersOf(this->a), row.peered ? "owner" : "");

    // The next role reuses the same node, so removal has to bring it back to the top level and
    // without peers, or the checks of the following row would fail.
    TypeParam::remove(collection, this->a);
    EXPECT_EQ(this->contents(collection), "");
    EXPECT_TRUE(this->a->isTopLevel());
    EXPECT_EQ(this->peersOf(this->a), "");
  }
}

TYPED_TEST(ElementCollectionContract, ARefusedChangeLeavesNoTrace) {
  const Node top = makeNode(this->model, "top");
  // With top above the owner, adding top to what the owner owns would close a circle, which the
  // last row tries.
  TypeParam::add(this->of(top, Role::Owned), this->owner);
  // The neighbour shares the constellation and the stranger has one of its own. That is why the
  // neighbour's node fails only as a child, with a containment error, while the stranger's already
  // fails as a peer.
  const Model neighbour = Model::create(this->model->getConstellation(), u"neighbour");
  const Model stranger = Model::create();
  // Both collections start out holding a, so a refusal that emptied or replaced the content would
  // show as well as one that added to it.
  for (Role role : {Role::Owned, Role::Peers}) TypeParam::add(this->of(this->owner, role), this->a);

  const struct {
    const char* refused;
    Role role;
    Node element;
    std::string key;
  } cases[] = {
      {"an element of another constellation", Role::Peers, makeNode(stranger, "x"),
       "CannotCreateCrossModelAssociation"},
      {"an element of another model, as a child", Role::Owned, makeNode(neighbour, "x"),
       "CannotContainAcrossModels"},
      {"the owner's own container, as a child", Role::Owned, top, "CircularContainment"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.refused);
    auto& collection = this->of(this->owner, row.role);
    EXPECT_EQ(support::raisedBy([&] { TypeParam::add(collection, row.element); }), row.key);
    EXPECT_EQ(this->contents(collection), "a");
    EXPECT_EQ(this->owner->container(), top.getImpl());
    EXPECT_EQ(this->peersOf(row.element), "");
    // A change outside a transaction must not leave one open when it is refused, or later changes
    // would become part of it.
    EXPECT_FALSE(this->model->isInTransaction());
  }

  {
    // The checks below rely on the model being frozen once this block has ended and the thawer is
    // gone.
    const auto thawer = this->model->getFreezer().thaw();
    this->model->getFreezer().freeze();
  }
  // Links is empty here while the other two hold a, so clearing is refused even where there is
  // nothing to remove.
  for (Role role : {Role::Owned, Role::Peers, Role::Links}) {
    auto& collection = this->of(this->owner, role);
    const std::string before = this->contents(collection);
    EXPECT_RAISES(CannotModifyFrozenModel, TypeParam::add(collection, this->b));
    EXPECT_RAISES(CannotModifyFrozenModel, collection.getGenericInterface()->genericClear());
    EXPECT_EQ(this->contents(collection), before);
    EXPECT_TRUE(this->b->isTopLevel());
    EXPECT_EQ(this->peersOf(this->b), "");
  }
}

// Applies each change within a transaction that is dropped, then checks both ends of every link:
// the collections, the containers and the peers.
TYPED_TEST(ElementCollectionContract, ATransactionThatEndsWithoutCommitLeavesAllAsItWas) {
  using Collection = typename TypeParam::Collection;
  const Node other = makeNode(this->model, "other");
  const struct {
    const char* change;
    std::function<void(Collection& collection, const Node& a, const Node& b, const Node& c)> apply;
  } cases[] = {
      {"add and remove",
       [](Collection& collection, const Node& a, const Node&, const Node& c) {
         TypeParam::add(collection, c);
         TypeParam::remove(collection, a);
       }},
      {"clear", [](Collection& collection, const Node&, const Node&,
                   const Node&) { collection.getGenericInterface()->genericClear(); }},
      {"clear without detaching", [](Collection& collection, const Node&, const Node&,
                                     const Node&) { collection.getGenericInterface()->genericBasicClear(); }},
      {"copy a snapshot",
       [](Collection& collection, const Node&, const Node&, const Node& c) {
         // The snapshot is made for Owned in both rounds, so the second one copies from it into a
         // collection of peers.
         const auto snapshot = TypeParam::snapshot(Role::Owned);
         snapshot->basicAdd(generic(c));
         collection.copyContents(*snapshot);
       }},
      {"remove without detaching", [](Collection& collection, const Node& a, const Node&,
                                      const Node&) { collection.basicRemove(generic(a)); }},
      {"destroy an element", [](Collection&, const Node& a, const Node&, const Node&) { a->destroy(); }},
      {"move an element", [&other](Collection&, const Node& a, const Node&,
                                   const Node&) { TypeParam::add(TypeParam::of(other, Role::Owned), a); }},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.change);
    for (Role role : {Role::Owned, Role::Peers}) {
      for (const Node& element : {this->a, this->b}) TypeParam::add(this->of(this->owner, role), element);
    }
    {
      // Leaving the block destroys the transaction without a commit, which undoes all that was
      // done in it.
      const Transaction transaction = this->model->beginTransaction();
      // Each action runs twice in the one transaction, once for each role. Destroying and moving
      // ignore the collection they are given, so their second run meets an element that is already
      // dead or already moved.
      for (Role role : {Role::Owned, Role::Peers})
        row.apply(this->of(this->owner, role), this->a, this->b, this->c);
    }
    // For a sequence the order counts too: a has to come back in front of b, and an undo that
    // appended it would give "b a".
    for (Role role : {Role::Owned, Role::Peers})
      EXPECT_EQ(this->contents(this->of(this->owner, role)), "a b");
    for (const Node& element : {this->a, this->b}) {
      // The handle was taken before the change, so after the rollback of a destruction it must
      // refer to a living element again.
      EXPECT_TRUE(element);
      EXPECT_EQ(element->container(), this->owner.getImpl());
      EXPECT_EQ(this->peersOf(element), "owner");
    }
    EXPECT_TRUE(this->c->isTopLevel());
    EXPECT_EQ(this->peersOf(this->c), "");
    EXPECT_EQ(this->contents(this->of(other, Role::Owned)), "");
    // Empties both collections for good, outside any transaction, because the next row adds a and
    // b anew and a map raises when a key is already there.
    for (Role role : {Role::Owned, Role::Peers})
      this->of(this->owner, role).getGenericInterface()->genericClear();
  }
}

TYPED_TEST(ElementCollectionContract, AnElementThatMovesOrDiesLeavesItsOldContainer) {
  auto& owned = this->of(this->owner, Role::Owned);
  for (const Node& element : {this->a, this->b, this->c}) TypeParam::add(owned, element);
  const Node other = makeNode(this->model, "other");
  // Nothing removes a from its first owner beforehand: taking it into the second one has to do
  // that.
  TypeParam::add(this->of(other, Role::Owned), this->a);
  this->b->destroy();
  EXPECT_EQ(this->contents(owned), "c");
  EXPECT_EQ(this->contents(this->of(other, Role::Owned)), "a");
  EXPECT_EQ(this->a->container(), other.getImpl());

  // Destroying the owner destroys what it contains.
  this->owner->destroy();
  // A handle tests false once its element is dead. Here c was still owned and dies with the owner,
  // while a had moved to the other node and lives on.
  EXPECT_FALSE(this->c);
  EXPECT_TRUE(this->a);
}

TYPED_TEST(ElementCollectionContract, TheViewIgnoresDeadElementsAndRefusesOtherClasses) {
  auto& collection = this->of(this->owner, Role::Links);
  rk::zero::GenericCollectionInterface& view = *collection.getGenericInterface();
  EXPECT_EQ(view.isSequenceInterface(), TypeParam::isSequenceView);
  EXPECT_EQ(view.isMapInterface(), TypeParam::isMapView);
  EXPECT_FALSE(view.isMultimapInterface());

  TypeParam::add(collection, this->a);
  const Node dead = makeNode(this->model, "dead");
  dead->destroy();
  // Covers both a handle that never had an element and one whose element has been destroyed.
  for (const ModelElement& invalid : {ModelElement(), generic(dead)}) {
    EXPECT_RAISES(nothing, view.genericAdd(invalid));
    EXPECT_RAISES(nothing, view.genericEnsureAt(invalid, 0));
    EXPECT_RAISES(nothing, view.genericRemove(invalid));
    EXPECT_FALSE(view.genericContains(invalid));
  }
  EXPECT_EQ(this->contents(collection), "a");

  const ModelElement stone = generic(makeStone(this->model));
  // The first three go through the view and the last two through the collection's own generic
  // members, since both ways in have to check the class.
  const std::vector<std::function<void()>> refusing = {
      [&] { view.genericAdd(stone); },          [&] { view.genericEnsureAt(stone, 0); },
      [&] { view.genericRemove(stone); },       [&] { collection.genericAdd(stone); },
      [&] { collection.genericRemove(stone); },
  };
  for (const auto& action : refusing) {
    EXPECT_RAISES(CannotAddIncompatibleTypes, action());
    // The arguments name the class of the refused element first and the class the collection takes
    // second.
    EXPECT_EQ(support::argumentsRaisedBy(action), (std::vector<resource_core::BaseMsgID::Argument>{
                                                      u"collectionsTest.Stone", u"collectionsTest.Node"}));
  }
  // Asking about an element of a wrong class is no error, unlike adding or removing it: the answer
  // is just no.
  EXPECT_FALSE(view.genericContains(stone));
  EXPECT_EQ(this->contents(collection), "a");

  // An element of a class below the collection's passes.
  const ModelElement leaf = generic(makeLeaf(this->model, "leaf"));
  view.genericEnsureAt(leaf, 0);
  EXPECT_TRUE(view.genericContains(leaf));
  EXPECT_EQ(view.genericSize(), 2U);
  view.genericRemove(leaf);
  EXPECT_EQ(this->contents(collection), "a");
}

// A snapshot belongs to no owner, so its changes have no other end to update. The test puts it
// through the same operations as a live collection and then looks for traces on the elements.
TYPED_TEST(ElementCollectionContract, ASnapshotNeitherChecksNorAttachesNorDetaches) {
  for (Role role : {Role::Owned, Role::Peers}) TypeParam::add(this->of(this->owner, role), this->a);
  for (Role role : {Role::Owned, Role::Peers}) {
    SCOPED_TRACE(static_cast<int>(role));
    const auto snapshot = TypeParam::snapshot(role);
    snapshot->copyContents(this->of(this->owner, role));
    EXPECT_EQ(this->contents(*snapshot), "a");

    const Node stranger = makeNode(Model::create(), "stranger");
    // A live collection would attach b, and would refuse a node of another constellation.
    for (const Node& element : {this->b, stranger}) TypeParam::add(*snapshot, element);
    TypeParam::remove(*snapshot, this->a);
    snapshot->getGenericInterface()->genericClear();
    snapshot->resolveAll();
    EXPECT_EQ(this->contents(*snapshot), "");
    // Although a was removed and the snapshot cleared, a still belongs to the owner it was copied
    // from.
    EXPECT_EQ(this->a->container(), this->owner.getImpl());
    EXPECT_EQ(this->peersOf(this->a), "owner");
    EXPECT_TRUE(this->b->isTopLevel());
    EXPECT_EQ(this->peersOf(this->b), "");
  }
}

// Source and target are one here, so a copy that emptied its target first would lose everything.
TYPED_TEST(ElementCollectionContract, CopyingACollectionOntoItselfChangesNothing) {
  auto& collection = this->of(this->owner, Role::Links);
  for (const Node& element : {this->a, this->b}) TypeParam::add(collection, element);
  collection.basicAddWithProxy(makeProxy(this->model, this->c->getPersistentProxyId()));
  {
    const auto thawer = this->model->getFreezer().thaw();
    this->model->getFreezer().freeze();
  }
  // Frozen, the model refuses any announced change: these announce none.
  collection.copyContents(collection);
  collection.basicCopyValues(collection);
  // An ordered kind lists its proxies after its elements. For a set the names are sorted, and "*"
  // sorts before the letters.
  EXPECT_EQ(this->contents(collection), TypeParam::ordered ? "a b *" : "* a b");
}

// The basic members write neither the element's container nor its peers, so whoever calls them has
// to keep the other end right.
TYPED_TEST(ElementCollectionContract, TheBasicMembersChangeTheStorageOnly) {
  for (Role role : {Role::Owned, Role::Peers}) {
    SCOPED_TRACE(static_cast<int>(role));
    auto& collection = this->of(this->owner, role);
    collection.basicAdd(generic(this->a));
    collection.basicAdd(generic(this->b));
    EXPECT_EQ(this->contents(collection), "a b");
    EXPECT_TRUE(this->a->isTopLevel());
    EXPECT_EQ(this->peersOf(this->a), "");

    // This one is added in full and then taken out of the storage only, so it goes on naming an
    // owner that no longer lists it, as the checks below expect.
    TypeParam::add(collection, this->c);
    collection.basicRemove(generic(this->c));
    collection.basicClear();
    EXPECT_EQ(this->contents(collection), "");
    EXPECT_EQ(this->c->container() == this->owner.getImpl(), role == Role::Owned);
    EXPECT_EQ(this->peersOf(this->c), role == Role::Peers ? "owner" : "");
    // After the Owned round c still has the owner as its container. Without this the Peers round,
    // which expects another container, would fail.
    this->c->makeUncontained();
  }
}

/// A model "right" holds the owner, and "left" comes and goes.
template <class Kind>
class ElementCollectionProxies : public ::testing::Test {
 protected:
  using Collection = typename Kind::Collection;

  // Both left and x are local, so the model goes when the constructor returns, and the owner is
  // left with a proxy where x stood. The uuid is kept because x can only be brought back under the
  // same one.
  ElementCollectionProxies() {
    const Model left = Model::create(constellation, u"left");
    const Node x = makeNode(left, "x");
    uuid = x->getUuid();
    Kind::add(peers(owner), x);
    // Makes sure that the link had both its ends before the model goes; otherwise the tests would
    // start from a broken link.
    EXPECT_EQ(names(peers(x).getAllValues()), "owner");
  }

  static Collection& peers(const Node& node) { return Kind::of(node, Role::Peers); }
  // Looks at the storage without resolving, unlike read(). A test that wants to see the proxy has
  // to call this first, since a successful read() puts the element in its place.
  static std::string contents(const ReferenceCollection& collection) {
    return names(collection.getAllValuesAndProxies(), !Kind::ordered);
  }
  /// What a reader of the property sees: read by reflection, which resolves what it can.
  std::string read() const {
    const rk::zero::Value value =
        owner->getPropertyValue(Schema::get()[Kind::index(Role::Peers)], ModelElementImpl::PUBLIC_ACCESS);
    return names(value.getValue<ReferenceCollection&>().getAllValues());
  }
  /// "left" once more, with x back under its uuid; x names the owner through a proxy, as a model read
  /// from a file would.
  Node bringBackX(const Model& left) const {
    const Node x = makeNode(left, "x", uuid);
    // Writes only x's end. The owner's end keeps its proxy until something resolves it, and
    // reading resolves it only if x names the owner in return.
    peers(x).basicAddWithProxy(makeProxy(left, owner->getPersistentProxyId()));
    return x;
  }

  // The order of declaration counts: the model is made in the constellation and the owner in the
  // model.
  ModelConstellation constellation;
  Model right = Model::create(constellation, u"right");
  Node owner = makeNode(right, "owner");
  boost::uuids::uuid uuid{};
};

TYPED_TEST_SUITE(ElementCollectionProxies, Kinds, KindName);

TYPED_TEST(ElementCollectionProxies, AReferenceIntoAModelThatWentIsAProxyUntilTheElementIsBack) {
  auto& peers = this->peers(this->owner);
  EXPECT_EQ(this->contents(peers), "*");
  // A sequence counts the proxy as an entry, but a map or a set that holds nothing except proxies
  // calls itself empty.
  EXPECT_EQ(peers.empty(), !TypeParam::proxiesCountAsEntries);
  EXPECT_EQ(this->read(), "");
  const ModelElement proxy = peers.getAllValuesAndProxies().front();
  // The proxy keeps the model's name, so a new model called "left" can stand in for the one that
  // went.
  EXPECT_TRUE(proxy->getProxyId()->model == std::u16string(u"left"));

  const Model left = Model::create(this->constellation, u"left");
  const Node x = this->bringBackX(left);
  // This read does the resolving, so it has to come before the look at the storage below.
  EXPECT_EQ(this->read(), "x");
  EXPECT_EQ(this->contents(peers), "x");
  // The proxy at x's end has become the owner too: getAllValues leaves proxies out, so an
  // unresolved one would give an empty text.
  EXPECT_EQ(names(this->peers(x).getAllValues()), "owner");
}

// Three ways in which resolving fails: no element under the uuid, one of the wrong class, and the
// right one with no link back. None of them may raise or drop the proxy.
TYPED_TEST(ElementCollectionProxies, AProxyStaysUnresolvedUnlessItsElementIsBackAndNamesTheOwner) {
  const struct {
    const char* left;
    std::function<void(const Model& left, const boost::uuids::uuid& uuid, const Node& owner)> fill;
  } cases[] = {
      {"back without the element", [](const Model&, const boost::uuids::uuid&, const Node&) {}},
      {"back with an element of another class under its uuid",
       [](const Model& left, const boost::uuids::uuid& uuid, const Node&) { makeStone(left, uuid); }},
      {"back with the element, which does not name the owner",
       [](const Model& left, const boost::uuids::uuid& uuid, const Node&) { makeNode(left, "x", uuid); }},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.left);
    // Made anew in each round and gone at its end, so the constellation holds one model of this
    // name at a time.
    const Model left = Model::create(this->constellation, u"left");
    row.fill(left, this->uuid, this->owner);
    EXPECT_EQ(this->read(), "");
    // The failed attempt keeps the proxy, so a later read can still succeed.
    EXPECT_EQ(this->contents(this->peers(this->owner)), "*");
  }
}

TYPED_TEST(ElementCollectionProxies, AResolutionThatEndsWithoutCommitBringsTheProxyBack) {
  const Model left = Model::create(this->constellation, u"left");
  const Node x = this->bringBackX(left);
  {
    const Transaction transaction = this->right->beginTransaction();
    EXPECT_EQ(this->read(), "x");
  }
  // Checked before the next read, which would resolve the proxy again and hide a rollback that had
  // done nothing.
  EXPECT_EQ(this->contents(this->peers(this->owner)), "*");
  // Succeeds only if x names the owner, so the rollback must have left x's end fit for resolving
  // as well.
  EXPECT_EQ(this->read(), "x");
}

TYPED_TEST(ElementCollectionProxies, ReplacingAProxyTakesOnlyALoadedElementOfTheClass) {
  auto& peers = this->peers(this->owner);
  const Model left = Model::create(this->constellation, u"left");
  // Dead, but under the very uuid that the proxy names, so a check of the uuid alone would let it
  // in.
  const Node dead = makeNode(left, "dead", this->uuid);
  dead->destroy();
  peers.replaceProxy(generic(dead), 0);
  EXPECT_EQ(this->contents(peers), "*");
  const Stone stone = makeStone(left, this->uuid);
  peers.replaceProxy(generic(stone), 0);
  EXPECT_EQ(this->contents(peers), "*");
  // Frees the uuid, which x takes next.
  stone->destroy();

  const Node x = makeNode(left, "x", this->uuid);
  // This x does not name the owner, so a read would leave the proxy in place. Replacing it
  // directly needs no link back and writes the missing end itself, as the last check shows.
  peers.replaceProxy(generic(x), 0);
  EXPECT_EQ(this->contents(peers), "x");
  EXPECT_EQ(names(this->peers(x).getAllValues()), "owner");
}

TYPED_TEST(ElementCollectionProxies, ASnapshotResolvesNothing) {
  const auto snapshot = TypeParam::snapshot(Role::Peers);
  snapshot->copyContents(this->peers(this->owner));
  const Model left = Model::create(this->constellation, u"left");
  // With x back and naming the owner, the live collection could resolve its proxy; the snapshot
  // has to keep its own all the same.
  const Node x = this->bringBackX(left);
  snapshot->resolveAll();
  snapshot->resolveLocal();
  EXPECT_EQ(names(snapshot->getAllValues()), "");
  // The stored proxy does stand for x, but a snapshot does not match proxies against elements and
  // answers no.
  EXPECT_FALSE(snapshot->basicContainsProxyTo(generic(x)));
  EXPECT_EQ(this->contents(*snapshot), "*");
}

}  // namespace
}  // namespace collections_test

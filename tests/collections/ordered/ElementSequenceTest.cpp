// What is particular to sequences: positions, uniqueness, elements that stand twice, and proxies that stand
// among the elements and resolve where they stand.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "collections/CollectionKinds.h"
#include "support/Raises.h"

namespace collections_test {
namespace {

using rk::zero::GenericSequenceInterface;
using rk::zero::ProxyId;
using rk::zero::Transaction;

// Each test starts with a new model, an owner and four loose elements. The members are initialised
// in the order they are declared, so the model has to stand before the elements, and the owner
// before the three references into it.
class ElementSequenceTest : public ::testing::Test {
 protected:
  // The generic interface comes back as a base type and is cast down without a check, which holds
  // only because the argument is a sequence.
  static GenericSequenceInterface& view(NodeSequence& sequence) {
    return static_cast<GenericSequenceInterface&>(*sequence.getGenericInterface());
  }
  // Lists the entries without resolving any, so a check can look at a proxy without changing it.
  // An unresolved proxy shows as "*".
  static std::string contents(const NodeSequence& sequence) {
    return names(sequence.getAllValuesAndProxies());
  }
  static void fill(NodeSequence& sequence, const std::vector<Node>& elements) {
    for (const Node& element : elements) sequence.push_back(element);
  }
  static NodeSequence::iterator at(NodeSequence& sequence, std::ptrdiff_t index) {
    return sequence.begin() + index;
  }

  Model model = Model::create();
  Node owner = makeNode(model, "owner");
  Node a = makeNode(model, "a");
  Node b = makeNode(model, "b");
  Node c = makeNode(model, "c");
  Node x = makeNode(model, "x");
  // These are references to the owner's own sequences, not copies, so a change made through the
  // owner or from an element's other end shows up in them.
  NodeSequence& unique = owner->seqPeers();     // unique, and each peer names the owner back
  NodeSequence& repeating = owner->seqLinks();  // neither unique nor keeping another end
  NodeSequence& owned = owner->seqOwned();      // a containment that is not unique
};

TEST_F(ElementSequenceTest, AUniqueSequenceHoldsAnElementOnceAndAnotherAsOftenAsItIsAdded) {
  const struct {
    const char* sequence;
    NodeSequence& (NodeImpl::*of)();
    const char* appended;  // a, b, a appended
    const char* inserted;  // then a inserted before the last entry, which answers where a stands
    std::ptrdiff_t insertedAt;
  } cases[] = {
      {"unique", &NodeImpl::seqPeers, "a b", "a b", 0},
      {"not unique", &NodeImpl::seqLinks, "a b a", "a b a a", 2},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.sequence);
    NodeSequence& sequence = (*owner.*row.of)();
    fill(sequence, {a, b, a});
    EXPECT_EQ(contents(sequence), row.appended);
    // The position asked for is before the last entry. With "a b" that is index 1, but a already
    // stands at 0, so nothing moves and 0 is the answer. With "a b a" it is index 2, and a new
    // entry appears there.
    const auto position = sequence.insert(sequence.end() - 1, a);
    EXPECT_EQ(position - sequence.begin(), row.insertedAt);
    EXPECT_EQ(contents(sequence), row.inserted);
  }
  // Across the rows a was offered to the unique sequence three times, yet its other end names the
  // owner once.
  EXPECT_EQ(names(a->seqPeers().getAllValues()), "owner");
}

TEST_F(ElementSequenceTest, AnElementThatStandsTwiceIsDetachedWithItsLastEntryOnly) {
  fill(owned, {a, b, a});
  // The first a goes and the list becomes "b a". Since one entry still holds a, its container has
  // to stay; only the removal of that last entry makes a top-level.
  owned.erase(owned.begin());
  EXPECT_EQ(contents(owned), "b a");
  EXPECT_EQ(a->container(), owner.getImpl());
  view(owned).genericRemove(generic(a));
  EXPECT_EQ(contents(owned), "b");
  EXPECT_TRUE(a->isTopLevel());

  view(owned).genericClear();
  fill(owned, {a, a, c});
  // The assignment drops one of two entries of a and attaches x, so both elements now have the
  // owner as their container.
  owned.assignAt(owned.begin(), x);
  EXPECT_EQ(contents(owned), "x a c");
  EXPECT_EQ(a->container(), owner.getImpl());
  EXPECT_EQ(x->container(), owner.getImpl());
  // The range covers x and the remaining a, index 0 up to but not including 2. Both lose their
  // last entry in a single call, and c is left.
  owned.erase(owned.begin(), owned.end() - 1);
  EXPECT_EQ(contents(owned), "c");
  EXPECT_TRUE(a->isTopLevel());
  EXPECT_TRUE(x->isTopLevel());

  // Taking it into another container, or destroying it, takes all its entries away.
  fill(owned, {a, b, a});
  // Before this line the sequence reads "c a b a". An element has one container, so the move to x
  // must take out both entries of a, not just the first one found.
  x->seqOwned().push_back(a);
  EXPECT_EQ(contents(owned), "c b");
  EXPECT_EQ(a->container(), x.getImpl());
  fill(owned, {b, c});
  // The fill made it "c b b c". Destroying b removes the two neighbouring entries, a case where a
  // loop that skips ahead after each removal would leave one behind.
  b->destroy();
  EXPECT_EQ(contents(owned), "c c");
}

TEST_F(ElementSequenceTest, InsertingPutsTheElementBeforeAPositionAndAnswersWhereItStands) {
  fill(unique, {a, b, c});
  // In a unique sequence an element that is already held is not moved: the request names index 2,
  // the answer is 0, and the order stays "a b c".
  EXPECT_EQ(unique.insert(at(unique, 2), a) - unique.begin(), 0);
  EXPECT_EQ(contents(unique), "a b c");
  EXPECT_EQ(unique.insert(at(unique, 1), x) - unique.begin(), 1);
  EXPECT_EQ(contents(unique), "a x b c");
  EXPECT_EQ(names(x->seqPeers().getAllValues()), "owner");

  // Inserting at the end of an empty sequence yields index 0. The two generic inserts then give "b
  // a" and, with an index equal to the size, "b a a".
  EXPECT_EQ(repeating.insert(repeating.end(), a) - repeating.begin(), 0);
  view(repeating).genericInsert(generic(b), 0);
  view(repeating).genericInsert(generic(a), 2);
  EXPECT_EQ(contents(repeating), "b a a");
  // An empty handle is not an error here. Nothing is stored, and the end position tells the caller
  // so.
  EXPECT_EQ(repeating.insert(repeating.begin(), Node()), repeating.end());
}

// An absent element is inserted, so later entries shift by one. An element that a unique sequence
// already holds trades places instead: c ensured at 0 in "a b c" gives "c b a", with b untouched.
// In a sequence that is not unique, a second entry is inserted.
TEST_F(ElementSequenceTest, EnsuringAnElementAtAnIndexInsertsItOrExchangesItWithWhatStandsThere) {
  const struct {
    const char* sequence;
    NodeSequence& (NodeImpl::*of)();
    std::vector<const char*> before;
    const char* element;
    std::uint64_t index;
    const char* after;
  } cases[] = {
      {"unique", &NodeImpl::seqPeers, {"a", "b"}, "x", 1, "a x b"},
      {"unique", &NodeImpl::seqPeers, {"a", "b", "c"}, "c", 0, "c b a"},
      {"unique", &NodeImpl::seqPeers, {"a", "b", "c"}, "b", 1, "a b c"},
      {"unique", &NodeImpl::seqPeers, {"a", "b"}, "x", 2, "a b x"},
      {"not unique", &NodeImpl::seqLinks, {"a", "b"}, "a", 0, "a a b"},
  };
  const std::map<std::string, Node> nodes{{"a", a}, {"b", b}, {"c", c}, {"x", x}};
  for (const auto& row : cases) {
    // Four rows share the label "unique", so the expected result serves to tell them apart in a
    // failure.
    SCOPED_TRACE(row.after);
    NodeSequence& sequence = (*owner.*row.of)();
    for (const char* name : row.before) sequence.push_back(nodes.at(name));
    view(sequence).genericEnsureAt(generic(nodes.at(row.element)), row.index);
    EXPECT_EQ(contents(sequence), row.after);
    // Rows share the owner's sequences, so each must leave its sequence empty for the next.
    view(sequence).genericClear();
  }

  // An exchange attaches and detaches nothing.
  fill(unique, {a, b, c});
  view(unique).genericEnsureAt(generic(c), 0);
  // All three peers must still name the owner exactly once; an exchange built from a removal and
  // an insertion could disturb these other ends.
  for (const Node& peer : {a, b, c}) EXPECT_EQ(names(peer->seqPeers().getAllValues()), "owner");
}

TEST_F(ElementSequenceTest, AssigningAtAPositionReplacesWhatStandsThere) {
  fill(owned, {a, b});
  // Overwriting a detaches it, as it had one entry, while b gains a second. Repeating the
  // assignment then puts b over itself and must not detach it.
  owned.assignAt(owned.begin(), b);
  EXPECT_EQ(contents(owned), "b b");
  EXPECT_TRUE(a->isTopLevel());
  owned.assignAt(owned.begin(), b);
  EXPECT_EQ(contents(owned), "b b");

  const Node dead = makeNode(model, "dead");
  dead->destroy();
  fill(unique, {a, b});
  EXPECT_RAISES(CannotAddNonExistentObject, unique.assignAt(unique.begin(), Node()));
  EXPECT_RAISES(CannotAddNonExistentObject, unique.assignAt(unique.begin(), dead));
  // b already stands at index 1, so writing it to index 0 would break uniqueness and is refused.
  // Writing a to index 0 is accepted because the only entry holding it is the one being replaced.
  EXPECT_RAISES(CannotAddSecondObject, unique.assignAt(unique.begin(), b));
  EXPECT_RAISES(nothing, unique.assignAt(unique.begin(), a));
  // The generic member ignores an empty element, whereas the typed assignment above raises for
  // one.
  EXPECT_RAISES(nothing, view(unique).genericReplace(ModelElement(), 0));
  EXPECT_EQ(contents(unique), "a b");

  // A replacement maintains both other ends: a stops naming the owner and x starts to.
  view(unique).genericReplace(generic(x), 0);
  EXPECT_EQ(contents(unique), "x b");
  EXPECT_EQ(names(a->seqPeers().getAllValues()), "");
  EXPECT_EQ(names(x->seqPeers().getAllValues()), "owner");
}

TEST_F(ElementSequenceTest, ReplacingWithAnEmptyOrDeadElementIsRefusedBeforeAnythingChanges) {
  const Node dead = makeNode(model, "dead");
  dead->destroy();
  fill(unique, {a, b});
  EXPECT_RAISES(CannotAddNonExistentObject, unique.replaceElement(unique.begin(), Node()));
  EXPECT_RAISES(CannotAddNonExistentObject, unique.replaceElement(unique.begin(), dead));
  EXPECT_EQ(contents(unique), "a b");
  // The entries alone would not prove that nothing happened. If a were detached before the new
  // element was checked, the list could still read "a b" while a no longer named the owner.
  EXPECT_EQ(names(a->seqPeers().getAllValues()), "owner");
}

TEST_F(ElementSequenceTest, TheViewRefusesAnElementOfAnotherClassAndFindsNoInvalidHandle) {
  fill(unique, {a});
  const ModelElement stone = generic(makeStone(model));
  // Each action runs twice, once for the kind of error and once for its arguments, so the first
  // refusal must leave the sequence as it was. The arguments give the class of the offered element
  // first and the class the sequence accepts second.
  for (const auto& action : std::vector<std::function<void()>>{
           [&] { view(unique).genericInsert(stone, 0); },
           [&] { view(unique).genericReplace(stone, 0); },
       }) {
    EXPECT_RAISES(CannotAddIncompatibleTypes, action());
    EXPECT_EQ(support::argumentsRaisedBy(action), (std::vector<resource_core::BaseMsgID::Argument>{
                                                      u"collectionsTest.Stone", u"collectionsTest.Node"}));
  }
  EXPECT_EQ(contents(unique), "a");

  const Node dead = makeNode(model, "dead");
  dead->destroy();
  // Searching is more lenient than inserting: an empty handle, a destroyed element and one of
  // another class all answer that nothing was found, and none raises.
  for (const ModelElement& absent : {ModelElement(), generic(dead), stone}) {
    EXPECT_EQ(view(unique).genericIndexOf(absent), GenericSequenceInterface::NOT_FOUND);
  }
  EXPECT_EQ(view(unique).genericIndexOf(generic(a)), 0);
}

TEST_F(ElementSequenceTest, AnElementThatStandsTwiceNamesTheOwnerOnceAtTheOtherEnd) {
  // Not unique, and each element's unique sequence of peers is its other end.
  const meta::Property& peers = Schema::get()[SEQ_PEERS];
  // No property of the owner offers this combination, so the sequence is built directly: it
  // belongs to the owner, permits repeats (the false argument), and uses the peers property both
  // as its own and as its opposite.
  NodeSequence twice(ModelElement::CollectionPrivateTag{}, owner.getImpl(), false, peers.getImpl(),
                     peers.getImpl());
  twice.push_back(a);
  twice.push_back(a);
  twice.insert(twice.begin(), a);
  twice.push_back(b);
  // The last entry is b, which is swapped for a. This gives a its fourth entry and takes b's only
  // one, so b must stop naming the owner.
  twice.replaceElement(twice.end() - 1, a);
  twice.basicAdd(generic(c));  // stored without attaching, as a proxy would be
  // Index 4 is the entry of c just stored. Putting a there makes a fifth entry, and again no
  // second mention of the owner may appear in a's peers.
  twice.replaceProxy(generic(a), 4);
  EXPECT_EQ(contents(twice), "a a a a a");
  EXPECT_EQ(names(a->seqPeers().getAllValues()), "owner");
  EXPECT_EQ(names(b->seqPeers().getAllValues()), "");
  // Four of the five entries go at once, and the one left is enough to keep the owner named. The
  // next erase takes that one and clears the other end.
  twice.erase(twice.begin(), twice.end() - 1);
  EXPECT_EQ(names(a->seqPeers().getAllValues()), "owner");
  twice.erase(twice.begin());
  EXPECT_EQ(names(a->seqPeers().getAllValues()), "");
}

TEST_F(ElementSequenceTest, RemovingTakesTheFirstEntryAndAnswersThePositionThatFollows) {
  fill(repeating, {a, b, a, c});
  view(repeating).genericRemove(generic(a));
  EXPECT_EQ(contents(repeating), "b a c");
  // With "b a c", erasing b returns the position where a now stands. Erasing the last entry has no
  // successor, so the answer there is the end.
  const auto next = repeating.erase(repeating.begin());
  EXPECT_EQ(*next, a);
  const auto last = repeating.erase(repeating.end() - 1);
  EXPECT_EQ(last, repeating.end());
  view(repeating).genericRemoveAt(0);
  EXPECT_EQ(contents(repeating), "");

  // Without detaching: the first entry goes, and the element keeps its container.
  fill(owned, {a, b, a});
  owned.basicRemove(generic(a));
  EXPECT_EQ(contents(owned), "b a");
  owned.basicRemove(generic(a));
  // No entry holds a any longer, yet it still names the owner as its container. A caller of the
  // basic form has to settle that end itself.
  EXPECT_EQ(a->container(), owner.getImpl());
}

TEST_F(ElementSequenceTest, MembersThatFindNothingToChangeAnnounceNothing) {
  fill(repeating, {a, b});
  {
    // The thawer is confined to this block, so it is gone before the checks below meet the frozen
    // model.
    const auto thawer = model->getFreezer().thaw();
    model->getFreezer().freeze();
  }
  // A frozen model refuses every announced change.
  EXPECT_RAISES(nothing, repeating.basicRemove(generic(c)));
  EXPECT_RAISES(nothing, view(repeating).genericRemove(generic(c)));
  EXPECT_RAISES(nothing, repeating.push_back(Node()));
  // Clearing a sequence that has entries is a real change, so both forms are refused, including
  // the basic one that does not touch other ends.
  EXPECT_RAISES(CannotModifyFrozenModel, view(repeating).genericClear());
  EXPECT_RAISES(CannotModifyFrozenModel, repeating.basicClear());
  EXPECT_EQ(contents(repeating), "a b");
}

TEST_F(ElementSequenceTest, APositionOrIndexOutsideTheEntriesIsRefusedBeforeAnythingChanges) {
  fill(repeating, {a, b});
  // This sequence is empty, so its begin and end form an empty range. Erasing that range from
  // another sequence is still refused, because the positions belong elsewhere.
  NodeSequence& other = c->seqLinks();
  const std::vector<std::function<void()>> refused = {
      [&] { view(repeating).genericAt(2); },
      [&] { view(repeating).genericInsert(generic(x), 3); },
      [&] { view(repeating).genericReplace(generic(x), 2); },
      [&] { view(repeating).genericRemoveAt(2); },
      [&] { view(repeating).genericEnsureAt(generic(x), 3); },
      [&] { repeating.erase(repeating.end()); },
      [&] { repeating.erase(repeating.begin() + 1, repeating.begin()); },
      [&] { repeating.erase(other.begin(), other.end()); },
      [&] { repeating.insert(other.begin(), x); },
      [&] { repeating.assignAt(repeating.end(), x); },
      [&] { repeating.replaceProxy(generic(x), 2); },
      [&] { repeating.resolveProxyAt(repeating.end()); },
      [&] { *repeating.end(); },
  };
  for (std::size_t i = 0; i < refused.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_THROW(refused[i](), std::out_of_range);
    EXPECT_EQ(contents(repeating), "a b");
    // A refused call must not leave a transaction open, or later changes would run inside it
    // unnoticed.
    EXPECT_FALSE(model->isInTransaction());
  }
  fill(unique, {a, b});
  // Index 2 equals the size, which would append an element that is new. But a is already held, so
  // it would have to trade places with an entry, and there is none at 2.
  EXPECT_THROW(view(unique).genericEnsureAt(generic(a), 2), std::out_of_range);
  EXPECT_EQ(contents(unique), "a b");

  // The index one past the entries appends.
  view(repeating).genericInsert(generic(x), 2);
  view(repeating).genericEnsureAt(generic(c), 3);
  EXPECT_EQ(contents(repeating), "a b x c");
}

TEST_F(ElementSequenceTest, ASingleValuedOppositeEndAnswersTheMembershipTest) {
  NodeSequence& members = owner->members();
  // The change is made at the element's end, and the owner's sequence of members follows.
  a->setGroup(owner);
  EXPECT_EQ(contents(members), "a");
  EXPECT_TRUE(members.contains(a));

  // The element's own end decides, whatever the entries say.
  members.basicAdd(generic(b));
  // Now the two sides disagree on purpose: b has an entry but no group, while c has the owner as
  // its group but no entry. The membership test reads the element's single-valued end, so it
  // denies b and confirms c.
  c->inverseAdd(generic(owner), Schema::get()[GROUP]);
  EXPECT_FALSE(members.contains(b));
  EXPECT_TRUE(members.contains(c));

  b->setGroup(x);
  // The first entry is a, so erasing it from the owner's side also clears a's group.
  members.erase(members.begin());
  EXPECT_FALSE(a->getGroup());
}

TEST_F(ElementSequenceTest, AnElementWhoseOwnEndNamesTheOwnerIsStoredWhereNoEntryHoldsIt) {
  NodeSequence& members = owner->members();
  a->setGroup(owner);
  b->setGroup(owner);
  // Both still name the owner, while no entry holds them.
  members.basicClear();
  // The membership test would already say yes for a, since its group is still the owner. Adding
  // therefore cannot rely on that answer alone, or a would never get its entry back; the second
  // call finds the entry and adds none.
  members.push_back(a);
  EXPECT_EQ(contents(members), "a");
  members.push_back(a);
  EXPECT_EQ(contents(members), "a");
  // b also names the owner without an entry, and must not be refused as a duplicate. It takes the
  // place of a, whose group is cleared.
  members.assignAt(members.begin(), b);
  EXPECT_EQ(contents(members), "b");
  EXPECT_EQ(b->getGroup(), owner);
  EXPECT_FALSE(a->getGroup());
}

// The rows reach a repeated element by different routes, and each must leave the sequence aware
// that an earlier entry exists. Otherwise, erasing the last entry would detach an element that is
// still held.
TEST_F(ElementSequenceTest, AnElementThatCameToStandTwiceKeepsItsContainerWhenOneEntryGoesFromTheBack) {
  const struct {
    const char* how;
    std::function<void(NodeSequence& owned, const Node& a, const Node& b)> make;  // "a a" or "a b a"
  } cases[] = {
      {"appended twice",
       [](NodeSequence& owned, const Node& a, const Node&) {
         fill(owned, {a, a});
       }},
      {"inserted before itself",
       [](NodeSequence& owned, const Node& a, const Node&) {
         owned.push_back(a);
         owned.insert(owned.begin(), a);
       }},
      {"put in the place of another",
       [](NodeSequence& owned, const Node& a, const Node& b) {
         fill(owned, {a, b});
         owned.assignAt(owned.begin() + 1, a);
       }},
      {"ensured at an index",
       [](NodeSequence& owned, const Node& a, const Node&) {
         owned.push_back(a);
         view(owned).genericEnsureAt(generic(a), 0);
       }},
      {"back after a clear that ended without commit",
       [](NodeSequence& owned, const Node& a, const Node& b) {
         fill(owned, {a, b, a});
         // The lambda captures nothing, so it reaches the model through the element. The
         // transaction ends uncommitted with the lambda, which undoes the clear and brings back
         // all three entries.
         const Transaction transaction = a->getModelImpl()->beginTransaction();
         owned.basicClear();
       }},
      {"copied back from a snapshot",
       [](NodeSequence& owned, const Node& a, const Node& b) {
         fill(owned, {a, b, a});
         // The snapshot has no owner and no opposite, so it merely holds entries. The copy back
         // after the clear has to restore the knowledge that a stands twice.
         NodeSequence snapshot(ModelElement::CollectionPrivateTag{}, nullptr, false,
                               Schema::get()[SEQ_OWNED].getImpl(), nullptr);
         snapshot.copyContents(owned);
         owned.basicClear();
         owned.copyContents(snapshot);
       }},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.how);
    // Fresh elements per row keep containers and entries left by one route from affecting the
    // next.
    const Node holder = makeNode(model, "holder");
    const Node element = makeNode(model, "a");
    NodeSequence& sequence = holder->seqOwned();
    row.make(sequence, element, makeNode(model, "b"));
    // In every row the last entry is the element and another copy stands before it, so it must
    // stay contained. Once the sequence is emptied, it must be top-level.
    sequence.erase(sequence.end() - 1);
    EXPECT_EQ(element->container(), holder.getImpl());
    while (sequence.size() > 0) sequence.erase(sequence.end() - 1);
    EXPECT_TRUE(element->isTopLevel());
  }
}

TEST_F(ElementSequenceTest, EntriesErasedFromTheBackComeBackInOrderOnRollback) {
  fill(owned, {a, b, c});
  {
    const Transaction transaction = model->beginTransaction();
    while (owned.size() > 0) owned.erase(owned.end() - 1);
    EXPECT_TRUE(b->isTopLevel());
  }
  // The entries went in the order c, b, a. Undoing must run the other way, each returning to its
  // old index, to give "a b c" and to restore the containers.
  EXPECT_EQ(contents(owned), "a b c");
  for (const Node& element : {a, b, c}) EXPECT_EQ(element->container(), owner.getImpl());
}

class ElementSequenceProxies : public ElementSequenceTest {
 protected:
  /// A proxy in the owner's model of `element`, standing in the sequence of links at `index`.
  ModelElement proxyOf(const Node& element) { return makeProxy(model, element->getPersistentProxyId()); }

  rk::zero::ModelConstellation constellation = model->getConstellation();
  Model left = Model::create(constellation, u"left");
  // This element lives in a second model of the same constellation, so the owner's model can refer
  // to it by proxy and find it while that model exists.
  Node far = makeNode(left, "far");
};

TEST_F(ElementSequenceProxies, ReadingAnEntryResolvesItInPlaceAndSearchingDoesNot) {
  repeating.push_back(a);
  repeating.basicAddWithProxy(proxyOf(far));
  repeating.push_back(c);
  // The search compares entries as they stand, so a proxy does not match the element it refers to.
  // Reading index 1 swaps the proxy for the element, and the same search then answers 1.
  EXPECT_EQ(view(repeating).genericIndexOf(generic(far)), GenericSequenceInterface::NOT_FOUND);
  EXPECT_EQ(contents(repeating), "a * c");

  EXPECT_EQ(view(repeating).genericAt(1), generic(far));
  EXPECT_EQ(contents(repeating), "a far c");
  EXPECT_EQ(view(repeating).genericIndexOf(generic(far)), 1);

  // Through an iterator, and for the whole content.
  for (const auto& read : std::vector<std::function<void()>>{
           [&] { EXPECT_EQ(*(repeating.begin() + 1), far); },
           [&] { EXPECT_EQ((repeating.begin() + 1)->getImpl(), far.getImpl()); },
           [&] { EXPECT_EQ(names(repeating.getAllValues()), "a far c"); },
       }) {
    // The previous read left the element resolved, so a proxy is put back at index 1. The copy
    // below then sets the whole content to "a * c" from a snapshot that lives until its statement
    // ends.
    repeating.replaceProxy(proxyOf(far), 1);
    repeating.basicCopyValues(*[&] {
      auto snapshot = SequenceKind::snapshot(Role::Links);
      snapshot->basicAdd(generic(a));
      snapshot->basicAddWithProxy(proxyOf(far));
      snapshot->basicAdd(generic(c));
      return snapshot;
    }());
    EXPECT_EQ(contents(repeating), "a * c");
    read();
    EXPECT_EQ(contents(repeating), "a far c");
  }
}

TEST_F(ElementSequenceProxies, AProxyThatCannotBeResolvedIsReadAsItselfAndTriedAgainLater) {
  const ModelElement proxy = proxyOf(far);
  const boost::uuids::uuid uuid = far->getUuid();
  // Both handles are dropped so that the proxy has nothing left to resolve to. The identifier was
  // saved beforehand to recreate the element later.
  left = Model();
  far = Node();
  repeating.push_back(a);
  repeating.basicAddWithProxy(proxy);
  EXPECT_EQ(view(repeating).genericAt(1), proxy);
  // The plain list leaves out an entry that cannot be resolved, while the size still counts it:
  // one name here, but a size of 2.
  EXPECT_EQ(names(repeating.getAllValues()), "a");
  EXPECT_FALSE(repeating.empty());
  EXPECT_EQ(view(repeating).genericSize(), 2U);

  left = Model::create(constellation, u"left");
  far = makeNode(left, "far", uuid);
  // The element exists again under its old identifier. The earlier failure was not remembered, so
  // this read resolves the proxy.
  EXPECT_EQ(names(repeating.getAllValues()), "a far");
}

TEST_F(ElementSequenceProxies, AProxyReplacedByAnElementThatCannotBeAttachedStays) {
  owned.basicAddWithProxy(proxyOf(far));
  // A containment cannot span models, so far is refused. The proxy must survive the failure, and
  // only an element of the owner's model can take its place.
  EXPECT_RAISES(CannotContainAcrossModels, owned.replaceProxy(generic(far), 0));
  EXPECT_EQ(contents(owned), "*");
  EXPECT_TRUE(far->isTopLevel());
  owned.replaceProxy(generic(a), 0);
  EXPECT_EQ(contents(owned), "a");
  EXPECT_EQ(a->container(), owner.getImpl());
}

TEST_F(ElementSequenceProxies, AProxyAmongPeersLeavesItsOwnEndAlone) {
  // A proxy cannot change; it names the owner again once it is resolved.
  const Node proxy = rk::zero::internal::handleOf<Node>(proxyOf(far));
  unique.push_back(proxy);
  view(unique).genericReplace(generic(a), 0);
  // Here a proxy takes the place of a real element: a must drop the owner from its peers, while
  // nothing is written to the proxy.
  unique.assignAt(unique.begin(), proxy);
  EXPECT_EQ(contents(unique), "*");
  EXPECT_EQ(names(a->seqPeers().getAllValues()), "");
  unique.erase(unique.begin());
  EXPECT_EQ(contents(unique), "");
}

TEST_F(ElementSequenceProxies, ResolvingLocallyTriesOnlyProxiesIntoTheOwnersModel) {
  ProxyId local = x->getPersistentProxyId();
  // Without its model part, the identifier refers to an element of the model that holds the proxy,
  // which makes this the local one of the two.
  local.model.reset();
  for (const auto& [resolve, expected] : std::vector<std::pair<void (NodeSequence::*)(), const char*>>{
           {&NodeSequence::resolveLocal, "* x"}, {&NodeSequence::resolveAll, "far x"}}) {
    repeating.basicAddWithProxy(proxyOf(far));
    repeating.basicAddWithProxy(makeProxy(model, local));
    (repeating.*resolve)();
    EXPECT_EQ(contents(repeating), expected);
    repeating.basicClear();
  }
}

TEST_F(ElementSequenceProxies, AProxyStandsForItsElementOnlyWhereTheModelFindsItWithoutLoading) {
  const ModelElement proxy = proxyOf(far);
  fill(repeating, {rk::zero::internal::handleOf<Node>(proxy), x, rk::zero::internal::handleOf<Node>(proxy)});
  // Each successful call resolves the one proxy it finds. Two proxies of far therefore answer yes
  // twice, and the third call finds only elements and answers no.
  EXPECT_TRUE(repeating.basicContainsProxyTo(generic(far)));
  EXPECT_EQ(contents(repeating), "far x *");
  EXPECT_TRUE(repeating.basicContainsProxyTo(generic(far)));
  EXPECT_EQ(contents(repeating), "far x far");
  EXPECT_FALSE(repeating.basicContainsProxyTo(generic(far)));
  EXPECT_FALSE(repeating.basicContainsProxyTo(generic(makeStone(left))));
}

TEST_F(ElementSequenceProxies, AUniqueSequenceLeavesAProxyOfAnElementItHoldsUnresolved) {
  NodeSequence links(ModelElement::CollectionPrivateTag{}, owner.getImpl(), true,
                     Schema::get()[SEQ_LINKS].getImpl(), nullptr);
  const ModelElement proxy = proxyOf(a);
  links.push_back(a);
  links.push_back(rk::zero::internal::handleOf<Node>(proxy));
  // Resolving the second entry would make a stand twice in a unique sequence, so it stays a proxy.
  // Reading, resolving everything, explicit replacement and the proxy search all have to respect
  // this.
  EXPECT_EQ(names(links.getAllValues()), "a");
  EXPECT_EQ(view(links).genericAt(1), proxy);
  links.resolveAll();
  links.replaceProxy(generic(a), 1);
  EXPECT_FALSE(links.basicContainsProxyTo(generic(a)));
  EXPECT_EQ(contents(links), "a *");

  // Once the element stands nowhere else, the proxy resolves to it.
  links.erase(links.begin());
  EXPECT_EQ(names(links.getAllValues()), "a");
  EXPECT_EQ(contents(links), "a");
}

TEST_F(ElementSequenceTest, ABloomFilterSparesTheScanWithoutChangingAnyAnswer) {
  // With no opposite end to ask, membership has to be decided by the entries, which is where the
  // filter comes in.
  NodeSequence screened(ModelElement::CollectionPrivateTag{}, owner.getImpl(), true,
                        Schema::get()[SEQ_LINKS].getImpl(), nullptr);
  constexpr std::size_t smallFilter = 16;
  screened.useBloomFilter(smallFilter);
  const std::vector<Node> pool = {a, b, c, x, makeNode(model, "y"), makeNode(model, "z")};
  // Asks about every element of the pool, including two that are never added. A Bloom filter may
  // report an absent element as possibly present, so such a hit must still be confirmed. Names
  // come out in pool order, not sequence order.
  const auto expectHeld = [&](const char* expected) {
    std::string held;
    for (const Node& node : pool) {
      if (screened.contains(node)) held += (held.empty() ? "" : " ") + node->getName();
    }
    EXPECT_EQ(held, expected);
  };
  fill(screened, {a, b, c});
  expectHeld("a b c");
  screened.erase(screened.begin() + 1);
  // The entries are now "x c", which the helper reports as "c x". The filter must have learned x,
  // because a wrong "absent" from it would hide an entry.
  screened.assignAt(screened.begin(), x);
  expectHeld("c x");
  {
    const Transaction transaction = model->beginTransaction();
    fill(screened, {a, b});
    screened.erase(screened.begin());
    screened.basicClear();
    expectHeld("");
  }
  // The rollback restores "x c", and the filter must admit both again although the sequence was
  // cleared in between.
  expectHeld("c x");
  // The source is empty in this test, so the copy removes everything. The fill that follows offers
  // x twice and keeps one entry.
  screened.basicCopyValues(unique);
  expectHeld("");
  fill(screened, {x, x, a});
  expectHeld("a x");
}

}  // namespace
}  // namespace collections_test

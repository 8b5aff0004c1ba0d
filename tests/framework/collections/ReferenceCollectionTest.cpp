/*
 * Drives the element lists of a part through direct, generic and basic operations and compares the
 * result with an expected content. The fixture gives each test a fresh model with an owner and
 * five loose parts; a list is reached through a pointer to a PartImpl accessor, so a table row can
 * name it. Contents are compared as letters, in order. Several tests open a transaction, let it go
 * out of scope without a commit, and then check the list and the containers or other ends of the
 * elements, since a change touches both.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Workshop.h"
#include "support/Raises.h"

namespace workshop {
namespace {

using rk::zero::AbstractOwnedCollection;
using rk::zero::Model;
using rk::zero::ModelElement;
using rk::zero::ModelElementImpl;

// Members are initialised in declaration order, so the model must stay ahead of the owner and the
// parts that are made in it.
class ReferenceCollectionTest : public ::testing::Test {
 protected:
  /// The owner's list, and the parts a, b, c, d, e of the model, of which a, b, c are in the list.
  ElementList& list(ElementList& (PartImpl::*which)()) { return (partOf(owner).*which)(); }

  /// The letters of the parts that `entries` holds, in order.
  std::string letters(const std::vector<ModelElement>& entries) const {
    std::string text;
    for (const ModelElement& entry : entries) {
      // Compares by element, so a list holding b, a, b gives "bab": duplicates show up and order
      // counts. An element outside the five parts adds no letter, so it would go unnoticed here.
      for (std::size_t i = 0; i < parts.size(); ++i) {
        if (entry == parts[i]) text += static_cast<char>('a' + i);
      }
    }
    return text;
  }

  Model model = Model::create();
  ModelElement owner = makePart(model);
  std::vector<ModelElement> parts{makePart(model), makePart(model), makePart(model), makePart(model),
                                  makePart(model)};
};

TEST_F(ReferenceCollectionTest, AttachingAndDetachingFollowTheKindOfProperty) {
  struct Case {
    const char* property;
    ElementList& (PartImpl::*list)();
    bool contained;  // the owner becomes the element's container
    bool mated;      // the owner stands at the element's other end
  };
  // parts is composite, so the owner becomes the container. mates is its own opposite, so the
  // owner appears in the element's mates. links is neither, and adding to it leaves the element
  // untouched.
  const Case cases[] = {
      {"parts", &PartImpl::parts, true, false},
      {"links", &PartImpl::links, false, false},
      {"mates", &PartImpl::mates, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property);
    const ModelElement element = makePart(model);
    list(c.list).push_back(element);
    // Compares two booleans, so the row also proves the negative: an element added to links or
    // mates must not get the owner as its container.
    EXPECT_EQ(element->container() == owner.getImpl(), c.contained);
    EXPECT_EQ(element->isTopLevel(), !c.contained);
    EXPECT_EQ(partOf(element).mates().entries() == std::vector<ModelElement>{owner}, c.mated);

    // After the removal the same state is expected for all three kinds, because whatever the
    // attachment set on the element has to be taken back.
    list(c.list).erase(0);
    EXPECT_EQ(element->container(), nullptr);
    EXPECT_TRUE(element->isTopLevel());
    EXPECT_TRUE(partOf(element).mates().empty());
    EXPECT_TRUE(list(c.list).empty());
  }
}

TEST_F(ReferenceCollectionTest, GenericMembersIgnoreInvalidElementsAndRefuseOtherClasses) {
  ElementList& links = list(&PartImpl::links);
  // Goes through the generic interface, which takes any ModelElement; the class of the element can
  // therefore be checked only at run time.
  auto& view = static_cast<rk::zero::GenericSequenceInterface&>(*links.getGenericInterface());
  links.push_back(parts[0]);
  const ModelElement dead = makePart(model);
  dead->destroy();

  // Two kinds of invalid element: an empty handle, and a handle to an element that was destroyed.
  // Neither may raise or change the list, and a search reports both as not found.
  for (const ModelElement& invalid : {ModelElement(), dead}) {
    EXPECT_RAISES(nothing, view.genericAdd(invalid));
    EXPECT_RAISES(nothing, view.genericInsert(invalid, 0));
    EXPECT_RAISES(nothing, view.genericEnsureAt(invalid, 0));
    EXPECT_RAISES(nothing, view.genericRemove(invalid));
    EXPECT_FALSE(view.genericContains(invalid));
    EXPECT_EQ(view.genericIndexOf(invalid), rk::zero::GenericSequenceInterface::NOT_FOUND);
  }
  EXPECT_EQ(letters(links.entries()), "a");

  const ModelElement crate = makeCrate(model);
  // Each way in that takes an element is tried with a crate, whose class is unrelated to Part, and
  // once more on the list itself rather than on its view.
  const std::vector<std::function<void()>> refusing = {
      [&] { view.genericAdd(crate); },        [&] { view.genericInsert(crate, 0); },
      [&] { view.genericReplace(crate, 0); }, [&] { view.genericEnsureAt(crate, 0); },
      [&] { view.genericRemove(crate); },     [&] { links.genericAdd(crate); },
  };
  for (const auto& action : refusing) {
    // The message names the class of the refused element first and then the class that the list
    // takes.
    EXPECT_RAISES(CannotAddIncompatibleTypes, action());
    EXPECT_EQ(support::argumentsRaisedBy(action),
              (std::vector<resource_core::BaseMsgID::Argument>{u"Crate", u"Part"}));
  }
  // Searching, unlike changing, does not raise for an element of another class; it simply finds
  // nothing.
  EXPECT_FALSE(view.genericContains(crate));
  EXPECT_EQ(view.genericIndexOf(crate), rk::zero::GenericSequenceInterface::NOT_FOUND);
  EXPECT_EQ(letters(links.entries()), "a");

  // A subclass passes, and a view that has no positions of its own appends whatever the index.
  const ModelElement gear = makePart(model, Meta::get().gear);
  // Index 0 is asked for, but a already stands there and the gear ends up at index 1.
  view.genericEnsureAt(gear, 0);
  EXPECT_TRUE(view.genericContains(gear));
  EXPECT_EQ(view.genericIndexOf(gear), 1);
}

TEST_F(ReferenceCollectionTest, ATransactionThatEndsWithoutCommitLeavesTheCollectionAsItWas) {
  struct Case {
    const char* change;
    std::function<void(ElementList& list, const std::vector<ModelElement>& parts)> apply;
    const char* during;  // the content while the transaction is open
  };
  // Each row starts from "abc". The content during the transaction is checked too, so that a
  // change without effect can't pass as one that was undone.
  const Case cases[] = {
      {"append", [](ElementList& list, const auto& parts) { list.push_back(parts[3]); }, "abcd"},
      {"insert", [](ElementList& list, const auto& parts) { list.insert(1, parts[4]); }, "aebc"},
      {"erase", [](ElementList& list, const auto&) { list.erase(1); }, "ac"},
      {"clear", [](ElementList& list, const auto&) { list.clear(); }, ""},
      {"basic clear",
       [](ElementList& list, const auto&) {
         // The bracket is committed, yet the change must still be undone, because the transaction
         // around it is not.
         AbstractOwnedCollection::Operation operation(list);
         list.basicClear();
         operation.commit();
       },
       ""},
      {"remove every entry of one",
       [](ElementList& list, const auto& parts) {
         // Makes the list "abcb" first, so that both entries of b have to go, leaving "ac".
         list.push_back(parts[1]);
         list.basicRemoveAll(parts[1]);
       },
       "ac"},
      {"copy",
       [](ElementList& list, const auto& parts) {
         // A list without an owner serves as the source of the copy; the contents of the target
         // are replaced, not extended.
         ElementList snapshot(nullptr, Meta::get().parts, nullptr, Meta::get().part);
         snapshot.basicAdd(parts[4]);
         snapshot.basicAdd(parts[3]);
         list.copyContents(snapshot);
       },
       "ed"},
      {"several",
       [](ElementList& list, const auto& parts) {
         // Step by step: "abc", "bc", "bca", "dbca", "dba". The undo has to reverse these in the
         // right order, as the positions depend on one another.
         list.erase(0);
         list.push_back(parts[0]);
         list.insert(0, parts[3]);
         list.erase(2);
       },
       "dba"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    ElementList& contained = list(&PartImpl::parts);
    for (std::size_t i = 0; i < 3; ++i) contained.push_back(parts[i]);
    {
      rk::zero::Transaction transaction = model->beginTransaction();
      c.apply(contained, parts);
      // Must stay inside the block: its end destroys the uncommitted transaction and with it the
      // change.
      EXPECT_EQ(letters(contained.entries()), c.during);
    }
    EXPECT_EQ(letters(contained.entries()), "abc");
    for (std::size_t i = 0; i < parts.size(); ++i) {
      // Rows such as the copy give d and e a container for a while and take it from a, b and c;
      // both effects must be gone.
      EXPECT_EQ(parts[i]->container(), i < 3 ? owner.getImpl() : nullptr) << static_cast<char>('a' + i);
    }
    // Empties the list for the next row, which adds a, b and c again.
    contained.clear();
  }
}

TEST_F(ReferenceCollectionTest, RollbackRestoresBothEndsOfAnAssociation) {
  ElementList& mates = list(&PartImpl::mates);
  mates.push_back(parts[0]);
  {
    rk::zero::Transaction transaction = model->beginTransaction();
    mates.push_back(parts[1]);
    // Within the transaction the owner has b for a mate and no longer a. The rollback must
    // therefore restore the removed end on a and drop the added end on b.
    mates.erase(0);
  }
  EXPECT_EQ(letters(mates.entries()), "a");
  EXPECT_EQ(partOf(parts[0]).mates().entries(), std::vector<ModelElement>{owner});
  EXPECT_TRUE(partOf(parts[1]).mates().empty());
}

TEST_F(ReferenceCollectionTest, BracketsNestAndAnExceptionInsideOneUndoesItsChange) {
  ElementList& links = list(&PartImpl::links);
  try {
    // This bracket is never committed. The inner one is, but its commit only hands its change to
    // the outer bracket, so both additions vanish when the exception unwinds.
    AbstractOwnedCollection::Operation outer(links);
    links.modifying();
    links.basicAdd(parts[0]);
    AbstractOwnedCollection::Operation inner(links);
    links.basicAdd(parts[1]);
    inner.commit();
    throw std::runtime_error("refused");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(links.empty());

  // Shows that the unwinding closed both brackets: a later change takes effect by itself and no
  // transaction stays open.
  links.push_back(parts[2]);
  EXPECT_EQ(letters(links.entries()), "c");
  EXPECT_FALSE(model->isInTransaction());
}

TEST_F(ReferenceCollectionTest, AChangeIsRefusedWhereTheOwnerCannotChange) {
  ElementList& links = list(&PartImpl::links);
  {
    const auto thawer = model->getFreezer().thaw();
    model->getFreezer().freeze();
  }
  EXPECT_RAISES(CannotModifyFrozenModel, links.push_back(parts[0]));
  EXPECT_TRUE(links.empty());
  EXPECT_FALSE(model->isInTransaction());

  // Kept until the end of the test. The owner can be destroyed only in a thawed model, and the
  // next refusal must come from the dead owner rather than from the freeze.
  const auto thawer = model->getFreezer().thaw();
  owner->destroy();
  EXPECT_RAISES(CannotModifyDeadElement, links.push_back(parts[0]));
  EXPECT_TRUE(links.empty());
}

TEST_F(ReferenceCollectionTest, ASnapshotBelongsToNoTransaction) {
  // The null owner makes this a snapshot: there is no model whose transaction could record its
  // changes.
  ElementList snapshot(nullptr, Meta::get().links, nullptr, Meta::get().part);
  {
    rk::zero::Transaction transaction = model->beginTransaction();
    snapshot.basicAdd(parts[0]);
    snapshot.basicAdd(parts[1]);
    // The transaction ends uncommitted, but a and b were added and a removed for good, so "b"
    // remains.
    snapshot.basicRemove(parts[0]);
  }
  EXPECT_EQ(letters(snapshot.entries()), "b");
  snapshot.basicClear();
  EXPECT_TRUE(snapshot.empty());
}

TEST_F(ReferenceCollectionTest, AnElementGivenAnotherContainerLeavesTheOldOneEntirely) {
  ElementList& first = list(&PartImpl::parts);
  ElementList& second = partOf(parts[4]).parts();
  first.push_back(parts[0]);
  first.push_back(parts[1]);
  // Enters a twice, making "aba". When a moves to another container both entries have to leave,
  // and the rollback must put both back at their old positions.
  first.push_back(parts[0]);
  {
    rk::zero::Transaction transaction = model->beginTransaction();
    second.push_back(parts[0]);
    EXPECT_EQ(letters(first.entries()), "b");
    EXPECT_EQ(parts[0]->container(), parts[4].getImpl());
  }
  EXPECT_EQ(letters(first.entries()), "aba");
  EXPECT_TRUE(second.empty());
  EXPECT_EQ(parts[0]->container(), owner.getImpl());
}

}  // namespace
}  // namespace workshop

// The collections of enumeration values: a sequence, unique or not, with its view, and a set.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "collections/TestModel.h"
#include "support/Raises.h"

namespace collections_test {
namespace {

using rk::zero::GenericPrimitiveSequenceInterface;
using rk::zero::MultiplicityKind;
using rk::zero::Transaction;
using rk::zero::Value;
using rk::zero::ValueMeta;

constexpr Shade L = Shade::Light;
constexpr Shade D = Shade::Dark;

// Wraps an enumeration value with its registered type, the form in which the generic members
// accept it.
Value shade(Shade value) { return Value::createValue<Shade>(Schema::get().shade, value); }

/// The values as digits, in the collection's order.
std::string digits(const rk::zero::AbstractPrimitiveCollection& collection) {
  std::string text;
  // Light prints as 0 and Dark as 1, so "10" means Dark followed by Light.
  for (const Value& value : collection.getAllValues())
    text += std::to_string(static_cast<int>(value.getValue<Shade>()));
  return text;
}

class PrimitiveCollectionTest : public ::testing::Test {
 protected:
  static GenericPrimitiveSequenceInterface& view(ShadeSequence& sequence) {
    return static_cast<GenericPrimitiveSequenceInterface&>(*sequence.getGenericInterface());
  }
  // Meant as the last step of a test's setup: afterwards a call that raises nothing has shown that
  // it announced no change.
  void freeze() {
    const auto thawer = model->getFreezer().thaw();
    model->getFreezer().freeze();
  }

  Model model = Model::create();
  Node owner = makeNode(model, "owner");
  ShadeSequence& row = owner->shadeRow();
  ShadeSequence& unique = owner->uniqueShades();
  ShadeSet& set = owner->shadeSet();
};

// The repeating row goes from "101" to "1101" by the insert, to "1001" by the replacement at index
// 1, and to "001" by removing the first Dark. In the unique row the insert finds Dark held and the
// replacement finds Light already at index 1, so only the removal changes "10".
TEST_F(PrimitiveCollectionTest, AUniqueSequenceSkipsAValueItHoldsAndAnnouncesNothingForIt) {
  const struct {
    const char* sequence;
    ShadeSequence& (NodeImpl::*of)();
    const char* appended;  // D, L, D appended
    const char* inserted;  // then D inserted at the front
    const char* replaced;  // then L put at index 1
    const char* removed;   // then the first D removed
  } cases[] = {
      {"unique", &NodeImpl::uniqueShades, "10", "10", "10", "0"},
      {"not unique", &NodeImpl::shadeRow, "101", "1101", "1001", "001"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.sequence);
    ShadeSequence& sequence = (*owner.*row.of)();
    for (Shade value : {D, L, D}) sequence.genericAdd(shade(value));
    EXPECT_EQ(digits(sequence), row.appended);
    view(sequence).genericInsert(shade(D), 0);
    EXPECT_EQ(digits(sequence), row.inserted);
    view(sequence).genericReplace(shade(L), 1);
    EXPECT_EQ(digits(sequence), row.replaced);
    sequence.genericRemove(shade(D));
    EXPECT_EQ(digits(sequence), row.removed);
  }
  // Outside the loop the name refers to the fixture's sequence again, now "001", so Light is found
  // at 0. The unique one holds just "0".
  EXPECT_EQ(view(row).genericIndexOf(shade(L)), 0);
  EXPECT_EQ(view(unique).genericIndexOf(shade(D)), GenericPrimitiveSequenceInterface::NOT_FOUND);

  // Frozen, the model refuses every announced change.
  freeze();
  // The unique sequence holds Light alone, so adding it, inserting it, replacing it by itself and
  // removing the absent Dark all change nothing.
  EXPECT_RAISES(nothing, unique.push_back(L));
  EXPECT_RAISES(nothing, view(unique).genericInsert(shade(L), 0));
  EXPECT_RAISES(nothing, view(unique).genericReplace(shade(L), 0));
  EXPECT_RAISES(nothing, unique.genericRemove(shade(D)));
  EXPECT_RAISES(CannotModifyFrozenModel, row.clear());
}

TEST_F(PrimitiveCollectionTest, ASetHoldsEachValueOnceInAscendingOrderAndAnnouncesEveryChange) {
  for (Shade value : {D, L, D}) set.genericAdd(shade(value));
  // Dark was added first, yet Light leads: the order follows the values, not the insertion.
  EXPECT_EQ(digits(set), "01");
  set.genericRemove(shade(L));
  EXPECT_EQ(digits(set), "1");
  // A set has no positions to offer, so callers must expect a null view for this kind.
  EXPECT_EQ(set.getGenericInterface(), nullptr);
  EXPECT_EQ(set.getKind(), rk::zero::AbstractPrimitiveCollection::Kind::Set);
  EXPECT_EQ(row.getKind(), rk::zero::AbstractPrimitiveCollection::Kind::Sequence);
  EXPECT_NE(row.getGenericInterface(), nullptr);

  freeze();
  // Dark is already in the set and Light is already out of it, so neither call would alter the
  // content. Both are refused all the same, unlike the matching calls on a unique sequence.
  EXPECT_RAISES(CannotModifyFrozenModel, set.genericAdd(shade(D)));
  EXPECT_RAISES(CannotModifyFrozenModel, set.genericRemove(shade(L)));
  EXPECT_RAISES(CannotModifyFrozenModel, set.clear());
}

TEST_F(PrimitiveCollectionTest, AValueOfAnotherTypeOrKindIsRefusedBeforeAnythingChanges) {
  row.push_back(L);
  set.genericAdd(shade(L));
  const Value tone = Value::createValue<Tone>(Schema::get().tone, Tone::Cold);
  // This value has the right enumeration but is optional in multiplicity, so it differs in kind,
  // whereas the tone differs in type. Even the search refuses both instead of answering that
  // nothing was found.
  const Value none(ValueMeta(Schema::get().shade, MultiplicityKind::Optional));
  for (const Value& wrong : {tone, none}) {
    const std::vector<std::function<void()>> refusing = {
        [&] { row.genericAdd(wrong); },
        [&] { row.genericRemove(wrong); },
        [&] { view(row).genericInsert(wrong, 0); },
        [&] { view(row).genericReplace(wrong, 0); },
        [&] { view(row).genericIndexOf(wrong); },
        [&] { set.genericAdd(wrong); },
        [&] { set.genericRemove(wrong); },
    };
    for (const auto& action : refusing) EXPECT_RAISES(CannotCastIncompatibleTypes, action());
  }
  // The error names the type of the offered value.
  EXPECT_EQ(support::argumentsRaisedBy([&] { set.genericAdd(tone); }),
            std::vector<resource_core::BaseMsgID::Argument>{u"collectionsTest.Tone"});
  EXPECT_EQ(digits(row), "0");
  EXPECT_EQ(digits(set), "0");
}

TEST_F(PrimitiveCollectionTest, APositionOrIndexOutsideTheValuesIsRefusedBeforeAnythingChanges) {
  for (Shade value : {L, D}) row.push_back(value);
  // Index 2 is one past the two values: refused for reading, replacing and removing, but allowed
  // for inserting, as the end of the test shows. A position taken from another sequence is refused
  // too.
  const std::vector<std::function<void()>> refused = {
      [&] { view(row).genericAt(2); },
      [&] { view(row).genericInsert(shade(L), 3); },
      [&] { view(row).genericReplace(shade(L), 2); },
      [&] { view(row).genericRemoveAt(2); },
      [&] { row.erase(row.end()); },
      [&] { row.insert(unique.begin(), L); },
      [&] { *row.end(); },
  };
  for (std::size_t i = 0; i < refused.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_THROW(refused[i](), std::out_of_range);
  }
  EXPECT_EQ(digits(row), "01");
  view(row).genericInsert(shade(L), 2);
  EXPECT_EQ(digits(row), "010");
}

TEST_F(PrimitiveCollectionTest, ValuesTravelTypedByTheirEnumerationAndAnyValueOfItIsKept) {
  // Seven stands for a value outside the two constants used here. It must be stored and read back
  // unchanged, not rejected or mapped to another.
  const Shade unnamed = static_cast<Shade>(7);
  for (Shade value : {D, L, unnamed}) row.push_back(value);
  EXPECT_EQ(digits(row), "107");
  const Value second = view(row).genericAt(1);
  EXPECT_EQ(second.getType(), rk::zero::meta::Type(Schema::get().shade));
  EXPECT_EQ(second.getValue<Shade>(), L);
  EXPECT_EQ(row.getCollectionType(), rk::zero::meta::Type(Schema::get().shade));

  // A copy takes the values as they are, whatever the target's uniqueness.
  unique.copyContents(row);
  // Copying a sequence onto itself must keep its values; clearing the target before reading the
  // source would lose them.
  unique.copyContents(unique);
  EXPECT_EQ(digits(unique), "107");

  // An enumeration that the registry does not know lists nothing.
  rk::zero::PrimitiveSet<Unlisted> unlisted(ModelElement::CollectionPrivateTag{}, nullptr,
                                            Schema::get()[SHADE_SET].getImpl());
  EXPECT_TRUE(unlisted.getAllValues().empty());
  EXPECT_FALSE(unlisted.getCollectionType());
}

TEST_F(PrimitiveCollectionTest, ATransactionThatEndsWithoutCommitLeavesTheValuesAsTheyWere) {
  for (Shade value : {L, D, L}) row.push_back(value);
  set.genericAdd(shade(D));
  {
    // Inside the transaction the row goes from "010" to "10", "11" and "111", and the set from "1"
    // to "01" and "0". Leaving the block without a commit must undo these steps in reverse, or the
    // indexes they used would no longer fit.
    const Transaction transaction = model->beginTransaction();
    row.erase(row.begin());
    view(row).genericReplace(shade(D), 1);
    row.insert(row.begin(), D);
    set.genericAdd(shade(L));
    set.erase(D);
    EXPECT_EQ(digits(row), "111");
    EXPECT_EQ(digits(set), "0");
  }
  EXPECT_EQ(digits(row), "010");
  EXPECT_EQ(digits(set), "1");
  {
    const Transaction transaction = model->beginTransaction();
    row.clear();
    // The basic clear is recorded for rollback just like the ordinary one.
    set.basicClear();
  }
  EXPECT_EQ(digits(row), "010");
  EXPECT_EQ(digits(set), "1");
}

}  // namespace
}  // namespace collections_test

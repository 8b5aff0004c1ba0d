/*
 * Checks a list of texts that belongs to a model element: its undo by a transaction, its exchange
 * of texts as generic values, and its refusal to change in a frozen model. The fixture attaches
 * the list to a part of a fresh model, so changes to the list are subject to that model's
 * transactions and freezer. A list made with a null owner serves as the contrast, since neither
 * applies to it.
 */
#include <functional>

#include <gtest/gtest.h>

#include "Workshop.h"
#include "framework/TextSequence.h"
#include "framework/Value.h"
#include "framework/meta/StandardTypes.h"
#include "support/Raises.h"

namespace rk::zero {
namespace {

using Texts = std::vector<std::u16string>;

// The model comes first because the owner is made in it, and the list is built last, on the
// owner's implementation.
class TextSequenceTest : public ::testing::Test {
 protected:
  Model model = Model::create();
  ModelElement owner = workshop::makePart(model);
  TextSequence texts{owner.getImpl(), meta::Property()};
};

TEST_F(TextSequenceTest, ATransactionThatEndsWithoutCommitLeavesTheTextsAsTheyWere) {
  struct Case {
    const char* change;
    std::function<void(TextSequence&)> apply;
    Texts during;
  };
  // Each row starts from a, b and lists the texts expected while the transaction is open.
  const Case cases[] = {
      {"append", [](TextSequence& texts) { texts.push_back(u"c"); }, {u"a", u"b", u"c"}},
      {"insert", [](TextSequence& texts) { texts.insert(0, u"c"); }, {u"c", u"a", u"b"}},
      {"erase", [](TextSequence& texts) { texts.erase(0); }, {u"b"}},
      {"assign", [](TextSequence& texts) { texts.assign({u"x"}); }, {u"x"}},
      {"clear", [](TextSequence& texts) { texts.clear(); }, {}},
      {"basic clear in a bracket",
       [](TextSequence& texts) {
         // The commit closes the bracket only; the enclosing transaction is left uncommitted and
         // still takes the change back.
         AbstractOwnedCollection::Operation operation(texts);
         texts.basicClear();
         operation.commit();
       },
       {}},
  };
  // Done once, outside a transaction, so it lasts. Each later row relies on the rollback before it
  // to bring back a and b.
  texts.assign({u"a", u"b"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    {
      Transaction transaction = model->beginTransaction();
      c.apply(texts);
      EXPECT_EQ(texts.values(), c.during);
    }
    EXPECT_EQ(texts.values(), (Texts{u"a", u"b"}));
  }
}

TEST_F(TextSequenceTest, TextsTravelAsStringValues) {
  texts.genericAdd(Value::createValue(meta::StandardTypes::string(), std::u16string(u"a")));
  texts.genericAdd(Value::createValue(meta::StandardTypes::string(), std::u16string(u"b")));
  texts.genericAdd(Value::createValue(meta::StandardTypes::string(), std::u16string(u"a")));
  // Removes one entry, the first that is equal: a, b, a becomes b, a.
  texts.genericRemove(Value::createValue(meta::StandardTypes::string(), std::u16string(u"a")));
  EXPECT_EQ(texts.values(), (Texts{u"b", u"a"}));

  const std::vector<Value> values = texts.getAllValues();
  ASSERT_EQ(values.size(), 2U);
  EXPECT_EQ(values[0].getValue<std::u16string>(), u"b");
  EXPECT_EQ(values[1].getValue<std::u16string>(), u"a");

  // The declared type decides, not the fact that both hold text: a value of the stdString type is
  // refused, and the list keeps its two entries.
  EXPECT_RAISES(CannotCastIncompatibleTypes,
                texts.genericAdd(Value::createValue(meta::StandardTypes::stdString(), std::string("c"))));
  EXPECT_EQ(texts.size(), 2U);
}

TEST_F(TextSequenceTest, AFrozenModelRefusesTheChangeAndASnapshotTakesAny) {
  model->getFreezer().freeze();
  EXPECT_RAISES(CannotModifyFrozenModel, texts.push_back(u"a"));
  EXPECT_TRUE(texts.empty());

  // Has no owner, so the frozen model does not stop it from taking a text.
  TextSequence snapshot(nullptr, meta::Property());
  snapshot.push_back(u"a");
  // The target decides whether a copy is allowed. The source is free to change, but the list of
  // the frozen model must refuse and stay empty.
  EXPECT_RAISES(CannotModifyFrozenModel, texts.copyContents(snapshot));
  EXPECT_TRUE(texts.empty());
}

}  // namespace
}  // namespace rk::zero

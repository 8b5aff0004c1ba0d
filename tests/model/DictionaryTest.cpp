/*
 * Checks how a Dictionary owns its Reference children, how builders hand over children and values,
 * and how a storage object decides whether a collection really changed. Children are created
 * through the dictionary or through a child builder given to its builder, and both ways end with
 * the dictionary as container. Most reads of the collection go through getAllValues, directly or
 * by way of countOf.
 */
#include <gtest/gtest.h>

#include "framework/ChangeRecord.h"
#include "model/CompTestModel.h"
#include "support/Raises.h"

namespace compTestModel {
namespace {

using rk::zero::Model;
using rk::zero::ModelElement;
using rk::zero::ModelElementImpl;
using rk::zero::ReferenceCollection;
using rk::zero::Value;

const rk::zero::meta::Property& references() {
  return pattern::metaPropertyAt(MetaPosition::DictionaryReference);
}

std::size_t countOf(const Value& value) {
  // The payload is untyped, so this check has to come before the cast: it makes sure that the
  // value holds a collection.
  value.checkCompatible<ReferenceCollection&>();
  return static_cast<ReferenceCollection*>(value.getPayload())->getAllValues().size();
}

TEST(ClassLevel, OwnsItsCollectionAndReflectsIt) {
  const Model model = Model::create();
  const Dictionary dictionary = Dictionary::create(model);
  EXPECT_FALSE(dictionary->hasPropertyValue(references(), ModelElementImpl::PUBLIC_ACCESS));
  Reference::Builder builder(model);
  const Reference reference = dictionary->createIntoReference(builder);
  EXPECT_EQ(reference->container(), dictionary.getImpl());
  EXPECT_TRUE(dictionary->hasPropertyValue(references(), ModelElementImpl::PUBLIC_ACCESS));
  EXPECT_EQ(countOf(dictionary->getPropertyValue(references(), ModelElementImpl::PUBLIC_ACCESS)), 1u);
  // The value offered is the dictionary's own collection just read, and even that is refused:
  // members change through the collection, not by assigning it.
  EXPECT_RAISES(CannotAssignCollection,
                dictionary->setPropertyValue(
                    references(), dictionary->getPropertyValue(references(), ModelElementImpl::PUBLIC_ACCESS),
                    ModelElementImpl::PUBLIC_ACCESS));
  dictionary->destroy();
  EXPECT_FALSE(reference);
}

TEST(ClassLevel, UndoesAChildCreatedInATransactionLeftWithoutCommit) {
  const Model model = Model::create();
  const Dictionary dictionary = Dictionary::create(model);
  // Declared outside the block so that the handle outlives the transaction and can be seen to turn
  // false once the creation is undone.
  Reference kept;
  {
    auto transaction = model->beginTransaction();
    Reference::Builder builder(model);
    kept = dictionary->createIntoReference(builder);
    EXPECT_EQ(dictionary->getReference().getAllValues().size(), 1u);
  }
  EXPECT_FALSE(kept);
  EXPECT_TRUE(dictionary->getReference().empty());
  // Only the dictionary itself is left, so the child is gone from the model as well as from the
  // collection.
  EXPECT_EQ(model->getElementCount(), 1u);
}

TEST(Builder, CreatesTheOwnedChildrenThatItWasGiven) {
  const Model model = Model::create();
  Dictionary::Builder builder(model);
  // Held as the base type because setOrAdd takes the caller's pointer itself and empties it when
  // it accepts the child.
  std::unique_ptr<rk::zero::ElementBuilder> child = std::make_unique<Reference::Builder>();
  child->setOrAdd(pattern::metaPropertyAt(MetaPosition::ReferenceURL),
                  Value::createValue(pattern::metaPropertyAt(MetaPosition::ReferenceURL)->getType(),
                                     std::u16string(u"shared.dict")));
  builder.setOrAdd(references(), child);
  EXPECT_FALSE(child);
  // Only the references property was given, so 2 is the index under which builder and storage know
  // it.
  EXPECT_TRUE(builder.isSet(2));
  const Dictionary dictionary = builder.build();
  const auto members = dictionary->getReference().getAllValues();
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(Reference(members.front())->getURL(), u"shared.dict");
  EXPECT_EQ(members.front()->container(), dictionary.getImpl());
}

TEST(Builder, KeepsItsValuesForAnotherElement) {
  const Model model = Model::create();
  Reference::Builder builder(model);
  const auto& url = pattern::metaPropertyAt(MetaPosition::ReferenceURL);
  builder.setOrAdd(url, Value::createValue(url->getType(), std::u16string(u"shared.dict")));
  const Reference first = builder.build();
  // build() does not use up what was set: the second call makes a distinct element with the same
  // URL.
  const Reference second = builder.build();
  EXPECT_NE(first, second);
  EXPECT_EQ(first->getURL(), u"shared.dict");
  EXPECT_EQ(second->getURL(), u"shared.dict");
}

TEST(ClassLevel, ACollectionWithTheOneSameElementCountsAsUnchanged) {
  const Model model = Model::create();
  const Dictionary dictionary = Dictionary::create(model);
  // The order matters in each round: copyValue saves the current collection, setChanged marks it,
  // and revertUnchanged then compares the two and clears the mark if they match. Here both sides
  // are empty, so bit 2 is cleared.
  const auto nothingSaved = dictionary->createStorage();
  dictionary->copyValue(*nothingSaved, 2);
  nothingSaved->setChanged(2);
  nothingSaved->revertUnchanged(*dictionary);
  EXPECT_FALSE(nothingSaved->isChanged(2));

  // Reading the old value of an empty collection makes an empty snapshot, which keeps the bit.
  const auto read = dictionary->createStorage();
  read->setChanged(2);
  EXPECT_EQ(countOf(read->getOldValue(references(), ModelElementImpl::PUBLIC_ACCESS)), 0u);
  read->revertUnchanged(*dictionary);
  EXPECT_TRUE(read->isChanged(2));

  Reference::Builder builder(model);
  dictionary->createIntoReference(builder);
  // Now the saved copy and the live collection both hold the same single Reference, so the mark is
  // cleared again.
  const auto saved = dictionary->createStorage();
  dictionary->copyValue(*saved, 2);
  saved->setChanged(2);
  saved->revertUnchanged(*dictionary);
  EXPECT_FALSE(saved->isChanged(2));
}

}  // namespace
}  // namespace compTestModel

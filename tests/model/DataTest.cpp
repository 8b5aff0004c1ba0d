/*
 * Checks what a Signal does with the properties it has as Data: it stores user data as a copy,
 * contains its type, and answers its derived properties with nulls. The typed accessors and the
 * reflective property calls are both used, so the two ways in have to agree. Change counts come
 * from a Counter that observes the model for the whole of the first test.
 */
#include <gtest/gtest.h>

#include "ModelTesting.h"
#include "array/Array.h"
#include "model/CompTestModel.h"
#include "support/Raises.h"

namespace compTestModel {
namespace {

using namespace test;
using rk::zero::Model;
using rk::zero::Value;

TEST(Data, KeepsACopyOfItsUserDataOfItsOwn) {
  const Model model = Model::create();
  const Signal signal = Signal::create(model);
  const vaArray given = vaCreateString_UTF8("note");
  Counter counter;
  const Observing observing(model, counter);
  signal->setUserData(&given);
  ASSERT_NE(signal->getUserData(), nullptr);
  EXPECT_NE(signal->getUserData(), &given);
  EXPECT_EQ(vaDescribeArray(signal->getUserData()), vaDescribeArray(&given));
  // hasUserData stays false although an array is held; comparing getUserData with null is what
  // tells whether there is one.
  EXPECT_FALSE(signal->hasUserData());

  // The array it holds is no change; the caller's array again is, since the element's copy is another.
  signal->setUserData(signal->getUserData());
  // The count is still 1 from the first write, as passing the held pointer back adds nothing.
  // Writing &given again makes it 2 although the content is equal, so the comparison goes by
  // pointer.
  EXPECT_EQ(counter.changes, 1u);
  signal->setUserData(&given);
  EXPECT_EQ(counter.changes, 2u);
  signal->setUserData(nullptr);
  EXPECT_EQ(signal->getUserData(), nullptr);
  EXPECT_FALSE(signal->hasPropertyValue(property(MetaPosition::DataUserData), PUBLIC));
}

TEST(Data, OwnsItsTypeAndDestroysItWithItself) {
  const Model model = Model::create();
  const Signal signal = Signal::create(model);
  DataType::Builder builder(model);
  const DataType first = signal->createIntoType(builder);
  EXPECT_EQ(first->container(), signal.getImpl());
  EXPECT_EQ(first->containmentFeature(), property(MetaPosition::DataTypeProperty));

  const DataType second = DataType::create(model);
  signal->setType(second);
  // Replacing the type releases the old one to the top level instead of destroying it, which is
  // why first outlives signal at the end.
  EXPECT_TRUE(first->isTopLevel());
  EXPECT_EQ(second->container(), signal.getImpl());

  // The second model shares the constellation, yet containment may not cross from one model to the
  // other; the refused write leaves second in place.
  const Model other = Model::create(model->getConstellation(), u"other");
  EXPECT_RAISES(CannotContainAcrossModels, signal->setType(DataType::create(other)));
  EXPECT_EQ(signal->getType(), second);

  signal->destroy();
  EXPECT_FALSE(second);
  EXPECT_TRUE(first);
}

TEST(Data, AnswersFixedValuesForItsDerivedProperties) {
  struct Case {
    MetaPosition position;
    bool array;  ///< a host array, else an optional text
  };
  const Case cases[] = {
      {MetaPosition::DataDescription, false}, {MetaPosition::DataDataType, false},
      {MetaPosition::DataUnit, false},        {MetaPosition::DataComplexity, false},
      {MetaPosition::DataMinimum, true},      {MetaPosition::DataMaximum, true},
      {MetaPosition::DataDimensions, true},   {MetaPosition::DataObject, true},
  };
  const Model model = Model::create();
  const Signal signal = Signal::create(model);
  for (const Case& c : cases) {
    const auto& each = property(c.position);
    // A derived property counts as having a value even though the value read is null.
    EXPECT_TRUE(signal->hasPropertyValue(each, PUBLIC)) << static_cast<std::size_t>(c.position);
    const Value value = signal->getPropertyValue(each, PUBLIC);
    if (c.array) {
      EXPECT_EQ(value.getValue<vaArray*>(), nullptr);
    } else {
      EXPECT_EQ(value.getPayload(), nullptr) << static_cast<std::size_t>(c.position);
    }
  }
  // Writes are taken, checked for their type, and change nothing.
  const auto& description = property(MetaPosition::DataDescription);
  signal->setPropertyValue(description, Value::createValue(description->getType(), std::u16string(u"d")),
                           PUBLIC);
  EXPECT_EQ(signal->getPropertyValue(description, PUBLIC).getPayload(), nullptr);
  const auto& minimum = property(MetaPosition::DataMinimum);
  // The type is checked even though a write here has no effect: a text value is refused for a
  // property that holds an array.
  EXPECT_RAISES(CannotCastIncompatibleTypes,
                signal->setPropertyValue(
                    minimum, Value::createValue(description->getType(), std::u16string(u"d")), PUBLIC));
}

}  // namespace
}  // namespace compTestModel

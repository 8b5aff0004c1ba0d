// What the engine reads of Values: `takeElement` gives what `elementOf` gives, and refuses what it
// refuses, whether the Value owns its element or lends it.
#include <string>

#include <gtest/gtest.h>

#include "Inventory.h"
#include "comparison/Reflection.h"
#include "framework/Value.h"
#include "framework/meta/StandardTypes.h"
#include "support/Raises.h"

namespace {

using rk::zero::Model;
using rk::zero::ModelElement;
using rk::zero::Value;
namespace meta = rk::zero::meta;
namespace reflection = rk0Comparison::reflection;

TEST(TakeElementTest, GivesTheElementOfAnOwnedOrLentValue) {
  const inventory::Meta& m = inventory::Meta::get();
  const Model model = inventory::modelFrom("Item(key=a)");
  const ModelElement element = model->getFirstTopLevelElement();

  EXPECT_EQ(reflection::takeElement(Value::createElementValue(m.body, element)), element);
  EXPECT_FALSE(reflection::takeElement(Value::createElementValue(m.body, ModelElement())));

  // A lent element stays with its owner.
  const Value lent = Value::lendValue(m.item.as<meta::Type>(), element);
  EXPECT_EQ(reflection::takeElement(Value(lent)), element);
  EXPECT_EQ(reflection::elementOf(lent), element);
}

TEST(TakeElementTest, RefusesWhatElementOfRefuses) {
  const Value text = Value::createValue(meta::StandardTypes::string(), std::u16string(u"a"));
  EXPECT_RAISES(CannotCastIncompatibleTypes, reflection::elementOf(text));
  EXPECT_RAISES(CannotCastIncompatibleTypes, reflection::takeElement(Value(text)));
  EXPECT_RAISES(CannotCastIncompatibleTypes, reflection::takeElement(Value()));
  EXPECT_RAISES(CannotCastIncompatibleTypes, reflection::elementOf(Value()));
}

}  // namespace

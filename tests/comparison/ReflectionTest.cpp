// What the engine reads of Values: an `ElementReader` gives what `elementOf` gives, and refuses what it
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

TEST(ElementReaderTest, GivesTheElementOfAnOwnedOrLentValue) {
  const inventory::Meta& m = inventory::Meta::get();
  const Model model = inventory::modelFrom("Item(key=a)");
  const ModelElement element = model->getFirstTopLevelElement();
  const reflection::ElementReader reader;

  EXPECT_EQ(reader.take(Value::createElementValue(m.body, element)), element);
  EXPECT_FALSE(reader.take(Value::createElementValue(m.body, ModelElement())));

  // A lent element stays with its owner.
  const Value lent = Value::lendValue(m.item.as<meta::Type>(), element);
  EXPECT_EQ(reader.take(Value(lent)), element);
  EXPECT_EQ(reflection::elementOf(lent), element);
}

TEST(ElementReaderTest, RefusesWhatElementOfRefuses) {
  const reflection::ElementReader reader;
  const Value text = Value::createValue(meta::StandardTypes::string(), std::u16string(u"a"));
  EXPECT_RAISES(CannotCastIncompatibleTypes, reflection::elementOf(text));
  EXPECT_RAISES(CannotCastIncompatibleTypes, reader.take(Value(text)));
  EXPECT_RAISES(CannotCastIncompatibleTypes, reader.take(Value()));
  EXPECT_RAISES(CannotCastIncompatibleTypes, reflection::elementOf(Value()));
}

}  // namespace

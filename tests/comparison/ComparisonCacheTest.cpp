// The properties that the engine registers, and what it takes a property to be.
#include <gtest/gtest.h>

#include "Inventory.h"
#include "comparison/ComparisonCache.h"
#include "comparison/RK0Comparison.h"
#include "foundation/TextConversion.h"

namespace {

using rk::zero::Counted;
using rk::zero::Model;
using rk::zero::ModelElement;
using rk0Comparison::ComparisonCache;
using rk0Comparison::RK0Comparison;
namespace meta = rk::zero::meta;

std::vector<std::u16string> namesOf(const ComparisonCache::PropertyList& properties) {
  std::vector<std::u16string> names;
  for (const meta::Property& property : properties) names.push_back(property->getName());
  return names;
}

TEST(ComparisonCache, RegistersEachPairOnceAndByName) {
  const inventory::Meta& m = inventory::Meta::get();
  ComparisonCache cache;
  EXPECT_TRUE(cache.getProperties(m.item).empty());
  EXPECT_FALSE(cache.hasClass(m.item));
  EXPECT_EQ(cache.pairCount(), 0u);

  cache.addPair(m.tool, m.key);
  cache.addPair(m.tool, m.key);
  cache.addPair(m.box, m.key);
  EXPECT_EQ(cache.pairCount(), 2u);
  EXPECT_EQ(cache.getProperties(m.tool).size(), 1u);
  EXPECT_TRUE(cache.hasPair(m.box, m.key));
  EXPECT_FALSE(cache.hasPair(m.item, m.key));

  // Another class of the same simple name shares the record by name, not the properties.
  const Model other = Model::create();
  const meta::Class twin(
      Counted<meta::ClassImpl>(std::make_unique<meta::ClassImpl>(other, boost::uuids::uuid{}).release()));
  twin->setName(u"Tool");
  cache.addPair(twin, m.label);
  EXPECT_EQ(cache.getProperties(twin).size(), 1u);
  EXPECT_EQ(cache.getProperties(m.tool).size(), 1u);
  const auto names = cache.getNameMap();
  EXPECT_EQ(names.at(u"Tool"), (std::unordered_set<std::u16string>{u"key", u"label"}));
  EXPECT_EQ(names.at(u"Box"), (std::unordered_set<std::u16string>{u"key"}));
}

TEST(ComparisonCache, KeepsAClassPropertiesInTheOrderOfTheMetamodel) {
  const inventory::Meta& m = inventory::Meta::get();
  ComparisonCache forwards;
  ComparisonCache backwards;
  const meta::Property properties[] = {m.weight, m.key, m.unit, m.body, m.label};
  for (const meta::Property& property : properties) forwards.addPair(m.tool, property);
  for (auto it = std::rbegin(properties); it != std::rend(properties); ++it) backwards.addPair(m.tool, *it);

  const std::vector<std::u16string> expected{u"unit", u"body", u"key", u"label", u"weight"};
  EXPECT_EQ(namesOf(forwards.propertiesInOrder(m.tool)), expected);
  EXPECT_EQ(namesOf(backwards.propertiesInOrder(m.tool)), expected);
}

TEST(RK0Comparison, CreateCacheRegistersAClassAndItsSuperclassesProperties) {
  const inventory::Meta& m = inventory::Meta::get();
  const struct {
    bool ignoreHidden;
    meta::Class metaClass;
    std::size_t registered;
  } cases[] = {
      {false, m.item, 10},
      {true, m.item, 7},
      {false, m.tool, 11},
      {true, m.tool, 8},
      {false, meta::Property::metaClass(), 0},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(::testing::Message() << row.registered << (row.ignoreHidden ? " hidden ignored" : ""));
    RK0Comparison engine(row.ignoreHidden, true);
    engine.createCache(row.metaClass);
    EXPECT_EQ(engine.getCacheSizeOfMetaClass(row.metaClass), row.registered);
    EXPECT_EQ(engine.getCachePairSize(), row.registered == 0 ? 0u : 1u);
  }
}

TEST(RK0Comparison, QueryRegistersWhatHasValuesDownTheContainments) {
  const inventory::Meta& m = inventory::Meta::get();
  const Model model = inventory::modelFrom(
      "Item(key=r parts[Tool(unit=m)] draft[Box(key=d)] note=n link=@x) Item(key=x label=q "
      "body[Box(key=y)])");
  const ModelElement root = model->getFirstTopLevelElement();
  for (const bool ignoreHidden : {true, false}) {
    SCOPED_TRACE(ignoreHidden);
    RK0Comparison engine(ignoreHidden, true);
    engine.queryRK0Instance(root);
    // Registered under each element's own class; a reference's target is not visited.
    EXPECT_EQ(engine.getCacheSizeOfMetaClass(m.item),
              ignoreHidden ? 3u : 5u);                      // key, parts, link (note, draft)
    EXPECT_EQ(engine.getCacheSizeOfMetaClass(m.tool), 1u);  // unit
    // The box's volume, which its element does not answer for, is left out.
    EXPECT_EQ(engine.getCacheSizeOfMetaClass(m.box), ignoreHidden ? 0u : 1u);
    EXPECT_EQ(engine.getCachePairSize(), ignoreHidden ? 2u : 3u);
  }
}

TEST(RK0Comparison, TellsWhatAPropertyIs) {
  const inventory::Meta& m = inventory::Meta::get();
  const struct {
    meta::Property property;
    bool composite, multiValue, associate, primitive, hidden;
  } cases[] = {
      {m.key, false, false, false, true, false},    {m.parts, true, true, false, false, false},
      {m.body, true, false, false, false, false},   {m.link, false, false, true, false, false},
      {m.refs, false, true, true, false, false},    {m.note, false, false, false, true, true},
      {m.scratch, false, false, false, true, true}, {m.draft, true, false, false, false, true},
  };
  const RK0Comparison engine;
  for (const auto& row : cases) {
    SCOPED_TRACE(fl::i18n::ustring_to_utf8(row.property->getName()));
    EXPECT_EQ(engine.getIsComposite(row.property), row.composite);
    EXPECT_EQ(engine.getIsMultiValue(row.property), row.multiValue);
    EXPECT_EQ(engine.getIsAssociate(row.property), row.associate);
    EXPECT_EQ(engine.getIsPrimitive(row.property), row.primitive);
    EXPECT_EQ(engine.getIsHidden(row.property), row.hidden);
  }
}

TEST(RK0Comparison, TheDefaultEngineIgnoresHiddenPropertiesAndKeepsUnchangedNodes) {
  const Model left = inventory::modelFrom("Item(key=a note=x)");
  const Model right = inventory::modelFrom("Item(key=a note=y)");
  RK0Comparison engine;
  engine.runRK0ModelInstanceComparison(left, right);
  const auto [leftRoot, rightRoot] = engine.getComparisonObj();
  ASSERT_TRUE(leftRoot && rightRoot);
  EXPECT_FALSE(leftRoot->getIsDifferent());
  EXPECT_EQ(leftRoot->getChildren().size(), 1u);  // key
}

}  // namespace

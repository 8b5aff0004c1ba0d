// The engine's entry points other than the walk itself: pairs and vectors of elements, the level counts, and
// what a run leaves in the engine.
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "Inventory.h"
#include "comparison/RK0Comparison.h"
#include "framework/Value.h"
#include "framework/meta/PropertySerializer.h"
#include "support/Raises.h"
#include "support/TreeText.h"

namespace {

using rk::zero::Model;
using rk::zero::ModelElement;
using rk0Comparison::comparisonStatus;
using rk0Comparison::PairResult;
using rk0Comparison::RK0Comparison;
using tree_text::Lines;

const char* statusName(comparisonStatus status) {
  switch (status) {
    case rk0Comparison::SAME:
      return "SAME";
    case rk0Comparison::DIFFERENT:
      return "DIFFERENT";
    case rk0Comparison::LEFT_ONLY:
      return "LEFT_ONLY";
    case rk0Comparison::RIGHT_ONLY:
      return "RIGHT_ONLY";
  }
  return "?";
}

/// The status, then the lines of the two nodes joined by " | ".
std::string describe(const PairResult& result) {
  std::string text = statusName(std::get<comparisonStatus>(result));
  for (const std::string& line : tree_text::render(std::get<0>(result), std::get<1>(result)))
    text += " | " + line;
  return text;
}

/// The first top-level item written in `text`, in a model that `models` keeps.
ModelElement itemFrom(std::vector<Model>& models, const char* text) {
  models.push_back(Model::create());
  const std::vector<ModelElement> items = inventory::addItems(models.back(), text);
  return items.empty() ? ModelElement() : items.front();
}

TEST(ElementComparison, ComparesOnePairAndSaysHow) {
  const struct {
    const char* left;
    const char* right;
    std::string changes;  ///< unchanged nodes dropped
    std::string all;      ///< unchanged nodes kept
  } cases[] = {
      {"", "", "SAME", "SAME"},
      {"Item(key=a label=x)", "", "LEFT_ONLY | - Item a", "LEFT_ONLY | - Item a"},
      {"", "Item(key=a parts[Item(key=b)])", "RIGHT_ONLY | + Item a", "RIGHT_ONLY | + Item a"},
      {"Item(key=a label=x)", "Item(key=a label=x)", "SAME | = Item a",
       "SAME | = Item a |   = key=a |   = label=x"},
      {"Item(key=a label=x)", "Item(key=a label=y)", "DIFFERENT | ~ Item a |   ~ label=x -> y",
       "DIFFERENT | ~ Item a |   = key=a |   ~ label=x -> y"},
      {"Tool(key=a)", "Box(key=a)", "DIFFERENT | ~ Tool a -> Box a", "DIFFERENT | ~ Tool a -> Box a"},
      // Without values, the class has no registered property: nothing is compared.
      {"Item", "Item", "SAME | = Item Item", "SAME | = Item Item"},
  };
  for (const auto& row : cases) {
    for (const bool includeUnchanged : {false, true}) {
      SCOPED_TRACE(std::string(row.left) + " / " + row.right + (includeUnchanged ? ", unchanged kept" : ""));
      std::vector<Model> models;
      const ModelElement left = itemFrom(models, row.left);
      const ModelElement right = itemFrom(models, row.right);
      RK0Comparison engine(true, includeUnchanged);
      const PairResult result = engine.runRK0ElementComparison(left, right);
      EXPECT_EQ(describe(result), includeUnchanged ? row.all : row.changes);

      // Roots hold their elements wherever the walk compared them or found them alone.
      const auto& [leftNode, rightNode, status] = result;
      const bool compared = status != rk0Comparison::SAME || std::string(row.left) != "Item";
      if (leftNode) {
        EXPECT_EQ(leftNode->getModelElement() == left, compared);
      }
      if (rightNode) {
        EXPECT_EQ(rightNode->getModelElement() == right, compared);
      }
      EXPECT_EQ(engine.getComparisonObj().first, nullptr);
    }
  }
}

TEST(ElementVectorComparison, PairsByIdentifierAndClassInOrderOfOccurrence) {
  const struct {
    const char* left;
    const char* right;
    std::vector<std::string> changes;  ///< unchanged pairs dropped
    std::vector<std::string> all;      ///< unchanged pairs kept
  } cases[] = {
      {"Item(key=a) Item(key=b label=x)",
       "Item(key=b label=y) Item(key=c)",
       {"DIFFERENT | ~ Item b |   ~ label=x -> y", "RIGHT_ONLY | + Item c", "LEFT_ONLY | - Item a"},
       {"DIFFERENT | ~ Item b |   = key=b |   ~ label=x -> y", "RIGHT_ONLY | + Item c",
        "LEFT_ONLY | - Item a"}},
      {"Item(label=x) Item(label=y)",
       "Item(label=x)",
       {"LEFT_ONLY | - Item Item"},
       {"SAME | = Item Item |   = label=x", "LEFT_ONLY | - Item Item"}},
      // In line at first, then not: the second a on the right pairs with the second a on the left.
      {"Item(key=a) Item(key=b) Item(key=a label=x)",
       "Item(key=a) Item(key=a label=y) Item(key=b)",
       {"DIFFERENT | ~ Item a |   ~ label=x -> y"},
       {"SAME | = Item a |   = key=a", "DIFFERENT | ~ Item a |   = key=a |   ~ label=x -> y",
        "SAME | = Item b |   = key=b"}},
      {"Item(label=x) Item(label=y)",
       "Item(label=x) Item(label=y)",
       {},
       {"SAME | = Item Item |   = label=x", "SAME | = Item Item |   = label=y"}},
      {"Tool(key=a)",
       "Item(key=a)",
       {"RIGHT_ONLY | + Item a", "LEFT_ONLY | - Tool a"},
       {"RIGHT_ONLY | + Item a", "LEFT_ONLY | - Tool a"}},
  };
  for (const auto& row : cases) {
    for (const bool includeUnchanged : {false, true}) {
      SCOPED_TRACE(std::string(row.left) + " / " + row.right + (includeUnchanged ? ", unchanged kept" : ""));
      const Model leftModel = Model::create();
      const Model rightModel = Model::create();
      const std::vector<ModelElement> left = inventory::addItems(leftModel, row.left);
      const std::vector<ModelElement> right = inventory::addItems(rightModel, row.right);
      RK0Comparison engine(true, includeUnchanged);
      std::vector<PairResult> out;
      engine.runElementVectorComparison(left, right, out);

      std::vector<std::string> described;
      for (const PairResult& result : out) described.push_back(describe(result));
      EXPECT_EQ(described, includeUnchanged ? row.all : row.changes);
    }
  }
}

TEST(ElementVectorComparison, SkipsEmptyAndDeadHandlesAndAppendsToWhatIsThere) {
  const Model model = Model::create();
  const std::vector<ModelElement> items = inventory::addItems(model, "Item(key=a) Item(key=b) Item(key=c)");
  items[1]->destroy();
  RK0Comparison engine(true, false);
  std::vector<PairResult> out;
  engine.runElementVectorComparison({ModelElement(), items[0], items[1]},
                                    {items[1], ModelElement(), items[2]}, out);
  engine.runElementVectorComparison({items[2]}, {}, out);

  std::vector<std::string> described;
  for (const PairResult& result : out) described.push_back(describe(result));
  EXPECT_EQ(described, (std::vector<std::string>{"RIGHT_ONLY | + Item c", "LEFT_ONLY | - Item a",
                                                 "LEFT_ONLY | - Item c"}));
}

TEST(LevelCounts, CountTheNodesOfEachLevelBelowTheRoots) {
  const Model left = inventory::modelFrom("Item(key=r label=x parts[Item(key=a label=x) Item(key=b)])");
  const Model right = inventory::modelFrom("Item(key=r label=y parts[Item(key=a label=y) Item(key=c)])");
  RK0Comparison engine(true, true);
  using Counts = std::pair<std::size_t, std::size_t>;
  EXPECT_EQ(engine.getDiffChildrenSizeOfLevel(0), Counts(0, 0));

  engine.runRK0ModelInstanceComparison(left, right);
  // Level 0: key, label, parts a, parts c / parts b. Level 1: the members' texts.
  EXPECT_EQ(tree_text::render(engine.getComparisonObj().first, engine.getComparisonObj().second),
            (Lines{"~ Item r", "  = key=r", "  ~ label=x -> y", "  ~ parts a", "    = key=a",
                   "    ~ label=x -> y", "  + parts c", "    + key=c", "  - parts b", "    - key=b"}));
  const struct {
    int level;
    Counts different;
    Counts same;
  } cases[] = {
      {-1, {0, 0}, {0, 0}}, {0, {3, 3}, {1, 1}},  {1, {2, 2}, {1, 1}},
      {2, {0, 0}, {0, 0}},  {40, {0, 0}, {0, 0}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.level);
    EXPECT_EQ(engine.getDiffChildrenSizeOfLevel(row.level), row.different);
    EXPECT_EQ(engine.getSameChildrenSizeOfLevel(row.level), row.same);
  }
  EXPECT_EQ(engine.childrenSizeOfLevel(2, nullptr, true), 0u);
}

TEST(ModelComparison, RootsAndComparedChildrenHoldTheirElements) {
  const Model left =
      inventory::modelFrom("Item(key=r parts[Item(key=a label=x) Item(key=b)] body[Item(key=c)])");
  const Model right = inventory::modelFrom("Item(key=r parts[Item(key=a label=y)])");
  RK0Comparison engine(true, true);
  engine.runRK0ModelInstanceComparison(left, right);
  const auto [leftRoot, rightRoot] = engine.getComparisonObj();
  ASSERT_TRUE(leftRoot && rightRoot);
  EXPECT_EQ(leftRoot->getModelElement(), left->getFirstTopLevelElement());
  EXPECT_EQ(rightRoot->getModelElement(), right->getFirstTopLevelElement());

  // Children: body c, key, the paired part a, the left's part b.
  const auto leftChildren = leftRoot->getChildren();
  const auto rightChildren = rightRoot->getChildren();
  ASSERT_EQ(leftChildren.size(), 4u);
  ASSERT_EQ(rightChildren.size(), 4u);
  std::u16string held;
  for (std::size_t index = 0; index < leftChildren.size(); ++index) {
    for (const auto& node : {leftChildren[index], rightChildren[index]}) {
      const ModelElement element = node ? node->getModelElement() : ModelElement();
      held += element ? element->identifier() : u"_";
      if (node && !element) {
        for (const auto& inner : node->getChildren()) EXPECT_FALSE(inner && inner->getModelElement());
      }
    }
    held += u" ";
  }
  // A single child alone holds its element; a member alone is expanded and holds none, nor do leaves.
  EXPECT_EQ(held, u"c_ __ aa __ ");
}

TEST(ModelComparison, ASecondRunOnOneEngineFindsTheSameDifferences) {
  const Model first = inventory::modelFrom("Item(key=r parts[Tool(key=t unit=m)])");
  const Model second = inventory::modelFrom("Item(key=r label=x parts[Tool(key=t unit=n) Box(key=b)])");
  const Model third = inventory::modelFrom("Item(key=r label=y weight=2 parts[Item(key=t) Box(key=b)])");

  RK0Comparison fresh(true, true);
  fresh.runRK0ModelInstanceComparison(second, third);
  const auto expected = fresh.getComparisonObj();

  RK0Comparison used(true, true);
  used.runRK0ModelInstanceComparison(first, first);
  EXPECT_EQ(used.getCachePairSize(), 2u);  // Item, Tool
  used.runRK0ModelInstanceComparison(second, third);
  const auto found = used.getComparisonObj();
  EXPECT_EQ(tree_text::render(found.first, found.second), tree_text::render(expected.first, expected.second));
  EXPECT_EQ(used.getCachePairSize(), 3u);  // and Box
}

TEST(ModelComparison, AValueWithoutTextFormRaisesAndLeavesThePublishedResult) {
  const Model plain = inventory::modelFrom("Item(key=r label=x)");
  const Model graded = inventory::modelFrom("Item(key=r parts[Box(key=b grade=1)])");
  RK0Comparison engine(true, true);
  engine.runRK0ModelInstanceComparison(plain, plain);
  const auto published = engine.getComparisonObj();
  const auto counts = engine.getSameChildrenSizeOfLevel(0);
  ASSERT_EQ(counts, std::make_pair(std::size_t{2}, std::size_t{2}));

  EXPECT_RAISES(NoSuchSerializer, engine.runRK0ModelInstanceComparison(graded, graded));
  EXPECT_EQ(engine.getComparisonObj(), published);
  // The counts describe the same trees as the published pair.
  EXPECT_EQ(engine.getSameChildrenSizeOfLevel(0), counts);
}

/// Writes every value as one fixed text.
class FixedText : public rk::zero::meta::PropertySerializer {
 public:
  explicit FixedText(std::u16string text) : text_(std::move(text)) {}
  std::u16string serializeValue(const rk::zero::Value&) const override { return text_; }
  boost::optional<std::u16string> serializeOptionalValue(const rk::zero::Value&) const override {
    return text_;
  }
  rk::zero::Value parseValue(const std::u16string&, const rk::zero::meta::Type&) const override {
    throw std::logic_error("not read");
  }

 private:
  std::u16string text_;
};

TEST(ModelComparison, TextsFollowTheSerializersRegisteredBetweenRuns) {
  const Model left = inventory::modelFrom("Item(key=r parts[Box(key=b grade=1)])");
  const Model right = inventory::modelFrom("Item(key=r parts[Box(key=b grade=2)])");
  rk::zero::meta::PropertySerializerRegistry& registry =
      *rk::zero::meta::PropertySerializerRegistry::getInstance();
  const rk::zero::meta::Type grades = inventory::Meta::get().grades;
  RK0Comparison engine(true, true);
  const auto gradeLine = [&] {
    engine.runRK0ModelInstanceComparison(left, right);
    const auto [leftRoot, rightRoot] = engine.getComparisonObj();
    for (const std::string& line : tree_text::render(leftRoot, rightRoot)) {
      if (line.find("grade") != std::string::npos) return line;
    }
    return std::string();
  };

  registry.registerPropertySerializer(grades, std::make_unique<FixedText>(u"low"), "");
  EXPECT_EQ(gradeLine(), "    = grade=low");
  registry.registerPropertySerializer(grades, std::make_unique<FixedText>(u"high"), "");
  EXPECT_EQ(gradeLine(), "    = grade=high");
  registry.registerPropertySerializer(grades, nullptr, "");
  EXPECT_RAISES(NoSuchSerializer, gradeLine());
}

TEST(ModelComparison, AnEmptyModelHandleCountsAsAModelWithoutElements) {
  const Model model = inventory::modelFrom("Item(key=a)");
  RK0Comparison engine(true, false);
  engine.runRK0ModelInstanceComparison(Model(), model);
  const auto [leftRoot, rightRoot] = engine.getComparisonObj();
  EXPECT_EQ(tree_text::render(leftRoot, rightRoot), Lines{"+ Item a"});
}

}  // namespace

// A containment far deeper than a call stack reaches: the engine compares, expands, counts and drops it.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "Inventory.h"
#include "comparison/RK0Comparison.h"

namespace {

using rk::zero::Model;
using rk::zero::ModelElement;
using rk0Comparison::RK0Comparison;

/// Deep enough that a walk with a frame or two per level overflows an ordinary stack many times over.
constexpr std::size_t DEPTH = 30000;

/// The top of a chain of `depth` items, each the `body` of the one above, all with the key `key`; the
/// deepest one has the label `label`. Built from the bottom up, so each attachment is to a top-level item.
ModelElement chain(const Model& model, const std::u16string& key, std::size_t depth,
                   const std::u16string& label) {
  const inventory::Meta& meta = inventory::Meta::get();
  ModelElement below;
  for (std::size_t level = depth; level-- > 0;) {
    ModelElement item = inventory::makeItem(model, meta.item);
    inventory::itemOf(item).setText(inventory::KEY, key);
    if (!below) inventory::itemOf(item).setText(inventory::LABEL, label);
    if (below) inventory::itemOf(item).setElement(inventory::BODY, below);
    below = std::move(item);
  }
  return below;
}

TEST(DeepContainment, IsComparedExpandedCountedAndDroppedWithoutExhaustingTheStack) {
  const Model left = Model::create();
  const Model right = Model::create();
  // Both roots hold a deep chain that differs at its bottom; the left one holds a second chain as a part,
  // which the right lacks, so that it is expanded on its side alone.
  const ModelElement leftRoot = chain(left, u"c", DEPTH, u"x");
  const ModelElement rightRoot = chain(right, u"c", DEPTH, u"y");
  inventory::itemOf(leftRoot).parts().push_back(chain(left, u"p", DEPTH, u"z"));

  auto engine = std::make_unique<RK0Comparison>(false, false);
  engine->runRK0ModelInstanceComparison(left, right);
  const auto [leftTree, rightTree] = engine->getComparisonObj();
  ASSERT_TRUE(leftTree && rightTree);
  EXPECT_TRUE(leftTree->getIsDifferent());

  // Level d holds the nodes at depth d + 1 below the roots. The compared chain's bottom label stands at
  // depth DEPTH; there the expanded chain, one level lower, has its bottom item and the key of the one above,
  // and one deeper the bottom item's key and label.
  const int bottom = static_cast<int>(DEPTH) - 1;
  using Counts = std::pair<std::size_t, std::size_t>;
  EXPECT_EQ(engine->getDiffChildrenSizeOfLevel(0), Counts(2, 1));
  EXPECT_EQ(engine->getDiffChildrenSizeOfLevel(bottom), Counts(3, 1));
  EXPECT_EQ(engine->getDiffChildrenSizeOfLevel(bottom + 1), Counts(2, 0));
  EXPECT_EQ(engine->getDiffChildrenSizeOfLevel(bottom + 2), Counts(0, 0));

  // The label at the bottom of a chain, reached by following the element nodes without recursion.
  const auto bottomLabel = [](std::shared_ptr<rk0Comparison::RK0Snippet> node) {
    for (bool deeper = true; deeper;) {
      deeper = false;
      for (const auto& child : node->getChildren()) {
        if (child && !child->getIsNonRecursiveNode()) {
          node = child;
          deeper = true;
          break;
        }
      }
    }
    for (const auto& child : node->getChildren()) {
      if (child && child->getName() == u"label") return child->getVal();
    }
    return std::u16string(u"no label");
  };
  EXPECT_EQ(bottomLabel(leftTree), u"x");
  EXPECT_EQ(bottomLabel(rightTree), u"y");
  ASSERT_EQ(leftTree->getChildren().size(), 2U);
  EXPECT_EQ(bottomLabel(leftTree->getChildren()[1]), u"z");

  // Dropping the trees takes them apart one node at a time.
  engine.reset();
}

}  // namespace

/*
 * Checks a comparison node by itself, without running a comparison: how it forms its ids, how it
 * counts its children, and which kind of node `createSnippet` makes for a plain value, a reference
 * and a contained element. The last test needs a real model, since the node's texts are read from
 * a live element.
 */
#include <gtest/gtest.h>

#include "Inventory.h"
#include "comparison/RK0Snippet.h"

namespace {

using rk0Comparison::RK0Snippet;

TEST(RK0Snippet, AnEmptyIdAtConstructionTakesTheName) {
  const RK0Snippet node(u"parts", u"");
  EXPECT_EQ(node.getId(), u"parts");
  EXPECT_EQ(node.getUniqueNodeId(), u"parts$$parts");
  // The unique id is the id, `$$` and the name: "a" and "label" give "a$$label".
  EXPECT_EQ(RK0Snippet(u"label", u"a", u"x").getUniqueNodeId(), u"a$$label");

  RK0Snippet renamed(u"label", u"a", u"x");
  // Only the constructor falls back to the name; the setter stores the empty id as it is.
  renamed.setId(u"");
  EXPECT_EQ(renamed.getId(), u"");
}

TEST(RK0Snippet, CountsTheNonEmptyChildrenOfEitherFlag) {
  RK0Snippet node(u"Item", u"a");
  auto different = std::make_shared<RK0Snippet>(u"label", u"a", u"x");
  different->setIsDifferent(true);
  node.addChildNode(nullptr);
  node.addChildNode(different);
  node.addChildNode(std::make_shared<RK0Snippet>(u"weight", u"a", u"1"));

  EXPECT_EQ(node.getChildren().size(), 3u);
  // The null entry keeps its place in the list but counts for neither flag, so three entries give
  // 1 and 1.
  EXPECT_EQ(node.getChildren()[0], nullptr);
  EXPECT_EQ(node.getChildrenSize(true), 1u);
  EXPECT_EQ(node.getChildrenSize(false), 1u);
}

TEST(RK0Snippet, CreateSnippetMakesTheNodeThatThePropertyCalls) {
  const inventory::Meta& m = inventory::Meta::get();
  const rk::zero::Model model = inventory::modelFrom("Item(key=a label=x)");
  const rk::zero::ModelElement item = model->getFirstTopLevelElement();

  const auto leaf = RK0Snippet::createSnippet(item, m.label);
  EXPECT_EQ(leaf->getName(), u"label");
  EXPECT_EQ(leaf->getId(), u"a");
  EXPECT_EQ(leaf->getVal(), u"x");
  EXPECT_TRUE(leaf->getIsNonRecursiveNode());

  const auto reference = RK0Snippet::createSnippet(item, m.link);
  EXPECT_EQ(reference->getId(), u"a");
  // The model text sets no link, so this "a" is the id of the item passed in.
  EXPECT_EQ(reference->getVal(), u"a");
  EXPECT_TRUE(reference->getIsNonRecursiveNode());

  const auto child = RK0Snippet::createSnippet(item, m.parts);
  EXPECT_EQ(child->getVal(), u"");
  EXPECT_FALSE(child->getIsNonRecursiveNode());
  EXPECT_TRUE(child->getChildren().empty());
  EXPECT_FALSE(child->getIsDifferent());
  EXPECT_FALSE(child->getModelElement());

  EXPECT_EQ(RK0Snippet::createSnippet(rk::zero::ModelElement(), m.parts), nullptr);
  // The handle still exists but its element is dead, which is answered like an empty handle.
  item->destroy();
  EXPECT_EQ(RK0Snippet::createSnippet(item, m.parts), nullptr);
}

}  // namespace

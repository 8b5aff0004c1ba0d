// The engine's entry points, and the counts of the result trees level by level.
#include "comparison/ComparisonCache.h"
#include "comparison/MemberPairing.h"
#include "comparison/RK0Comparison.h"

namespace rk0Comparison {

using rk::zero::Model;
using rk::zero::ModelElement;

namespace {

/// A root node: named after the element's class.
std::shared_ptr<RK0Snippet> rootNodeOf(const ModelElement& element) {
  if (!element) return nullptr;
  return std::make_shared<RK0Snippet>(element->getMetaClass()->getName(), element->identifier());
}

/// Only the first top-level element of a model is compared; an empty handle counts as a model without any.
ModelElement rootOf(const Model& model) { return model ? model->getFirstTopLevelElement() : ModelElement(); }

}  // namespace

void RK0Comparison::runRK0ModelInstanceComparison(const Model& left, const Model& right) {
  const ModelElement l = rootOf(left);
  const ModelElement r = rootOf(right);
  if (l) createCache(l->getMetaClass());
  queryRK0Instance(l);
  queryRK0Instance(r);

  // The trees grow apart from the engine's roots, so that a run that fails leaves the last result whole.
  std::shared_ptr<RK0Snippet> leftTree = rootNodeOf(l);
  std::shared_ptr<RK0Snippet> rightTree = rootNodeOf(r);
  const bool different = buildLRCorrespondence(l, r, leftTree, rightTree);
  if (!different && !includeUnchanged) {
    leftTree.reset();
    rightTree.reset();
  } else {
    if (leftTree) leftTree->setIsDifferent(different);
    if (rightTree) rightTree->setIsDifferent(different);
  }
  leftRoot = std::move(leftTree);
  rightRoot = std::move(rightTree);
  buildResult();
}

PairResult RK0Comparison::runRK0ElementComparison(const ModelElement& left, const ModelElement& right) {
  std::shared_ptr<RK0Snippet> leftNode = rootNodeOf(left);
  std::shared_ptr<RK0Snippet> rightNode = rootNodeOf(right);
  // Without `createCache`, only the properties that have a value somewhere in the two subtrees compare.
  if (leftNode && rightNode) {
    queryRK0Instance(left);
    queryRK0Instance(right);
  }
  const bool different = buildLRCorrespondence(left, right, leftNode, rightNode);
  comparisonStatus status = SAME;
  if (different) {
    status = !leftNode ? RIGHT_ONLY : !rightNode ? LEFT_ONLY : DIFFERENT;
  }
  return {std::move(leftNode), std::move(rightNode), status};
}

void RK0Comparison::runElementVectorComparison(const std::vector<ModelElement>& left,
                                               const std::vector<ModelElement>& right,
                                               std::vector<PairResult>& out) {
  MemberPairing pairing(left, MemberPairing::ClassRule::SameClass);
  for (const ModelElement& element : right) {
    if (!element) continue;
    const std::optional<std::size_t> match = pairing.pair(element);
    if (!match) {
      out.push_back(runRK0ElementComparison(ModelElement(), element));
      continue;
    }
    PairResult result = runRK0ElementComparison(left[*match], element);
    if (includeUnchanged || std::get<comparisonStatus>(result) != SAME) out.push_back(std::move(result));
  }
  for (const std::size_t index : pairing.unpaired()) {
    out.push_back(runRK0ElementComparison(left[index], ModelElement()));
  }
}

std::size_t RK0Comparison::childrenSizeOfLevel(int level, RK0Snippet* node, bool isDifferent) const {
  if (node == nullptr || level < 0) return 0;
  // One level at a time, so that a deep tree costs no stack; the nodes held are those of one level.
  std::vector<const RK0Snippet*> current{node};
  std::vector<const RK0Snippet*> below;
  for (int depth = 0; depth < level && !current.empty(); ++depth) {
    below.clear();
    for (const RK0Snippet* parent : current) {
      for (const std::shared_ptr<RK0Snippet>& child : parent->childEntries()) {
        if (child) below.push_back(child.get());
      }
    }
    current.swap(below);
  }
  std::size_t count = 0;
  for (const RK0Snippet* parent : current) count += parent->getChildrenSize(isDifferent);
  return count;
}

std::pair<std::size_t, std::size_t> RK0Comparison::getDiffChildrenSizeOfLevel(int level) const {
  return {childrenSizeOfLevel(level, leftRoot.get(), true),
          childrenSizeOfLevel(level, rightRoot.get(), true)};
}

std::pair<std::size_t, std::size_t> RK0Comparison::getSameChildrenSizeOfLevel(int level) const {
  return {childrenSizeOfLevel(level, leftRoot.get(), false),
          childrenSizeOfLevel(level, rightRoot.get(), false)};
}

}  // namespace rk0Comparison

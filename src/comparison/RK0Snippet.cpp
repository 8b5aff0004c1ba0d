#include "comparison/RK0Snippet.h"

#include <algorithm>
#include <new>

#include "comparison/Reflection.h"

namespace rk0Comparison {

std::shared_ptr<RK0Snippet> RK0Snippet::createSnippet(const rk::zero::ModelElement& element,
                                                      rk::zero::meta::Property property) {
  if (!element) return nullptr;
  auto node = std::make_shared<RK0Snippet>(property->getName(), element->identifier());
  if (reflection::isPrimitive(property)) {
    node->val = reflection::valueTextOf(element, property);
    node->isNonRecursiveNode = true;
  } else if (reflection::isAssociate(property)) {
    node->val = element->identifier();
    node->isNonRecursiveNode = true;
  }
  return node;
}

RK0Snippet::~RK0Snippet() {
  // A child that no one else holds moves here before its node goes, so each node dies with its own
  // children already taken: no destructor runs inside another deeper than one level.
  std::vector<std::shared_ptr<RK0Snippet>> orphans;
  const auto adopt = [&orphans](std::vector<std::shared_ptr<RK0Snippet>>& entries) {
    for (std::shared_ptr<RK0Snippet>& child : entries) {
      if (!child || child.use_count() != 1) continue;
      try {
        orphans.push_back(std::move(child));
      } catch (const std::bad_alloc&) {
        // Without room to keep it, the child goes at once, one level deeper; a destructor must not throw.
        child.reset();
      }
    }
  };
  adopt(children);
  while (!orphans.empty()) {
    const std::shared_ptr<RK0Snippet> node = std::move(orphans.back());
    orphans.pop_back();
    adopt(node->children);
  }
}

std::size_t RK0Snippet::getChildrenSize(bool different) const {
  return static_cast<std::size_t>(
      std::count_if(children.begin(), children.end(),
                    [different](const auto& child) { return child && child->isDifferent == different; }));
}

}  // namespace rk0Comparison

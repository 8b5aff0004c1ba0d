#include "comparison/RK0Snippet.h"

#include <algorithm>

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

std::size_t RK0Snippet::getChildrenSize(bool different) const {
  return static_cast<std::size_t>(
      std::count_if(children.begin(), children.end(),
                    [different](const auto& child) { return child && child->isDifferent == different; }));
}

}  // namespace rk0Comparison

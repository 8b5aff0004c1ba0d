// The walk: it compares a pair of elements property by property and appends the results to the pair's two
// nodes at once, so that the trees stay in lock-step.
#include "comparison/ComparisonCache.h"
#include "comparison/MemberPairing.h"
#include "comparison/RK0Comparison.h"
#include "comparison/Reflection.h"

namespace rk0Comparison {

using rk::zero::ModelElement;
namespace meta = rk::zero::meta;

namespace {

using Node = std::shared_ptr<RK0Snippet>;

void markDifferent(const Node& left, const Node& right, bool different) {
  if (left) left->setIsDifferent(different);
  if (right) right->setIsDifferent(different);
}

/// The node of an element that stands alone or cannot be compared: different, and holding it.
void markUnmatched(RK0Snippet& node, const ModelElement& element) {
  node.setIsDifferent(true);
  node.setModelElement(element);
}

/// A primitive value's leaf below `parent`, or an empty entry where `element` has no value.
void appendValueLeaf(RK0Snippet& parent, const ModelElement& element, const meta::Property& property,
                     bool hasValue, std::u16string text, bool different) {
  if (!hasValue) {
    parent.addChildNode(nullptr);
    return;
  }
  auto leaf = std::make_shared<RK0Snippet>(property->getName(), element->identifier(), std::move(text));
  leaf->setIsNonRecursiveNode(true);
  leaf->setIsDifferent(different);
  parent.addChildNode(std::move(leaf));
}

/// A reference's leaf below `parent`, or an empty entry where there is no target.
void appendReferenceLeaf(RK0Snippet& parent, const ModelElement& target, const meta::Property& property,
                         bool different) {
  if (!target) {
    parent.addChildNode(nullptr);
    return;
  }
  std::u16string identifier = target->identifier();
  auto leaf = std::make_shared<RK0Snippet>(property->getName(), identifier, identifier);
  leaf->setIsNonRecursiveNode(true);
  leaf->setIsDifferent(different);
  parent.addChildNode(std::move(leaf));
}

// Public members may be handed an absent element; it reads as one without values.

std::u16string textOf(const ModelElement& element, const meta::Property& property) {
  return element ? reflection::valueTextOf(element, property) : std::u16string();
}

ModelElement elementOf(const ModelElement& element, const meta::Property& property) {
  return element ? reflection::elementOf(reflection::value(element, property)) : ModelElement();
}

std::vector<ModelElement> elementsOf(const ModelElement& element, const meta::Property& property) {
  return element ? reflection::elementsOf(reflection::value(element, property)) : std::vector<ModelElement>();
}

}  // namespace

bool RK0Comparison::buildLRCorrespondence(const ModelElement& l, const ModelElement& r, Node& ls, Node& rs) {
  if (!l || !r) {
    if (l) markUnmatched(*ls, l);
    if (r) markUnmatched(*rs, r);
    return l || r;
  }
  const meta::Class leftClass = l->getMetaClass();
  // Elements of different classes share no meaning of their properties: they differ as wholes.
  if (leftClass != r->getMetaClass()) {
    markUnmatched(*ls, l);
    markUnmatched(*rs, r);
    return true;
  }
  if (!cache->hasClass(leftClass)) return false;

  bool different = false;
  for (const meta::Property& property : cache->propertiesInOrder(leftClass)) {
    different |= insertLRResult(l, r, ls, rs, property);
  }
  ls->setIsDifferent(different);
  rs->setIsDifferent(different);
  ls->setModelElement(l);
  rs->setModelElement(r);
  return different;
}

bool RK0Comparison::insertLRResult(const ModelElement& l, const ModelElement& r, Node& ls, Node& rs,
                                   meta::Property p) {
  const bool leftHas = l && reflection::has(l, p);
  const bool rightHas = r && reflection::has(r, p);
  if (!leftHas && !rightHas) return false;

  bool different = false;
  if (reflection::isPrimitive(p)) {
    // An unset text reads as the empty one, so the two compare equal.
    std::u16string rightText = textOf(r, p);
    std::u16string leftText = textOf(l, p);
    different = leftText != rightText;
    if (different || includeUnchanged) {
      appendValueLeaf(*ls, l, p, leftHas, std::move(leftText), different);
      appendValueLeaf(*rs, r, p, rightHas, std::move(rightText), different);
    }
  } else if (reflection::isMultiValue(p)) {
    different = insertMultiValue(l, r, ls, rs, p);
  } else {
    different = insertSingleValue(l, r, ls, rs, p);
  }
  markDifferent(ls, rs, different);
  return different;
}

bool RK0Comparison::insertSingleValue(const ModelElement& l, const ModelElement& r, Node& ls, Node& rs,
                                      meta::Property p) {
  const ModelElement leftValue = elementOf(l, p);
  const ModelElement rightValue = elementOf(r, p);
  bool different = false;
  if (!reflection::isAssociate(p)) {
    different = insertRecursive(leftValue, rightValue, ls, rs, p);
  } else {
    if (leftValue && rightValue) {
      different = leftValue->identifier() != rightValue->identifier();
    } else {
      different = static_cast<bool>(leftValue) != static_cast<bool>(rightValue);
    }
    if (different || includeUnchanged) {
      appendReferenceLeaf(*ls, leftValue, p, different);
      appendReferenceLeaf(*rs, rightValue, p, different);
    }
  }
  markDifferent(ls, rs, different);
  return different;
}

bool RK0Comparison::insertRecursive(const ModelElement& l, const ModelElement& r, Node& ls, Node& rs,
                                    meta::Property p) {
  Node leftChild = RK0Snippet::createSnippet(l, p);
  Node rightChild = RK0Snippet::createSnippet(r, p);
  const bool different = buildLRCorrespondence(l, r, leftChild, rightChild);
  markDifferent(leftChild, rightChild, different);
  // An unchanged pair's nodes go here, with what they hold: no node is kept that is not reported.
  if (different || includeUnchanged) {
    ls->addChildNode(std::move(leftChild));
    rs->addChildNode(std::move(rightChild));
  }
  markDifferent(ls, rs, different);
  return different;
}

bool RK0Comparison::insertMultiValue(const ModelElement& l, const ModelElement& r, Node& ls, Node& rs,
                                     meta::Property p) {
  const std::vector<ModelElement> leftMembers = elementsOf(l, p);
  const std::vector<ModelElement> rightMembers = elementsOf(r, p);
  const bool composite = reflection::isComposite(p);
  MemberPairing pairing(leftMembers,
                        composite ? MemberPairing::ClassRule::SameClass : MemberPairing::ClassRule::AnyClass);

  bool different = false;
  for (const ModelElement& right : rightMembers) {
    if (!right) continue;
    const std::optional<std::size_t> match = pairing.pair(right);
    if (!match) {
      ls->addChildNode(nullptr);
      insertAddOnOneSide(right, rs, p);
      different = true;
    } else if (composite) {
      different |= insertRecursive(leftMembers[*match], right, ls, rs, p);
    } else if (includeUnchanged) {
      // Equal identifiers are never a difference of references.
      appendReferenceLeaf(*ls, leftMembers[*match], p, false);
      appendReferenceLeaf(*rs, right, p, false);
    }
  }
  for (const std::size_t index : pairing.unpaired()) {
    insertAddOnOneSide(leftMembers[index], ls, p);
    rs->addChildNode(nullptr);
    different = true;
  }
  markDifferent(ls, rs, different);
  return different;
}

void RK0Comparison::insertAddOnOneSide(const ModelElement& e, Node& parent, meta::Property p) {
  Node node = RK0Snippet::createSnippet(e, p);
  if (!node) return;
  node->setIsDifferent(true);
  expandOneSide(*node, e);
  parent->addChildNode(std::move(node));
}

void RK0Comparison::expandOneSide(RK0Snippet& node, const ModelElement& element) const {
  if (node.getIsNonRecursiveNode()) return;
  for (const meta::Property& property : cache->propertiesInOrder(element->getMetaClass())) {
    if (!reflection::has(element, property)) continue;
    if (reflection::isPrimitive(property)) {
      // There is no other side, so a property without a value adds no empty entry.
      appendValueLeaf(node, element, property, true, reflection::valueTextOf(element, property), true);
    } else if (!reflection::isMultiValue(property)) {
      expandChild(node, reflection::elementOf(reflection::value(element, property)), property);
    } else {
      for (const ModelElement& child : reflection::elementsOf(reflection::value(element, property))) {
        expandChild(node, child, property);
      }
    }
  }
}

void RK0Comparison::expandChild(RK0Snippet& node, const ModelElement& child, const meta::Property& p) const {
  if (!child) return;
  if (reflection::isComposite(p)) {
    auto childNode = std::make_shared<RK0Snippet>(p->getName(), child->identifier());
    childNode->setIsDifferent(true);
    expandOneSide(*childNode, child);
    node.addChildNode(std::move(childNode));
  } else {
    appendReferenceLeaf(node, child, p, true);
  }
}

}  // namespace rk0Comparison

/*
 * Renders two trees side by side by recursion over pairs of nodes. renderPair writes the pair's
 * own line through lineOf, then pairs the children by position and appends their lines, two spaces
 * further in. Either side of a pair may be null and then counts as childless, so a subtree on one
 * side alone is still written out in full. render and renderSorted differ only in whether sibling
 * blocks are sorted.
 */
#include "TreeText.h"

#include <algorithm>

#include "foundation/TextConversion.h"

namespace tree_text {

using rk0Comparison::RK0Snippet;
using Node = std::shared_ptr<RK0Snippet>;

namespace {

std::string utf8(const std::u16string& text) { return fl::i18n::ustring_to_utf8(text); }

// Null sides are settled first, since the flags can be compared only when both nodes are there.
char markOf(const Node& left, const Node& right) {
  if (!left) return '+';
  if (!right) return '-';
  if (left->getIsDifferent() != right->getIsDifferent()) return '!';
  return left->getIsDifferent() ? '~' : '=';
}

std::string describe(const RK0Snippet& node) {
  if (node.getIsNonRecursiveNode()) return utf8(node.getName()) + "=" + utf8(node.getVal());
  return utf8(node.getName()) + " " + utf8(node.getId());
}

std::string lineOf(const Node& left, const Node& right) {
  if (!left && !right) return "? two empty entries";
  std::string line = std::string(1, markOf(left, right)) + " " + describe(left ? *left : *right);
  if (left && right && describe(*left) != describe(*right)) {
    line += " -> " + (left->getIsNonRecursiveNode() ? utf8(right->getVal()) : describe(*right));
  }
  return line;
}

Lines renderPair(const Node& left, const Node& right, const std::string& indent, bool sorted) {
  Lines lines{indent + lineOf(left, right)};
  static const std::vector<Node> none;
  const std::vector<Node>& leftChildren = left ? left->childEntries() : none;
  const std::vector<Node>& rightChildren = right ? right->childEntries() : none;
  // Where one side is missing, the + or - mark already tells it, so no count line follows.
  if (left && right && leftChildren.size() != rightChildren.size()) {
    lines.push_back(indent + "! children " + std::to_string(leftChildren.size()) + "/" +
                    std::to_string(rightChildren.size()));
  }
  std::vector<Lines> blocks;
  const std::size_t count = std::max(leftChildren.size(), rightChildren.size());
  for (std::size_t index = 0; index < count; ++index) {
    const Node leftChild = index < leftChildren.size() ? leftChildren[index] : nullptr;
    const Node rightChild = index < rightChildren.size() ? rightChildren[index] : nullptr;
    blocks.push_back(renderPair(leftChild, rightChild, indent + "  ", sorted));
  }
  // Each block is a child with its whole subtree, so sorting keeps descendants below their parent.
  // The pairs were made before this, by position, and sorting does not change them.
  if (sorted) std::sort(blocks.begin(), blocks.end());
  for (const Lines& block : blocks) lines.insert(lines.end(), block.begin(), block.end());
  return lines;
}

Lines renderRoots(const Node& left, const Node& right, bool sorted) {
  if (!left && !right) return {};
  return renderPair(left, right, "", sorted);
}

}  // namespace

Lines render(const Node& left, const Node& right) { return renderRoots(left, right, false); }

Lines renderSorted(const Node& left, const Node& right) { return renderRoots(left, right, true); }

}  // namespace tree_text

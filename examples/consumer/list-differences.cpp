// list-differences LEFT RIGHT: compares two model files and lists what differs right below the roots.
#include <cstddef>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "comparison/RK0Comparison.h"
#include "foundation/TextConversion.h"
#include "framework/Model.h"
#include "metapackage/MetaPackageCompTestModel.h"

using rk0Comparison::RK0Comparison;
using Node = std::shared_ptr<rk0Comparison::RK0Snippet>;

/// A line for a pair of nodes, either of which may be empty: an element by class and identifier, a value
/// by its property.
void report(const Node& left, const Node& right, const char* indent) {
  const char* change = left && right ? "changed" : left ? "removed" : "added";
  const rk0Comparison::RK0Snippet& node = left ? *left : *right;
  std::cout << indent << change << ' ' << fl::i18n::ustring_to_utf8(node.getName());
  if (!node.getIsNonRecursiveNode()) std::cout << ' ' << fl::i18n::ustring_to_utf8(node.getId());
  std::cout << '\n';
}

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: list-differences LEFT RIGHT\n";
    return 2;
  }
  try {
    compTestModel::MetaPackageCompTestModel::getInstance();  // registers the metamodel
    rk::zero::Model left = rk::zero::Model::create();
    rk::zero::Model right = rk::zero::Model::create();
    RK0Comparison::XmlToModel(fl::i18n::to_ustring(argv[1]), left);
    RK0Comparison::XmlToModel(fl::i18n::to_ustring(argv[2]), right);

    // Hidden properties, such as a system's blocks and a data object's type, are compared too.
    const bool ignoreHidden = false;
    const bool includeUnchanged = false;
    RK0Comparison engine(ignoreHidden, includeUnchanged);
    engine.runRK0ModelInstanceComparison(left, right);
    const auto [leftRoot, rightRoot] = engine.getComparisonObj();
    if (!(leftRoot && leftRoot->getIsDifferent()) && !(rightRoot && rightRoot->getIsDifferent())) {
      std::cout << "no differences\n";
      return 0;
    }
    report(leftRoot, rightRoot, "");
    // The trees run in lock-step: child i on the left and child i on the right stand for the same thing.
    const std::vector<Node> leftChildren = leftRoot ? leftRoot->getChildren() : std::vector<Node>();
    const std::vector<Node> rightChildren = rightRoot ? rightRoot->getChildren() : std::vector<Node>();
    for (std::size_t i = 0; i < leftChildren.size() && i < rightChildren.size(); ++i) {
      const Node& l = leftChildren[i];
      const Node& r = rightChildren[i];
      if ((l && l->getIsDifferent()) || (r && r->getIsDifferent())) report(l, r, "  ");
    }
    return 1;
  } catch (const std::exception& error) {
    std::cerr << "list-differences: " << error.what() << '\n';
    return 2;
  }
}

// compare-models: compares two model files of the metamodel compTestModel and prints their differences.
//
//   compare-models [--ignore-hidden] [--include-unchanged] LEFT RIGHT
//
// It prints the engine's two result trees merged, a line for each pair of nodes, then the counts of each
// level. It exits as diff does: 0 for the same, 1 for different, 2 for an error.
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "comparison/RK0Comparison.h"
#include "foundation/TextConversion.h"
#include "framework/Model.h"
#include "metapackage/MetaPackageCompTestModel.h"
#include "xml/ReportedText.h"

namespace {

using rk0Comparison::RK0Comparison;
using rk0Comparison::RK0Snippet;
using Node = std::shared_ptr<RK0Snippet>;

enum ExitCode : int { SAME = 0, DIFFERENT = 1, FAILED = 2 };

constexpr std::string_view PROGRAM = "compare-models";
constexpr std::string_view INDENT = "  ";

constexpr std::string_view USAGE =
    "usage: compare-models [--ignore-hidden] [--include-unchanged] LEFT RIGHT\n";

constexpr std::string_view HELP = R"(
Compares two model files of the metamodel compTestModel and prints their differences as two trees merged
into one, a line for each pair of nodes, then the number of nodes of each level, left/right.

  = not different    ~ different on both sides    - on the left only    + on the right only

Options:
  --ignore-hidden      leave out the properties that are hidden from display or not stored
  --include-unchanged  show the nodes without a difference too
  --help               show this text

Exit status: 0 for the same, 1 for different, 2 for an error.
)";

struct Options {
  bool ignoreHidden = false;
  bool includeUnchanged = false;
  bool help = false;
  std::vector<std::string> paths;
};

/// Throws `std::invalid_argument` for bad usage.
Options parse(int argc, char** argv) {
  constexpr std::size_t FILE_COUNT = 2;
  Options options;
  bool optionsEnd = false;
  for (int index = 1; index < argc; ++index) {
    const std::string_view argument = argv[index];
    if (optionsEnd || argument.empty() || argument.front() != '-' || argument == "-") {
      options.paths.emplace_back(argument);
    } else if (argument == "--") {
      optionsEnd = true;
    } else if (argument == "--ignore-hidden") {
      options.ignoreHidden = true;
    } else if (argument == "--include-unchanged") {
      options.includeUnchanged = true;
    } else if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else {
      throw std::invalid_argument("unknown option " + rk::zero::io::internal::quoted(argument));
    }
  }
  if (!options.help && options.paths.size() != FILE_COUNT) {
    throw std::invalid_argument("two files are needed, not " + std::to_string(options.paths.size()));
  }
  return options;
}

std::string quoted(const std::u16string& text) {
  return rk::zero::io::internal::quoted(fl::i18n::ustring_to_utf8(text));
}

std::string utf8(const std::u16string& text) { return fl::i18n::ustring_to_utf8(text); }

/// A node's text: an element's name and id, a leaf's name and value; with the right side's text where both
/// sides have one and it differs.
std::string describe(const RK0Snippet& node, const RK0Snippet* right) {
  if (node.getIsNonRecursiveNode()) {
    std::string line = utf8(node.getName()) + ": " + quoted(node.getVal());
    if (right != nullptr && right->getVal() != node.getVal()) line += " -> " + quoted(right->getVal());
    return line;
  }
  std::string line = utf8(node.getName()) + " " + quoted(node.getId());
  if (right != nullptr && right->getId() != node.getId()) line += " -> " + quoted(right->getId());
  return line;
}

/// Two nodes that stand for elements of different classes: nothing of them was compared.
bool ofDifferentClasses(const RK0Snippet& left, const RK0Snippet& right) {
  if (left.getIsNonRecursiveNode() || right.getIsNonRecursiveNode()) return false;
  if (left.getName() != right.getName()) return true;
  const rk::zero::ModelElement l = left.getModelElement();
  const rk::zero::ModelElement r = right.getModelElement();
  return l && r && l->getMetaClass() != r->getMetaClass();
}

/// Prints a pair of nodes, either of which may be empty, and the pairs below it. The files nest their
/// elements at most a few hundred deep, and so do the trees.
void print(std::ostream& out, const Node& left, const Node& right, std::size_t depth) {
  std::string indent;
  for (std::size_t level = 0; level < depth; ++level) indent += INDENT;
  if (left && right && ofDifferentClasses(*left, *right)) {
    out << indent << "- " << describe(*left, nullptr) << '\n';
    out << indent << "+ " << describe(*right, nullptr) << '\n';
    return;
  }
  const RK0Snippet& node = left ? *left : *right;
  const bool different = (left && left->getIsDifferent()) || (right && right->getIsDifferent());
  const char mark = !different ? '=' : left && right ? '~' : left ? '-' : '+';
  out << indent << mark << ' ' << describe(node, left && right ? right.get() : nullptr) << '\n';

  const std::vector<Node> leftChildren = left ? left->getChildren() : std::vector<Node>();
  const std::vector<Node> rightChildren = right ? right->getChildren() : std::vector<Node>();
  const std::size_t count = std::max(leftChildren.size(), rightChildren.size());
  for (std::size_t index = 0; index < count; ++index) {
    const Node l = index < leftChildren.size() ? leftChildren[index] : nullptr;
    const Node r = index < rightChildren.size() ? rightChildren[index] : nullptr;
    if (l || r) print(out, l, r, depth + 1);
  }
}

void printCounts(std::ostream& out, const RK0Comparison& engine) {
  for (int level = 0;; ++level) {
    const auto [leftDifferent, rightDifferent] = engine.getDiffChildrenSizeOfLevel(level);
    const auto [leftSame, rightSame] = engine.getSameChildrenSizeOfLevel(level);
    if (leftDifferent + rightDifferent + leftSame + rightSame == 0) return;
    out << "level " << level << ": " << leftDifferent << '/' << rightDifferent << " different, " << leftSame
        << '/' << rightSame << " same\n";
  }
}

ExitCode compare(const Options& options) {
  compTestModel::MetaPackageCompTestModel::getInstance();
  // The models live on while the result is printed, so that its nodes' elements can be asked their class.
  rk::zero::Model left = rk::zero::Model::create();
  rk::zero::Model right = rk::zero::Model::create();
  RK0Comparison::XmlToModel(fl::i18n::to_ustring(options.paths[0]), left);
  RK0Comparison::XmlToModel(fl::i18n::to_ustring(options.paths[1]), right);

  RK0Comparison engine(options.ignoreHidden, options.includeUnchanged);
  engine.runRK0ModelInstanceComparison(left, right);
  const auto [leftRoot, rightRoot] = engine.getComparisonObj();
  if (!leftRoot && !rightRoot) {
    std::cout << "no differences\n";
    return SAME;
  }
  print(std::cout, leftRoot, rightRoot, 0);
  std::cout << '\n';
  printCounts(std::cout, engine);
  const bool different =
      (leftRoot && leftRoot->getIsDifferent()) || (rightRoot && rightRoot->getIsDifferent());
  return different ? DIFFERENT : SAME;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  try {
    options = parse(argc, argv);
  } catch (const std::invalid_argument& error) {
    std::cerr << PROGRAM << ": " << error.what() << '\n' << USAGE;
    return FAILED;
  }
  if (options.help) {
    std::cout << USAGE << HELP;
    std::cout.flush();
    return std::cout ? SAME : FAILED;
  }
  ExitCode result = FAILED;
  try {
    result = compare(options);
  } catch (const std::exception& error) {
    std::cerr << PROGRAM << ": " << error.what() << '\n';
    return FAILED;
  }
  std::cout.flush();
  if (!std::cout) {
    std::cerr << PROGRAM << ": the result cannot be written\n";
    return FAILED;
  }
  return result;
}

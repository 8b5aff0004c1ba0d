// Properties of the walk that hold for any two models, checked on seeded random ones.
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "Inventory.h"
#include "comparison/RK0Comparison.h"
#include "framework/Value.h"
#include "support/TreeText.h"

namespace {

using rk::zero::Model;
using rk::zero::ModelElement;
using rk0Comparison::RK0Comparison;
using rk0Comparison::RK0Snippet;
using Node = std::shared_ptr<RK0Snippet>;

constexpr unsigned SEEDS = 25;
constexpr std::size_t MAX_ELEMENTS = 80;
constexpr int MAX_DEPTH = 4;

/// A random model of items, tools and boxes. Keys come from a small pool, the empty one included, so that
/// members often share an identifier. The same seed gives the same model.
class RandomModel {
 public:
  explicit RandomModel(unsigned seed) : random_(seed), model_(Model::create()) {
    const ModelElement root = inventory::makeItem(model_, inventory::Meta::get().item);
    fill(root, 0, false);
    for (const ModelElement& element : all_) addReferences(element);
  }

  const Model& model() const { return model_; }
  /// The elements outside a hidden containment, which every setting compares.
  const std::vector<ModelElement>& compared() const { return compared_; }

 private:
  std::size_t pick(std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
  }
  bool chance(int percent) { return static_cast<int>(pick(100)) < percent; }

  template <std::size_t N>
  const char16_t* pickText(const char16_t* const (&texts)[N]) {
    return texts[pick(N)];
  }

  void setText(const ModelElement& element, std::uint32_t index) {
    static const char16_t* const texts[] = {nullptr, u"", u"x", u"y", u"two words"};
    const char16_t* text = pickText(texts);
    if (text != nullptr) inventory::itemOf(element).setText(index, std::u16string(text));
  }

  ModelElement makeChild() {
    const inventory::Meta& m = inventory::Meta::get();
    const rk::zero::meta::Class classes[] = {m.item, m.item, m.tool, m.box};
    return inventory::makeItem(model_, classes[pick(std::size(classes))]);
  }

  void fill(const ModelElement& element, int depth, bool hidden) {
    all_.push_back(element);
    if (!hidden) compared_.push_back(element);
    inventory::ItemImpl& item = inventory::itemOf(element);
    static const char16_t* const keys[] = {nullptr, u"", u"a", u"b", u"c", u"d"};
    if (const char16_t* key = pickText(keys)) item.setText(inventory::KEY, std::u16string(key));
    for (const std::uint32_t index : {inventory::LABEL, inventory::NOTE, inventory::SCRATCH})
      setText(element, index);
    if (element->getMetaClass() == inventory::Meta::get().tool) setText(element, inventory::UNIT);
    if (chance(40)) item.setWeight(chance(50) ? 1.0 : 2.5);
    if (depth >= MAX_DEPTH) return;

    const std::size_t partCount = pick(4);
    for (std::size_t index = 0; index < partCount && all_.size() < MAX_ELEMENTS; ++index) {
      const ModelElement child = makeChild();
      item.parts().push_back(child);
      fill(child, depth + 1, hidden);
    }
    for (const std::uint32_t index : {inventory::BODY, inventory::DRAFT}) {
      if (all_.size() >= MAX_ELEMENTS || !chance(index == inventory::BODY ? 30 : 10)) continue;
      const ModelElement child = makeChild();
      item.setElement(index, child);
      fill(child, depth + 1, hidden || index == inventory::DRAFT);
    }
  }

  void addReferences(const ModelElement& element) {
    inventory::ItemImpl& item = inventory::itemOf(element);
    if (chance(30)) item.setElement(inventory::LINK, all_[pick(all_.size())]);
    const std::size_t refCount = chance(30) ? pick(3) + 1 : 0;
    for (std::size_t index = 0; index < refCount; ++index) item.refs().push_back(all_[pick(all_.size())]);
  }

  std::mt19937 random_;
  Model model_;
  std::vector<ModelElement> all_;
  std::vector<ModelElement> compared_;
};

struct Setting {
  bool ignoreHidden;
  bool includeUnchanged;
};
constexpr Setting SETTINGS[] = {{true, false}, {true, true}, {false, false}, {false, true}};

std::pair<Node, Node> compare(const Model& left, const Model& right, Setting setting) {
  RK0Comparison engine(setting.ignoreHidden, setting.includeUnchanged);
  engine.runRK0ModelInstanceComparison(left, right);
  return engine.getComparisonObj();
}

/// Whether `node` stands for the child of a single-valued containment: the two sides' children there pair
/// by their place, whatever their identifiers.
bool heldByPlace(const RK0Snippet& node) {
  const inventory::Meta& m = inventory::Meta::get();
  return node.getName() == m.body->getName() || node.getName() == m.draft->getName();
}

/// Each two nodes of a pair have as many children, and child i of the one and child i of the other stand
/// for the same thing: two nodes of one name, of one id where they stand for members of a containment, or one
/// node opposite an empty entry. An element node of two elements of one class is different exactly where one
/// of its children is; a node on one side only is different, but for an empty text opposite an unset one; a
/// node inside a one-sided subtree is different and holds no element.
void expectLockStep(const Node& left, const Node& right) {
  if (!left || !right) {
    const Node& alone = left ? left : right;
    if (!alone) return;
    EXPECT_TRUE(alone->getIsDifferent() || (alone->getIsNonRecursiveNode() && alone->getVal().empty()));
    for (const Node& child : alone->childEntries()) {
      ASSERT_TRUE(child);
      EXPECT_FALSE(child->getModelElement());
      expectLockStep(left ? child : nullptr, right ? child : nullptr);
    }
    return;
  }
  EXPECT_EQ(left->getIsDifferent(), right->getIsDifferent());
  const auto& leftChildren = left->childEntries();
  const auto& rightChildren = right->childEntries();
  ASSERT_EQ(leftChildren.size(), rightChildren.size());
  bool anyDifferent = false;
  for (std::size_t index = 0; index < leftChildren.size(); ++index) {
    const Node& leftChild = leftChildren[index];
    const Node& rightChild = rightChildren[index];
    ASSERT_TRUE(leftChild || rightChild) << "two empty entries at " << index;
    if (leftChild && rightChild) {
      EXPECT_EQ(leftChild->getName(), rightChild->getName());
      EXPECT_EQ(leftChild->getIsNonRecursiveNode(), rightChild->getIsNonRecursiveNode());
      if (!leftChild->getIsNonRecursiveNode() && !heldByPlace(*leftChild)) {
        EXPECT_EQ(leftChild->getId(), rightChild->getId());
      }
    }
    anyDifferent |=
        (leftChild && leftChild->getIsDifferent()) || (rightChild && rightChild->getIsDifferent());
    expectLockStep(leftChild, rightChild);
  }
  const ModelElement leftElement = left->getModelElement();
  const ModelElement rightElement = right->getModelElement();
  if (leftElement && rightElement && leftElement->getMetaClass() == rightElement->getMetaClass()) {
    EXPECT_EQ(left->getIsDifferent(), anyDifferent);
  }
}

/// The pair of nodes whose right one holds `element`; empty where there is none.
std::pair<Node, Node> findPair(const Node& left, const Node& right, const ModelElement& element) {
  if (!left || !right) return {};
  if (right->getModelElement() == element) return {left, right};
  for (std::size_t index = 0; index < right->childEntries().size(); ++index) {
    auto found = findPair(left->childEntries()[index], right->childEntries()[index], element);
    if (found.second) return found;
  }
  return {};
}

/// Changes one compared stored value of `element` that is no key, chosen by `choice` among its label, its
/// weight and a tool's unit, and answers the property's name and the new value's text.
std::pair<std::u16string, std::u16string> changeValue(const ModelElement& element, unsigned choice) {
  const inventory::Meta& m = inventory::Meta::get();
  std::vector<std::uint32_t> indices = {inventory::LABEL, inventory::WEIGHT};
  if (element->getMetaClass() == m.tool) indices.push_back(inventory::UNIT);
  const std::uint32_t index = indices[choice % indices.size()];
  inventory::ItemImpl& item = inventory::itemOf(element);
  if (index == inventory::WEIGHT) {
    item.setWeight(3.5);  // the random weights are 1 and 2.5
    return {u"weight", u"3.5"};
  }
  const rk::zero::meta::Property property = m.byIndex(index);
  const std::u16string text = item.getPropertyValue(property, rk::zero::ModelElementImpl::PUBLIC_ACCESS)
                                  .getValue<boost::optional<std::u16string>>()
                                  .value_or(u"") +
                              u"'";
  item.setText(index, text);
  return {property->getName(), text};
}

TEST(RandomModels, AModelEqualsItsOwnCopy) {
  for (unsigned seed = 0; seed < SEEDS; ++seed) {
    const RandomModel original(seed);
    const RandomModel copy(seed);
    for (const Setting setting : SETTINGS) {
      SCOPED_TRACE(::testing::Message()
                   << "seed " << seed << ", " << setting.ignoreHidden << setting.includeUnchanged);
      const auto [left, right] = compare(original.model(), copy.model(), setting);
      if (!setting.includeUnchanged) {
        EXPECT_FALSE(left || right);
        continue;
      }
      ASSERT_TRUE(left && right);
      for (const std::string& line : tree_text::render(left, right)) {
        ASSERT_EQ(line.substr(line.find_first_not_of(' '), 2), "= ") << line;
      }
    }
  }
}

TEST(RandomModels, SwappingTheSidesMirrorsTheResultInLockStep) {
  for (unsigned seed = 0; seed < SEEDS; ++seed) {
    const RandomModel first(seed);
    const RandomModel second(seed + SEEDS);
    for (const Setting setting : SETTINGS) {
      SCOPED_TRACE(::testing::Message()
                   << "seed " << seed << ", " << setting.ignoreHidden << setting.includeUnchanged);
      const auto [left, right] = compare(first.model(), second.model(), setting);
      const auto [swappedLeft, swappedRight] = compare(second.model(), first.model(), setting);
      expectLockStep(left, right);
      expectLockStep(swappedLeft, swappedRight);
      EXPECT_EQ(tree_text::renderSorted(left, right), tree_text::renderSorted(swappedRight, swappedLeft));
    }
  }
}

TEST(RandomModels, AChangedValueIsReportedAtItsElement) {
  std::set<std::u16string> changedNames;
  for (unsigned seed = 0; seed < SEEDS; ++seed) {
    const RandomModel original(seed);
    const RandomModel copy(seed);
    std::minstd_rand choose(seed + 1);
    const std::size_t position = choose() % copy.compared().size();
    const ModelElement changed = copy.compared()[position];
    const auto [name, text] = changeValue(changed, choose());
    changedNames.insert(name);

    for (const Setting setting : SETTINGS) {
      SCOPED_TRACE(::testing::Message()
                   << "seed " << seed << ", " << setting.ignoreHidden << setting.includeUnchanged);
      const auto [left, right] = compare(original.model(), copy.model(), setting);
      expectLockStep(left, right);
      const auto [leftNode, rightNode] = findPair(left, right, changed);
      ASSERT_TRUE(rightNode);
      EXPECT_TRUE(rightNode->getIsDifferent());
      EXPECT_EQ(leftNode->getModelElement(), original.compared()[position]);
      std::size_t reported = 0;
      for (const Node& child : rightNode->childEntries()) {
        if (child && child->getName() == name) {
          ++reported;
          EXPECT_TRUE(child->getIsDifferent());
          EXPECT_EQ(child->getVal(), text);
        }
      }
      EXPECT_EQ(reported, 1u);
    }
  }
  EXPECT_EQ(changedNames, (std::set<std::u16string>{u"label", u"unit", u"weight"}));
}

}  // namespace

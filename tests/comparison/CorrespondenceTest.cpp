// The walk over two models, under each of the four settings of the engine's flags.
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "Inventory.h"
#include "comparison/RK0Comparison.h"
#include "foundation/TextConversion.h"
#include "support/TreeText.h"

namespace {

using rk::zero::Model;
using rk0Comparison::RK0Comparison;
using tree_text::Lines;

// The two flags in the order the engine's constructor takes them. They also pick the expected list
// of a row: {true, false} reads `changes`, {true, true} `all`, {false, false} `hiddenChanges` and
// {false, true} `hiddenAll`.
struct Setting {
  bool ignoreHidden;
  bool includeUnchanged;
};
constexpr Setting SETTINGS[] = {{true, false}, {true, true}, {false, false}, {false, true}};

// Makes a new engine for every call, so no result or cache of one setting reaches the next. The
// trees are turned into text while the engine still exists. An empty list can mean two things:
// equal models with unchanged nodes dropped, or two models without a root.
Lines compare(const Model& left, const Model& right, Setting setting) {
  RK0Comparison engine(setting.ignoreHidden, setting.includeUnchanged);
  engine.runRK0ModelInstanceComparison(left, right);
  const auto [leftRoot, rightRoot] = engine.getComparisonObj();
  return tree_text::render(leftRoot, rightRoot);
}

// One row of the table: two models in the text form that `inventory::modelFrom` reads, and the
// lines expected of the rendered trees. A line starts with `=` for unchanged, `~` for different,
// `-` for left only or `+` for right only, and two more spaces of indentation mean one level down.
// `label=x` is a property's value, while `parts a` is the element `a` held in `parts`. A `+` need
// not make its parent differ: an unset text against an empty one gives `+ label=` under `= Item
// a`.
struct Case {
  const char* what;
  const char* left;
  const char* right;
  Lines changes;                            ///< hidden properties ignored, unchanged nodes dropped
  Lines all;                                ///< hidden properties ignored, unchanged nodes kept
  // Left out, this is an empty optional and not an empty list, so the test can tell "same as
  // without hidden properties" from "no lines expected". Rows that do give it therefore spell out
  // `Lines{...}`.
  std::optional<Lines> hiddenChanges = {};  ///< hidden properties compared; as `changes` where not given
  std::optional<Lines> hiddenAll = {};      ///< likewise, as `all`
};

// Each element's properties come in name order, its own class's before those of its superclass.
const Case cases[] = {
    {"equal models",
     "Item(key=a label=x)",
     "Item(key=a label=x)",
     {},
     {"= Item a", "  = key=a", "  = label=x"}},
    {"a changed text",
     "Item(key=a label=x)",
     "Item(key=a label=y)",
     {"~ Item a", "  ~ label=x -> y"},
     {"~ Item a", "  = key=a", "  ~ label=x -> y"}},
    {"a text on the left only",
     "Item(key=a label=x)",
     "Item(key=a)",
     {"~ Item a", "  - label=x"},
     {"~ Item a", "  = key=a", "  - label=x"}},
    {"an unset text equals an empty one",
     "Item(key=a)",
     "Item(key=a label=\"\")",
     {},
     {"= Item a", "  = key=a", "  + label="}},
    {"a changed number",
     "Item(key=a weight=1.5)",
     "Item(key=a weight=2)",
     {"~ Item a", "  ~ weight=1.5 -> 2"},
     {"~ Item a", "  = key=a", "  ~ weight=1.5 -> 2"}},
    {"hidden and transient texts",
     "Item(key=a note=n scratch=s)",
     "Item(key=a note=m scratch=t)",
     {},
     {"= Item a", "  = key=a"},
     Lines{"~ Item a", "  ~ note=n -> m", "  ~ scratch=s -> t"},
     Lines{"~ Item a", "  = key=a", "  ~ note=n -> m", "  ~ scratch=s -> t"}},
    {"members pair by identifier",
     "Item(key=r parts[Item(key=a) Item(key=b)])",
     "Item(key=r parts[Item(key=b) Item(key=c)])",
     {"~ Item r", "  + parts c", "    + key=c", "  - parts a", "    - key=a"},
     {"~ Item r", "  = key=r", "  = parts b", "    = key=b", "  + parts c", "    + key=c", "  - parts a",
      "    - key=a"}},
    {"reordered members are no difference",
     "Item(key=r parts[Item(key=a) Item(key=b)])",
     "Item(key=r parts[Item(key=b) Item(key=a)])",
     {},
     {"= Item r", "  = key=r", "  = parts b", "    = key=b", "  = parts a", "    = key=a"}},
    {"members without identifier equal themselves",
     "Item(key=r parts[Item(label=x) Item(label=y)])",
     "Item(key=r parts[Item(label=x) Item(label=y)])",
     {},
     {"= Item r", "  = key=r", "  = parts parts", "    = label=x", "  = parts parts", "    = label=y"}},
    {"a removed member without identifier",
     "Item(key=r parts[Item(label=x) Item(label=y)])",
     "Item(key=r parts[Item(label=x)])",
     {"~ Item r", "  - parts parts", "    - label=y"},
     {"~ Item r", "  = key=r", "  = parts parts", "    = label=x", "  - parts parts", "    - label=y"}},
    {"equal identifiers pair in order of occurrence",
     "Item(key=r parts[Item(label=x) Item(label=y)])",
     "Item(key=r parts[Item(label=y) Item(label=x)])",
     {"~ Item r", "  ~ parts parts", "    ~ label=x -> y", "  ~ parts parts", "    ~ label=y -> x"},
     {"~ Item r", "  = key=r", "  ~ parts parts", "    ~ label=x -> y", "  ~ parts parts",
      "    ~ label=y -> x"}},
    {"members of another class do not pair",
     "Item(key=r parts[Tool(key=a unit=m)])",
     "Item(key=r parts[Box(key=a)])",
     {"~ Item r", "  + parts a", "    + key=a", "  - parts a", "    - unit=m", "    - key=a"},
     {"~ Item r", "  = key=r", "  + parts a", "    + key=a", "  - parts a", "    - unit=m", "    - key=a"}},
    {"a given pair of another class differs as a whole",
     "Item(key=r body[Tool(key=a unit=m)])",
     "Item(key=r body[Box(key=a)])",
     {"~ Item r", "  ~ body a"},
     {"~ Item r", "  ~ body a", "  = key=r"}},
    {"a single child on one side is not expanded",
     "Item(key=r body[Item(key=b label=x)])",
     "Item(key=r)",
     {"~ Item r", "  - body b"},
     {"~ Item r", "  - body b", "  = key=r"}},
    {"a single child on the right only is not expanded",
     "Item(key=r)",
     "Item(key=r body[Item(key=b label=x)])",
     {"~ Item r", "  + body b"},
     {"~ Item r", "  + body b", "  = key=r"}},
    {"a hidden containment is not descended into",
     "Item(key=r draft[Item(key=d label=x)])",
     "Item(key=r draft[Item(key=d label=y)])",
     {},
     {"= Item r", "  = key=r"},
     Lines{"~ Item r", "  ~ draft d", "    ~ label=x -> y"},
     Lines{"~ Item r", "  ~ draft d", "    = key=d", "    ~ label=x -> y", "  = key=r"}},
    {"equal references",
     "Item(key=r parts[Item(key=a)] link=@a)",
     "Item(key=r parts[Item(key=a)] link=@a)",
     {},
     {"= Item r", "  = key=r", "  = link=a", "  = parts a", "    = key=a"}},
    {"a reference on the left only",
     "Item(key=r link=@r)",
     "Item(key=r)",
     {"~ Item r", "  - link=r"},
     {"~ Item r", "  = key=r", "  - link=r"}},
    {"references compare by identifier",
     "Item(key=r parts[Item(key=a) Item(key=b)] link=@a)",
     "Item(key=r parts[Item(key=b) Item(key=a)] link=@b)",
     {"~ Item r", "  ~ link=a -> b"},
     {"~ Item r", "  = key=r", "  ~ link=a -> b", "  = parts b", "    = key=b", "  = parts a",
      "    = key=a"}},
    {"many references pair by identifier",
     "Item(key=r parts[Item(key=a) Item(key=b) Item(key=c)] refs=@a,@b)",
     "Item(key=r parts[Item(key=a) Item(key=b) Item(key=c)] refs=@b,@c)",
     {"~ Item r", "  + refs=c", "  - refs=a"},
     {"~ Item r", "  = key=r", "  = parts a", "    = key=a", "  = parts b", "    = key=b", "  = parts c",
      "    = key=c", "  = refs=b", "  + refs=c", "  - refs=a"}},
    {"a member on one side is expanded whole",
     "Item(key=r)",
     "Item(key=r parts[Tool(key=t unit=m parts[Item(key=u)] body[Item(key=v)] link=@r refs=@u)])",
     {"~ Item r", "  + parts t", "    + unit=m", "    + body v", "      + key=v", "    + key=t",
      "    + link=r", "    + parts u", "      + key=u", "    + refs=u"},
     {"~ Item r", "  = key=r", "  + parts t", "    + unit=m", "    + body v", "      + key=v", "    + key=t",
      "    + link=r", "    + parts u", "      + key=u", "    + refs=u"}},
    {"an expanded member shows its hidden texts only where they count",
     "Item(key=r)",
     "Item(key=r parts[Item(key=p note=n)])",
     {"~ Item r", "  + parts p", "    + key=p"},
     {"~ Item r", "  = key=r", "  + parts p", "    + key=p"},
     Lines{"~ Item r", "  + parts p", "    + key=p", "    + note=n"},
     Lines{"~ Item r", "  = key=r", "  + parts p", "    + key=p", "    + note=n"}},
    {"roots of different classes",
     "Tool(key=a unit=m)",
     "Item(key=a)",
     {"~ Tool a -> Item a"},
     {"~ Tool a -> Item a"}},
    {"an empty model", "", "Item(key=a label=x)", {"+ Item a"}, {"+ Item a"}},
    {"two empty models", "", "", {}, {}},
    {"only the first top-level element counts",
     "Item(key=a) Item(key=b)",
     "Item(key=a) Item(key=c)",
     {},
     {"= Item a", "  = key=a"}},
};

// Runs each row four times, once per setting, and compares the rendered lines as a whole, so the
// order of the nodes is checked along with their marks and values.
TEST(Correspondence, WalksBothModelsUnderEachSettingOfTheFlags) {
  for (const Case& row : cases) {
    // Both models are built once per row and serve all four settings, so the expectations hold
    // only if a comparison leaves its models unchanged.
    const Model left = inventory::modelFrom(row.left);
    const Model right = inventory::modelFrom(row.right);
    for (const Setting setting : SETTINGS) {
      // All rows fail at the same EXPECT line, so the trace has to name the row and the two flags.
      SCOPED_TRACE(std::string(row.what) + (setting.ignoreHidden ? ", hidden ignored" : ", hidden compared") +
                   (setting.includeUnchanged ? ", unchanged kept" : ", unchanged dropped"));
      // `value_or` returns a copy, which makes the whole conditional a temporary; binding it to a
      // const reference keeps it alive to the end of the loop body. For example, "equal models"
      // gives no `hiddenAll`, so with hidden properties compared and unchanged nodes kept it is
      // checked against `all`.
      const Lines& expected = setting.ignoreHidden
                                  ? (setting.includeUnchanged ? row.all : row.changes)
                                  : (setting.includeUnchanged ? row.hiddenAll.value_or(row.all)
                                                              : row.hiddenChanges.value_or(row.changes));
      // EXPECT and not ASSERT, so that one failing setting does not keep the remaining settings
      // and rows from running.
      EXPECT_EQ(compare(left, right, setting), expected);
    }
  }
}

// Covers a root pair for which the class itself offers nothing to compare: the pair has to come
// out equal, not different or absent.
TEST(Correspondence, RootsOfAClassThatOwnsNoPropertyCompareAsTheSame) {
  // The class of `ModelElement` itself, which is the superclass that `Item` is registered with.
  const rk::zero::meta::Class bare = rk::zero::ModelElement::metaClass();
  // The case rests on this precondition. If the class ever gained an attribute of its own, the
  // test would stop here instead of quietly checking something else.
  ASSERT_TRUE(bare->getOwnedAttributes().empty());
  const Model left = Model::create();
  const Model right = Model::create();
  // The list holds copies of the two handles, and the items still land in `left` and `right`. No
  // key is set on them, so their identifier is empty.
  for (const Model& model : {left, right}) inventory::makeItem(model, bare);
  const std::string name = fl::i18n::ustring_to_utf8(bare->getName());
  const std::string line = "= " + name + " " + name;  // an element without identifier goes by its class
  for (const Setting setting : SETTINGS) {
    SCOPED_TRACE(std::string(setting.ignoreHidden ? "hidden ignored" : "hidden compared") +
                 (setting.includeUnchanged ? ", unchanged kept" : ", unchanged dropped"));
    // The roots are equal, so their line appears only where unchanged nodes are kept.
    EXPECT_EQ(compare(left, right, setting), setting.includeUnchanged ? Lines{line} : Lines{});
  }
}

// Calls the engine's step for a single property directly, on nodes made by hand, instead of
// running a whole comparison. Both calls return false, so the return value cannot tell "nothing to
// compare" from "compared and equal"; the marks and the rendered children do that.
TEST(Correspondence, OnePropertyMarksThePairsNodesOnlyWhereOneOfThemHasIt) {
  const Model left = inventory::modelFrom("Item(key=a)");
  const Model right = inventory::modelFrom("Item(key=a)");
  const rk::zero::ModelElement l = left->getFirstTopLevelElement();
  const rk::zero::ModelElement r = right->getFirstTopLevelElement();
  const inventory::Meta& meta = inventory::Meta::get();
  // Unchanged nodes are kept here, since otherwise the equal key would leave no child line to
  // check for.
  RK0Comparison engine(true, true);
  // Class name and identifier, the same pair that the root line `~ Item a` shows.
  auto ls = std::make_shared<rk0Comparison::RK0Snippet>(u"Item", u"a");
  auto rs = std::make_shared<rk0Comparison::RK0Snippet>(u"Item", u"a");
  // Both marks start as true so that the two outcomes differ visibly: a step that leaves them
  // alone keeps true, and one that writes its result for equal values turns them to false.
  ls->setIsDifferent(true);
  rs->setIsDifferent(true);

  // Neither has a label: nothing to compare, nothing appended, and the marks stay.
  EXPECT_FALSE(engine.insertLRResult(l, r, ls, rs, meta.label));
  // Joined with `&&` because both marks must have stayed; the check after the second call uses
  // `||` inside EXPECT_FALSE because both must have been cleared.
  EXPECT_TRUE(ls->getIsDifferent() && rs->getIsDifferent());
  // The root line alone shows that no child was added on either side.
  EXPECT_EQ(tree_text::render(ls, rs), (Lines{"~ Item a"}));

  // Both have the same key: the nodes take the property's result.
  EXPECT_FALSE(engine.insertLRResult(l, r, ls, rs, meta.key));
  EXPECT_FALSE(ls->getIsDifferent() || rs->getIsDifferent());
  EXPECT_EQ(tree_text::render(ls, rs), (Lines{"= Item a", "  = key=a"}));
}

}  // namespace

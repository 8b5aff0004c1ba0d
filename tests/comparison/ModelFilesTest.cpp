// Comparisons of model files, on the reader tests' circuit metamodel.
#include <filesystem>

#include <gtest/gtest.h>

#include "comparison/RK0Comparison.h"
#include "foundation/TextConversion.h"
#include "support/Circuit.h"
#include "support/TempFolder.h"
#include "support/TreeText.h"
#include "xml/ParseError.h"

namespace {

using rk::zero::Model;
using rk0Comparison::RK0Comparison;
using tree_text::Lines;

/// The uuid whose last four digits are `digits`, as files and identifiers write it.
std::string uuid(const std::string& digits) { return "00000000-0000-4000-8000-00000000" + digits; }

// A board with one resistor and a wire whose Pin names that resistor by uuid. The raw string is
// cut at each uuid so that `uuid` can fill in the same text that the expected lines are built
// from.
const std::string LEFT = R"(<model xmlns="https://vemora.example/tests/circuit/2024">
  <Board uuid=")" + uuid("b001") +
                         R"(" Name="main" Revision="1" Scratch="x">
    <Component class="Resistor" uuid=")" +
                         uuid("c001") + R"(" Name="r1" Code="A" Label="L" Ohms="100"/>
    <Wire uuid=")" + uuid("e001") +
                         R"(" Pin=")" + uuid("c001") + R"(" Gauge="0.5"/>
  </Board>
</model>
)";

// Differs from LEFT in five places: Revision 1 to 2, Scratch x to y, Ohms 100 to 220, a second
// resistor c002, and the wire's Pin moved from c001 to c002. The elements of both files keep their
// uuids, by which the comparison pairs them.
const std::string RIGHT = R"(<model xmlns="https://vemora.example/tests/circuit/2024">
  <Board uuid=")" + uuid("b001") +
                          R"(" Name="main" Revision="2" Scratch="y">
    <Component class="Resistor" uuid=")" +
                          uuid("c001") + R"(" Name="r1" Code="A" Label="L" Ohms="220"/>
    <Component class="Resistor" uuid=")" +
                          uuid("c002") + R"(" Name="r2" Code="B" Label="M" Ohms="1"/>
    <Wire uuid=")" + uuid("e001") +
                          R"(" Pin=")" + uuid("c002") + R"(" Gauge="0.5"/>
  </Board>
</model>
)";

class ModelFiles : public ::testing::Test {
 protected:
  // The result is dropped: the files name the circuit classes only as text, and no other line here
  // touches the metamodel, so it is fetched before the first file is read.
  static void SetUpTestSuite() { circuit::Meta::get(); }

  /// A new file of the test's own folder that holds `text`.
  std::u16string write(const std::string& text) { return fl::i18n::to_ustring(folder_.write(text)); }

  support::TempFolder folder_{"comparison_tests"};
};

TEST_F(ModelFiles, EqualFilesLeaveNoRootsUnlessUnchangedNodesAreKept) {
  const std::u16string left = write(LEFT);
  const std::u16string right = write(LEFT);

  // The first flag leaves out hidden properties, the second keeps unchanged nodes. With the second
  // one off, two equal files leave nothing to show, not even a root.
  RK0Comparison changesOnly(true, false);
  changesOnly.runRK0FileComparison(left, right);
  EXPECT_EQ(changesOnly.getComparisonObj().first, nullptr);
  EXPECT_EQ(changesOnly.getComparisonObj().second, nullptr);

  RK0Comparison all(true, true);
  all.runRK0FileComparison(left, right);
  const auto [leftRoot, rightRoot] = all.getComparisonObj();
  // An assertion that stops the test, since the loop dereferences both roots.
  ASSERT_TRUE(leftRoot && rightRoot);
  for (const auto& root : {leftRoot, rightRoot}) {
    EXPECT_EQ(root->getName(), u"Board");
    EXPECT_FALSE(root->getIsDifferent());
    // The element is held, but died with the model that the file was read into.
    EXPECT_NE(root->getModelElement().getImpl(), nullptr);
    EXPECT_FALSE(root->getModelElement());
  }
}

TEST_F(ModelFiles, DifferentFilesShowTheirDifferences) {
  RK0Comparison engine(true, false);
  // The two writes may run in either order. Each makes a file of its own, so the order does not
  // matter.
  engine.runRK0FileComparison(write(LEFT), write(RIGHT));
  const auto [leftRoot, rightRoot] = engine.getComparisonObj();
  // A resistor's own properties come before those of every component; its wires are the other end of a
  // wire's pin. The scratch text is transient, so it is left out.
  const Lines expected{
      "~ Board " + uuid("b001"),
      "  ~ Component " + uuid("c001"),
      "    ~ Ohms=100 -> 220",
      "    - Wires=" + uuid("e001"),
      "  + Component " + uuid("c002"),
      "    + Ohms=1",
      "    + Code=B",
      "    + Label=M",
      "    + Name=r2",
      "    + Wires=" + uuid("e001"),
      "  ~ Revision=1 -> 2",
      "  ~ Wire " + uuid("e001"),
      "    ~ Pin=" + uuid("c001") + " -> " + uuid("c002"),
  };
  // `~` marks a change, `-` what only the left has, `+` what only the right has, with two spaces
  // for each level. The one moved Pin shows three times: as lost from the Wires of c001, as gained
  // by c002, and at the wire itself.
  EXPECT_EQ(tree_text::render(leftRoot, rightRoot), expected);
}

TEST_F(ModelFiles, ModelsReadByTheCallerKeepTheirElements) {
  // Both models live to the end of the test, so the nodes' elements are still alive when they are
  // checked, unlike after a comparison of files.
  Model left = Model::create();
  Model right = Model::create();
  RK0Comparison::XmlToModel(write(LEFT), left);
  RK0Comparison::XmlToModel(write(RIGHT), right);
  RK0Comparison engine(true, false);
  engine.runRK0ModelInstanceComparison(left, right);
  const auto [leftRoot, rightRoot] = engine.getComparisonObj();
  ASSERT_TRUE(leftRoot && rightRoot);
  EXPECT_EQ(leftRoot->getModelElement(), left->getFirstTopLevelElement());
  EXPECT_TRUE(rightRoot->getModelElement());
}

TEST_F(ModelFiles, AFileThatCannotBeReadRaisesAndLeavesThePublishedResult) {
  // Unchanged nodes are kept because the file is compared with itself. Without them both roots
  // would be null, and the last check would hold even if the failed run had cleared the result.
  RK0Comparison engine(true, true);
  const std::u16string file = write(LEFT);
  engine.runRK0FileComparison(file, file);
  const auto published = engine.getComparisonObj();

  EXPECT_THROW(
      engine.runRK0FileComparison(file, fl::i18n::to_ustring((folder_.path() / "missing.xml").string())),
      rk::zero::io::ParseError);
  // Compares shared pointers, so the very same nodes must still be published; an equal tree built
  // anew would not do.
  EXPECT_EQ(engine.getComparisonObj(), published);
}

}  // namespace

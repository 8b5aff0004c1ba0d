// A file comparison whose allocations fail one at a time: each failure reaches the caller as bad_alloc,
// leaks nothing, leaves the engine's published result and counts as they were, and the next run without a
// failure gives the right trees. This program replaces the global operator new.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "comparison/RK0Comparison.h"
#include "foundation/TextConversion.h"
#include "metapackage/MetaPackageCompTestModel.h"
#include "support/FailingAllocation.h"
#include "support/TreeText.h"

namespace {

using rk0Comparison::RK0Comparison;
using rk0Comparison::RK0Snippet;
using support::Ending;
using tree_text::Lines;

constexpr const char* INTERFACE = "3f6a2c1e-8b4d-4e7a-9c15-0d2e6b8a4f71";

/// A System with an Interface, a Parameter of it, a Variable, a Block holding one Signal, and an external
/// Reference where `url` is given.
std::string systemFile(const std::string& unit, const std::string& name, const std::string& url) {
  const std::string reference = url.empty() ? "" : R"(<Reference URL=")" + url + R"("/>)";
  return std::string(R"(<model xmlns="https://vemora.example/rk0/compTestModel/20171023">
  <System>
    <Interface uuid=")") +
         INTERFACE + R"("/>
    <Parameter class="Parameter" Name="gain" Interface=")" +
         INTERFACE + R"(">
      <Type NumericType="double" Unit=")" +
         unit + R"("/>
    </Parameter>
    <Variable class="Signal" Name="speed" Direction="INPUT"/>
    <Block Zid="7">
      <Signal class="Signal" Identifier="err" Name=")" +
         name + R"("/>
    </Block>
    )" + reference +
         R"(
  </System>
</model>
)";
}

class FileComparisonAllocation : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { compTestModel::MetaPackageCompTestModel::getInstance(); }

  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("allocation_tests_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    left_ = write("left.xml", systemFile("m/s", "error", ""));
    right_ = write("right.xml", systemFile("km/h", "fault", "lib.xml"));
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::u16string write(const std::string& name, const std::string& text) {
    std::ofstream(folder_ / name, std::ios::binary) << text;
    return fl::i18n::to_ustring((folder_ / name).string());
  }

  void compare(RK0Comparison& engine) const { engine.runRK0FileComparison(left_, right_); }

  std::filesystem::path folder_;
  std::u16string left_;
  std::u16string right_;
};

Lines treesOf(const RK0Comparison& engine) {
  const auto [left, right] = engine.getComparisonObj();
  return tree_text::render(left, right);
}

TEST_F(FileComparisonAllocation, EachFailedAllocationRaisesAndLeavesTheEngineAsItWas) {
  const Lines expected{
      "~ System fb77e096-5662-551c-8150-62bcf3ca45bc",
      "  ~ Block 7",
      "    ~ Signal 7.err",
      "      ~ Name=error -> fault",
      "  ~ Parameter gain",
      "    ~ Type dce86fd1-2c91-5465-b969-24eecbcc077a",
      "      ~ Unit=m/s -> km/h",
      "  + Reference 567abdbc-07d2-5e9f-bc33-378aef8ccf78",
      "    + URL=lib.xml",
  };
  struct Case {
    const char* engine;
    bool warm;  // whether the engine has compared the files before, so that its cache is complete
  };
  for (const Case c : {Case{"a new engine", false}, Case{"an engine that has compared before", true}}) {
    SCOPED_TRACE(c.engine);
    std::unique_ptr<RK0Comparison> warm;
    if (c.warm) {
      warm = std::make_unique<RK0Comparison>(false, false);
      compare(*warm);
      ASSERT_EQ(treesOf(*warm), expected);
    }
    std::size_t n = 1;
    for (;; ++n) {
      std::unique_ptr<RK0Comparison> fresh;
      RK0Comparison& engine = c.warm ? *warm : *(fresh = std::make_unique<RK0Comparison>(false, false));
      // By address and text, not by handle: a handle held here would keep the trees that a run drops from
      // dying while the failure is armed.
      const RK0Snippet* published = engine.getComparisonObj().first.get();
      const Lines shown = treesOf(engine);
      const auto counts = engine.getDiffChildrenSizeOfLevel(0);
      const Ending ending = support::runFailingAt(n, [&] { compare(engine); });
      if (ending == Ending::Completed) {
        EXPECT_EQ(treesOf(engine), expected);
        break;
      }
      if (ending == Ending::Coped) {
        // A sort that gets no buffer sorts in place; a tree that is dropped frees its nodes without a list.
        ASSERT_EQ(treesOf(engine), expected) << "allocation " << n;
        continue;
      }
      ASSERT_EQ(ending, Ending::Raised) << "allocation " << n;
      ASSERT_EQ(engine.getComparisonObj().first.get(), published) << "allocation " << n;
      ASSERT_EQ(treesOf(engine), shown) << "allocation " << n;
      ASSERT_EQ(engine.getDiffChildrenSizeOfLevel(0), counts) << "allocation " << n;
      compare(engine);
      ASSERT_EQ(treesOf(engine), expected) << "allocation " << n;
    }
    // The run allocates for the reader, the models and the trees; far fewer would mean that the failures
    // missed most of it.
    EXPECT_GT(n, 500u);
  }
}

}  // namespace

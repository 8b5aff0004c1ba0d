// Two models built through the host classes, as a script builds them, and their difference as the engine
// finds it.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "comparison/RK0Comparison.h"
#include "framework/Model.h"
#include "objects/Host.h"
#include "scripting/ElementBinding.h"
#include "scripting/FrameworkClasses.h"
#include "support/HostValues.h"
#include "support/TreeText.h"

// C linkage keeps the name unmangled, so this declaration has to match the module's entry point
// exactly.
extern "C" void VEInitialize_tz_dict_comparison();

namespace {

using rk::zero::Model;
using support::text;

// The struct names the class to create along with its property values; the Block structs below
// give only a Zid.
vaArray signalOf(const std::string& identifier) {
  return vaCreateStruct({{"metaClass", text("compTestModel.Signal")}, {"Identifier", text(identifier)}});
}

/// A System with the Blocks "B1", holding the Signal "speed", and "B2". Both sides' Systems have one
/// identity, so that they pair up.
Model buildSystem() {
  Model model = Model::create();
  const vaArray system =
      omConstructObject("compTestModel.System",
                        {rk::zero::hv::announceModel(model), text("6f1c2a3e-4b5d-4e6f-8a9b-0c1d2e3f4a5b")});
  // The returned Block is kept because the Signal has to be created inside it.
  const vaArray first = omCallMethod(system, "createIntoBlock", {vaCreateStruct({{"Zid", text("B1")}})});
  omCallMethod(first, "createIntoSignal", {signalOf("speed")});
  omCallMethod(system, "createIntoBlock", {vaCreateStruct({{"Zid", text("B2")}})});
  return model;
}

vaArray objectOf(const Model& model, const std::string& zid) {
  const vaArray system =
      rk::zero::hv::announceElement(model->getFirstTopLevelElement(), "compTestModel.System");
  // The Block property is a collection object, so it is turned into a cell array before it can be
  // walked.
  const vaArray blocks = omCallMethod(omGetProperty(system, "Block"), "toArray");
  for (const vaArray& block : *blocks.as<vaArray::Cells>()) {
    if (support::textOf(omGetProperty(block, "Zid")) == zid) return block;
  }
  // No Block with this Zid gives an empty array.
  return {};
}

TEST(HostBuiltModels, DifferenceIsFoundByTheEngine) {
  // Runs first, since the builders look classes up by their compTestModel names.
  VEInitialize_tz_dict_comparison();
  const Model left = buildSystem();
  const Model right = buildSystem();

  // Two identical builds must yield no comparison, so whatever is found later stems from the edits
  // below.
  rk0Comparison::RK0Comparison unchanged(false, false);
  unchanged.runRK0ModelInstanceComparison(left, right);
  EXPECT_EQ(unchanged.getComparisonObj().first, nullptr);

  const vaArray block = objectOf(right, "B1");
  const vaArray signals = omCallMethod(omGetProperty(block, "Signal"), "toArray");
  // Only the right model is edited. The left Signal never had a Direction set and still reports
  // INPUT.
  omSetProperty(signals.as<vaArray::Cells>()->front(), "Direction", text("OUTPUT"));
  omCallMethod(block, "createIntoSignal", {signalOf("torque")});
  omCallMethod(objectOf(right, "B2"), "destroy");

  rk0Comparison::RK0Comparison engine(false, false);
  engine.runRK0ModelInstanceComparison(left, right);
  const auto [leftRoot, rightRoot] = engine.getComparisonObj();
  // The listed lines may appear in any order and among others. "~" marks a change, "+" something
  // only on the right, such as torque, and "-" something only on the left, such as the destroyed
  // B2.
  EXPECT_THAT(tree_text::render(leftRoot, rightRoot),
              testing::IsSupersetOf({"~ System 6f1c2a3e-4b5d-4e6f-8a9b-0c1d2e3f4a5b", "  ~ Block B1",
                                     "    ~ Signal B1.speed", "      ~ Direction=INPUT -> OUTPUT",
                                     "    + Signal B1.torque", "      + Identifier=torque", "  - Block B2"}));
}

}  // namespace

// The rules that keep a parameter's InstanceSpecific, Access, Hierarchical, CoderGroup and Interface in line,
// in each place a parameter can stand: what each step leaves, what the host hears and in which order, and
// that a refused or failed step leaves everything as it was.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelTesting.h"
#include "ParameterPlaces.h"
#include "framework/ChangeRecord.h"

namespace compTestModel::test {
namespace {

using rk::zero::Model;
using rk::zero::ModelElementImpl;

enum class Step { IsOn, IsOff, Public, Private, TopModel, Group, LeaveInterface };

void run(const AbstractParameter& parameter, Step step) {
  switch (step) {
    case Step::IsOn:
      return parameter->setInstanceSpecific(true);
    case Step::IsOff:
      return parameter->setInstanceSpecific(false);
    case Step::Public:
      return parameter->setAccess(Access::PUBLIC);
    case Step::Private:
      return parameter->setAccess(Access::PRIVATE);
    case Step::TopModel:
      return parameter->setValueSource(std::u16string(u"TopModel"));
    case Step::Group:
      return parameter->setCoderGroup(std::string("g"));
    case Step::LeaveInterface:
      return parameter->setInterface(Interface());
  }
}

struct Case {
  Place where;
  std::vector<Step> before;
  Step step;
  bool suspended;
  const char* after;
  std::vector<std::string> heard;
};

// State: InstanceSpecific Access Hierarchical CoderGroup Interface Name (see describe).
// clang-format off
const Case cases[] = {
    {Place::System, {}, Step::IsOn, false, "1 PUBLIC 0 - I p",
     {"setSystemDirty 7 | 1 PUBLIC 0 - - p", "setSystemDirty 7 | 1 PUBLIC 0 - I p",
      "instanceSpecificChanged 7 | 1 PUBLIC 0 - I p"}},
    // Clearing a group is one more dirty mark, before that of Hierarchical.
    {Place::System, {Step::Group}, Step::IsOn, false, "1 PUBLIC 0 - I p",
     {"setSystemDirty 7 | 1 PUBLIC 0 - - p", "setSystemDirty 7 | 1 PUBLIC 0 - - p",
      "setSystemDirty 7 | 1 PUBLIC 0 - I p", "instanceSpecificChanged 7 | 1 PUBLIC 0 - I p"}},
    // Access is PUBLIC already: its rule does not run, so the parameter does not rejoin the Interface.
    {Place::System, {Step::Public, Step::LeaveInterface}, Step::IsOn, false, "1 PUBLIC 0 - - p",
     {"setSystemDirty 7 | 1 PUBLIC 0 - - p", "instanceSpecificChanged 7 | 1 PUBLIC 0 - - p"}},
    {Place::System, {Step::IsOn}, Step::IsOff, false, "0 PRIVATE - - - p",
     {"setSystemDirty 7 | 0 PRIVATE - - - p", "setSystemDirty 7 | 0 PRIVATE - - - p",
      "instanceSpecificChanged 7 | 0 PRIVATE - - - p"}},
    {Place::System, {Step::IsOn}, Step::IsOn, false, "1 PUBLIC 0 - I p", {}},
    {Place::System, {}, Step::Public, false, "0 PUBLIC - - I p", {"setSystemDirty 7 | 0 PUBLIC - - I p"}},
    {Place::System, {}, Step::TopModel, false, "0 PRIVATE 1 \"<default>\" - p",
     {"setSystemDirty 7 | 0 PRIVATE 1 \"<default>\" - p", "setSystemDirty 7 | 0 PRIVATE 1 \"<default>\" - p"}},
    {Place::SystemWithoutInterface, {}, Step::IsOn, false, "1 PUBLIC 0 - - p",
     {"setSystemDirty 8 | 1 PUBLIC 0 - - p", "setSystemDirty 8 | 1 PUBLIC 0 - - p",
      "instanceSpecificChanged 8 | 1 PUBLIC 0 - - p"}},
    // In a Block: nothing is marked dirty, and the Block's System hears of the change.
    {Place::Block, {}, Step::IsOn, false, "1 PUBLIC 1 \"<default>\" I n",
     {"instanceSpecificChanged 7 | 1 PUBLIC 1 \"<default>\" I n"}},
    {Place::Block, {Step::IsOn}, Step::IsOff, false, "0 PRIVATE - \"<default>\" - -",
     {"instanceSpecificChanged 7 | 0 PRIVATE - \"<default>\" - -"}},
    {Place::Block, {Step::IsOn}, Step::Private, false, "1 PRIVATE - \"<default>\" - -", {}},
    {Place::Block, {}, Step::Public, false, "0 PUBLIC - - I n", {}},
    {Place::TopLevel, {}, Step::IsOn, false, "1 PUBLIC 0 - - -", {}},
    {Place::TopLevel, {Step::IsOn}, Step::IsOff, false, "0 PRIVATE - - - -", {}},
    {Place::Composite, {}, Step::IsOn, false, "1 PUBLIC 0 - - -", {}},
    {Place::Composite, {Step::IsOn}, Step::IsOff, false, "0 PRIVATE - - - -", {}},
    // While resolution is held back only the value written changes; a group still marks its System.
    {Place::System, {}, Step::IsOn, true, "1 PRIVATE - - - p", {}},
    {Place::Block, {}, Step::IsOn, true, "1 PRIVATE - - - n", {}},
    {Place::System, {}, Step::Public, true, "0 PUBLIC - - - p", {}},
    {Place::System, {}, Step::TopModel, true, "0 PRIVATE 1 - - p", {}},
    {Place::System, {}, Step::Group, true, "0 PRIVATE - \"g\" - p", {"setSystemDirty 7 | 0 PRIVATE - \"g\" - p"}},
};
// clang-format on

std::string label(const Case& each) { return "row " + std::to_string(&each - std::begin(cases)); }

/// Runs the case's step on a parameter in a fresh model, after its earlier steps; `inside` runs around it.
template <class Inside>
void runCase(const Case& each, Inside&& inside) {
  Places places;
  const AbstractParameter parameter = places.place(each.where);
  for (const Step step : each.before) run(parameter, step);
  boost::optional<rk::zero::ResolutionSuspender> held;
  if (each.suspended) held.emplace(*places.model.getImpl());
  inside(places, parameter, describe(parameter));
}

TEST(ParameterCascade, LeavesEachStepsStateAndTellsTheHostInOrder) {
  for (const Case& each : cases) {
    // Without a hook the model ends the same.
    runCase(each, [&](Places&, const AbstractParameter& parameter, const std::string&) {
      run(parameter, each.step);
      EXPECT_EQ(describe(parameter), each.after) << label(each);
    });
    runCase(each, [&](Places& places, const AbstractParameter& parameter, const std::string&) {
      RecordingHook& hook = places.installRecorder();
      hook.watched = parameter;
      run(parameter, each.step);
      EXPECT_EQ(describe(parameter), each.after) << label(each);
      EXPECT_EQ(hook.heard, each.heard) << label(each);
    });
  }
}

TEST(ParameterCascade, IsUndoneWholeByItsTransaction) {
  for (const Case& each : cases) {
    runCase(each, [&](Places& places, const AbstractParameter& parameter, const std::string& before) {
      {
        auto transaction = places.model->beginTransaction();
        run(parameter, each.step);
      }
      EXPECT_EQ(describe(parameter), before) << label(each);
      EXPECT_EQ(places.interface->getParameter().size(), before.find(" I ") != std::string::npos ? 1u : 0u)
          << label(each);
    });
  }
}

TEST(ParameterCascade, LeavesTheModelAsItWasWhenTheHostFailsAtAnyCall) {
  for (const Case& each : cases) {
    for (std::size_t fail = 0; fail < each.heard.size(); ++fail) {
      runCase(each, [&](Places& places, const AbstractParameter& parameter, const std::string& before) {
        RecordingHook& hook = places.installRecorder();
        hook.failAt = static_cast<int>(fail);
        EXPECT_THROW(run(parameter, each.step), std::runtime_error) << label(each);
        EXPECT_EQ(describe(parameter), before) << label(each) << ", failing at call " << fail;
        EXPECT_EQ(places.interface->getParameter().size(), before.find(" I ") != std::string::npos ? 1u : 0u);
        // The model takes the step once the host answers again.
        hook.failAt = -1;
        run(parameter, each.step);
        EXPECT_EQ(describe(parameter), each.after) << label(each);
      });
    }
  }
}

/// Counts the commits that reach the observer, and keeps the parameter's record of the last one.
struct Commits : rk::zero::ModelObserver {
  explicit Commits(const AbstractParameter& parameter) : parameter(parameter) {}
  void modelChanged(const Model&, const std::vector<Change>& changes) override {
    ++count;
    for (const Change& change : changes) {
      if (change.element.getImpl() != parameter.getImpl()) continue;
      const auto& record = static_cast<const ModelElementImpl::Storage&>(*change.record);
      changed = record.getChangedBits();
      oldAccess = record.getOldValue(pattern::metaPropertyAt(MetaPosition::DataAccess),
                                     ModelElementImpl::PUBLIC_ACCESS);
    }
  }
  AbstractParameter parameter;
  int count = 0;
  std::uint64_t changed = 0;
  rk::zero::Value oldAccess;
};

TEST(ParameterCascade, CommitsAsOneChangeWithTheOldValues) {
  Places places;
  const AbstractParameter parameter = places.place(Place::System);
  parameter->setCoderGroup(std::string("g"));
  Commits commits(parameter);
  {
    const Observing observing(places.model, commits);
    parameter->setInstanceSpecific(true);
  }

  EXPECT_EQ(commits.count, 1);
  // Indices: 4 InstanceSpecific, 5 Access, 7 Interface, 8 Hierarchical, 9 CoderGroup.
  constexpr std::uint64_t expected = (1U << 4) | (1U << 5) | (1U << 7) | (1U << 8) | (1U << 9);
  EXPECT_EQ(commits.changed, expected);
  EXPECT_EQ(commits.oldAccess.getValue<Access>(), Access::PRIVATE);
}

}  // namespace
}  // namespace compTestModel::test

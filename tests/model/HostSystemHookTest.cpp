// The host system hook: what a System and its parameters ask of it, for which System, and what each of them
// answers without one.
#include <string>
#include <vector>

#include <boost/optional/optional_io.hpp>
#include <gtest/gtest.h>

#include "ModelTesting.h"
#include "ParameterPlaces.h"
#include "support/Raises.h"

namespace compTestModel::test {
namespace {

using rk::zero::Value;

TEST(HostSystemHook, GivesTheSystemItsPathAndHearsItsDirtyMarks) {
  Places places;
  EXPECT_EQ(places.system->getPath(), u"");
  EXPECT_EQ(
      places.system->getPropertyValue(property(MetaPosition::SystemPath), PUBLIC).getValue<std::u16string>(),
      u"");
  places.system->setDirty();

  RecordingHook& hook = places.installRecorder();
  EXPECT_EQ(places.system->getPath(), hook.path);
  EXPECT_EQ(places.bareSystem->getPropertyValue(property(MetaPosition::SystemPath), PUBLIC)
                .getValue<std::u16string>(),
            hook.path);
  places.system->setDirty();
  places.bareSystem->setDirty();
  EXPECT_EQ(hook.heard, (std::vector<std::string>{"getSystemPath 7", "getSystemPath 8", "setSystemDirty 7",
                                                  "setSystemDirty 8"}));
  EXPECT_RAISES(
      CannotSetReadOnlyProperty,
      places.system->setPropertyValue(
          property(MetaPosition::SystemPath),
          Value::createValue(property(MetaPosition::SystemPath)->getType(), std::u16string(u"/elsewhere")),
          PUBLIC));
}

boost::optional<std::string> text(const char* given) {
  return given ? boost::make_optional(std::string(given)) : boost::none;
}

struct QueryCase {
  Place where;
  bool claims;
  const char* storageClass;     ///< read from a new parameter; null for none
  const char* groupAfterWrite;  ///< CoderGroup after writing "TarselGlobal"; null for unset
  bool mapped;
  std::vector<std::string> heard;  ///< for the read, the write and the code mapping
};

// clang-format off
const QueryCase queryCases[] = {
    {Place::System, true, nullptr, nullptr, true,
     {"findHostObject watched 7", "findHostObject watched 7", "getCodeMapping ModelScopedParameters p 7"}},
    // Unclaimed, the written group marks the System dirty.
    {Place::System, false, "Auto", "<default>", true,
     {"findHostObject watched 7", "findHostObject watched 7", "setSystemDirty 7",
      "getCodeMapping ModelScopedParameters p 7"}},
    {Place::SystemWithoutInterface, true, nullptr, nullptr, true,
     {"findHostObject watched 8", "findHostObject watched 8", "getCodeMapping ModelScopedParameters p 8"}},
    // Only a parameter directly in a System is the host's to claim or map.
    {Place::Block, true, "Auto", "<default>", false, {}},
    {Place::TopLevel, true, "Auto", "<default>", false, {}},
    {Place::Composite, true, "Auto", "<default>", false, {}},
};
// clang-format on

TEST(HostSystemHook, ClaimsAndMapsOnlyTheParametersOfASystem) {
  vaArray mapping = vaCreateDoubleScalar(4.0);
  for (const QueryCase& each : queryCases) {
    Places places;
    const AbstractParameter parameter = places.place(each.where);
    RecordingHook& hook = places.installRecorder();
    hook.watched = parameter;
    hook.withState = false;
    hook.claims = each.claims;
    hook.mapping = &mapping;

    EXPECT_EQ(parameter->getStorageClass(), text(each.storageClass));
    parameter->setStorageClass(std::string("TarselGlobal"));
    EXPECT_EQ(parameter->getCoderGroup(), text(each.groupAfterWrite));
    // The reflective read hands the host's array on, and does not own it.
    const Value read =
        parameter->getPropertyValue(property(MetaPosition::AbstractParameterActiveCodeMapping), PUBLIC);
    EXPECT_EQ(read.getValue<vaArray_tag*>(), each.mapped ? &mapping : nullptr);
    EXPECT_EQ(hook.heard, each.heard);
  }
}

TEST(HostSystemHook, WithoutOneStorageClassFollowsTheGroupAndNoCodeIsMapped) {
  Places places;
  const AbstractParameter parameter = places.place(Place::System);
  EXPECT_EQ(parameter->getStorageClass(), std::string("Auto"));
  parameter->setStorageClass(std::string("TarselGlobal"));
  EXPECT_EQ(parameter->getStorageClass(), std::string("TarselGlobal"));
  EXPECT_EQ(parameter->getActiveCodeMapping(), nullptr);
}

TEST(HostSystemHook, IsReplacedAndRemoved) {
  Places places;
  places.installRecorder();
  RecordingHook& second = places.installRecorder();
  EXPECT_EQ(hostSystemHook(), &second);
  places.system->setDirty();
  EXPECT_EQ(second.heard, std::vector<std::string>{"setSystemDirty 7"});
  installHostSystemHook(nullptr);
  EXPECT_EQ(hostSystemHook(), nullptr);
  EXPECT_EQ(places.system->getPath(), u"");
}

}  // namespace
}  // namespace compTestModel::test

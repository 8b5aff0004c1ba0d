// The three parameter classes: each builds through its builder, clones and exports to nothing, and takes
// part in the parameter rules; Parameter's Value holds nothing.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelTesting.h"
#include "ParameterPlaces.h"
#include "framework/ChangeRecord.h"
#include "support/Raises.h"

namespace compTestModel::test {
namespace {

using rk::zero::Model;
using rk::zero::ModelElement;
using rk::zero::Value;
using P = MetaPosition;

// Holds nothing; typed tests need a class template as their fixture. Each TYPED_TEST below runs
// once per class in Leaves, with TypeParam as that class.
template <class C>
class ParameterLeaf : public testing::Test {};
using Leaves = testing::Types<Breakpoint, LookupTable, Parameter>;
TYPED_TEST_SUITE(ParameterLeaf, Leaves);

TYPED_TEST(ParameterLeaf, BuildsWithEveryStoredPropertyOfAParameter) {
  const Model model = Model::create();
  const Interface interface = Interface::create(model);
  typename TypeParam::Builder builder(model);
  // The map iterates in the order of MetaPosition, so the builder receives the properties in that
  // order and not in the one written here.
  const std::map<MetaPosition, Value> given{
      {P::ServiceName, valueOf(P::ServiceName, std::string("n"))},
      {P::ServiceIdentifier, valueOf(P::ServiceIdentifier, std::string("k"))},
      {P::DataInstanceSpecific, valueOf(P::DataInstanceSpecific, true)},
      {P::DataAccess, valueOf(P::DataAccess, Access::PUBLIC)},
      {P::AbstractParameterHierarchical, valueOf(P::AbstractParameterHierarchical, true)},
      {P::AbstractParameterCoderGroup, valueOf(P::AbstractParameterCoderGroup, std::string("g"))},
      {P::AbstractParameterInterface,
       Value::createElementValue(property(P::AbstractParameterInterface), interface)},
  };
  for (const auto& [position, value] : given) builder.setOrAdd(property(position), value);
  // A derived property is no builder's business.
  EXPECT_RAISES(CannotInitializeProperty,
                builder.setOrAdd(property(P::AbstractParameterStorageClass),
                                 valueOf(P::AbstractParameterStorageClass, std::string("Auto"))));
  // One bit for each of the seven properties given; the refused StorageClass must not have set an
  // eighth.
  EXPECT_EQ(builder.getSetPropertyBits().count(), given.size());

  const TypeParam element = builder.build();
  EXPECT_EQ(element.getImpl()->getMetaClass(), TypeParam::metaClass());
  for (const auto& [position, value] : given) {
    // Each value must read back as given, so no parameter rule may overwrite one during the build.
    // Turning on InstanceSpecific alone leaves a top-level parameter's Hierarchical at 0, as
    // ParameterCascadeTest shows, but here the given true has to survive.
    EXPECT_EQ(element->getPropertyValue(property(position), PUBLIC), value)
        << static_cast<std::size_t>(position);
  }
  // The Interface was set through its setter, so the Interface lists the new parameter.
  EXPECT_EQ(interface->getParameter().size(), 1u);
  EXPECT_TRUE(interface->getParameter().contains(asParameter(ModelElement(element))));
}

TYPED_TEST(ParameterLeaf, ClonesAndExportsToNothing) {
  const Model model = Model::create();
  const Model other = Model::create();
  const TypeParam element = TypeParam::create(model);
  // An empty handle comes back both for the element's own model and for a different one.
  EXPECT_FALSE(element->clone(model));
  EXPECT_FALSE(element->clone(other));
  EXPECT_EQ(element->exportToWorkspace(), nullptr);
  // The one element is the original, so the clone into its own model left nothing behind.
  EXPECT_EQ(model->getTopLevelElements().size(), 1u);
}

TYPED_TEST(ParameterLeaf, FollowsTheParameterRules) {
  Places places;
  const AbstractParameter parameter = places.place<TypeParam>(Place::Block);
  parameter->setArgument(true);
  // The fields are InstanceSpecific, Access, Hierarchical, CoderGroup, Interface and Name. Only
  // Argument was written, yet the state equals that of turning on InstanceSpecific in a Block:
  // Access becomes PUBLIC, the default group is set, and the parameter joins the Interface and
  // gets a Name.
  EXPECT_EQ(describe(parameter), "1 PUBLIC 1 \"<default>\" I n");
}

TEST(Parameter, ValueReadsNoArrayAndAWriteOfOneChangesAndRecordsNothing) {
  const Model model = Model::create();
  const Parameter parameter = Parameter::create(model);
  const auto& valueProperty = property(P::ParameterValue);
  // The property counts as having a value even though the array pointer read from it is null.
  EXPECT_TRUE(parameter->hasPropertyValue(valueProperty, PUBLIC));
  const Value read = parameter->getPropertyValue(valueProperty, PUBLIC);
  EXPECT_EQ(read.getType(), rk::zero::meta::StandardTypes::vaArray());
  EXPECT_EQ(read.getValue<vaArray_tag*>(), nullptr);

  Counter counter;
  vaArray array = vaCreateDoubleScalar(1.5);
  {
    const Observing observing(model, counter);
    // A write of the right type is accepted without an exception but has no effect: no commit
    // reaches the observer, and the next read still gives null.
    parameter->setPropertyValue(valueProperty, valueOf(P::ParameterValue, &array), PUBLIC);
  }
  EXPECT_EQ(counter.commits, 0u);
  EXPECT_EQ(parameter->getPropertyValue(valueProperty, PUBLIC).getValue<vaArray_tag*>(), nullptr);

  // The type is checked even though a write stores nothing: a string, a boolean and an empty Value
  // are each refused.
  const Value others[] = {valueOf(P::ServiceName, std::string("x")), valueOf(P::DataInstanceSpecific, true),
                          Value()};
  for (const Value& other : others) {
    EXPECT_RAISES(CannotCastIncompatibleTypes, parameter->setPropertyValue(valueProperty, other, PUBLIC));
  }
}

}  // namespace
}  // namespace compTestModel::test

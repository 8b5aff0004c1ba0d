// The collections as the module's own metamodel uses them, where its classes keep the other end in their own
// way: a single reference lets go of its old partner before it takes a new one.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/CompTestModel.h"

namespace compTestModel {
namespace {

using rk::zero::Model;
using rk::zero::Transaction;

/// After `basicClear` or `basicRemove` an element still names the owner at its own end while the owner's
/// collection no longer holds it; adding it again must store it and leave both ends in step.
TEST(MetamodelCollections, AnElementThatNamesTheOwnerAlreadyIsStoredAgain) {
  const Model model = Model::create();
  const Interface interface = Interface::create(model);
  const AbstractParameter parameter(Parameter::create(model));
  auto& parameters = interface->getParameter();
  const struct {
    const char* leftBy;
    void (*leave)(InterfaceImpl::ParameterSet&, const AbstractParameter&);
  } cases[] = {
      {"basicClear", [](InterfaceImpl::ParameterSet& set, const AbstractParameter&) { set.basicClear(); }},
      {"basicRemove",
       [](InterfaceImpl::ParameterSet& set, const AbstractParameter& element) {
         set.basicRemove(rk::zero::internal::elementOf(element));
       }},
      {"the view's basicClear",
       [](InterfaceImpl::ParameterSet& set, const AbstractParameter&) {
         set.getGenericInterface()->genericBasicClear();
       }},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.leftBy);
    parameter->setInterface(interface);
    row.leave(parameters, parameter);
    ASSERT_FALSE(parameters.contains(parameter));
    ASSERT_EQ(parameter->getInterface(), interface);

    const auto [position, isNew] = parameters.insert(parameter);
    EXPECT_TRUE(isNew);
    ASSERT_NE(position, parameters.end());
    EXPECT_EQ(*position, parameter);
    EXPECT_TRUE(parameters.contains(parameter));
    EXPECT_EQ(parameter->getInterface(), interface);

    row.leave(parameters, parameter);
    parameters.genericAdd(rk::zero::internal::elementOf(parameter));
    EXPECT_TRUE(parameters.contains(parameter));
    EXPECT_EQ(parameter->getInterface(), interface);
    parameter->setInterface(Interface());
  }
}

TEST(MetamodelCollections, AProxyReplacedByAnElementThatNamesTheOwnerLeavesTheElementStored) {
  const rk::zero::ModelConstellation constellation;
  const Model right = Model::create(constellation, u"right");
  const Interface interface = Interface::create(right);
  boost::uuids::uuid uuid{};
  {
    const Model left = Model::create(constellation, u"left");
    const AbstractParameter parameter(Parameter::create(left));
    uuid = parameter->getUuid();
    parameter->setInterface(interface);
  }
  auto& parameters = interface->getParameter();
  ASSERT_EQ(parameters.proxyCount(), 1U);

  const Model left = Model::create(constellation, u"left");
  const AbstractParameter parameter(Parameter::create(left, uuid));
  parameter->setInterface(interface);
  parameters.basicRemove(rk::zero::internal::elementOf(parameter));
  parameters.replaceProxy(rk::zero::internal::elementOf(parameter), 0);
  EXPECT_EQ(parameters.proxyCount(), 0U);
  EXPECT_TRUE(parameters.contains(parameter));
  EXPECT_EQ(parameter->getInterface(), interface);
}

TEST(MetamodelCollections, ABlockThatNamesItsSystemAlreadyIsStoredAgainUnderItsKey) {
  const Model model = Model::create();
  const System system = System::create(model);
  const Block block = Block::create(model);
  block->setZid("z");
  block->setSystem(system);
  auto& blocks = system->getBlock();
  blocks.basicRemove(rk::zero::internal::elementOf(block));
  ASSERT_FALSE(blocks["z"]);
  ASSERT_EQ(block->getSystem(), system);

  blocks.insert(block, rk::zero::CollisionResolution::THROW_ON_COLLISION);
  EXPECT_EQ(blocks["z"], block);
  EXPECT_EQ(block->getSystem(), system);
}

}  // namespace
}  // namespace compTestModel

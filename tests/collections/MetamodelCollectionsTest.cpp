// The collections as the module's own metamodel uses them, where its classes keep the other end in their own
// way: a single reference lets go of its old partner before it takes a new one, and an owner destroys its
// children with it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/meta/StandardTypes.h"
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
    // A plain function pointer is enough because the lambdas below capture nothing.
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
  // The rows share one parameter, so each must end with it detached, or the next would not start
  // from the same state.
  for (const auto& row : cases) {
    SCOPED_TRACE(row.leftBy);
    parameter->setInterface(interface);
    row.leave(parameters, parameter);
    // These two checks establish the half-detached state: gone from the set, yet still naming the
    // interface. Without it the insert below would prove nothing, hence ASSERT.
    ASSERT_FALSE(parameters.contains(parameter));
    ASSERT_EQ(parameter->getInterface(), interface);

    // The insert must report a new element although the parameter's own end does not change.
    // Taking that end as proof of membership would leave the set empty.
    const auto [position, isNew] = parameters.insert(parameter);
    EXPECT_TRUE(isNew);
    // The next line dereferences the position, so the end iterator has to stop the test here.
    ASSERT_NE(position, parameters.end());
    EXPECT_EQ(*position, parameter);
    EXPECT_TRUE(parameters.contains(parameter));
    EXPECT_EQ(parameter->getInterface(), interface);

    // The same state is made once more, this time to go through the generic way of adding.
    row.leave(parameters, parameter);
    parameters.genericAdd(rk::zero::internal::elementOf(parameter));
    EXPECT_TRUE(parameters.contains(parameter));
    EXPECT_EQ(parameter->getInterface(), interface);
    // An empty Interface detaches the parameter for the next row.
    parameter->setInterface(Interface());
  }
}

TEST(MetamodelCollections, AProxyReplacedByAnElementThatNamesTheOwnerLeavesTheElementStored) {
  const rk::zero::ModelConstellation constellation;
  const Model right = Model::create(constellation, u"right");
  const Interface interface = Interface::create(right);
  // The id is kept outside the block because the element made later must have the same one as the
  // element that is lost with its model.
  boost::uuids::uuid uuid{};
  {
    const Model left = Model::create(constellation, u"left");
    const AbstractParameter parameter(Parameter::create(left));
    uuid = parameter->getUuid();
    parameter->setInterface(interface);
  }
  auto& parameters = interface->getParameter();
  // The first left model ended with its block, and the interface, which lives in the right model,
  // now holds a proxy in place of the parameter.
  ASSERT_EQ(parameters.proxyCount(), 1U);

  const Model left = Model::create(constellation, u"left");
  const AbstractParameter parameter(Parameter::create(left, uuid));
  parameter->setInterface(interface);
  // This takes the element out of the set but leaves its own end naming the interface, so
  // replaceProxy gets an element whose reference is already set and still has to store it.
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
  // The zid is the key under which the system files the block, so it is set before the block
  // joins.
  block->setZid("z");
  block->setSystem(system);
  auto& blocks = system->getBlock();
  blocks.basicRemove(rk::zero::internal::elementOf(block));
  // A lookup that finds nothing gives an empty Block, which tests as false.
  ASSERT_FALSE(blocks["z"]);
  ASSERT_EQ(block->getSystem(), system);

  blocks.insert(block, rk::zero::CollisionResolution::THROW_ON_COLLISION);
  EXPECT_EQ(blocks["z"], block);
  EXPECT_EQ(block->getSystem(), system);
}

/// A Function with Arguments named "0", "1", ... in order.
Function functionWith(const Model& model, int count) {
  // Each name is the argument's position at creation, so a change of order can be read from the
  // names: a count of 3 gives "0", "1", "2".
  const Function function = Function::create(model);
  for (int i = 0; i < count; ++i) {
    Signal::Builder builder;
    // The name goes into the builder, so the argument is created with it rather than renamed
    // afterwards.
    builder.setOrAdd(
        pattern::metaPropertyAt(MetaPosition::ServiceName),
        rk::zero::Value::createValue(rk::zero::meta::StandardTypes::stdString(), std::to_string(i)));
    function->createIntoArgument(builder);
  }
  return function;
}

std::string namesOf(FunctionImpl::ArgumentSequence& arguments) {
  // A space follows each name, the last one too, so three arguments in order give "0 1 2 ". An
  // argument without a name shows as "?".
  std::string names;
  for (const Signal& argument : arguments) names += argument->getName().value_or("?") + " ";
  return names;
}

TEST(MetamodelCollections, ArgumentsThatDieWithTheirFunctionComeBackInOrderOnRollback) {
  const Model model = Model::create();
  const Function function = functionWith(model, 3);
  // This vector holds handles of its own, so the arguments can still be asked about after the
  // function and its sequence are gone.
  const std::vector<rk::zero::ModelElement> arguments = function->getArgument().getAllValues();
  {
    // Nothing commits this transaction, so leaving the block rolls the destruction back.
    const Transaction transaction = model->beginTransaction();
    function->destroy();
    // A handle tests as false while its element is destroyed, and the same handle tests as true
    // again after the rollback.
    for (const auto& argument : arguments) EXPECT_FALSE(argument);
  }
  ASSERT_TRUE(function);
  EXPECT_EQ(namesOf(function->getArgument()), "0 1 2 ");
  for (const auto& argument : arguments) {
    EXPECT_TRUE(argument);
    EXPECT_EQ(argument->container(), function.getImpl());
  }
  // Outside a transaction the destruction is final. The element count of 0 shows that the three
  // arguments went with the function.
  function->destroy();
  for (const auto& argument : arguments) EXPECT_FALSE(argument);
  EXPECT_EQ(model->getElementCount(), 0U);
}

TEST(MetamodelCollections, ArgumentsErasedFromTheBackComeBackInOrderOnRollback) {
  const Model model = Model::create();
  const Function function = functionWith(model, 3);
  auto& arguments = function->getArgument();
  {
    // The arguments leave in the order 2, 1, 0, and the end of the block, reached without a
    // commit, has to put each back at its old position.
    const Transaction transaction = model->beginTransaction();
    while (arguments.size() > 0) arguments.erase(arguments.end() - 1);
    // Erased arguments live on without a container: the function and its three former arguments
    // make 4 top-level elements. After the rollback only the function is left at the top.
    EXPECT_EQ(model->getTopLevelElements().size(), 4U);
  }
  EXPECT_EQ(namesOf(arguments), "0 1 2 ");
  for (const Signal& argument : arguments) EXPECT_EQ(argument->container(), function.getImpl());
  EXPECT_EQ(model->getTopLevelElements().size(), 1U);
}

}  // namespace
}  // namespace compTestModel

// The seven operations of compTestModel called reflectively, through the invokers that the registration
// installed, on real elements.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelTesting.h"
#include "framework/meta/StandardTypes.h"
#include "metapackage/MetaPackageCompTestModel.h"
#include "model/CompTestModel.h"
#include "model/HostSystemHook.h"
#include "support/Raises.h"

namespace compTestModel {
namespace {

using namespace test;
namespace meta = rk::zero::meta;
using rk::zero::Model;
using rk::zero::ModelElement;
using rk::zero::Value;
using P = MetaPosition;

const meta::Operation& operation(P position) {
  return MetaPackageCompTestModel::getInstance()->get<meta::Operation>(position);
}

// The result is empty for an operation that returns nothing, such as ElementCopy, and otherwise
// holds the returned value, which may itself hold an empty element or a null pointer.
boost::optional<Value> invoke(const ModelElement& target, P position, const std::vector<Value>& arguments) {
  return target->invoke(operation(position), arguments, PUBLIC);
}

/// A value that holds `element`, typed by its class, or by `Interface` where it holds none.
template <class T>
Value elementArgument(const T& element) {
  return Value::createElementValue(pattern::metaPropertyAt(P::VariableInterface), element);
}

Value modelArgument(const Model& model) { return Value::createValue(meta::StandardTypes::model(), model); }

/// Counts the Systems that the host is told are dirty, by their Handle.
struct DirtyHook : HostSystemHook {
  // The installed hook is owned elsewhere once it is handed over, so it writes to a vector of the
  // test's, which can still be read after the hook is removed. The vector must outlive the hook.
  explicit DirtyHook(std::vector<double>& dirty) : dirty(dirty) {}
  void setSystemDirty(double system) override { dirty.push_back(system); }
  // The remaining overrides give neutral answers and record nothing.
  std::u16string getSystemPath(double) override { return {}; }
  void instanceSpecificChanged(double) override {}
  bool findHostObject(const boost::uuids::uuid&, xobs::XobInterfacePtr&, double) override { return false; }
  vaArray_tag* getCodeMapping(const std::string&, const std::string&, double) override { return nullptr; }
  std::vector<double>& dirty;
};

// GoogleTest makes a new fixture for each test, so every test starts with an empty model of its
// own.
class Operations : public testing::Test {
 protected:
  const Model model = Model::create();
};

TEST_F(Operations, CloneOfASystemPrintsItsRefusalAndAnswersAnEmptyElement) {
  const System system = System::create(model);
  // Capturing has to begin before the call, since the refusal is printed and not thrown.
  testing::internal::CaptureStdout();
  const boost::optional<Value> result = invoke(system, P::ElementClone, {modelArgument(Model::create())});
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cloning of a dictionary system is not allowed\n");
  ASSERT_TRUE(result.has_value());
  // Two layers are checked: the operation did return a value, typed as Element, but the element
  // handle inside it is empty.
  EXPECT_EQ(result->getType(), Element::metaClass());
  EXPECT_FALSE(result->getValue<Element>());
}

TEST_F(Operations, CopyOfAParameterTakesTheOthersNameAndCoderGroup) {
  const Parameter source = Parameter::create(model);
  source->setName(std::string("gain"));
  source->setCoderGroup(std::string("group"));
  const Parameter target = Parameter::create(model);
  EXPECT_FALSE(invoke(target, P::ElementCopy, {elementArgument(source)}).has_value());
  // With value_or an unset property fails the comparison instead of being read through an empty
  // optional.
  EXPECT_EQ(target->getName().value_or(""), "gain");
  EXPECT_EQ(target->getCoderGroup().value_or(""), "group");

  // An argument that holds no element, no parameter or no element at all is refused and changes nothing.
  const Parameter untouched = Parameter::create(model);
  EXPECT_RAISES(InvalidValue, invoke(untouched, P::ElementCopy, {elementArgument(Element())}));
  EXPECT_RAISES(InvalidValue, invoke(untouched, P::ElementCopy, {elementArgument(Interface::create(model))}));
  // The two arguments above are element values and raise InvalidValue; a boolean cannot be read as
  // an element at all, hence the different exception.
  EXPECT_RAISES(
      CannotCastIncompatibleTypes,
      invoke(untouched, P::ElementCopy, {Value::createValue(meta::StandardTypes::boolean(), true)}));
  EXPECT_FALSE(untouched->getName().has_value());
  EXPECT_FALSE(untouched->getCoderGroup().has_value());
}

TEST_F(Operations, SetDirtyOfASystemTellsTheHostWhereOneIsInstalled) {
  const System system = System::create(model);
  system->setHandle(7.0);
  // With no hook installed the call still succeeds and returns nothing.
  EXPECT_FALSE(invoke(system, P::SystemSetDirty, {}).has_value());

  std::vector<double> dirty;
  installHostSystemHook(std::make_unique<DirtyHook>(dirty));
  EXPECT_FALSE(invoke(system, P::SystemSetDirty, {}).has_value());
  // The hook is shared by all tests and refers to the local vector, so it must be removed before
  // that vector goes out of scope.
  installHostSystemHook(nullptr);
  EXPECT_EQ(dirty, std::vector<double>{7.0});
}

TEST_F(Operations, OfDataAndReferenceGiveTheirFixedAnswers) {
  const Parameter parameter = Parameter::create(model);
  // The parameter is given an address, and the fixture's model outlives the test body; static
  // storage keeps the array valid for longer than both.
  static const vaArray array = vaCreateDoubleScalar(1.0);
  parameter->setUserData(&array);

  const boost::optional<Value> hasUserData = invoke(parameter, P::DataHasUserData, {});
  ASSERT_TRUE(hasUserData.has_value());
  EXPECT_EQ(hasUserData->getType(), meta::StandardTypes::boolean());
  // The answer is false even though user data was set just above.
  EXPECT_FALSE(hasUserData->getValue<bool>());

  const boost::optional<Value> exported = invoke(parameter, P::DataExportToWorkspace, {});
  ASSERT_TRUE(exported.has_value());
  EXPECT_EQ(exported->getType(), meta::StandardTypes::vaArray());
  EXPECT_EQ(exported->getValue<vaArray_tag*>(), nullptr);

  const Reference reference = Reference::create(model);
  reference->setURL(u"https://host/kept");
  // The operation accepts the string and returns nothing, and the URL set before it stays as it
  // was.
  EXPECT_FALSE(invoke(reference, P::ReferenceSetURLInGenericForm,
                      {Value::createValue(meta::StandardTypes::string(), std::u16string(u"other"))})
                   .has_value());
  EXPECT_EQ(reference->getURL(), u"https://host/kept");
  const boost::optional<Value> native = invoke(reference, P::ReferenceGetURLInNativeForm, {});
  ASSERT_TRUE(native.has_value());
  EXPECT_EQ(native->getType(), meta::StandardTypes::string());
  // An empty string is the answer although the reference has a URL.
  EXPECT_EQ(native->getValue<std::u16string>(), u"");
}

TEST_F(Operations, RefuseAWrongTargetOrArgumentCountBeforeTheMemberRuns) {
  // The handle is kept after destroy, so that a row below can use it as a target that no longer
  // lives.
  const System dead = System::create(model);
  dead->destroy();
  const Value text = Value::createValue(meta::StandardTypes::string(), std::u16string(u"x"));
  struct Case {
    P operation;
    // A factory and not an element, so each target is created only when its row runs.
    std::function<ModelElement()> target;
    std::vector<Value> arguments;
  };
  // Each row breaks one rule: the target has the wrong class or was destroyed, an argument is
  // surplus (the rows with text), or the one that the operation needs is missing, as for
  // ElementClone and ElementCopy.
  const Case cases[] = {
      // operation                      target                                    arguments
      {P::SystemSetDirty, [&] { return Block::create(model); }, {}},
      {P::SystemSetDirty, [&] { return ModelElement(dead); }, {}},
      {P::SystemSetDirty, [&] { return System::create(model); }, {text}},
      {P::DataHasUserData, [&] { return Signal::create(model); }, {text}},
      {P::DataExportToWorkspace, [&] { return DataType::create(model); }, {}},
      {P::ElementClone, [&] { return Block::create(model); }, {}},
      {P::ElementCopy, [&] { return Parameter::create(model); }, {}},
      {P::ReferenceSetURLInGenericForm, [&] { return Reference::create(model); }, {}},
      {P::ReferenceGetURLInNativeForm, [&] { return System::create(model); }, {}},
  };
  for (const Case& c : cases) {
    std::vector<double> dirty;
    // The hook makes a member that ran after all visible: a SystemSetDirty that got past the
    // checks would leave an entry in dirty. A new vector and hook per row keep the rows apart.
    installHostSystemHook(std::make_unique<DirtyHook>(dirty));
    EXPECT_RAISES(InvalidValue, invoke(c.target(), c.operation, c.arguments))
        << static_cast<std::size_t>(c.operation);
    installHostSystemHook(nullptr);
    EXPECT_TRUE(dirty.empty());
  }
}

}  // namespace
}  // namespace compTestModel

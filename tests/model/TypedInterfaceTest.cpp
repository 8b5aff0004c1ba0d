// What a caller of the typed interface writes, used as a caller uses it: the basic setters, the presence
// tests of the derived properties, the names that the handle classes carry, the typed containers of a
// service, the const readers and the hash of a handle.
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_set>

#include <gtest/gtest.h>

#include "ModelTesting.h"
#include "framework/Hashers.h"
#include "framework/query/AbstractQuery.h"
#include "support/Raises.h"

namespace compTestModel {
namespace {

using namespace test;
using rk::zero::Model;
using P = MetaPosition;

/// An element whose `Interface` is a plain reference, with its typed members and the set of an Interface
/// that lists such elements.
struct InterfaceEnd {
  // Label added to a failed expectation. It names the row and need not match the class that `make`
  // creates: the "Variable" row creates a Signal, the "AbstractParameter" row a Parameter.
  const char* name;
  std::function<Element(const Model&)> make;
  std::function<void(const Element&, const Interface&)> basicSet;
  std::function<Interface(const Element&)> get;
  std::function<bool(const Interface&, const Element&)> listedBy;
};

// Packs three otherwise unrelated types into one row type. `T` appears only inside the lambdas,
// which cast the generic Element back with `T(element)`, so the std::function members can sit in
// one array. `Set` is deduced from the getter passed in, so a caller spells out only `T`.
template <class T, class Set>
InterfaceEnd endOf(const char* name, Set& (InterfaceImpl::*set)() const) {
  return {name, [](const Model& model) { return Element(T::create(model)); },
          [](const Element& element, const Interface& target) { T(element)->basicSetInterface(target); },
          [](const Element& element) { return T(element)->getInterface(); },
          [set](const Interface& target, const Element& element) {
            // Members are compared by implementation pointer, which works for each row's set
            // whatever handle type that set holds.
            for (const rk::zero::ModelElement& member : ((*target).*set)().getAllValues()) {
              if (member.getImpl() == element.getImpl()) return true;
            }
            return false;
          }};
}

TEST(TypedInterface, BasicSettersOfAReferenceChangeItsFieldAloneAndAnnounceNothing) {
  const InterfaceEnd ends[] = {
      endOf<Parameter>("AbstractParameter", &InterfaceImpl::getParameter),
      endOf<Function>("Function", &InterfaceImpl::getFunction),
      endOf<Signal>("Variable", &InterfaceImpl::getVariable),
  };
  for (const InterfaceEnd& end : ends) {
    // A fresh model and counter for each row keep a link or a commit of one row from showing up in
    // the next.
    const Model model = Model::create();
    const Element element = end.make(model);
    const Interface interface = Interface::create(model);
    Counter counter;
    {
      // Observation starts only after both elements exist, so their creation stays out of the
      // count. The counter is declared outside this block because it is read once the observer has
      // gone.
      Observing observing(model, counter);
      end.basicSet(element, interface);
    }
    EXPECT_EQ(end.get(element), interface) << end.name;
    // The link is now one-sided on purpose: the element names the interface, while the interface's
    // set does not list the element. A caller of a basic setter has to bring the other end into
    // step itself.
    EXPECT_FALSE(end.listedBy(interface, element)) << end.name;
    EXPECT_EQ(counter.commits, 0u) << end.name;
  }
}

TEST(TypedInterface, BasicSettersOfAContainmentLeaveTheChildWhereItWas) {
  const Model model = Model::create();
  const System system = System::create(model);
  const Block block = Block::create(model);
  const Signal signal = Signal::create(model);
  const Interface interface = Interface::create(model);
  const Function function = Function::create(model);
  const DataType type = DataType::create(model);
  Counter counter;
  {
    Observing observing(model, counter);
    // Each of these writes goes to the parent's field only. The parent then returns the child, but
    // the child still counts as top level, because its own container was not touched.
    system->basicSetInterface(interface);
    block->basicSetFunction(function);
    signal->basicSetType(type);
  }
  EXPECT_EQ(system->getInterface(), interface);
  EXPECT_EQ(block->getFunction(), function);
  EXPECT_EQ(signal->getType(), type);
  EXPECT_TRUE(interface->isTopLevel());
  EXPECT_TRUE(function->isTopLevel());
  EXPECT_TRUE(type->isTopLevel());
  EXPECT_EQ(counter.commits, 0u);
}

TEST(TypedInterface, BasicSetSystemOfABlockMakesItsContainerAndLeavesTheMapAlone) {
  const Model model = Model::create();
  const System system = System::create(model);
  const Block block = Block::create(model);
  Counter counter;
  {
    Observing observing(model, counter);
    // Here the basic setter is called on the contained end, so the outcome is the reverse of the
    // previous test: the block reports a container and stops being top level, while the system's
    // map of blocks stays empty.
    block->basicSetSystem(system);
    EXPECT_EQ(block->getSystem(), system);
    EXPECT_TRUE(block->hasSystem());
    EXPECT_FALSE(block->isTopLevel());
    EXPECT_FALSE(system->hasBlock());
    // An empty handle clears the container again. It is written while the observer is still
    // active, so the zero commits expected below cover both writes and the reads between them.
    block->basicSetSystem(System());
  }
  EXPECT_FALSE(block->getSystem());
  EXPECT_FALSE(block->hasSystem());
  EXPECT_TRUE(block->isTopLevel());
  EXPECT_EQ(counter.commits, 0u);
}

TEST(TypedInterface, PresenceTestersAnswerAsReflectionDoes) {
  const Model model = Model::create();
  const Signal signal = Signal::create(model);
  const Data& data = signal;
  // The texts that a data object does not store count as present, though they hold none.
  const std::pair<bool, P> testers[] = {
      {data->hasDescription(), P::DataDescription},
      {data->hasDataType(), P::DataDataType},
      {data->hasUnit(), P::DataUnit},
      {data->hasComplexity(), P::DataComplexity},
      {signal->hasCoderGroup(), P::VariableCoderGroup},
  };
  // `has` holds the answer the typed tester gave when the array was built. It must be true and
  // must equal what reflection says for the same property, so the two ways of asking cannot drift
  // apart.
  for (const auto& [has, position] : testers) {
    EXPECT_TRUE(has) << static_cast<int>(position);
    EXPECT_EQ(signal->hasPropertyValue(property(position), PUBLIC), has);
  }
  // One expectation covers all five getters: a single one that returned a value would make the
  // chain true and fail it. Presence therefore says nothing about content for these properties.
  EXPECT_FALSE(data->getDescription() || data->getDataType() || data->getUnit() || data->getComplexity() ||
               signal->getCoderGroup());

  const Dictionary dictionary = Dictionary::create(model);
  // Unlike the texts above, this property's presence follows its content: absent in a new
  // dictionary, present once a reference has been created into it.
  EXPECT_FALSE(dictionary->hasReference());
  Reference::Builder builder(model);
  dictionary->createIntoReference(builder);
  EXPECT_TRUE(dictionary->hasReference());
  EXPECT_TRUE(dictionary->hasPropertyValue(property(P::DictionaryReference), PUBLIC));
}

TEST(TypedInterface, HandleClassesNameTheirQueryTermsAndTheArgumentOfTheirCreateIntoMembers) {
  // The static_asserts of this test are settled by the compiler, so a broken one stops the whole
  // file from building instead of failing one test.
  static_assert(std::is_same_v<Block::Constrainables, BlockImpl::Constrainables>);
  static_assert(std::is_base_of_v<Variable::Constrainables, Signal::Constrainables>);
  static_assert(std::is_base_of_v<rk::zero::ModelElement::Constrainables, Element::Constrainables>);
  rk::zero::query::AbstractQuery search(Model::create());
  // The terms are given only the query and the match mode. The class they search for comes from
  // the handle class whose `Constrainables` is named, here Signal.
  const Signal::Constrainables terms({search, rk::zero::query::SearchClassMatchMode::Conforming});
  EXPECT_EQ(terms.getMetaClass(), Signal::metaClass());

  // A builder of a class below the property's, typed or not; one of another class is refused at compile
  // time where its class is known, and when it runs where it is not.
  static_assert(std::is_constructible_v<Data::BuilderWrapper, Signal::Builder&>);
  static_assert(std::is_constructible_v<Data::BuilderWrapper, Parameter::Builder&>);
  // An untyped builder has to be accepted here, since its class is not known to the compiler. The
  // check is then left to the create call, which the end of this test exercises.
  static_assert(std::is_constructible_v<Data::BuilderWrapper, rk::zero::ElementBuilder&>);
  static_assert(!std::is_constructible_v<Data::BuilderWrapper, Reference::Builder&>);
  static_assert(!std::is_constructible_v<Signal::BuilderWrapper, State::Builder&>);
  const Model model = Model::create();
  const Block block = Block::create(model);
  Signal::Builder signals(model);
  // The last argument is the key: the block's map finds the new element under "in1" below, not
  // under "s".
  name(signals, std::string("s"), "in1");
  // The wrapper belongs to Data, yet it keeps the class of the builder inside it. The element
  // comes back as a Data handle and still converts to Signal.
  const Data::BuilderWrapper wrapper(signals);
  const Data data = block->createIntoSignal(wrapper);
  EXPECT_EQ(block->getSignal()["in1"], data);
  EXPECT_TRUE(Signal(data));
  Reference::Builder references(model);
  // The cast hides the builder's class, so the call compiles. The mismatch between Reference and
  // State then raises at run time, and the block must be left without a state.
  EXPECT_RAISES(InvalidValue, block->createIntoState(static_cast<rk::zero::ElementBuilder&>(references)));
  EXPECT_FALSE(block->hasState());
}

TEST(TypedInterface, AServiceAnswersItsSystemAndItsBlockAsTypedHandles) {
  // `std::declval` gives a const service without creating one, so only the declared return types
  // are checked, and only for calls on a const object.
  static_assert(std::is_same_v<decltype(std::declval<const ServiceImpl&>().getSystem()), System>);
  static_assert(std::is_same_v<decltype(std::declval<const ServiceImpl&>().getBlock()), Block>);
  const Model model = Model::create();
  const System system = System::create(model);
  // The handle 4.0 and the Zid "7" serve as marks: reading them back through a child shows that
  // the typed container it returns is the right one.
  system->setHandle(4.0);
  const Block block = Block::create(model);
  block->setZid("7");
  block->setSystem(system);
  const Parameter parameter = Parameter::create(model);
  parameter->setName(std::string("Kp"));
  system->getParameter().insert(parameter, rk::zero::CollisionResolution::THROW_ON_COLLISION);
  const Signal signal = Signal::create(model);
  block->getSignal().insert(signal, rk::zero::CollisionResolution::THROW_ON_COLLISION);

  EXPECT_EQ(parameter->getSystem()->getHandle(), 4.0);
  EXPECT_FALSE(parameter->getBlock());
  EXPECT_EQ(signal->getBlock()->getZid(), "7");
  // The block itself sits in the system, yet the signal's getSystem() is empty. The getter answers
  // for the direct container and does not climb through the block.
  EXPECT_FALSE(signal->getSystem());
  // Reflection reads the same elements, typed by their own classes.
  const auto read = signal->getPropertyValue(property(P::ServiceBlock), PUBLIC);
  EXPECT_EQ(read.getValue<Block>(), block);
  EXPECT_EQ(read.getType(), Block::metaClass());
}

TEST(TypedInterface, ConstElementsReadTheirCollections) {
  const Model model = Model::create();
  const Interface interface = Interface::create(model);
  const Parameter parameter = Parameter::create(model);
  parameter->setInterface(interface);
  // Reading through a const reference makes the calls below use getters that a const element
  // offers. Only the parameter was linked, so the other two sets have to stay empty.
  const InterfaceImpl& shown = *interface;
  EXPECT_TRUE(shown.getParameter().contains(parameter));
  EXPECT_TRUE(shown.getVariable().empty());
  EXPECT_TRUE(shown.getFunction().empty());

  const Function function = Function::create(model);
  Signal::Builder argument(model);
  function->createIntoArgument(argument);
  const FunctionImpl& called = *function;
  EXPECT_EQ(called.getArgument().size(), 1u);

  // A Parameter takes its Value from a const array, and holds nothing.
  const vaArray_tag* array = nullptr;
  // The null pointer goes through a variable of type `const vaArray_tag*` so that the setter is
  // tried with exactly that type, which a bare nullptr would not show.
  parameter->setValue(array);
  EXPECT_EQ(parameter->getValue(), nullptr);
}

TEST(TypedInterface, HandlesHashByTheirElementsUuidAndGoIntoStandardSets) {
  const Model model = Model::create();
  const Parameter first = Parameter::create(model);
  const Parameter second = Parameter::create(model);
  // `first` is listed twice and kept once, so the set ends with two elements.
  std::unordered_set<Parameter> set{first, second, first};
  EXPECT_EQ(set.size(), 2u);
  // This handle is built anew by way of the base class. Finding it shows that hash and equality
  // depend on the element and not on the handle object or the type it passed through.
  EXPECT_EQ(set.count(Parameter(rk::zero::ModelElement(first))), 1u);
  // An empty handle has no element to ask for a uuid, so its hash is a fixed 0.
  EXPECT_EQ(std::hash<Parameter>{}(Parameter()), 0u);
  EXPECT_EQ(std::hash<Parameter>{}(first),
            rk::zero::services::hashers::RK0Hasher<boost::uuids::uuid>{}(first->getUuid()));
  // A dead element keeps its hash, so that a set still finds it.
  const std::size_t before = std::hash<Parameter>{}(second);
  second->destroy();
  EXPECT_EQ(std::hash<Parameter>{}(second), before);
  // A lookup needs an equal hash and then an equal key, so equality must also go on working for a
  // handle whose element is dead.
  EXPECT_EQ(set.count(second), 1u);
}

}  // namespace
}  // namespace compTestModel

/*
 * Puts a Signal into each kind of container and checks what a service derives from it: its
 * qualified identifier, its key, its System and its Block. Most values are read twice, through the
 * typed getter and by reflection, and both must agree. The tables run each row in a fresh Model,
 * with signalIn building the signal and its container. The last two tests need no container: one
 * has writes of derived properties refused, the other sets a Name and unsets it again.
 */
#include <string>

#include <boost/optional.hpp>
#include <gtest/gtest.h>

#include "ModelTesting.h"
#include "model/CompTestModel.h"
#include "support/Raises.h"

namespace compTestModel {
namespace {

using namespace test;
using rk::zero::Model;
using rk::zero::ModelElement;
using rk::zero::ModelElementImpl;
using rk::zero::Value;

// Failure messages print the enumerator as a number, so 0 is None and 3 is Function.
enum class Holder { None, System, Block, Function };

/// A signal named `name` with `identifier`, held by a container of the kind given; a Block's Zid is `zid`.
Signal signalIn(const Model& model, Holder holder, const boost::optional<std::string>& name,
                const std::string& identifier, const std::string& zid) {
  // The name and identifier are set before the signal enters a container, because a System keys
  // its variables by Name.
  const Signal signal = Signal::create(model);
  signal->setName(name);
  signal->setIdentifier(identifier);
  switch (holder) {
    case Holder::None:
      break;
    case Holder::System:
      // No handle to the container is returned; a test that needs it goes through the signal's
      // container().
      System::create(model)->getVariable().insert(signal, rk::zero::CollisionResolution::THROW_ON_COLLISION);
      break;
    case Holder::Block: {
      const Block block = Block::create(model);
      block->setZid(zid);
      block->getSignal().insert(signal, rk::zero::CollisionResolution::THROW_ON_COLLISION);
      break;
    }
    case Holder::Function:
      Function::create(model)->getArgument().push_back(signal);
      break;
  }
  return signal;
}

TEST(Service, QualifiesItsIdentifierAndKeyByItsContainer) {
  // A null name becomes boost::none below, which keeps an unset Name apart from an empty one.
  const char* const unset = nullptr;
  struct Case {
    Holder holder;
    const char* name;
    std::string identifier;
    std::string zid;
    std::string qualified;
    std::u16string key;
  };
  // In a System both results are the Name: "Kp", not the identifier "x". In a Block both are Zid,
  // dot, identifier, so "7" and "in1" give "7.in1". The dot stays when either side is empty, and a
  // dot inside the Zid is kept as it is. In a Function the qualified identifier is empty while the
  // key is still the Name. Without a container both are empty.
  const Case cases[] = {
      // holder          name     identifier  zid     qualified   key
      {Holder::System, "Kp", "x", "", "Kp", u"Kp"},
      {Holder::Block, "n", "in1", "7", "7.in1", u"7.in1"},
      {Holder::Block, "n", "", "7", "7.", u"7."},
      {Holder::Block, "n", "in1", "", ".in1", u".in1"},
      {Holder::Block, "n", "c", "a.b", "a.b.c", u"a.b.c"},
      {Holder::Function, "u", "in1", "", "", u"u"},
      {Holder::Function, unset, "in1", "", "", u""},
      {Holder::None, "n", "in1", "", "", u""},
  };
  for (const Case& c : cases) {
    const Model model = Model::create();
    const auto name = c.name ? boost::optional<std::string>(c.name) : boost::none;
    const Signal signal = signalIn(model, c.holder, name, c.identifier, c.zid);
    EXPECT_EQ(signal->getQualifiedIdentifier(), c.qualified) << c.identifier << " in " << int(c.holder);
    EXPECT_EQ(signal->identifier(), c.key) << c.identifier << " in " << int(c.holder);
    EXPECT_EQ(signal->getPropertyValue(property(MetaPosition::ServiceQualifiedIdentifier), PUBLIC)
                  .getValue<std::string>(),
              c.qualified);
  }
}

TEST(Service, ReadsItsSystemAndBlockFromItsContainer) {
  struct Case {
    Holder holder;
    bool system;
    bool block;
  };
  const Case cases[] = {
      {Holder::None, false, false},
      {Holder::System, true, false},
      {Holder::Block, false, true},
      {Holder::Function, false, false},
  };
  for (const Case& c : cases) {
    const Model model = Model::create();
    const Signal signal = signalIn(model, c.holder, std::string("n"), "i", "z");
    // The container comes back as a bare pointer, null for Holder::None, and is wrapped so that
    // both cases compare alike.
    const ModelElement container(rk::zero::Counted<ModelElementImpl>(signal->container()));
    EXPECT_EQ(signal->hasSystem(), c.system) << int(c.holder);
    EXPECT_EQ(signal->hasBlock(), c.block) << int(c.holder);
    // A Function does contain the signal, yet both getters must give an empty handle there.
    EXPECT_EQ(signal->getSystem().getImpl(), c.system ? container.getImpl() : nullptr);
    EXPECT_EQ(signal->getBlock().getImpl(), c.block ? container.getImpl() : nullptr);
    const Value system = signal->getPropertyValue(property(MetaPosition::ServiceSystem), PUBLIC);
    EXPECT_EQ(system.getValue<ModelElement>().getImpl(), c.system ? container.getImpl() : nullptr);
    EXPECT_EQ(signal->hasPropertyValue(property(MetaPosition::ServiceSystem), PUBLIC), c.system);
    EXPECT_EQ(signal->hasPropertyValue(property(MetaPosition::ServiceBlock), PUBLIC), c.block);
    // The value is typed by the element's own class, else by the property's.
    EXPECT_EQ(system.getType(), c.system ? pattern::metaClassAt(MetaPosition::System)
                                         : property(MetaPosition::ServiceSystem)->getType());
  }
}

TEST(Service, RefusesWritesOfItsDerivedPropertiesWithTheirQualifiedNames) {
  struct Case {
    MetaPosition position;
    std::u16string name;
  };
  const Case cases[] = {
      {MetaPosition::ServiceQualifiedIdentifier, u"compTestModel.Service.QualifiedIdentifier"},
      {MetaPosition::ServiceSystem, u"compTestModel.Service.System"},
      {MetaPosition::ServiceBlock, u"compTestModel.Service.Block"},
      {MetaPosition::DataComplexity, u"compTestModel.Data.Complexity"},
      {MetaPosition::DataObject, u"compTestModel.Data.Object"},
      {MetaPosition::VariableCoderGroup, u"compTestModel.Variable.CoderGroup"},
  };
  const Model model = Model::create();
  const Signal signal = Signal::create(model);
  // One text value serves every row, even those whose property holds an element, since the refusal
  // as read-only must come whatever the value's type.
  const Value any = signal->getPropertyValue(property(MetaPosition::ServiceIdentifier), PUBLIC);
  for (const Case& c : cases) {
    // The write runs twice: once for the kind of exception, once for its argument, the qualified
    // name.
    const auto write = [&] { signal->setPropertyValue(property(c.position), any, PUBLIC); };
    EXPECT_RAISES(CannotSetReadOnlyProperty, write());
    const auto arguments = support::argumentsRaisedBy(write);
    ASSERT_EQ(arguments.size(), 1u);
    EXPECT_EQ(std::get<std::u16string>(arguments.front()), c.name);
  }
}

TEST(Service, AnUnsetNameReadsAsAnEmptyValueAndAnEmptyValueUnsetsIt) {
  const Model model = Model::create();
  const Signal signal = Signal::create(model);
  const auto& name = property(MetaPosition::ServiceName);
  EXPECT_FALSE(signal->hasPropertyValue(name, PUBLIC));
  // This value without a payload is written back at the end, where it unsets the Name.
  const Value unset = signal->getPropertyValue(name, PUBLIC);
  EXPECT_EQ(unset.getPayload(), nullptr);
  signal->setPropertyValue(name, Value::createValue(name->getType(), std::string("n")), PUBLIC);
  ASSERT_TRUE(signal->getName());
  EXPECT_EQ(*signal->getName(), "n");
  signal->setPropertyValue(name, unset, PUBLIC);
  EXPECT_FALSE(signal->getName());
}

}  // namespace
}  // namespace compTestModel

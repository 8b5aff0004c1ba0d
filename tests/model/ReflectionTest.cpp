// Every class of compTestModel by reflection, walked over the registered schema: each property reads, each
// stored one writes, rolls back and reports its old value, each read-only derived one refuses a write, and
// each concrete class builds through the builder factory that its meta class was registered with. The
// values come from the property's type, so no class or property is listed here.
#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ModelTesting.h"
#include "array/Array.h"
#include "framework/ChangeRecord.h"
#include "framework/ReferenceCollection.h"
#include "framework/meta/StandardTypes.h"
#include "model/CompTestModel.h"
#include "support/Raises.h"

namespace compTestModel {
namespace {

using namespace test;
namespace meta = rk::zero::meta;
using rk::zero::Model;
using rk::zero::ModelElement;
using rk::zero::ReferenceCollection;
using rk::zero::Value;

std::string nameOf(const meta::Property& property) {
  const std::u16string name = property->getQualifiedName();
  return std::string(name.begin(), name.end());
}

/// The classes that the package registered, in its order.
std::vector<meta::Class> packageClasses() {
  std::vector<meta::Class> classes;
  for (const meta::Type& type : Element::metaClass()->getOwningPackage()->getOwnedTypes()) {
    if (auto* impl = dynamic_cast<meta::ClassImpl*>(type.getImpl())) {
      classes.emplace_back(rk::zero::Counted<meta::ClassImpl>(impl));
    }
  }
  return classes;
}

/// The first concrete class of the package that conforms to `type`.
meta::Class concreteClassOf(const meta::Type& type) {
  for (const meta::Class& candidate : packageClasses()) {
    if (!candidate->isAbstract() && candidate->conformsTo(type)) return candidate;
  }
  ADD_FAILURE() << "no concrete class for a type";
  return {};
}

/// A new element of a concrete class conforming to `type`, made by its registered builder factory.
ModelElement elementOf(const meta::Type& type, const Model& model) {
  return concreteClassOf(type)->instantiateBuilder(model)->create();
}

const vaArray& sampleArray() {
  static const vaArray array = vaCreateDoubleScalar(2.5);
  return array;
}

/// A value for a property, and for an element property the element that it holds.
struct Sample {
  Value value;
  ModelElement element;
};

/// A value of the property's type that differs from `current`: a text, a truth value, a number, an
/// enumerator, a host array, or a new element of the property's class. The element of a keyed collection
/// is given a key.
Sample sample(const meta::Property& property, const Value& current, const Model& model) {
  const meta::Type type = property->getType();
  using Standard = meta::StandardTypes;
  if (type == Standard::stdString()) return {Value::createValue(type, std::string("sample")), {}};
  if (type == Standard::string()) return {Value::createValue(type, std::u16string(u"sample")), {}};
  if (type == Standard::real()) return {Value::createValue(type, 2.5), {}};
  if (type == Standard::boolean()) {
    const bool now = current.getPayload() != nullptr && current.getValue<bool>();
    return {Value::createValue(type, !now), {}};
  }
  if (type == Standard::vaArray())
    return {Value::createValue(type, const_cast<vaArray*>(&sampleArray())), {}};
  if (auto* enumeration = dynamic_cast<meta::EnumImpl*>(type.getImpl())) {
    const auto* now = static_cast<const unsigned long*>(current.getPayload());
    for (const meta::EnumLiteral& literal : enumeration->getLiterals()) {
      const auto value = static_cast<unsigned long>(static_cast<long>(literal->getValue()));
      if (!now || *now != value) return {Value::createValue(type, value), {}};
    }
  }
  if (dynamic_cast<meta::ClassImpl*>(type.getImpl())) {
    const ModelElement element = elementOf(type, model);
    if (const meta::Property key = property->getQualifiedBy()) {
      element->setPropertyValue(key, Value::createValue(key->getType(), std::string("key")), PUBLIC);
    }
    // Every element payload is a ModelElement, whatever its class, with the same operations.
    Value value(rk::zero::ValueMeta(element->getMetaClass(), rk::zero::MultiplicityKind::Single),
                std::make_unique<ModelElement>(element).release(), Value::operationsOf<Element>());
    return {std::move(value), element};
  }
  ADD_FAILURE() << "no sample for " << nameOf(property);
  return {};
}

/// A reflective write: a collection takes the sample's element in, any other property is set to it.
void write(const ModelElement& element, const meta::Property& property, const Sample& given) {
  if (property->isMany()) {
    collectionIn(element->getPropertyValue(property, PUBLIC)).genericAdd(given.element);
  } else {
    element->setPropertyValue(property, given.value, PUBLIC);
  }
}

/// The members of a collection, in order; the content of a host array, since an element keeps a copy of
/// its own.
std::vector<const void*> membersOf(const Value& value) {
  std::vector<const void*> members;
  for (const ModelElement& member : collectionIn(value).getAllValuesAndProxies())
    members.push_back(member.getImpl());
  return members;
}

bool same(const Value& left, const Value& right, const meta::Property& property) {
  if (property->isMany()) return membersOf(left) == membersOf(right);
  if (property->getType() == meta::StandardTypes::vaArray()) {
    return vaDescribeArray(left.getValue<vaArray*>()) == vaDescribeArray(right.getValue<vaArray*>());
  }
  return left == right;
}

class EveryClass : public testing::Test {
 protected:
  const std::vector<meta::Class> classes = packageClasses();
};

TEST_F(EveryClass, OfThePackageIsRegistered) {
  EXPECT_EQ(classes.size(), 19u);
  std::size_t concrete = 0;
  for (const meta::Class& each : classes) concrete += each->isAbstract() ? 0 : 1;
  EXPECT_EQ(concrete, 14u);
}

TEST_F(EveryClass, ReadsEachOfItsPropertiesOwnAndInherited) {
  for (const meta::Class& each : classes) {
    const Model model = Model::create();
    const ModelElement element = elementOf(each, model);
    for (const meta::Property& property : each->getAllProperties()) {
      EXPECT_NO_THROW(element->hasPropertyValue(property, PUBLIC)) << nameOf(property);
      EXPECT_NO_THROW(element->getPropertyValue(property, PUBLIC)) << nameOf(property);
    }
  }
}

TEST_F(EveryClass, WritesEachStoredPropertyRollsItBackAndReportsItsOldValue) {
  for (const meta::Class& each : classes) {
    if (each->isAbstract()) continue;
    for (const meta::Property& property : each->getAllProperties()) {
      if (!property->getPropertyIndex()) continue;
      const Model model = Model::create();
      const ModelElement element = each->instantiateBuilder(model)->create();
      const Value before = property->isMany() ? Value() : element->getPropertyValue(property, PUBLIC);
      const Sample given = sample(property, before, model);
      // Whether the property reads as written, or as before. A collection is read as a view of the
      // element's own, so its members are taken at once; a new element's collections are empty.
      const auto holds = [&](bool written) {
        const Value now = element->getPropertyValue(property, PUBLIC);
        if (!property->isMany()) return same(now, written ? given.value : before, property);
        return membersOf(now) ==
               (written ? std::vector<const void*>{given.element.getImpl()} : std::vector<const void*>{});
      };
      ASSERT_TRUE(holds(false)) << nameOf(property);
      ASSERT_FALSE(holds(true)) << nameOf(property);

      {
        auto transaction = model->beginTransaction();
        write(element, property, given);
        EXPECT_TRUE(holds(true)) << nameOf(property);
        EXPECT_TRUE(element->hasPropertyValue(property, PUBLIC)) << nameOf(property);
      }
      EXPECT_TRUE(holds(false)) << nameOf(property);

      // A value of another type, or any value for a collection, is refused and changes nothing.
      const bool text = property->getType() == meta::StandardTypes::stdString();
      const Value wrong = text ? Value::createValue(meta::StandardTypes::real(), 1.0)
                               : Value::createValue(meta::StandardTypes::stdString(), std::string("wrong"));
      const std::string refusal =
          property->isMany() ? "CannotAssignCollection" : "CannotCastIncompatibleTypes";
      EXPECT_EQ(support::raisedBy([&] { element->setPropertyValue(property, wrong, PUBLIC); }), refusal)
          << nameOf(property);
      EXPECT_TRUE(holds(false)) << nameOf(property);

      Recorder recorder(element.getImpl(), property);
      {
        const Observing observing(model, recorder);
        write(element, property, given);
      }
      EXPECT_TRUE(holds(true)) << nameOf(property);
      ASSERT_TRUE(recorder.changed) << nameOf(property);
      if (property->isMany()) {
        EXPECT_EQ(recorder.oldMembers, 0u) << nameOf(property);
      } else {
        EXPECT_TRUE(same(recorder.old, before, property)) << nameOf(property);
      }
    }
  }
}

TEST_F(EveryClass, RefusesAWriteOfEachReadOnlyDerivedProperty) {
  for (const meta::Class& each : classes) {
    if (each->isAbstract()) continue;
    const Model model = Model::create();
    const ModelElement element = each->instantiateBuilder(model)->create();
    for (const meta::Property& property : each->getAllProperties()) {
      if (!property->isDerived() || !property->isReadOnly()) continue;
      const Value before = element->getPropertyValue(property, PUBLIC);
      EXPECT_RAISES(CannotSetReadOnlyProperty, element->setPropertyValue(property, before, PUBLIC))
          << nameOf(property);
      const auto arguments =
          support::argumentsRaisedBy([&] { element->setPropertyValue(property, before, PUBLIC); });
      ASSERT_EQ(arguments.size(), 1u) << nameOf(property);
      EXPECT_EQ(std::get<std::u16string>(arguments[0]), property->getQualifiedName());
    }
  }
}

/// The end of an association whose other end contains: the container sets it, a builder does not.
bool isContainerEnd(const meta::Property& property) {
  const meta::Property opposite = property->getOpposite();
  return opposite && opposite->isComposite();
}

TEST_F(EveryClass, BuildsThroughItsRegisteredFactoryWithEachSingleStoredPropertyWhereItIsConcrete) {
  for (const meta::Class& each : classes) {
    const Model model = Model::create();
    std::unique_ptr<rk::zero::ElementBuilder> builder = each->instantiateBuilder(model);
    ASSERT_EQ(builder == nullptr, each->isAbstract()) << std::string(each->getHostName());
    if (!builder) continue;
    EXPECT_EQ(builder->getMetaClass(), each);
    const ModelElement fresh = each->instantiateBuilder(model)->create();

    std::vector<std::pair<meta::Property, Sample>> given;
    for (const meta::Property& property : each->getAllProperties()) {
      if (!property->getPropertyIndex() || property->isMany() || isContainerEnd(property)) continue;
      if (property->isComposite()) {
        std::unique_ptr<rk::zero::ElementBuilder> child =
            concreteClassOf(property->getType())->instantiateBuilder(model);
        builder->setOrAdd(property, child);
        EXPECT_EQ(child, nullptr) << nameOf(property);
        given.emplace_back(property, Sample{});
      } else {
        given.emplace_back(property, sample(property, fresh->getPropertyValue(property, PUBLIC), model));
        builder->setOrAdd(property, given.back().second.value);
      }
      EXPECT_TRUE(builder->getSetPropertyBits().test(*property->getPropertyIndex())) << nameOf(property);
    }
    EXPECT_EQ(builder->getSetPropertyBits().count(), given.size());

    const ModelElement element = builder->create();
    ASSERT_TRUE(element);
    EXPECT_EQ(element->getMetaClass(), each);
    EXPECT_EQ(element->getModel(), model);
    for (const auto& [property, value] : given) {
      const Value now = element->getPropertyValue(property, PUBLIC);
      if (property->isComposite()) {
        const auto* child = static_cast<const ModelElement*>(now.getPayload());
        ASSERT_TRUE(child && *child) << nameOf(property);
        EXPECT_EQ((*child)->container(), element.getImpl()) << nameOf(property);
      } else {
        EXPECT_TRUE(same(now, value.value, property)) << nameOf(property);
      }
      // A reference was set through its setter, so its other end knows the element.
      if (const meta::Property opposite = property->getOpposite(); opposite && !property->isComposite()) {
        const Value back = value.element->getPropertyValue(opposite, PUBLIC);
        const std::vector<const void*> expected{element.getImpl()};
        if (opposite->isMany()) {
          EXPECT_EQ(membersOf(back), expected) << nameOf(property);
        } else {
          EXPECT_EQ(static_cast<const ModelElement*>(back.getPayload())->getImpl(), element.getImpl());
        }
      }
    }
  }
}

TEST_F(EveryClass, KeepsEachStoredPropertyAtTheIndexThatTheSchemaGivesIt) {
  for (const meta::Class& each : classes) {
    if (each->isAbstract()) continue;
    const Model model = Model::create();
    const ModelElement element = each->instantiateBuilder(model)->create();
    std::uint32_t stored = 0;
    std::uint32_t highest = 0;
    for (const meta::Property& property : each->getAllProperties()) {
      const auto& index = property->getPropertyIndex();
      EXPECT_EQ(bool(index), !property->isDerived()) << nameOf(property);
      if (!index) continue;
      ++stored;
      highest = std::max(highest, *index);
      EXPECT_EQ(element->getPropertyByIndex(*index), property) << nameOf(property);
    }
    // The indexes run from 1 without a gap, and the element knows no property past them.
    EXPECT_EQ(highest, stored) << std::string(each->getHostName());
    EXPECT_FALSE(element->getPropertyByIndex(stored + 1)) << std::string(each->getHostName());
  }
}

/// The handle classes, one for each class of the package.
using HandleClasses = std::tuple<AbstractParameter, Block, Breakpoint, CompositeService, Data, DataStore,
                                 DataType, Dictionary, Element, Function, Interface, LookupTable, Parameter,
                                 Reference, Service, Signal, State, System, Variable>;

/// The descriptor's property is registered as one of `owner`'s, stored exactly where it has an index.
template <class Descriptor>
void expectRegistered(const Descriptor& descriptor, const meta::Class& owner) {
  const meta::Property& property = pattern::metaPropertyAt(descriptor.position);
  ASSERT_TRUE(property) << static_cast<std::size_t>(descriptor.position);
  EXPECT_EQ(property->getOwningType().getImpl(), owner.getImpl()) << nameOf(property);
  EXPECT_EQ(Descriptor::stored, bool(property->getPropertyIndex())) << nameOf(property);
}

/// Each property that the level `Impl` and its bases answer for is registered as the property of the
/// level's class at the descriptor's position, stored exactly where it has an index; and each level answers
/// for every property that its class owns.
template <class Impl>
void expectLevelsRegistered() {
  using Self = decltype(std::declval<const Impl&>().This());
  const meta::Class& owner = Self::metaClass();
  constexpr auto descriptors = Impl::properties();
  std::apply([&](const auto&... descriptor) { (expectRegistered(descriptor, owner), ...); }, descriptors);
  EXPECT_EQ(std::tuple_size_v<decltype(descriptors)>, owner->getOwnedAttributes().size())
      << std::string(owner->getHostName());
  if constexpr (requires { Impl::LevelBase::properties(); }) {
    expectLevelsRegistered<typename Impl::LevelBase>();
  }
}

TEST_F(EveryClass, AnswersForTheRegisteredPropertiesAndNoOthers) {
  std::vector<const void*> handled;
  std::apply(
      [&](auto... handle) {
        (expectLevelsRegistered<typename decltype(handle)::Impl>(), ...);
        (handled.push_back(decltype(handle)::metaClass().getImpl()), ...);
      },
      HandleClasses{});
  std::vector<const void*> registered;
  for (const meta::Class& each : classes) registered.push_back(each.getImpl());
  EXPECT_EQ(handled, registered);
}

}  // namespace
}  // namespace compTestModel

// Every property of every concrete class of the data family, by reflection: each reads, each stored one
// writes, rolls back and reports its old value, and each class builds through its builder.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "array/Array.h"
#include "framework/ChangeRecord.h"
#include "model/CompTestModel.h"

namespace compTestModel {
namespace {

using rk::zero::Model;
using rk::zero::ModelElement;
using rk::zero::ModelElementImpl;
using rk::zero::Value;
using P = MetaPosition;

const ModelElementImpl::ReflectionPrivateTag& PUBLIC = ModelElementImpl::PUBLIC_ACCESS;

const rk::zero::meta::Property& property(MetaPosition position) { return pattern::metaPropertyAt(position); }

const vaArray& sampleArray() {
  static const vaArray array = vaCreateDoubleScalar(2.5);
  return array;
}

/// The stored properties of the data family, for which `sample` has a value.
const MetaPosition storedPositions[] = {P::ServiceName,          P::ServiceIdentifier, P::DataTypeProperty,
                                        P::DataInstanceSpecific, P::DataAccess,        P::DataUserData,
                                        P::VariableInterface,    P::SignalDirection};

/// A value of the stored property at `position` that differs from the one a new element has.
Value sample(MetaPosition position, const Model& model) {
  const auto& type = property(position)->getType();
  switch (position) {
    case P::ServiceName:
      return Value::createValue(type, std::string("name"));
    case P::ServiceIdentifier:
      return Value::createValue(type, std::string("id"));
    case P::DataInstanceSpecific:
      return Value::createValue(type, true);
    case P::DataAccess:
      return Value::createValue(type, Access::PUBLIC);
    case P::DataUserData:
      return Value::createValue(type, const_cast<vaArray*>(&sampleArray()));
    case P::DataTypeProperty:
      return Value::createElementValue(property(position), DataType::create(model));
    case P::VariableInterface:
      return Value::createElementValue(property(position), Interface::create(model));
    case P::SignalDirection:
      return Value::createValue(type, Direction::OUTPUT);
    default:
      ADD_FAILURE() << "no sample for position " << static_cast<std::size_t>(position);
      return {};
  }
}

/// Host arrays are told by content, since an element keeps its own copy; everything else by the Value.
bool same(const Value& left, const Value& right) {
  if (left.getType() == rk::zero::meta::StandardTypes::vaArray()) {
    return vaDescribeArray(left.getValue<vaArray*>()) == vaDescribeArray(right.getValue<vaArray*>());
  }
  return left == right;
}

/// Keeps, of the last modification of `element` that it is told of, whether `property` changed and its old
/// value. The records live only as long as the call.
struct Recorder : rk::zero::ModelObserver {
  Recorder(const ModelElementImpl* element, const rk::zero::meta::Property& property)
      : element(element), property(property) {}
  void modelChanged(const Model&, const std::vector<Change>& changes) override {
    for (const Change& change : changes) {
      if (change.kind != ChangeKind::Modified || change.element.getImpl() != element) continue;
      const auto& record = static_cast<const ModelElementImpl::Storage&>(*change.record);
      changed = record.isChanged(*property->getPropertyIndex());
      if (changed) old = record.getOldValue(property, PUBLIC);
    }
  }
  const ModelElementImpl* element;
  const rk::zero::meta::Property& property;
  bool changed = false;
  Value old;
};

template <class C>
class DataClass : public testing::Test {};
using DataClasses = testing::Types<Signal, State, DataStore>;
TYPED_TEST_SUITE(DataClass, DataClasses);

TYPED_TEST(DataClass, ReadsEveryPropertyAndWritesRollsBackAndReportsEachStoredOne) {
  std::size_t stored = 0;
  for (const auto& each : TypeParam::metaClass()->getAllProperties()) {
    const Model model = Model::create();
    const TypeParam element = TypeParam::create(model);
    const std::u16string name = each->getQualifiedName();
    EXPECT_NO_THROW(element->hasPropertyValue(each, PUBLIC));
    const Value before = element->getPropertyValue(each, PUBLIC);
    if (!each->getPropertyIndex()) continue;
    ++stored;
    const MetaPosition position = [&] {
      for (const MetaPosition candidate : storedPositions) {
        if (property(candidate) == each) return candidate;
      }
      return P::RootPackage;
    }();
    const Value value = sample(position, model);

    {
      auto transaction = model->beginTransaction();
      element->setPropertyValue(each, value, PUBLIC);
      EXPECT_TRUE(same(element->getPropertyValue(each, PUBLIC), value))
          << std::string(name.begin(), name.end());
    }
    EXPECT_TRUE(same(element->getPropertyValue(each, PUBLIC), before))
        << std::string(name.begin(), name.end());

    Recorder recorder(element.getImpl(), each);
    model->setObserver(&recorder);
    element->setPropertyValue(each, value, PUBLIC);
    model->setObserver(nullptr);
    EXPECT_TRUE(same(element->getPropertyValue(each, PUBLIC), value));
    ASSERT_TRUE(recorder.changed) << std::string(name.begin(), name.end());
    EXPECT_TRUE(same(recorder.old, before)) << std::string(name.begin(), name.end());
  }
  EXPECT_EQ(stored, TypeParam::Impl::propertyCount());
}

TYPED_TEST(DataClass, BuildsWithEveryStoredPropertyAndSetsItsBits) {
  const Model model = Model::create();
  typename TypeParam::Builder builder(model);
  const std::map<MetaPosition, Value> given{
      {P::ServiceName, sample(P::ServiceName, model)},
      {P::ServiceIdentifier, sample(P::ServiceIdentifier, model)},
      {P::DataInstanceSpecific, sample(P::DataInstanceSpecific, model)},
      {P::DataAccess, sample(P::DataAccess, model)},
      {P::DataUserData, sample(P::DataUserData, model)},
      {P::VariableInterface, sample(P::VariableInterface, model)},
  };
  for (const auto& [position, value] : given) builder.setOrAdd(property(position), value);
  std::unique_ptr<rk::zero::ElementBuilder> type = std::make_unique<DataType::Builder>();
  type->setOrAdd(property(P::DataTypeUnit),
                 Value::createValue(property(P::DataTypeUnit)->getType(), std::u16string(u"m")));
  builder.setOrAdd(property(P::DataTypeProperty), type);
  EXPECT_EQ(builder.getSetPropertyBits().count(), 7u);

  const TypeParam element = builder.build();
  for (const auto& [position, value] : given) {
    EXPECT_TRUE(same(element->getPropertyValue(property(position), PUBLIC), value))
        << static_cast<std::size_t>(position);
  }
  ASSERT_TRUE(element->getType());
  EXPECT_EQ(element->getType()->getUnit(), u"m");
  EXPECT_EQ(element->getType()->container(), element.getImpl());
  // The reference was set through its setter, so its other end knows the element.
  EXPECT_EQ(element->getInterface()->getVariable().getAllValues().size(), 1u);
  EXPECT_EQ(element.getImpl()->getMetaClass(), TypeParam::metaClass());
}

}  // namespace
}  // namespace compTestModel

/*
 * Exercises what the model's classes have in common: stored properties numbered across base
 * classes, reflective reads and writes, change notices, transactions, builders, handles, and the
 * ownership of proxies. Apart from the compile-time and class-level checks, the tests drive
 * generated classes such as Reference and DataType through a Model of their own, so none depends
 * on another. Reflection names a property by its MetaPosition, while storages and builders address
 * it by an index from 1, and several tests check that the two agree. The refusal tests also look
 * at the state afterwards, since a refused write must leave the old value in place.
 */
#include <functional>
#include <string>

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <gtest/gtest.h>

#include "ModelTesting.h"
#include "foundation/TextConversion.h"
#include "framework/ChangeRecord.h"
#include "framework/meta/StandardTypes.h"
#include "model/CompTestModel.h"
#include "support/Raises.h"

namespace compTestModel {
namespace {

using namespace test;
using rk::zero::Model;
using rk::zero::Value;

// The Value carries the type of the property at `position`, so a refusal in a test that passes it
// to a different property comes from the property and not from an ill-formed text.
Value text(MetaPosition position, const char16_t* characters) {
  return Value::createValue(property(position)->getType(), std::u16string(characters));
}

// The counts are cumulative: Element stores nothing, so the single property of Reference and the
// first of DataType both get index 1.
TEST(ClassLevel, NumbersTheStoredPropertiesAfterThoseOfTheBases) {
  EXPECT_EQ(ElementImpl::propertyCount(), 0u);
  EXPECT_EQ(ReferenceImpl::propertyCount(), 1u);
  EXPECT_EQ(DataTypeImpl::propertyCount(), 6u);
  const Model model = Model::create();
  const DataType type = DataType::create(model);
  for (std::uint32_t index = 1; index <= 6; ++index) {
    // Indexes start at 1 and positions at DataTypeDesignMinimum, hence the - 1: index 1 is that
    // position itself, index 6 the one five further on. The loop therefore needs the six positions
    // to be consecutive and in index order.
    const MetaPosition position =
        MetaPosition(static_cast<std::size_t>(MetaPosition::DataTypeDesignMinimum) + index - 1);
    EXPECT_EQ(type->getPropertyByIndex(index), property(position)) << index;
    EXPECT_EQ(*property(position)->getPropertyIndex(), index);
  }
  // One past the last index answers an empty property and does not raise.
  EXPECT_FALSE(type->getPropertyByIndex(7));
}

TEST(ClassLevel, ReadsAndWritesItsAttributesByReflection) {
  const Model model = Model::create();
  const Reference reference = Reference::create(model);
  const auto& url = property(MetaPosition::ReferenceURL);
  // A URL that was never set still counts as having a value, the empty text.
  EXPECT_TRUE(reference->hasPropertyValue(url, PUBLIC));
  EXPECT_EQ(reference->getPropertyValue(url, PUBLIC).getValue<std::u16string>(), u"");
  reference->setPropertyValue(url, text(MetaPosition::ReferenceURL, u"shared.dict"), PUBLIC);
  EXPECT_EQ(reference->getURL(), u"shared.dict");
  // The type of the Value is checked against the property before anything is stored; the last
  // check of the test finds the URL unchanged.
  EXPECT_RAISES(CannotCastIncompatibleTypes,
                reference->setPropertyValue(
                    url, Value::createValue(rk::zero::meta::StandardTypes::boolean(), true), PUBLIC));
  EXPECT_RAISES(NoSuchProperty, reference->getPropertyValue(property(MetaPosition::DataTypeUnit), PUBLIC));
  // Another class's property that is stored at the same index is still not the level's own.
  const auto& sameIndex = property(MetaPosition::DataTypeDesignMinimum);
  // Without this equality the refusals below would prove little: both properties have index 1, so
  // a lookup by index alone would read or overwrite the URL.
  ASSERT_EQ(*sameIndex->getPropertyIndex(), *url->getPropertyIndex());
  EXPECT_RAISES(NoSuchProperty, reference->hasPropertyValue(sameIndex, PUBLIC));
  EXPECT_RAISES(NoSuchProperty,
                reference->setPropertyValue(sameIndex, text(MetaPosition::ReferenceURL, u"x"), PUBLIC));
  EXPECT_EQ(reference->getURL(), u"shared.dict");
}

// The first call sets the empty text that a new Reference already has, so the count stays 0; the
// second really changes the URL and is announced exactly once.
TEST(ClassLevel, ASetterThatChangesNothingAnnouncesNothing) {
  const Model model = Model::create();
  const Reference reference = Reference::create(model);
  Counter counter;
  const Observing observing(model, counter);
  reference->setURL(u"");
  EXPECT_EQ(counter.changes, 0u);
  reference->setURL(u"a");
  EXPECT_EQ(counter.changes, 1u);
}

TEST(ClassLevel, AChangeLeftWithoutCommitIsUndoneAndAnUnchangedValueLosesItsBit) {
  const Model model = Model::create();
  const DataType type = DataType::create(model);
  type->setUnit(u"m");
  {
    // Nothing commits this transaction, so the end of the block rolls it back: Unit returns to the
    // "m" set before it, and Complexity to its initial empty text.
    auto transaction = model->beginTransaction();
    type->setUnit(u"km");
    type->setComplexity(u"real");
  }
  EXPECT_EQ(type->getUnit(), u"m");
  EXPECT_EQ(type->getComplexity(), u"");

  // Index 4 is Unit. The storage saves "m" and marks it changed before the element moves to "km",
  // so it can still answer the old value.
  const auto storage = type->createStorage();
  type->copyValue(*storage, 4);
  storage->setChanged(4);
  type->setUnit(u"km");
  EXPECT_EQ(storage->getOldValue(property(MetaPosition::DataTypeUnit), PUBLIC).getValue<std::u16string>(),
            u"m");
  // Compares the saved value with the current one. With "m" against "km" the bit stays; once the
  // element is back at "m" the second call clears it.
  storage->revertUnchanged(*type);
  EXPECT_TRUE(storage->isChanged(4));
  type->setUnit(u"m");
  storage->revertUnchanged(*type);
  EXPECT_FALSE(storage->isChanged(4));
}

TEST(Builder, GivesEachLevelItsValuesAndSetsTheirBits) {
  const Model model = Model::create();
  DataType::Builder builder(model);
  builder.setOrAdd(property(MetaPosition::DataTypeUnit), text(MetaPosition::DataTypeUnit, u"m/s"));
  // Six stored properties need seven bits because a property's index, which starts at 1, is also
  // its bit number; Unit sets bit 4.
  EXPECT_EQ(builder.getSetPropertyBits().size(), 7u);
  EXPECT_EQ(builder.getSetPropertyBits().count(), 1u);
  EXPECT_TRUE(builder.isSet(4));
  // ReferenceURL has an index that would fit this builder too, so the refusal must go by the
  // property itself.
  EXPECT_RAISES(NoSuchProperty, builder.setOrAdd(property(MetaPosition::ReferenceURL),
                                                 text(MetaPosition::ReferenceURL, u"x")));
  const DataType type = builder.build();
  EXPECT_EQ(type->getUnit(), u"m/s");
  EXPECT_EQ(type->getDesignMinimum(), u"");
  EXPECT_EQ(type.getImpl()->getMetaClass(), DataType::metaClass());
}

// Converting a generic handle to a class checks the element's real class: the same class or a base
// gives a filled handle, an unrelated class an empty one, without raising.
TEST(Handle, IsOnePointerAndTellsItsClass) {
  static_assert(sizeof(Reference) == sizeof(void*));
  EXPECT_NE(Reference::Uuid(), DataType::Uuid());
  const Model model = Model::create();
  const rk::zero::ModelElement generic = Reference::create(model);
  EXPECT_TRUE(Reference(generic));
  EXPECT_FALSE(DataType(generic));
  EXPECT_TRUE(Element(generic));
}

TEST(Handle, EveryRoadOfCreationRefusesAMissingModel) {
  // The factory that reflection asks for a builder makes one for the model it is given, here none.
  EXPECT_RAISES(CannotCreateWithoutModel, Reference::create(Model()));
  // System is tried beside Reference, both through create and through a builder. A builder may be
  // made without a model; the want of one is raised by build().
  EXPECT_RAISES(CannotCreateWithoutModel, System::create(Model()));
  EXPECT_RAISES(CannotCreateWithoutModel, Reference::Builder().build());
  EXPECT_RAISES(CannotCreateWithoutModel, System::Builder(Model()).build());

  // An owner that went with its model refuses a child as it refuses any change.
  Dictionary orphan;
  {
    // The handle `orphan` outlives the block, but its model does not, which leaves a Dictionary
    // that is dead yet still reachable.
    const Model model = Model::create();
    orphan = Dictionary::create(model);
  }
  // This builder has no model either, so the error expected next also shows that the dead owner is
  // reported first.
  Reference::Builder child;
  EXPECT_RAISES(CannotModifyDeadElement, orphan->createIntoReference(child));
}

/// A proxy of `model`, of class `metaClass`, for an element that no model holds: in the model `elsewhere`,
/// or in `model` itself where there is none.
rk::zero::ModelElement proxyFor(const Model& model, const rk::zero::meta::Class& metaClass,
                                const boost::optional<std::u16string>& elsewhere) {
  // The random id matches no loaded element, so the proxy cannot resolve and stays a proxy
  // throughout the test.
  rk::zero::ProxyId id;
  id.first = fl::i18n::to_ustring(boost::uuids::to_string(boost::uuids::random_generator()()));
  id.model = elsewhere;
  return model->getProxy(id, metaClass);
}

TEST(OwnedReference, RefusesAProxyIntoAnotherModelAndLetsAProxyOfItsOwnGoWithItsOwner) {
  using rk::zero::ModelElement;
  // One single-valued property that owns its child: how to make an owner, and the class of the
  // child that the proxy stands for.
  struct Case {
    const char* what;
    MetaPosition position;
    std::function<ModelElement(const Model&)> owner;
    const rk::zero::meta::Class& (*child)();
  };
  const Case cases[] = {
      {"System.Interface", MetaPosition::SystemInterface,
       [](const Model& model) { return ModelElement(System::create(model)); }, &Interface::metaClass},
      {"Block.Function", MetaPosition::BlockFunction,
       [](const Model& model) { return ModelElement(Block::create(model)); }, &Function::metaClass},
      {"Data.Type", MetaPosition::DataTypeProperty,
       [](const Model& model) { return ModelElement(Signal::create(model)); }, &DataType::metaClass},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Model model = Model::create();
    const auto& end = property(c.position);
    // Reads without resolving and returns the bare pointer, so that the checks compare identity
    // and an empty end gives null.
    const auto held = [&](const ModelElement& owner) {
      return owner->getPropertyValue(end, rk::zero::ModelElementImpl::NO_PROXY_RESOLVE)
          .getValue<ModelElement>()
          .getImpl();
    };
    const ModelElement owner = c.owner(model);
    // The two proxies differ in the model their ids name: "other" here, none for `local`. The
    // first is refused and leaves the end empty, the second is stored.
    const ModelElement foreign = proxyFor(model, c.child(), std::u16string(u"other"));
    EXPECT_RAISES(CannotCreateCrossModelAssociation,
                  owner->setPropertyValue(end, Value::createElementValue(end, foreign), PUBLIC));
    EXPECT_EQ(held(owner), nullptr);

    const ModelElement local = proxyFor(model, c.child(), boost::none);
    owner->setPropertyValue(end, Value::createElementValue(end, local), PUBLIC);
    ASSERT_EQ(held(owner), local.getImpl());
    // Destroying the owner must release the proxy and not destroy it: it stays alive and its
    // container is cleared.
    EXPECT_RAISES(nothing, owner->destroy());
    EXPECT_FALSE(owner);
    EXPECT_TRUE(local->isAlive());
    EXPECT_EQ(local->container(), nullptr);

    // The proxy names no dead container, so another owner can take it.
    const ModelElement next = c.owner(model);
    EXPECT_RAISES(nothing, next->setPropertyValue(end, Value::createElementValue(end, local), PUBLIC));
    EXPECT_EQ(held(next), local.getImpl());
  }
}

}  // namespace
}  // namespace compTestModel

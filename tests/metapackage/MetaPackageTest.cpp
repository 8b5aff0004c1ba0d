/*
 * Checks the registered package against the schema tables it is built from, and then against
 * figures and names written out by hand, so that an error in the tables themselves shows too. Meta
 * elements are reached by their position in the package's table, or by name through the registry,
 * and both ways must lead to the same object. The factories and invokers bound for these tests
 * only log their calls in global lists, which a test clears before the call it wants to see.
 */
#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <boost/optional/optional_io.hpp>
#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <gtest/gtest.h>

#include "TestBindings.h"
#include "foundation/TextConversion.h"
#include "framework/ElementBuilder.h"
#include "framework/Model.h"
#include "framework/meta/MetaRegistry.h"
#include "framework/meta/PropertySerializer.h"
#include "framework/meta/StandardTypes.h"
#include "metapackage/EnumPropertySerializers.h"
#include "metapackage/MetaPackageCompTestModel.h"
#include "metapackage/Schema.h"

namespace metapackage_test {
namespace {

namespace meta = rk::zero::meta;
namespace schema = compTestModel::schema;
using compTestModel::MetaPackageCompTestModel;
using P = compTestModel::MetaPosition;

// The package is built once and shared by the tests, so they only read from it.
const MetaPackageCompTestModel& package() { return *MetaPackageCompTestModel::getInstance(); }

meta::MetaRegistry& registry() { return *meta::MetaRegistry::getInstance(); }

// `get` has to be asked for the kind of element that lies at the position, here a class.
const meta::Class& classAt(P position) { return package().get<meta::Class>(position); }
const meta::Property& propertyAt(P position) { return package().get<meta::Property>(position); }

std::string utf8(std::u16string_view text) { return fl::i18n::ustring_to_utf8(text); }

/// The element at `position`, whatever its kind.
const rk::zero::ModelElementImpl* elementAt(P position) {
  // The table's entries are handles of different kinds. The explicit return type turns each one's
  // pointer into the common base, since a visitor must return one type for all kinds.
  return std::visit([](const auto& handle) -> const rk::zero::ModelElementImpl* { return handle.getImpl(); },
                    package().at(position));
}

std::string uuidText(const rk::zero::ModelElementImpl* element) {
  return boost::uuids::to_string(element->getUuid());
}

/// The meta element that a handle holds, to compare handles of different kinds.
template <class H>
const void* identityOf(const H& handle) {
  return handle.getImpl();
}

// A recursive mutex can be locked again by the thread that holds it, so trying it from the calling
// thread would succeed even if it had been left locked. Only a second thread gives a true answer.
bool isFreeForAnotherThread(std::recursive_mutex& mutex) {
  bool locked = false;
  std::thread([&] {
    locked = mutex.try_lock();
    // The unlock belongs to the thread that took the lock. The join then makes `locked` ready to
    // read.
    if (locked) mutex.unlock();
  }).join();
  return locked;
}

// Translates the schema's reference to a type into the registered one. A row without a position
// names a type of the registry, such as one that is not part of this package's table; any other
// row points into the table.
meta::Type expectedType(const schema::TypeRef& type) {
  if (!type.position) return registry().getType(std::u16string(type.registryName));
  return std::visit(
      [](const auto& handle) -> meta::Type {
        // Some kinds of handle, such as a property, are not types. `if constexpr` leaves the
        // conversion out for them, and the empty type returned instead makes the comparison with a
        // real type fail.
        if constexpr (std::is_convertible_v<decltype(handle), meta::Type>) {
          return handle;
        } else {
          return meta::Type();
        }
      },
      package().at(*type.position));
}

// Asks for the instance twice, spot-checks positions of several kinds and then walks the whole
// table for gaps, dead elements and repeats.
TEST(MetaPackage, IsOneObjectWhoseTableHoldsEachMetaElementOnceAtItsPosition) {
  MetaPackageCompTestModel* first = MetaPackageCompTestModel::getInstance();
  EXPECT_EQ(MetaPackageCompTestModel::getInstance(), first);

  EXPECT_EQ(classAt(P::Block)->getName(), u"Block");
  EXPECT_EQ(package().get<meta::Enum>(P::Access)->getName(), u"Access");
  const meta::EnumLiteral& output = package().get<meta::EnumLiteral>(P::DirectionOUTPUT);
  EXPECT_EQ(output->getName(), u"OUTPUT");
  EXPECT_EQ(output->getParentEnum(), package().get<meta::Enum>(P::Direction));
  // The primitive types at these positions are the registry's own objects and not copies made by
  // the package.
  EXPECT_EQ(package().get<meta::PrimitiveType>(P::VaArray), meta::StandardTypes::vaArray());
  EXPECT_EQ(package().get<meta::PrimitiveType>(P::StdString), meta::StandardTypes::stdString());

  std::set<const rk::zero::ModelElementImpl*> elements;
  for (std::size_t position = 0; position < compTestModel::metaPositionCount; ++position) {
    const rk::zero::ModelElementImpl* element = elementAt(static_cast<P>(position));
    // Ends the test on a gap, because the next line goes through the pointer.
    ASSERT_NE(element, nullptr) << position;
    EXPECT_TRUE(element->isAlive()) << position;
    // `second` is false if the same element was already met at an earlier position.
    EXPECT_TRUE(elements.insert(element).second) << position;
  }
}

// The three URIs are those of the root package, of the package inside it, and of the meta package
// that the root imports.
TEST(MetaPackage, IsARootPackageOfTheFrozenRegistryUnderItsThreeUris) {
  const meta::Package& root = package().get<meta::Package>(P::RootPackage);
  const meta::Package& compTest = package().get<meta::Package>(P::Package);
  EXPECT_EQ(uuidText(root.getImpl()), "b26ead15-f48f-3d03-8eb0-b660be2a4897");
  EXPECT_EQ(root->getUri(), u"https://vemora.example/rk0/compTestModel/20171023");
  EXPECT_EQ(root->getImportedPackageURIs(),
            std::vector<std::u16string>{u"https://vemora.example/rk0/meta/19700101"});
  EXPECT_EQ(compTest->getName(), u"compTestModel");
  EXPECT_EQ(compTest->getUri(), u"https://vemora.example/rk0/compTestModel/20171023/compTestModel");
  EXPECT_EQ(compTest->getParentPackage(), root);

  const std::vector<meta::Package> roots = registry().getRootPackages();
  // Counting instead of searching shows that the package was registered once and not several times
  // under the same URI.
  EXPECT_EQ(std::ranges::count_if(roots,
                                  [](const meta::Package& other) {
                                    return other->getUri() ==
                                           u"https://vemora.example/rk0/compTestModel/20171023";
                                  }),
            1);
  EXPECT_EQ(registry().getRootPackage(root->getUri()), root);

  // Building the package must leave the registry's model frozen and its mutex released; a lock
  // still held would block every other thread that needs the registry.
  EXPECT_TRUE(registry().getModel()->isFrozen());
  EXPECT_TRUE(isFreeForAnotherThread(registry().getMutex()));
}

// Goes through the class rows and checks the class itself, both of its registry names, its own
// members and its two factories.
TEST(MetaPackage, RegistersEachClassAsTheSchemaSays) {
  const meta::Package& compTest = package().get<meta::Package>(P::Package);
  for (const schema::ClassRow& row : schema::classes) {
    const std::string name = utf8(row.name);
    SCOPED_TRACE(name);
    const meta::Class& metaClass = classAt(row.position);
    // The plain name is compared here, the name with the package in front of it on the next line.
    EXPECT_EQ(metaClass->getName(), row.name);
    EXPECT_EQ(metaClass->getHostName(), "compTestModel." + name);
    EXPECT_EQ(metaClass->isAbstract(), row.isAbstract);
    EXPECT_EQ(uuidText(metaClass.getImpl()), row.identifier);
    EXPECT_EQ(metaClass->getOwningPackage(), compTest);
    // A row without a superclass stands for a class directly below the framework's ModelElement,
    // so the expectation falls back to that class instead of an empty handle.
    EXPECT_EQ(metaClass->getSuperclass(),
              row.superclass ? classAt(*row.superclass) : rk::zero::ModelElement::metaClass());
    // A class either declares these three categories in this order or none at all.
    const std::vector<std::string> categories = row.declaresDisplayCategories
                                                    ? std::vector<std::string>{"Main", "Design", "Code"}
                                                    : std::vector<std::string>();
    EXPECT_EQ(metaClass->getOrderedXobsDispCategories(), categories);

    // The registry must know a class under the dotted and the `::` form of its name, and give the
    // same object for both.
    EXPECT_EQ(identityOf(registry().getType("compTestModel." + name)), identityOf(metaClass));
    EXPECT_EQ(identityOf(registry().getType("compTestModel::" + name)), identityOf(metaClass));

    // The names are compared as sets, so a missing or an extra property shows but their order does
    // not count. The operations below are compared as lists, where the order counts.
    std::set<std::u16string> ownNames;
    for (const schema::PropertyRow& property : row.properties) ownNames.insert(std::u16string(property.name));
    std::set<std::u16string> registeredNames;
    for (const auto& [propertyName, property] : metaClass->getOwnedAttributes())
      registeredNames.insert(propertyName);
    EXPECT_EQ(registeredNames, ownNames);
    std::vector<const void*> ownOperations, registeredOperations;
    for (const schema::OperationRow& operation : row.operations) {
      ownOperations.push_back(identityOf(package().get<meta::Operation>(operation.position)));
    }
    for (const meta::Operation& operation : metaClass->getOwnedOperations()) {
      registeredOperations.push_back(identityOf(operation));
    }
    EXPECT_EQ(registeredOperations, ownOperations);

    // The log is global and holds the calls of earlier rows, so it is emptied before the factories
    // of this class are called.
    factoryCalls().clear();
    // The bound factory makes nothing; it is called with an empty element and property just so
    // that it logs its class.
    EXPECT_EQ(registry().getCollectionFactory(metaClass)(rk::zero::ModelElement(), meta::Property()),
              nullptr);
    const meta::MetaRegistry::BuilderFactory builder = registry().getBuilderFactory(metaClass);
    // An abstract class has no builder factory, and a concrete one must have one.
    EXPECT_EQ(builder == nullptr, row.isAbstract);
    if (builder) {
      EXPECT_EQ(builder(rk::zero::Model()), nullptr);
    }
    // The expected log is the class's position repeated once for each factory called. An abstract
    // class such as Data logs one call, by the collection factory; a concrete one such as Block
    // logs two, the second by the builder factory.
    EXPECT_EQ(factoryCalls(), std::vector<P>(row.isAbstract ? 1 : 2, row.position));
  }
}

// Compares every field of a property row with the registered property. The trace carries the class
// and property name, since a failing line alone would not tell the row.
TEST(MetaPackage, RegistersEachPropertyAsTheSchemaSays) {
  for (const schema::ClassRow& owner : schema::classes) {
    for (const schema::PropertyRow& row : owner.properties) {
      const std::string name = utf8(owner.name) + "." + utf8(row.name);
      SCOPED_TRACE(name);
      const meta::PropertyImpl& property = *propertyAt(row.position);
      EXPECT_EQ(property.getQualifiedName(), fl::i18n::to_ustring("compTestModel." + name));
      EXPECT_EQ(uuidText(&property), row.identifier);
      EXPECT_EQ(property.getOwningType(), classAt(owner.position));
      EXPECT_EQ(property.getValueFlags(), row.kind);
      EXPECT_EQ(property.isComposite(), row.isComposite);
      EXPECT_EQ(identityOf(property.getType()), identityOf(expectedType(row.type)));
      // Two empty types would pass the comparison above, so the type is also required to be there.
      ASSERT_TRUE(property.getType());

      EXPECT_EQ(property.isDerived(), row.flags.derived);
      EXPECT_EQ(property.isReadOnly(), row.flags.readOnly);
      EXPECT_EQ(property.isXobsHidden(), row.flags.hidden);
      EXPECT_EQ(property.isOrdered(), row.flags.ordered);
      EXPECT_EQ(property.isUnique(), row.flags.unique);
      EXPECT_EQ(property.isTransient(), row.flags.transient);
      // Not taken from the rows: this holds for every property of the package.
      EXPECT_TRUE(property.isQualificationUnique());

      // A default is an optional within an optional. An empty outer one means that no default was
      // given, a filled outer with an empty inner one means a default of no value, and only with
      // both filled is there a text. The three cases below match these states.
      const auto& defaultValue = property.getDefaultValue();
      switch (row.defaultValue.kind) {
        case schema::DefaultValue::Kind::NotGiven:
          EXPECT_FALSE(defaultValue);
          break;
        case schema::DefaultValue::Kind::Unset:
          ASSERT_TRUE(defaultValue);
          EXPECT_FALSE(*defaultValue);
          break;
        case schema::DefaultValue::Kind::Text:
          ASSERT_TRUE(defaultValue && *defaultValue);
          EXPECT_EQ(**defaultValue, row.defaultValue.text);
          break;
      }
      // An index is present only if the row has one, and it is turned into the boost optional that
      // the property returns.
      EXPECT_EQ(property.getPropertyIndex(),
                row.index ? boost::optional<std::uint32_t>(*row.index) : boost::none);
      EXPECT_EQ(property.getXobsDispCategory(), row.display.category);
      EXPECT_EQ(property.isXobsDispSkipEmpty(), row.display.skipEmpty);
      // A row without an opposite expects an empty handle, so a link too many fails just as a
      // missing one does. The key below is handled in the same way.
      EXPECT_EQ(property.getOpposite(),
                row.link.opposite ? propertyAt(*row.link.opposite) : meta::Property());
      EXPECT_EQ(property.getQualifiedBy(), row.link.key ? propertyAt(*row.link.key) : meta::Property());
    }
  }
}

/// The package's classes and their own properties, as the registry holds them.
struct Registered {
  std::vector<meta::Class> classes;
  std::vector<meta::Enum> enumerations;
  std::vector<meta::Property> properties;
};

// Collects from the package's owned types, not from the schema, so that counts and rules are
// checked on what was really registered.
Registered registeredContents() {
  Registered contents;
  for (const meta::Type& type : package().get<meta::Package>(P::Package)->getOwnedTypes()) {
    // The types come as one general handle each; the casts sort them into classes and enumerations
    // and wrap them in handles of their own kind. A type that is neither is passed over.
    if (auto* metaClass = dynamic_cast<meta::ClassImpl*>(type.getImpl())) {
      contents.classes.emplace_back(rk::zero::Counted<meta::ClassImpl>(metaClass));
      for (const auto& [name, property] : metaClass->getOwnedAttributes())
        contents.properties.push_back(property);
    } else if (auto* enumeration = dynamic_cast<meta::EnumImpl*>(type.getImpl())) {
      contents.enumerations.emplace_back(rk::zero::Counted<meta::EnumImpl>(enumeration));
    }
  }
  return contents;
}

// The totals are written out here and not computed from the schema, so a row lost, doubled or
// changed in the tables is noticed even though the package still agrees with them.
TEST(MetaPackage, PropertiesAddUpToTheCountsOfTheSchema) {
  const Registered contents = registeredContents();
  EXPECT_EQ(contents.classes.size(), 19u);
  EXPECT_EQ(contents.enumerations.size(), 2u);
  ASSERT_EQ(contents.properties.size(), 62u);

  std::map<rk::zero::ValueFlags, int> kinds;
  std::map<std::string, int> counts;
  for (const meta::Property& handle : contents.properties) {
    const meta::PropertyImpl& property = *handle;
    ++kinds[property.getValueFlags()];
    // Pairs each fact with whether this property has it, so that a single loop can do all the
    // counting.
    const std::pair<const char*, bool> facts[] = {
        {"composite", property.isComposite()},
        {"derived", property.isDerived()},
        {"read-only", property.isReadOnly()},
        {"hidden", property.isXobsHidden()},
        {"ordered", property.isOrdered()},
        {"unique", property.isUnique()},
        {"transient", property.isTransient()},
        {"index", property.getPropertyIndex().has_value()},
        {"default", property.getDefaultValue().has_value()},
        {"empty default", property.getDefaultValue() && !*property.getDefaultValue()},
        {"display category", !property.getXobsDispCategory().empty()},
        {"skip empty", property.isXobsDispSkipEmpty()},
        {"opposite", static_cast<bool>(property.getOpposite())},
        {"key", static_cast<bool>(property.getQualifiedBy())},
    };
    // Adds 0 as well, so a fact that no property has would still appear in the map, with a count
    // of 0.
    for (const auto& [fact, holds] : facts) counts[fact] += holds ? 1 : 0;
  }
  using rk::zero::ValueFlags;
  // The kinds add up to all the properties: 11 + 37 + 2 + 5 + 7 = 62.
  EXPECT_EQ(kinds, (std::map<ValueFlags, int>{{ValueFlags::Optional, 11},
                                              {ValueFlags::Required, 37},
                                              {ValueFlags::Sequence, 2},
                                              {ValueFlags::Set, 5},
                                              {ValueFlags::Map, 7}}));
  // Some totals depend on each other and have to be changed together: 41 indexed and 21 derived
  // properties make 62, the 7 keys belong to the 7 maps, and the 8 opposites are four pairs.
  EXPECT_EQ(counts, (std::map<std::string, int>{{"composite", 14},
                                                {"derived", 21},
                                                {"read-only", 10},
                                                {"hidden", 20},
                                                {"ordered", 50},
                                                {"unique", 54},
                                                {"transient", 17},
                                                {"index", 41},
                                                {"default", 20},
                                                {"empty default", 18},
                                                {"display category", 12},
                                                {"skip empty", 7},
                                                {"opposite", 8},
                                                {"key", 7}}));
}

/// The stored properties of `metaClass` and its superclasses, the root's first, each class's in creation
/// order, which is the order of their positions.
std::vector<meta::Property> storedInIndexOrder(const meta::ClassImpl& metaClass) {
  std::vector<const meta::ClassImpl*> levels;
  // Climbs to the top and puts each level in front of the last, so the root class ends up first.
  // The framework's own class above the package is included too, but owns nothing in the package's
  // table and adds nothing.
  for (const meta::ClassImpl* level = &metaClass; level; level = level->getSuperclass().getImpl()) {
    levels.insert(levels.begin(), level);
  }
  std::vector<meta::Property> stored;
  for (const meta::ClassImpl* level : levels) {
    for (std::size_t position = 0; position < compTestModel::metaPositionCount; ++position) {
      // Gives null for a position that holds another kind of element, which the next line skips.
      const auto* property = std::get_if<meta::Property>(&package().at(static_cast<P>(position)));
      // "Stored" means not derived; a derived property has no index and would shift the numbers of
      // those after it.
      if (property && (*property)->getOwningType().getImpl() == level && !(*property)->isDerived()) {
        stored.push_back(*property);
      }
    }
  }
  return stored;
}

// Checks how the facts of one property depend on each other, whatever the rows say: an index
// exactly for stored properties, read-only only together with derived and transient, and a key
// only for maps.
TEST(MetaPackage, PropertiesKeepTheRulesOfTheSchema) {
  const Registered contents = registeredContents();
  for (const meta::Property& handle : contents.properties) {
    const meta::PropertyImpl& property = *handle;
    SCOPED_TRACE(utf8(property.getQualifiedName()));
    EXPECT_EQ(property.getPropertyIndex().has_value(), !property.isDerived());
    if (property.isReadOnly()) {
      EXPECT_TRUE(property.isDerived() && property.isTransient());
    }
    if (property.getOpposite()) {
      // Following the link there and back must lead to the same property, so an association cannot
      // be connected at one end only.
      EXPECT_EQ(property.getOpposite()->getOpposite(), handle);
    }
    if (property.getQualifiedBy()) {
      EXPECT_EQ(property.getValueFlags(), rk::zero::ValueFlags::Map);
    }
    const bool ofElements = dynamic_cast<const meta::ClassImpl*>(property.getType().getImpl()) != nullptr;
    // A default is present exactly when the property is stored and its type is not a class.
    // `Service.Name` has one, though without a value; `Block.System` has none because it holds an
    // element, and `Service.QualifiedIdentifier` none because it is derived.
    EXPECT_EQ(property.getDefaultValue().has_value(), !ofElements && !property.isDerived());
  }
  for (const meta::Class& metaClass : contents.classes) {
    SCOPED_TRACE(utf8(metaClass->getName()));
    // Raised before each comparison, so numbering starts at 1. It runs on through the levels
    // without a gap: a class's first own property follows the last one it inherits.
    std::uint32_t index = 0;
    for (const meta::Property& property : storedInIndexOrder(*metaClass)) {
      EXPECT_EQ(property->getPropertyIndex(), boost::optional<std::uint32_t>(++index))
          << utf8(property->getQualifiedName());
    }
  }
}

// Spells the rule out for one class with four levels: Service takes 1 and 2, Data 3 to 6, Variable
// 7 and Signal 8.
TEST(MetaPackage, SignalNumbersItsStoredPropertiesFromTheRootClassDown) {
  const char16_t* const expected[] = {
      u"compTestModel.Service.Name",       u"compTestModel.Service.Identifier",
      u"compTestModel.Data.Type",          u"compTestModel.Data.InstanceSpecific",
      u"compTestModel.Data.Access",        u"compTestModel.Data.UserData",
      u"compTestModel.Variable.Interface", u"compTestModel.Signal.Direction",
  };
  // One slot for each expected name. A repeated index would overwrite one slot and leave another
  // empty, so the comparison at the end catches it.
  std::vector<std::u16string> indexed(std::size(expected));
  for (const meta::Property& property : classAt(P::Signal)->getAllProperties()) {
    if (const auto index = property->getPropertyIndex()) {
      // Stops before the write below could go past the end of the list.
      ASSERT_LE(*index, indexed.size());
      // Indices count from 1 and slots from 0, hence the subtraction: `Signal.Direction` has index
      // 8 and goes into slot 7.
      indexed[*index - 1] = property->getQualifiedName();
    }
  }
  EXPECT_EQ(indexed, std::vector<std::u16string>(std::begin(expected), std::end(expected)));
  // An inherited property is found by name from the subclass as well, and being derived this one
  // has no index.
  EXPECT_FALSE(classAt(P::Signal)->findProperty(u"QualifiedIdentifier")->getPropertyIndex());
}

// Writes an empty handle as "-", the same mark that the table of the next test uses for no
// opposite and no key.
std::u16string nameOf(const meta::Property& property) {
  return property ? property->getQualifiedName() : std::u16string(u"-");
}

// The names are written out by hand as a check on the schema's positions. A key is a property of
// the elements held, declared by their class or above it: the data in a block is keyed by
// `Service.Identifier`, while what lies in a system is keyed by `Service.Name` or, for blocks, by
// `Block.Zid`.
TEST(MetaPackage, ConnectsTheEndsAndKeysOfTheAssociations) {
  const struct {
    P property;
    const char16_t* type;
    const char16_t* opposite;
    const char16_t* key;
  } cases[] = {
      // clang-format off
      // property            type                                opposite                                      key
      {P::SystemBlock,        u"compTestModel.Block",             u"compTestModel.Block.System",                u"compTestModel.Block.Zid"},
      {P::BlockSystem,        u"compTestModel.System",            u"compTestModel.System.Block",                u"-"},
      {P::BlockSignal,        u"compTestModel.Data",              u"-",                                         u"compTestModel.Service.Identifier"},
      {P::BlockState,         u"compTestModel.Data",              u"-",                                         u"compTestModel.Service.Identifier"},
      {P::BlockParameter,     u"compTestModel.Data",              u"-",                                         u"compTestModel.Service.Identifier"},
      {P::SystemParameter,    u"compTestModel.AbstractParameter", u"-",                                         u"compTestModel.Service.Name"},
      {P::SystemFunction,     u"compTestModel.Function",          u"-",                                         u"compTestModel.Service.Name"},
      {P::SystemVariable,     u"compTestModel.Variable",          u"-",                                         u"compTestModel.Service.Name"},
      {P::InterfaceParameter, u"compTestModel.AbstractParameter", u"compTestModel.AbstractParameter.Interface", u"-"},
      {P::InterfaceFunction,  u"compTestModel.Function",          u"compTestModel.Function.Interface",          u"-"},
      {P::VariableInterface,  u"compTestModel.Interface",         u"compTestModel.Interface.Variable",          u"-"},
      {P::DataAccess,         u"compTestModel.Access",            u"-",                                         u"-"},
      {P::SignalDirection,    u"compTestModel.Direction",         u"-",                                         u"-"},
      {P::DataUserData,       u"VaArray",                         u"-",                                         u"-"},
      {P::ServiceName,        u"StdString",                       u"-",                                         u"-"},
      {P::SystemHandle,       u"Real",                            u"-",                                         u"-"},
      // clang-format on
  };
  for (const auto& row : cases) {
    const meta::PropertyImpl& property = *propertyAt(row.property);
    SCOPED_TRACE(utf8(property.getQualifiedName()));
    EXPECT_EQ(property.getType()->getQualifiedName(), row.type);
    EXPECT_EQ(nameOf(property.getOpposite()), row.opposite);
    EXPECT_EQ(nameOf(property.getQualifiedBy()), row.key);
  }
  // Every property of the 8-bit string type has the type that the registry knows by that name.
  EXPECT_EQ(identityOf(propertyAt(P::FunctionPrototype)->getType()),
            identityOf(registry().getType(u"StdString")));
}

// An enumeration's default is the literal whose value is 0, a string's default is given but holds
// no value, and elements and derived properties have no default.
TEST(MetaPackage, DefaultsAreLiteralsOfValueZeroOrNoValue) {
  const auto& access = propertyAt(P::DataAccess)->getDefaultValue();
  // Both levels of the optional are checked before the text is read through them.
  ASSERT_TRUE(access && *access);
  EXPECT_EQ(**access, u"PRIVATE");
  // Looks the literal up by its value, so the default's text and the literal numbered 0 cannot
  // drift apart.
  EXPECT_EQ(package().get<meta::Enum>(P::Access)->findLiteral(0)->getName(), **access);
  const auto& direction = propertyAt(P::SignalDirection)->getDefaultValue();
  ASSERT_TRUE(direction && *direction);
  EXPECT_EQ(**direction, u"INPUT");
  EXPECT_EQ(package().get<meta::Enum>(P::Direction)->findLiteral(0)->getName(), **direction);

  const auto& name = propertyAt(P::ServiceName)->getDefaultValue();
  ASSERT_TRUE(name);
  EXPECT_FALSE(*name);
  // This property holds an element and the one below is derived; for these two the outer optional
  // itself is empty.
  EXPECT_FALSE(propertyAt(P::BlockSystem)->getDefaultValue());
  EXPECT_FALSE(propertyAt(P::ServiceQualifiedIdentifier)->getDefaultValue());
}

// Compares each operation row with the registered operation and its arguments, then really invokes
// the operation on a target to see that the right invoker was attached.
TEST(MetaPackage, RegistersEachOperationWithItsArgumentsResultAndInvoker) {
  const rk::zero::Model model = rk::zero::Model::create();
  // Any element will do as the target: the invokers of these tests record their calls and check nothing.
  struct Target : rk::zero::ModelElementImpl {
    using ModelElementImpl::ModelElementImpl;
  };
  const rk::zero::Counted<Target> target(std::make_unique<Target>(model, boost::uuids::uuid()).release());
  for (const schema::ClassRow& owner : schema::classes) {
    for (const schema::OperationRow& row : owner.operations) {
      SCOPED_TRACE(utf8(row.name));
      const meta::Operation& handle = package().get<meta::Operation>(row.position);
      const meta::OperationImpl& operation = *handle;
      EXPECT_EQ(operation.getName(), row.name);
      EXPECT_EQ(uuidText(&operation), row.identifier);
      EXPECT_EQ(operation.getOwningType(), classAt(owner.position));
      EXPECT_EQ(operation.isAbstract(), row.isAbstract);
      EXPECT_EQ(operation.isPublic(), row.isPublic);
      EXPECT_FALSE(operation.isStatic());
      EXPECT_FALSE(operation.isEvent());
      // An operation with a result returns exactly one value, so both bounds are 1. One without a
      // result has an empty type.
      if (row.result) {
        EXPECT_EQ(identityOf(operation.getType()), identityOf(expectedType(*row.result)));
        EXPECT_EQ(operation.getLower(), 1);
        EXPECT_EQ(operation.getUpper(), 1u);
      } else {
        EXPECT_FALSE(operation.getType().getImpl());
      }

      const std::vector<meta::Argument> arguments = operation.getArguments();
      // The loop below indexes both lists with one counter, so different lengths end the test
      // first.
      ASSERT_EQ(arguments.size(), row.arguments.size());
      for (std::size_t at = 0; at < arguments.size(); ++at) {
        const meta::ArgumentImpl& argument = *arguments[at];
        EXPECT_EQ(arguments[at], package().get<meta::Argument>(row.arguments[at].position));
        EXPECT_EQ(argument.getName(), row.arguments[at].name);
        EXPECT_EQ(uuidText(&argument), row.arguments[at].identifier);
        EXPECT_EQ(identityOf(argument.getType()), identityOf(expectedType(row.arguments[at].type)));
        EXPECT_TRUE(argument.isInput());
        // The argument has to point back to the operation that lists it.
        EXPECT_EQ(argument.getOperation(), handle);
        EXPECT_EQ(argument.getLower(), 1);
        EXPECT_EQ(argument.getUpper(), 1u);
      }

      // The cast checks that the invoker comes from the bindings of these tests, which log a call
      // instead of running a member.
      const auto* invoker = dynamic_cast<const RecordingInvoker*>(operation.getInvoker());
      ASSERT_NE(invoker, nullptr);
      EXPECT_EQ(invoker->getOperation(), handle);
      invocations().clear();
      // Called without arguments and with nothing returned, even for operations that declare both,
      // because the recording invoker does not look at them.
      EXPECT_FALSE(target->invoke(handle, {}, rk::zero::ModelElementImpl::PUBLIC_ACCESS));
      // Exactly one logged call, for this operation and this target, shows that the operation did
      // not get the invoker of another row.
      ASSERT_EQ(invocations().size(), 1u);
      EXPECT_EQ(invocations()[0].operation, row.position);
      EXPECT_EQ(invocations()[0].target, target.getImpl());
    }
  }

  // Two spot checks by name, which do not depend on how `expectedType` resolves the rows.
  const meta::OperationImpl& clone = *package().get<meta::Operation>(P::ElementClone);
  EXPECT_EQ(clone.getType()->getQualifiedName(), u"compTestModel.Element");
  EXPECT_EQ(clone.getArguments().at(0)->getType()->getQualifiedName(), u"rk.zero.RKModel");
  EXPECT_EQ(package().get<meta::Operation>(P::ReferenceSetURLInGenericForm)->getArguments().at(0)->getType(),
            meta::StandardTypes::string());
}

// Does for enumerations what the class test does for classes, and adds the literals and the text
// forms.
TEST(MetaPackage, RegistersEachEnumerationWithItsLiteralsNamesAndTextForms) {
  const meta::Package& compTest = package().get<meta::Package>(P::Package);
  for (const schema::EnumerationRow& row : schema::enumerations) {
    const std::string name = utf8(row.name);
    SCOPED_TRACE(name);
    const meta::Enum& enumeration = package().get<meta::Enum>(row.position);
    EXPECT_EQ(enumeration->getName(), row.name);
    EXPECT_EQ(uuidText(enumeration.getImpl()), row.identifier);
    EXPECT_EQ(enumeration->getOwningPackage(), compTest);
    EXPECT_EQ(enumeration->getUnderlyingType(), meta::StandardTypes::integer());
    EXPECT_EQ(identityOf(registry().getType("compTestModel." + name)), identityOf(enumeration));
    EXPECT_EQ(identityOf(registry().getType("compTestModel::" + name)), identityOf(enumeration));
    // An enumeration has no elements to build, so it has no builder factory, yet it does have a
    // collection factory, which logs a single call.
    EXPECT_EQ(registry().getBuilderFactory(enumeration), nullptr);
    factoryCalls().clear();
    EXPECT_EQ(registry().getCollectionFactory(enumeration)(rk::zero::ModelElement(), meta::Property()),
              nullptr);
    EXPECT_EQ(factoryCalls(), std::vector<P>{row.position});

    const std::vector<meta::EnumLiteral> literals = enumeration->getLiterals();
    // Literals are compared by place with the schema's, so their order counts, and the lengths
    // must agree before the loop starts.
    ASSERT_EQ(literals.size(), row.literals.size());
    for (std::size_t at = 0; at < literals.size(); ++at) {
      EXPECT_EQ(literals[at], package().get<meta::EnumLiteral>(row.literals[at].position));
      EXPECT_EQ(literals[at]->getName(), row.literals[at].name);
      EXPECT_EQ(literals[at]->getValue(), row.literals[at].value);
      EXPECT_EQ(uuidText(literals[at].getImpl()), row.literals[at].identifier);
      EXPECT_EQ(literals[at]->getParentEnum(), enumeration);
      EXPECT_FALSE(literals[at]->getPublicIdentifier());
    }

    // A serializer must be registered for each of the three formats: by name, by value and by
    // public identifier.
    for (const std::string_view format : {meta::nameFormat, meta::valueFormat, meta::publicIdFormat}) {
      EXPECT_NE(meta::PropertySerializerRegistry::getInstance()->getPropertySerializer(enumeration,
                                                                                       std::string(format)),
                nullptr)
          << format;
    }
  }
}

// All but the package compTestModel, which takes a fresh one, and the registry's primitive types.
TEST(MetaPackage, IdentifiesItsMetaElementsByDistinctVersion3Uuids) {
  std::set<boost::uuids::uuid> identifiers;
  for (std::size_t position = 0; position < compTestModel::metaPositionCount; ++position) {
    if (static_cast<P>(position) == P::Package ||
        std::holds_alternative<meta::PrimitiveType>(package().at(static_cast<P>(position)))) {
      continue;
    }
    // The uuids of all the remaining kinds go into one set, so a class and a property must not
    // share one either.
    const boost::uuids::uuid& identifier = elementAt(static_cast<P>(position))->getUuid();
    // Version 3 is the name-based form made with MD5. An element that took a random uuid instead
    // would fail here.
    EXPECT_EQ(identifier.version(), boost::uuids::uuid::version_name_based_md5) << position;
    EXPECT_EQ(identifier.variant(), boost::uuids::uuid::variant_rfc_4122) << position;
    identifiers.insert(identifier);
  }
  // A set keeps equal uuids once, so the full count is reached only if all of them differ. The
  // number has to change whenever a meta element other than the excluded ones is added or removed.
  EXPECT_EQ(identifiers.size(), 98u);
}

}  // namespace
}  // namespace metapackage_test

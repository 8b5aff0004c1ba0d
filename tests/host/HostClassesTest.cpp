// What the loaded module shows the host: its package, its classes, their members and their marshalers.
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LoadedModule.h"
#include "foundation/TextConversion.h"
#include "framework/meta/MetaRegistry.h"
#include "objects/Factory.h"
#include "objects/Host.h"
#include "objects/ObjectArrays.h"
#include "objects/XobClass.h"
#include "objects/XobPackage.h"
#include "scripting/ElementBinding.h"
#include "scripting/ValueMarshaler.h"
#include "support/HostValues.h"
#include "support/Raises.h"

namespace {

using support::shown;
using support::text;

/// The names of a list of members, space-separated.
template <class Members>
std::string namesOf(const Members& members) {
  // The separator goes in front of a name only once something has been written, so an empty list
  // gives an empty string. The tables below rely on that where they expect "" for a class without
  // properties.
  std::string names;
  for (const auto& member : members) names += (names.empty() ? "" : " ") + member->getName();
  return names;
}

// Takes the full name, so callers put the package prefix "compTestModel." in front of the short
// names in their tables.
xobs::XobClass& classNamed(const std::string& name) { return xobs::XobClass::getClass(name); }

TEST(ModulePackage, RegistersItsClassesInOrder) {
  // The pointer is asserted before use because the next check dereferences it.
  xobs::XobPackage* package = xobs::XobPackage::getPackage("compTestModel");
  ASSERT_NE(package, nullptr);
  // Comparing one joined string pins the order as well as the names. The two enumerations, Access
  // and Direction, come after the element classes, which run alphabetically. A class added to the
  // package has to be entered here, in the table of the next test and in the count checked by the
  // ModuleEntry test.
  EXPECT_EQ(namesOf(package->getClasses()),
            "AbstractParameter Block Breakpoint CompositeService Data DataStore DataType Dictionary Element "
            "Function Interface LookupTable Parameter Reference Service Signal State System Variable Access "
            "Direction");
}

// The superclass is spelled in full because the tree leaves the package at its roots: Element and
// Dictionary derive from rk.zero.ModelElement, and the enumerations from int32.
TEST(ModulePackage, EveryClassIsReachedByNameWithItsPlaceInTheTree) {
  const struct {
    const char* name;
    bool abstract;
    const char* superclass;
  } cases[] = {
      {"AbstractParameter", true, "compTestModel.Data"},
      {"Block", false, "compTestModel.Element"},
      {"Breakpoint", false, "compTestModel.AbstractParameter"},
      {"CompositeService", false, "compTestModel.Service"},
      {"Data", true, "compTestModel.Service"},
      {"DataStore", false, "compTestModel.Variable"},
      {"DataType", false, "compTestModel.Element"},
      {"Dictionary", false, "rk.zero.ModelElement"},
      {"Element", true, "rk.zero.ModelElement"},
      {"Function", false, "compTestModel.Service"},
      {"Interface", false, "compTestModel.Element"},
      {"LookupTable", false, "compTestModel.AbstractParameter"},
      {"Parameter", false, "compTestModel.AbstractParameter"},
      {"Reference", false, "compTestModel.Element"},
      {"Service", true, "compTestModel.Element"},
      {"Signal", false, "compTestModel.Variable"},
      {"State", false, "compTestModel.Variable"},
      {"System", false, "compTestModel.Element"},
      {"Variable", true, "compTestModel.Data"},
      {"Access", false, "int32"},
      {"Direction", false, "int32"},
  };
  for (const auto& row : cases) {
    xobs::XobClass& hostClass = classNamed(std::string("compTestModel.") + row.name);
    EXPECT_EQ(hostClass.getInfo().isAbstract(), row.abstract) << row.name;
    // A fatal assertion, since the next line dereferences the superclass. The first class without
    // one ends the test, and the rows after it go unchecked.
    ASSERT_NE(hostClass.getMembers().superclass, nullptr) << row.name;
    EXPECT_EQ(hostClass.getMembers().superclass->getFullName(), row.superclass) << row.name;
    // A constructor must be found exactly when the class is concrete: Block must have one, while
    // Data, being abstract, must give null.
    EXPECT_EQ(hostClass.findConstructor() != nullptr, !row.abstract) << row.name;
  }
}

// Inherited members are left out of the expected lists. Breakpoint, for example, lists no
// properties although it descends through AbstractParameter and Data from Service, which defines
// Name and others. A constructor counts as a method bearing the class's short name, so the
// abstract classes here have no such entry.
TEST(ModulePackage, ClassesDefineTheirOwnMembersInOrder) {
  const struct {
    const char* name;
    const char* properties;
    const char* methods;
  } cases[] = {
      {"Block", "System Zid Function Signal State Parameter Path",
       "Block createIntoSignal createIntoState createIntoParameter createIntoFunction StaticMetaClass"},
      {"Data",
       "Type InstanceSpecific Access UserData Description DataType Minimum Maximum Unit Complexity "
       "Dimensions "
       "Object",
       "createIntoType StaticMetaClass hasUserData exportToWorkspace"},
      {"System", "Interface Handle Block Parameter Function Variable Reference Path",
       "System createIntoInterface createIntoBlock createIntoParameter createIntoFunction createIntoVariable "
       "createIntoReference StaticMetaClass setDirty"},
      {"Service", "Name Identifier QualifiedIdentifier System Block", "StaticMetaClass"},
      {"Reference", "URL", "Reference StaticMetaClass setURLInGenericForm getURLInNativeForm"},
      {"Breakpoint", "", "Breakpoint StaticMetaClass exportToWorkspace"},
      {"Element", "", "StaticMetaClass"},
      {"Access", "", "Access getValue getLiteral getPublicIdentifier"},
  };
  for (const auto& row : cases) {
    const xobs::XobClass::Members& members =
        classNamed(std::string("compTestModel.") + row.name).getMembers();
    EXPECT_EQ(namesOf(members.properties), row.properties) << row.name;
    EXPECT_EQ(namesOf(members.methods), row.methods) << row.name;
  }
  // Literals are kept in a list of their own, apart from properties and methods, and their order
  // is checked too.
  EXPECT_EQ(namesOf(classNamed("compTestModel.Direction").getMembers().literals), "INPUT OUTPUT");
}

// Read-only has its own column because the attribute word does not reveal it: Block's Function and
// Signal both have 0, yet only Signal is read-only.
TEST(ModulePackage, PropertiesDeclareTheirHostTypesAndAttributes) {
  const struct {
    const char* owner;
    const char* property;
    const char* type;
    std::uint32_t attributes;
    bool readOnly;
  } cases[] = {
      {"Block", "Zid", "char", 0x800, false},
      {"Block", "Function", "compTestModel.Function", 0, false},
      {"Block", "Signal", "rk.zero.Set", 0, true},
      {"Block", "Path", "XobsFactoryString scalar", 0, true},
      {"AbstractParameter", "Hierarchical", "logical", 0x800, false},
      {"AbstractParameter", "Argument", "logical scalar", 0, false},
      {"AbstractParameter", "ActiveCodeMapping", "any", 0x802000, false},
      {"Data", "Type", "compTestModel.DataType", 0x800, false},
      {"Data", "Access", "compTestModel.Access", 0x800, false},
      {"Data", "Complexity", "XobsFactoryString scalar", 0, true},
      {"Data", "Object", "any", 0x802800, false},
      {"Parameter", "Value", "any", 0x2000, false},
      {"Signal", "Direction", "compTestModel.Direction", 0, false},
      {"System", "Handle", "double scalar", 0x800, false},
      {"Service", "Name", "char", 0, false},
  };
  for (const auto& row : cases) {
    const std::string where = std::string(row.owner) + '.' + row.property;
    const xobs::XobPropInfo* property =
        classNamed(std::string("compTestModel.") + row.owner).findProperty(row.property);
    ASSERT_NE(property, nullptr) << where;
    EXPECT_EQ(property->getDataType(), row.type) << where;
    // The attribute word is read through the implementation base. Casting to a reference throws if
    // a property is of another kind, so there is no null to check.
    EXPECT_EQ(dynamic_cast<const xobs::factory::impl::PropertyImplBase&>(*property).getAttributes(),
              row.attributes)
        << where;
    // Bit 0x800 marks a hidden property, whatever other bits are set. Data's Object has 0x802800,
    // which contains the bit and is hidden; ActiveCodeMapping has 0x802000, which does not, and is
    // visible.
    EXPECT_EQ(property->isVisible(), (row.attributes & 0x800) == 0) << where;
    EXPECT_EQ(property->isReadOnly(), row.readOnly) << where;
    // The description must be an empty string and not a null pointer, which this assertion treats
    // as different.
    EXPECT_STREQ(property->getDescription(), "") << where;
  }
}

TEST(ModulePackage, EveryPropertyOfTheMetamodelIsShownHiddenWhereTheMetamodelHidesIt) {
  for (const auto& hostClass : xobs::XobPackage::getPackage("compTestModel")->getClasses()) {
    // The pointer form of the cast yields null for a class whose info is of another kind, which is
    // how enumerations are told apart and skipped.
    const auto* element = dynamic_cast<const rk::zero::hv::detail::ElementClassInfo*>(&hostClass->getInfo());
    if (!element) continue;  // an enumeration class
    // Inside this loop the name hides the support::shown function.
    std::set<std::string> shown;
    for (const auto& property : hostClass->getMembers().properties) {
      shown.insert(property->getName());
      const rk::zero::meta::Property meta =
          element->getMetaClass()->findProperty(fl::i18n::to_ustring(property->getName()));
      // A failed lookup is caught here because the next check dereferences the result.
      ASSERT_TRUE(meta.getImpl()) << hostClass->getFullName() << '.' << property->getName();
      EXPECT_EQ(property->isVisible(), !meta->isXobsHidden())
          << hostClass->getFullName() << '.' << property->getName();
    }
    std::set<std::string> owned;
    for (const auto& [name, property] : element->getMetaClass()->getOwnedAttributes()) {
      owned.insert(fl::i18n::ustring_to_utf8(name));
    }
    // The loop above only goes from host properties to the metamodel. Comparing the sets also
    // catches an owned attribute that the host class lacks. Order plays no part here; the test of
    // own members covers it for selected classes.
    EXPECT_EQ(shown, owned) << hostClass->getFullName();
  }
}

TEST(ModulePackage, MethodsCarryTheirFlagsAndSignatures) {
  const struct {
    const char* owner;
    const char* method;
    std::uint32_t flags;
    const char* signature;  // output, then the inputs; "+N" optional ones
  } cases[] = {
      {"Block", "Block", 0, "compTestModel.Block <- rk.zero.Model any any +2"},
      {"Block", "createIntoSignal", 0, "compTestModel.Data <- compTestModel.Block any char +2"},
      {"System", "createIntoParameter", 0,
       "compTestModel.AbstractParameter <- compTestModel.System any char +2"},
      {"Block", "StaticMetaClass", 0x208, "rk.zero.meta.Class <- +0"},
      {"Data", "hasUserData", 0x6, "logical scalar <- compTestModel.Data +0"},
      {"Signal", "exportToWorkspace", 0, "any <- compTestModel.Signal +0"},
      {"System", "setDirty", 0x2, "void <- compTestModel.System +0"},
      {"Reference", "setURLInGenericForm", 0x2,
       "void <- compTestModel.Reference XobsFactoryString scalar +0"},
      {"Access", "getLiteral", 0x1002, "XobsFactoryString scalar <- compTestModel.Access +0"},
  };
  for (const auto& row : cases) {
    const std::string where = std::string(row.owner) + '.' + row.method;
    xobs::XobClass& owner = classNamed(std::string("compTestModel.") + row.owner);
    // A row whose method equals its owner, such as Block and Block, stands for the constructor and
    // is looked up as such.
    const xobs::XobMethodInfo* method =
        std::string(row.method) == row.owner ? owner.findConstructor() : owner.findMethod(row.method);
    ASSERT_NE(method, nullptr) << where;
    EXPECT_EQ(dynamic_cast<const xobs::factory::XobsMethod&>(*method).getAttributes(), row.flags) << where;
    const xobs::XobMethodSignature& signature = method->getMethodSignature();
    // The signature is flattened into the table's notation. With no inputs it reads
    // "rk.zero.meta.Class <- +0"; an instance method such as hasUserData lists its own object as
    // the first input. "XobsFactoryString scalar" is a single type despite the space.
    std::ostringstream written;
    written << signature.output << " <-";
    for (const std::string& input : signature.inputs) written << ' ' << input;
    written << " +" << signature.numberOfOptionalInputs;
    EXPECT_EQ(written.str(), row.signature) << where;
  }
}

TEST(ModuleMarshalers, EnumerationValuesCrossAsObjectsOfTheirClass) {
  const rk::zero::meta::Type access =
      rk::zero::meta::MetaRegistry::getInstance()->getType(u"compTestModel.Access");
  const rk::zero::hv::ValueMarshaler& marshaler =
      rk::zero::hv::MetaMarshalerRegistry::getPropertyMarshaler(access);
  EXPECT_EQ(marshaler.getHostTypeName(), "compTestModel.Access");

  // Converts host array to values and back, then writes class, size and underlying integers.
  // PUBLIC and PRIVATE thus come out as "1x2 [1 0]".
  const auto roundTrip = [&](const vaArray& given) {
    return shown(marshaler.fromValueVector(marshaler.toValueVector(given)));
  };
  const struct {
    vaArray given;
    std::string values;
  } cases[] = {
      // Each text names a literal through the class's conversion; no character is read as a number.
      {vaArray(vaArray::Strings{u"PUBLIC", u"PRIVATE"}), "compTestModel.Access 1x2 [1 0]"},
      {vaArray(vaArray::Cells{text("PUBLIC")}), "compTestModel.Access 1x1 [1]"},
      {text("PUBLIC"), "compTestModel.Access 1x1 [1]"},
      {omCreateBuiltinBasedArrayFromUnderlyingArray("compTestModel.Access",
                                                    vaArray(vaArray::Int32s{1, 1, 0})),
       "compTestModel.Access 1x3 [1 1 0]"},
      {vaArray(), "compTestModel.Access 0x0 []"},
      {text(""), "compTestModel.Access 0x0 []"},
  };
  for (const auto& row : cases) EXPECT_EQ(roundTrip(row.given), row.values) << shown(row.given);

  EXPECT_EQ(shown(marshaler.valueToVaArray(marshaler.vaArrayToValue(text("PUBLIC")))),
            "compTestModel.Access 1x1 [1]");
  // An empty array is accepted as a single value and is recognisable by its Optional multiplicity.
  EXPECT_EQ(marshaler.vaArrayToValue(vaArray()).getMultiplicityKind(), rk::zero::MultiplicityKind::Optional);
  const vaArray two =
      omCreateBuiltinBasedArrayFromUnderlyingArray("compTestModel.Access", vaArray(vaArray::Int32s{1, 0}));
  // Two elements cannot become one value, although the vector conversion takes them.
  EXPECT_RAISES(CannotCastIncompatibleTypes, marshaler.vaArrayToValue(two));
  // A bare number is refused even though the class is based on int32 and 1 is the value of PUBLIC;
  // integers must arrive wrapped in the class.
  EXPECT_RAISES(CannotCastIncompatibleTypes, marshaler.toValueVector(support::number(1)));
  // One unknown literal fails the whole array, even beside a valid one, and with a different error
  // from that for a wrong type.
  EXPECT_RAISES(CannotConvert, marshaler.toValueVector(vaArray(vaArray::Strings{u"PUBLIC", u"SECRET"})));
  // Unlike the vector round trip, which keeps 1 1 0, the set drops the duplicate and comes back as
  // 0 1.
  const rk::zero::Value set = marshaler.toUnmanagedSetValue(omCreateBuiltinBasedArrayFromUnderlyingArray(
      "compTestModel.Access", vaArray(vaArray::Int32s{1, 1, 0})));
  EXPECT_EQ(shown(marshaler.toVaArray(set)), "compTestModel.Access 1x2 [0 1]");
}

TEST(ModuleEntry, RegistersThePackageOnceUnlessTheHostRegistersOnEveryCall) {
  // Looks the package up afresh on each call, so that comparing addresses tells whether it was
  // registered again.
  const auto description = [] { return &xobs::XobPackage::getPackage("compTestModel")->getInfo(); };
  const xobs::XobPackageInfo* first = description();
  loaded_module::call("VEInitialize_tz_dict_comparison");
  // With the host setting off, a further call to the entry point leaves the same info object in
  // place.
  EXPECT_EQ(description(), first);

  omSetXobsUsingUSM(true);
  loaded_module::call("VEInitialize_tz_dict_comparison");
  // The setting is global to the host, so it is switched back before the checks to keep it from
  // reaching other tests.
  omSetXobsUsingUSM(false);
  // The earlier pointer is only compared, never dereferenced, as its object may have been
  // replaced.
  EXPECT_NE(description(), first);
  // Registering again must not double the class list, and the classes must still be constructible.
  EXPECT_EQ(xobs::XobPackage::getPackage("compTestModel")->getClasses().size(), 21u);
  EXPECT_NE(classNamed("compTestModel.Block").findConstructor(), nullptr);
}

}  // namespace

/*
 * Builds the meta model that describes the meta elements themselves, from tables of pointers to
 * members, into one process-wide set of handles. Bare classes, primitive types, properties and
 * packages are made first; then `placeAll` puts them into their owners, which goes through the
 * properties just made. `framework()` hands the set out: it goes through the registry until
 * `built` is set, except on the building thread, which reads the handles filled so far. The
 * generation counter is separate from this and counts changes.
 */
#include "framework/meta/FrameworkMetaModel.h"

#include <atomic>
#include <typeinfo>

#include "foundation/TextConversion.h"
#include "framework/meta/MetaRegistry.h"

// Declared at global scope, because inside the namespace it would be another type with another
// run-time name. `typeid` of a pointer to it needs no definition.
struct vaArray_tag;

namespace rk::zero::meta::internal {
namespace {

using FM = FrameworkMetaModel;

// Initialised at compile time, so the handles can be reached from other static initialisers,
// whatever order those run in.
constinit NeverDestroyed<FrameworkMetaModel> storage;
constinit std::atomic<bool> built{false};
// One flag per thread: only the building thread may see unfinished handles, while other threads
// still go to the registry.
constinit thread_local bool buildingHere = false;
// An undo adds to it as well, so going back to an old state does not bring back an old number.
constinit std::atomic<std::uint64_t> generation{0};

struct PackageRow {
  Package FM::*slot;
  std::u16string_view name;
  Package FM::*parent;
};

// The root has no name and so adds nothing to qualified names: the last row's package is
// "rk.zero.meta", without a leading dot.
constexpr PackageRow packageRows[] = {
    {&FM::root, u"", nullptr},
    {&FM::rk, u"rk", &FM::root},
    {&FM::zero, u"zero", &FM::rk},
    {&FM::meta, u"meta", &FM::zero},
};

struct ClassRow {
  Class FM::*slot;
  std::u16string_view name;
  Package FM::*package;
  Class FM::*superclass;
  bool isAbstract;
  std::string_view cppName;
};

// The meta class of classes comes first, so that every class made after it has its meta class.
constexpr ClassRow classRows[] = {
    {&FM::klass, u"Class", &FM::meta, &FM::structuredType, false, "rk::zero::meta::Class"},
    {&FM::modelElement, u"ModelElement", &FM::zero, nullptr, true, "rk::zero::ModelElement"},
    {&FM::type, u"Type", &FM::meta, &FM::modelElement, true, "rk::zero::meta::Type"},
    {&FM::primitiveType, u"PrimitiveType", &FM::meta, &FM::type, false, "rk::zero::meta::PrimitiveType"},
    {&FM::enumeration, u"Enum", &FM::meta, &FM::primitiveType, false, "rk::zero::meta::Enum"},
    {&FM::enumLiteral, u"EnumLiteral", &FM::meta, &FM::modelElement, false, "rk::zero::meta::EnumLiteral"},
    {&FM::typedElement, u"TypedElement", &FM::meta, &FM::modelElement, true, "rk::zero::meta::TypedElement"},
    {&FM::property, u"Property", &FM::meta, &FM::typedElement, false, "rk::zero::meta::Property"},
    {&FM::operation, u"Operation", &FM::meta, &FM::typedElement, false, "rk::zero::meta::Operation"},
    {&FM::argument, u"Argument", &FM::meta, &FM::typedElement, false, "rk::zero::meta::Argument"},
    {&FM::structuredType, u"StructuredType", &FM::meta, &FM::type, true, "rk::zero::meta::StructuredType"},
    {&FM::package, u"Package", &FM::meta, &FM::modelElement, false, "rk::zero::meta::Package"},
};

// Exactly one of `classType` and `primitiveType` is set in a row; `makeProperties` takes the
// primitive type when the class is null.
struct PropertyRow {
  Property FM::*slot;
  Class FM::*owner;
  std::u16string_view name;
  Class FM::*classType;              ///< the type, where it is a class
  PrimitiveType FM::*primitiveType;  ///< else the primitive type
  ValueFlags kind;
  bool composite;
};

constexpr PropertyRow propertyRows[] = {
    {&FM::packageSubPackage, &FM::package, u"subPackage", &FM::package, nullptr, ValueFlags::Sequence, true},
    {&FM::packageOwnedType, &FM::package, u"ownedType", &FM::type, nullptr, ValueFlags::Sequence, true},
    {&FM::packageImportedUri, &FM::package, u"importedPackageURI", nullptr, &FM::string, ValueFlags::Sequence,
     false},
    {&FM::structuredTypeAttribute, &FM::structuredType, u"ownedAttribute", &FM::property, nullptr,
     ValueFlags::Set, true},
    {&FM::structuredTypeOperation, &FM::structuredType, u"ownedOperation", &FM::operation, nullptr,
     ValueFlags::Sequence, true},
    {&FM::operationArgument, &FM::operation, u"argument", &FM::argument, nullptr, ValueFlags::Sequence, true},
    {&FM::enumLiteralOfEnum, &FM::enumeration, u"literal", &FM::enumLiteral, nullptr, ValueFlags::Sequence,
     true},
};

struct PrimitiveRow {
  PrimitiveType FM::*slot;
  std::u16string_view name;
  Package FM::*package;
  const std::type_info& cppType;
};

const PrimitiveRow primitiveRows[] = {
    {&FM::boolean, u"Boolean", &FM::root, typeid(bool)},
    {&FM::string, u"String", &FM::root, typeid(std::u16string)},
    {&FM::stdString, u"StdString", &FM::root, typeid(std::string)},
    {&FM::real, u"Real", &FM::root, typeid(double)},
    {&FM::integer, u"Integer", &FM::root, typeid(int)},
    {&FM::vaArray, u"VaArray", &FM::root, typeid(vaArray_tag*)},
    {&FM::model, u"RKModel", &FM::zero, typeid(Model)},
};

const boost::uuids::uuid freshUuid{};

/// While the registry's thread builds the framework's meta model, `framework()` answers it from what is
/// there already instead of waiting for the registry.
class BuildingHere {
 public:
  BuildingHere() { buildingHere = true; }
  BuildingHere(const BuildingHere&) = delete;
  BuildingHere& operator=(const BuildingHere&) = delete;
  // Also runs when building throws, so that this thread goes to the registry again afterwards.
  ~BuildingHere() { buildingHere = false; }
};

// Making an element and placing it are two steps: placing it in its owner goes through the owning
// properties, which can only be made once the classes and the standard types are there.

void makeClasses(const Model& model, FM& fw) {
  for (const ClassRow& row : classRows) {
    // A reference into the shared storage: once assigned, the handle is visible through
    // `framework()` to the elements made after it.
    Class& metaClass = fw.*row.slot;
    metaClass = Class(createElement<ClassImpl>(model, freshUuid));
    metaClass->setName(std::u16string(row.name));
    metaClass->setIsAbstract(row.isAbstract);
  }
  // A second pass, because a row may name a superclass that comes later: the first row, Class,
  // derives from StructuredType, the eleventh.
  for (const ClassRow& row : classRows) {
    if (row.superclass) (fw.*row.slot)->setSuperclass(fw.*row.superclass);
  }
}

void makePrimitiveTypes(const Model& model, FM& fw) {
  for (const PrimitiveRow& row : primitiveRows) {
    PrimitiveType& type = fw.*row.slot;
    type = PrimitiveType(createElement<PrimitiveTypeImpl>(model, freshUuid));
    type->setName(std::u16string(row.name));
  }
}

void makeProperties(const Model& model, FM& fw) {
  for (const PropertyRow& row : propertyRows) {
    Property& property = fw.*row.slot;
    property = Property(
        createElement<PropertyImpl>(model, freshUuid, std::u16string(row.name), row.kind, row.composite));
    property->setType(row.classType ? Type(fw.*row.classType) : Type(fw.*row.primitiveType));
    property->setIsOrdered(row.kind == ValueFlags::Sequence);
    property->setIsUnique(true);
  }
}

void makePackages(const Model& model, FM& fw) {
  for (const PackageRow& row : packageRows) {
    Package& package = fw.*row.slot;
    package = Package::create(model, freshUuid);
    package->setName(std::u16string(row.name));
  }
  fw.root->setUri(std::u16string(MetaRegistry::FRAMEWORK_URI));
}

void placeAll(FM& fw, FrameworkRegistrations& registrations) {
  // Packages are nested before the classes are placed, because the host names below are read from
  // the whole chain of packages.
  for (const PackageRow& row : packageRows) {
    if (row.parent) (fw.*row.slot)->setParentPackage(fw.*row.parent);
  }
  for (const PropertyRow& row : propertyRows) (fw.*row.slot)->setOwningType(fw.*row.owner);
  for (const ClassRow& row : classRows) {
    Class& metaClass = fw.*row.slot;
    metaClass->setOwningPackage(fw.*row.package);
    // Must follow `setOwningPackage`: Class gets "rk.zero.meta.Class" here, but would get just
    // "Class" without its package. The C++ name with "::" is kept apart, in the registrations.
    metaClass->setHostName(fl::i18n::ustring_to_utf8(metaClass->getQualifiedName()));
    registrations.names.emplace_back(metaClass, std::string(row.cppName));
  }
  for (const PrimitiveRow& row : primitiveRows) {
    PrimitiveType& type = fw.*row.slot;
    type->setOwningPackage(fw.*row.package);
    // The implementation's own name for the type, so a lookup has to use `type_info::name()` too,
    // not the spelling in the source.
    registrations.typeIds.emplace_back(type, row.cppType.name());
  }
}

}  // namespace

FrameworkRegistrations buildFrameworkMetaModel(const Model& model) {
  // Declared before anything is made, since making elements already asks for `framework()`. It is
  // destroyed after `built` is stored, so this thread has no moment in which it would turn to the
  // registry.
  const BuildingHere building;
  FM& fw = storage.get();
  FrameworkRegistrations registrations;
  makeClasses(model, fw);
  makePrimitiveTypes(model, fw);
  makeProperties(model, fw);
  makePackages(model, fw);
  placeAll(fw, registrations);
  // Stored last, with release order: a thread that reads true with acquire order also sees the
  // handles written before it.
  built.store(true, std::memory_order_release);
  return registrations;
}

const FrameworkMetaModel& framework() {
  if (!built.load(std::memory_order_acquire) && !buildingHere) MetaRegistry::getInstance();
  return storage.get();
}

std::uint64_t metaGeneration() { return generation.load(std::memory_order_acquire); }

void metaModelChanged() { generation.fetch_add(1, std::memory_order_acq_rel); }

}  // namespace rk::zero::meta::internal

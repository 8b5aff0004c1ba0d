/*
 * Builds the metamodel described by the schema tables inside the framework's registry, the first
 * time the instance is asked for. The constructor runs the start-up, which clears away an earlier
 * registration and then makes two passes over the same tables. The first pass creates the meta
 * elements and stores their handles by position; the second reads those handles back to set
 * owners, types, superclasses and opposite ends, and adds the factories, invokers and serializers.
 * Two passes are needed because rows refer to elements of later rows. Both run under the
 * registry's mutex and inside one transaction, and share the handle table.
 */
#include "metapackage/MetaPackageCompTestModel.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <boost/uuid/string_generator.hpp>

#include "foundation/TextConversion.h"
#include "framework/AbstractPrimitiveCollection.h"
#include "framework/Messages.h"
#include "framework/Model.h"
#include "framework/Value.h"
#include "framework/meta/MetaRegistry.h"
#include "framework/meta/PropertySerializer.h"
#include "framework/meta/StandardTypes.h"
#include "metapackage/ClassBindings.h"
#include "metapackage/EnumPropertySerializers.h"
#include "metapackage/Schema.h"
#include "model/Enumerations.h"

namespace compTestModel {
namespace {

namespace meta = rk::zero::meta;
using P = MetaPosition;
using rk::zero::Model;
using rk::zero::ModelElement;
using rk::zero::Transaction;

/// What the start-up passes when it opens a transaction on the registry's model.
constexpr bool lockDuringChange = true;

/// The bounds of an argument, and of an operation's result.
constexpr int exactlyOne = 1;

// Used for the root package, the operations and the arguments, whose identifiers the framework
// takes as uuids; the other rows hand theirs on as text. The generator throws on malformed text,
// but the compile-time checks of the schema have already held its identifiers to the standard
// form.
boost::uuids::uuid uuidOf(std::string_view text) {
  return boost::uuids::string_generator()(text.begin(), text.end());
}

// The schema keeps names in UTF-16, while type and host names are registered in UTF-8, so
// `u"Block"` after `compTestModel::` becomes `compTestModel::Block`.
std::string prefixed(std::string_view prefix, std::u16string_view name) {
  return std::string(prefix) + fl::i18n::ustring_to_utf8(name);
}

/// The row of `position` in one of the tables of the element classes. A missing row is a fault of the
/// build, which no start-up can get past.
template <class Binding, std::size_t Count>
const Binding& bindingAt(const std::array<Binding, Count>& bindings, MetaPosition position) {
  // A linear search, so the rows of a binding table may stand in any order; with two rows for one
  // position the first one counts.
  const auto found = std::ranges::find(bindings, position, &Binding::position);
  if (found == bindings.end())
    throw std::logic_error("the element classes bind nothing to a type or operation");
  return *found;
}

/// The property flags' setters, in the order in which they are called.
struct FlagSetter {
  // Pointers to members pair a flag of the schema with its setter, so that one loop in
  // `instantiateProperty` serves them all.
  bool schema::PropertyFlags::*flag;
  void (meta::PropertyImpl::*set)(bool);
};

// A flag without an entry here can still be written in a table, but no setter would be called for
// it.
constexpr FlagSetter flagSetters[] = {
    {&schema::PropertyFlags::derived, &meta::PropertyImpl::setIsDerived},
    {&schema::PropertyFlags::readOnly, &meta::PropertyImpl::setIsReadOnly},
    {&schema::PropertyFlags::hidden, &meta::PropertyImpl::setIsXobsHidden},
    {&schema::PropertyFlags::ordered, &meta::PropertyImpl::setIsOrdered},
    {&schema::PropertyFlags::unique, &meta::PropertyImpl::setIsUnique},
    {&schema::PropertyFlags::transient, &meta::PropertyImpl::setIsTransient},
};

/// `package` imports exactly `uri`, whatever it imported before.
void importOnly(meta::PackageImpl& package, std::u16string_view uri) {
  // This is a reference to the package's own collection, so the changes below act on the package
  // itself.
  rk::zero::AbstractOwnedCollection& uris = package.getImportedPackageURIsMutable();
  // Opened before the collection is touched and committed as the last step; if the cast or the
  // insertion throws, the commit is not reached.
  rk::zero::AbstractOwnedCollection::Operation operation(uris);
  uris.modifying();
  // The cast to a reference throws `std::bad_cast` if the collection does not hold primitive
  // values, so a mismatch cannot go unnoticed.
  auto& texts = dynamic_cast<rk::zero::AbstractPrimitiveCollection&>(uris);
  texts.clear();
  texts.genericAdd(rk::zero::Value::createValue(meta::StandardTypes::string(), std::u16string(uri)));
  operation.commit();
}

// The first name has the C++ form and the second the host's form: `compTestModel::Access` and
// `compTestModel.Access` for the enumeration Access.
void registerTypeNames(meta::MetaRegistry& registry, const meta::Type& type, std::u16string_view name) {
  registry.registerTypeNames(type, prefixed(schema::cppNamePrefix, name),
                             prefixed(schema::hostNamePrefix, name), std::string());
}

/// Registers the three text forms of the enumeration `E`.
template <class E>
void registerSerializers(meta::PropertySerializerRegistry& serializers, const meta::Enum& enumeration) {
  // The three serializers differ in class and in the format name under which they are registered.
  // Each is a separate object whose ownership passes to the registry.
  serializers.registerPropertySerializer(enumeration,
                                         std::make_unique<meta::EnumPropertySerializerAsName<E>>(enumeration),
                                         std::string(meta::nameFormat));
  serializers.registerPropertySerializer(
      enumeration, std::make_unique<meta::EnumPropertySerializerAsValue<E>>(enumeration),
      std::string(meta::valueFormat));
  serializers.registerPropertySerializer(
      enumeration, std::make_unique<meta::EnumPropertySerializerAsPublicId<E>>(enumeration),
      std::string(meta::publicIdFormat));
}

struct SerializerBinding {
  // Matched with the position of an enumeration row by `bindingAt`.
  MetaPosition position;
  // The instantiations of `registerSerializers` share this signature whatever `E` is, so plain
  // function pointers can tie a C++ enumeration to its row.
  void (*registerAll)(meta::PropertySerializerRegistry& serializers, const meta::Enum& enumeration);
};

// Every row of `schema::enumerations` needs an entry here as well as in `enumerationBindings`;
// without one, weaving throws and the start-up fails.
constexpr std::array serializerBindings{
    SerializerBinding{P::Access, &registerSerializers<Access>},
    SerializerBinding{P::Direction, &registerSerializers<Direction>},
};

}  // namespace

// The function-local static makes concurrent first callers wait until one of them has finished the
// start-up. For the same reason nothing that the start-up runs may call this function: re-entering
// the initialisation of a static is undefined behaviour.
MetaPackageCompTestModel* MetaPackageCompTestModel::getInstance() {
  // Never destroyed, so that static destructors anywhere may still reach the meta elements. A start-up
  // that throws leaves the storage unmade, and the next call makes it anew.
  union Storage {
    // A union does not construct a member of class type by itself, so the package is named here
    // explicitly; this is what runs the start-up.
    Storage() : package() {}
    // The empty body leaves the package undestroyed when the process ends.
    ~Storage() {}
    MetaPackageCompTestModel package;
  };
  static Storage storage;
  return &storage.package;
}

// If the start-up throws, the handles stored so far are released with the array, which is already
// a complete member at that point.
MetaPackageCompTestModel::MetaPackageCompTestModel() { initialize(); }

// Lock, thaw, transaction: always taken in this order, and given back in the reverse one, also when
// something throws. The main transaction, ended without commit, undoes all that the start-up made.
void MetaPackageCompTestModel::initialize() {
  meta::MetaRegistry* registry = meta::MetaRegistry::getInstance();
  const std::lock_guard lock(registry->getMutex());
  const Model model = registry->getModel();
  const Model::Thawer thawer = registry->getFreezer().thaw();
  meta::PropertySerializerRegistry* serializers = meta::PropertySerializerRegistry::getInstance();

  // An earlier registration under the same identifier gives way, in a transaction of its own that stays
  // committed whatever follows.
  const boost::uuids::uuid rootIdentifier = uuidOf(schema::rootIdentifier);
  // The search uses the same identifier under which the root package is created below, which is
  // how a later start-up finds what an earlier one committed.
  const ModelElement earlier = model->findElement(rootIdentifier);
  if (earlier) {
    Transaction removal = model->beginTransaction(lockDuringChange);
    // The URI has to be read while the element still exists, so unregistering comes before
    // `destroy()`. An element of another kind under this identifier has no root registration to
    // withdraw, but is destroyed all the same.
    if (const auto* package = dynamic_cast<const meta::PackageImpl*>(earlier.getImpl())) {
      unregisterRootPackage(package->getUri());
    }
    earlier->destroy();
    removal.commit();
  }

  Transaction transaction = model->beginTransaction(lockDuringChange);
  // `store` returns a reference into the handle table, so `root` stays usable while the other
  // positions are being filled.
  const meta::Package& root = store(P::RootPackage, meta::Package::create(model, rootIdentifier));
  root->setOrigin(std::u16string());
  root->setUri(std::u16string(schema::rootUri));
  importOnly(*root, schema::importedUri);
  // All elements have to exist before weaving starts: the first class row already names Data as
  // its superclass and Interface as a property type, and both come later in the table.
  instantiate_compTestModel(registry);
  weave_compTestModel(registry, serializers);
  transaction.commit();
  // Placed after the commit, so a start-up that fails while creating or weaving does not get as
  // far as registering the root package.
  registerRootPackage(root);
}

void MetaPackageCompTestModel::instantiate_compTestModel(meta::MetaRegistry* registry) {
  // `initialize` already holds this mutex on the same thread, so it has to be of a kind that can
  // be locked again by its owner.
  const std::lock_guard lock(registry->getMutex());
  const Model::Thawer thawer = registry->getFreezer().thaw();
  store(P::Package, createPackage(std::u16string(schema::packageName), std::u16string(schema::packageUri)));
  // Classes, primitive types, enumerations: `creationOrder` in the schema repeats this sequence by
  // hand for its compile-time check, so a change here has to be made there too.
  instantiateClasses();
  instantiatePrimitiveTypes(*registry);
  instantiateEnumerations();
}

void MetaPackageCompTestModel::instantiateClasses() {
  for (const schema::ClassRow& row : schema::classes) {
    // The class is created without superclass, package or builder; those follow in `weaveClasses`.
    const meta::Class& metaClass =
        store(row.position, createClass(std::u16string(row.name), prefixed(schema::hostNamePrefix, row.name),
                                        row.isAbstract, std::string(row.identifier)));
    if (row.declaresDisplayCategories) {
      setOrderedXobsDispCategories(metaClass, std::vector<std::string>(schema::displayCategories.begin(),
                                                                       schema::displayCategories.end()));
    }
    for (const schema::PropertyRow& property : row.properties) instantiateProperty(property);
    for (const schema::OperationRow& operation : row.operations) instantiateOperation(operation);
  }
}

void MetaPackageCompTestModel::instantiateProperty(const schema::PropertyRow& row) {
  const meta::Property& property =
      store(row.position,
            createProperty(std::u16string(row.name), row.kind, row.isComposite, std::string(row.identifier)));
  // Setters are called only with `true`; for a flag that is not set the framework's own default
  // stands.
  for (const FlagSetter& setter : flagSetters) {
    // `.*` binds more loosely than `.`, so the first part reads the flag that `setter.flag` points
    // to, while the call needs its parentheses.
    if (row.flags.*setter.flag) ((*property).*setter.set)(true);
  }
  switch (row.defaultValue.kind) {
    case schema::DefaultValue::Kind::NotGiven:
      break;
    // An explicit empty default differs from making no call at all, which is why the two have
    // separate kinds.
    case schema::DefaultValue::Kind::Unset:
      property->setDefaultValue(boost::none);
      break;
    case schema::DefaultValue::Kind::Text:
      // The default is handed over as text even where the property has an enumeration type, as
      // with `PRIVATE` for Data's Access.
      property->setDefaultValue(std::u16string(row.defaultValue.text));
      break;
  }
  if (row.index) setPropertyIndex(property, static_cast<int>(*row.index));
  if (!row.display.category.empty()) setXobsDispCategory(property, std::string(row.display.category));
  if (row.display.skipEmpty) setXobsDispSkipEmpty(property);
}

void MetaPackageCompTestModel::instantiateOperation(const schema::OperationRow& row) {
  const meta::Operation& operation =
      store(row.position, createOperation(std::u16string(row.name), uuidOf(row.identifier)));
  // The argument and result types are left to `weaveOperation`, as they may belong to classes that
  // are created later.
  operation->setIsAbstract(row.isAbstract);
  operation->setIsStatic(false);
  operation->setIsPublic(row.isPublic);
  operation->setIsEvent(false);
  for (const schema::ArgumentRow& argument : row.arguments) {
    store(argument.position, createArgument(std::u16string(argument.name), uuidOf(argument.identifier)))
        ->setIsInput(true);
  }
}

// Each lookup is checked before the next is made, so a registry that lacks both names reports the first.
void MetaPackageCompTestModel::instantiatePrimitiveTypes(meta::MetaRegistry& registry) {
  for (const schema::PrimitiveRow& row : schema::primitiveTypes) {
    const std::u16string name(row.name);
    // The handle is stored first and then tested through the returned reference, so a failed
    // lookup is reported before the next row is read.
    if (!store(row.position, registry.getPrimitiveType(name))) {
      rk::zero::reportException(rk0::messages::NoSuchType(name));
    }
  }
}

void MetaPackageCompTestModel::instantiateEnumerations() {
  for (const schema::EnumerationRow& row : schema::enumerations) {
    store(row.position, createEnum(std::u16string(row.name), std::string(row.identifier)));
    for (const schema::LiteralRow& literal : row.literals) {
      store(literal.position,
            createEnumLiteral(std::u16string(literal.name), literal.value, std::string(literal.identifier)));
    }
  }
}

void MetaPackageCompTestModel::weave_compTestModel(meta::MetaRegistry* registry,
                                                   meta::PropertySerializerRegistry* serializers) {
  get<meta::Package>(P::Package)->setParentPackage(get<meta::Package>(P::RootPackage));
  weaveClasses(*registry);
  weaveEnumerations(*registry, *serializers);
}

meta::Type MetaPackageCompTestModel::typeOf(meta::MetaRegistry& registry, const schema::TypeRef& type) const {
  // A type without a position is looked up by name at each use and is not kept in the handle
  // table.
  if (!type.position) return registry.getType(std::u16string(type.registryName));
  return std::visit(
      [](const auto& handle) -> meta::Type {
        // Decided at compile time for each alternative of the variant: handles that convert to
        // `meta::Type` are returned, and the others, such as a property's, get the throwing
        // branch. A wrong position in the schema therefore shows up during the start-up.
        if constexpr (std::is_convertible_v<decltype(handle), meta::Type>) {
          return handle;
        } else {
          throw std::logic_error("a type of the schema is at a position that holds no type");
        }
      },
      at(*type.position));
}

void MetaPackageCompTestModel::weaveClasses(meta::MetaRegistry& registry) {
  const meta::Package& package = get<meta::Package>(P::Package);
  for (const schema::ClassRow& row : schema::classes) {
    const meta::Class& metaClass = get<meta::Class>(row.position);
    metaClass->setOwningPackage(package);
    // A row without a superclass derives from the framework's root class, as Element and
    // Dictionary do.
    metaClass->setSuperclass(row.superclass ? get<meta::Class>(*row.superclass) : ModelElement::metaClass());
    for (const schema::PropertyRow& property : row.properties) weaveProperty(registry, metaClass, property);
    for (const schema::OperationRow& operation : row.operations)
      weaveOperation(registry, metaClass, operation);

    const ClassBinding& binding = bindingAt(classBindings, row.position);
    registry.registerType(metaClass, binding.collection, binding.builder);
    registerTypeNames(registry, metaClass, row.name);
  }
}

void MetaPackageCompTestModel::weaveProperty(meta::MetaRegistry& registry, const meta::Class& owner,
                                             const schema::PropertyRow& row) {
  // The handle is const but the element behind it is not, so it can be changed through the
  // reference.
  meta::PropertyImpl& property = *get<meta::Property>(row.position);
  property.setOwningType(owner);
  property.setType(typeOf(registry, row.type));
  // Sets this end only; the other end is set when its own row is woven, so the two rows must name
  // each other.
  if (row.link.opposite) property.setOpposite(get<meta::Property>(*row.link.opposite));
  if (row.link.key) property.setQualifiedBy(get<meta::Property>(*row.link.key));
  // Called for every property, whether or not it has a key.
  property.setIsQualificationUnique(true);
}

void MetaPackageCompTestModel::weaveOperation(meta::MetaRegistry& registry, const meta::Class& owner,
                                              const schema::OperationRow& row) {
  const meta::Operation& operation = get<meta::Operation>(row.position);
  operation->setOwningType(owner);
  for (const schema::ArgumentRow& argument : row.arguments) {
    meta::ArgumentImpl& typed = *get<meta::Argument>(argument.position);
    typed.setType(typeOf(registry, argument.type));
    typed.setOperation(operation);
    typed.setLower(exactlyOne);
    typed.setUpper(exactlyOne);
  }
  // Without a result, neither a type nor bounds are set on the operation.
  if (row.result) {
    operation->setType(typeOf(registry, *row.result));
    operation->setLower(exactlyOne);
    operation->setUpper(exactlyOne);
  }
  // Done last, when the operation has its owner, arguments and result. Abstract operations need a
  // row in `operationBindings` too.
  setInvoker(operation, bindingAt(operationBindings, row.position).invoker(operation));
}

void MetaPackageCompTestModel::weaveEnumerations(meta::MetaRegistry& registry,
                                                 meta::PropertySerializerRegistry& serializers) {
  const meta::Package& package = get<meta::Package>(P::Package);
  for (const schema::EnumerationRow& row : schema::enumerations) {
    const meta::Enum& enumeration = get<meta::Enum>(row.position);
    enumeration->setOwningPackage(package);
    enumeration->setUnderlyingType(meta::StandardTypes::integer());
    for (const schema::LiteralRow& literal : row.literals) {
      get<meta::EnumLiteral>(literal.position)->setParentEnum(enumeration);
    }
    // An enumeration has no instances to build, hence no builder, in contrast to the classes.
    registry.registerType(enumeration, bindingAt(enumerationBindings, row.position).collection, nullptr);
    registerTypeNames(registry, enumeration, row.name);
    bindingAt(serializerBindings, row.position).registerAll(serializers, enumeration);
  }
}

}  // namespace compTestModel

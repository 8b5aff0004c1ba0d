/*
 * Implements the meta elements: their fields, who owns whom, lookups and destruction. Plain fields
 * change through `assign`, which refuses a frozen model, records an undo step and raises the meta
 * generation. Ownership changes through `setOwner`, which calls `adopt` or `leaveOwner`; these set
 * the element's container and let the owner update its lists in `inverseAdd` and `inverseRemove`.
 * The getters for an owner derive it from the container and the containment property. Destruction
 * runs from an owner to what it owns, and each element leaves its owner's list as it goes.
 */
#include "framework/meta/MetaElements.h"

#include <algorithm>
#include <iterator>

#include "framework/ElementBuilder.h"
#include "framework/Messages.h"
#include "framework/Model.h"
#include "framework/TextSequence.h"
#include "framework/meta/AbstractMetaPackage.h"
#include "framework/meta/FrameworkMetaModel.h"
#include "framework/meta/MetaRegistry.h"

namespace rk::zero {

const meta::Class& ModelElement::metaClass() { return meta::internal::framework().modelElement; }

namespace meta {
namespace {

using internal::framework;
using internal::metaModelChanged;

constexpr auto NO_INDEX = ModelElementImpl::NO_INDEX;

/// Keeps an element alive while a step that undoes one of its changes waits in a transaction.
Counted<ModelElementImpl> keep(ModelElementImpl& element) { return Counted<ModelElementImpl>(&element); }

/// Sets a field of `element`, refusing a frozen model; the step that undoes it restores the old value.
template <class Field>
void assign(ModelElementImpl& element, Field& field, Field value) {
  // An equal value returns before the check for a frozen model, so setting what is already there
  // succeeds even then and leaves no undo step.
  if (field == value) return;
  // Comes before the undo step and the write, so that a refusal leaves both the field and the
  // transaction as they were.
  element.notifyModifying(NO_INDEX);
  // `field` is captured by reference and must be a member of `element`, which `kept` holds alive.
  // The step writes the field directly, not through `assign`, so undoing records no further step.
  // It moves `old` out and is therefore good for one run.
  element.recordUndo([kept = keep(element), &field, old = field]() mutable {
    field = std::move(old);
    metaModelChanged();
  });
  field = std::move(value);
  metaModelChanged();
}

template <class Handle>
auto findIn(std::vector<Handle>& list, const ModelElementImpl* element) {
  // Compares identity after converting to the common base, so handles of any element kind can be
  // looked up by a plain element pointer.
  return std::ranges::find_if(list, [element](const Handle& listed) {
    return static_cast<const ModelElementImpl*>(listed.getImpl()) == element;
  });
}

/// Lists `element` last among what `owner` owns, unless it is listed already.
template <class Handle>
void appendOwned(ModelElementImpl& owner, std::vector<Handle>& list, Handle element) {
  if (findIn(list, element.getImpl()) != list.end()) return;
  list.push_back(element);
  // The undo step searches for the element again instead of keeping an iterator or a position,
  // which later changes to the list would make stale.
  owner.recordUndo([kept = keep(owner), &list, element] {
    if (auto found = findIn(list, element.getImpl()); found != list.end()) list.erase(found);
    metaModelChanged();
  });
  metaModelChanged();
}

/// Takes `element` out of what `owner` owns; the step that undoes it puts it back at its place.
template <class Handle>
void removeOwned(ModelElementImpl& owner, std::vector<Handle>& list, const ModelElementImpl* element) {
  const auto found = findIn(list, element);
  if (found == list.end()) return;
  // Taken before the erase, which invalidates `found`.
  const auto position = static_cast<std::size_t>(std::distance(list.begin(), found));
  // A handle of its own, because the list may have held the last one; the undo step goes on
  // holding it.
  Handle removed = *found;
  list.erase(found);
  owner.recordUndo([kept = keep(owner), &list, position, removed] {
    // With a, b, c listed, removing b keeps position 1, and undoing gives a, b, c again. The
    // position is capped at the size, so a list that has become shorter gets the element at its
    // end instead of an insert out of range.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(position, list.size())), removed);
    metaModelChanged();
  });
  metaModelChanged();
}

/// The element as a handle of the kind that `Handle` holds; empty if it is of another kind.
template <class Handle>
Handle as(const ModelElement& element) {
  // An empty handle gives an empty handle, since a `dynamic_cast` of null is null.
  return Handle(Counted<typename Handle::Impl>(dynamic_cast<typename Handle::Impl*>(element.getImpl())));
}

/// `element` leaves its owner, which stops listing it. Meta elements keep what they own in lists of their
/// own, not in collections that the framework could empty, so they leave before the framework looks.
void leaveOwner(ModelElementImpl& element) {
  ModelElementImpl* owner = element.container();
  if (owner == nullptr) return;
  owner->notifyModifying(NO_INDEX);
  // The owner must drop the element first: it picks the list by the containment property, which is
  // read from the element while it is still contained.
  owner->inverseRemove(ModelElement(keep(element)), element.containmentFeature());
  owner->_basicSetUncontained(&element);
}

/// `owner` contains `element` under `property` from now on: the element leaves its old owner, and the
/// owner lists it (through its `inverseAdd`). Refuses a cycle and an owner in another model before
/// anything changes.
void adopt(ModelElementImpl& owner, ModelElementImpl& element, const Property& property) {
  owner.notifyModifying(NO_INDEX);
  owner.checkCompatibleModel(&element, property);
  // For example, a package cannot move into its own sub-package, because the new owner would then
  // lie inside the element it adopts.
  element.checkCircularContainment(&owner);
  leaveOwner(element);
  owner._setContainedByThis(&element, property);
  owner.inverseAdd(ModelElement(keep(element)), property);
}

/// The owner of `element` when it is contained under `property`, else null.
template <class OwnerImpl>
OwnerImpl* ownerUnder(const ModelElementImpl& element, const Property& property) {
  // The property decides the cast: each caller pairs a property with the class that declares it,
  // such as `packageOwnedType` with `PackageImpl`. An element contained under another property
  // counts as having no owner here.
  if (element.container() == nullptr || element.containmentFeature() != property) return nullptr;
  return static_cast<OwnerImpl*>(element.container());
}

/// Gives `element` the owner `owner` under `property`, or none for an empty handle.
template <class OwnerImpl>
void setOwner(ModelElementImpl& element, OwnerImpl* owner, const Property& property) {
  // The same owner again changes nothing; without this the element would leave and come back, and
  // so move to the end of the list. An empty owner also does nothing for an element that is
  // contained under some other property.
  if (ownerUnder<OwnerImpl>(element, property) == owner) return;
  element.notifyModifying(NO_INDEX);
  if (owner) {
    adopt(*owner, element, property);
  } else {
    leaveOwner(element);
  }
  metaModelChanged();
}

/// Destroys what an owner lists. Each destruction takes the element out of the owner's list, so this runs
/// on a copy.
template <class Handle>
void destroyOwned(std::vector<Handle> owned, bool notify, bool recurse) {
  for (const Handle& element : owned) {
    // Destroying one element may already have destroyed a later one in the copy. The handles in
    // the copy keep such an element's memory valid for the check.
    if (element.getImpl()->isAlive()) element->destroyRecursively(notify, false, recurse);
  }
}

}  // namespace

// --- the framework's meta classes

const Class& Type::metaClass() { return framework().type; }
// These return references into storage that is never destroyed, so they stay valid until the
// process ends. While the registry builds, a handle may still be empty; it is filled in place, and
// the same reference then sees it.
const Class& PrimitiveType::metaClass() { return framework().primitiveType; }
const Class& EnumLiteral::metaClass() { return framework().enumLiteral; }
const Class& Enum::metaClass() { return framework().enumeration; }
const Class& TypedElement::metaClass() { return framework().typedElement; }
const Class& Property::metaClass() { return framework().property; }
const Class& Argument::metaClass() { return framework().argument; }
const Class& Operation::metaClass() { return framework().operation; }
const Class& StructuredType::metaClass() { return framework().structuredType; }
const Class& Class::metaClass() { return framework().klass; }
const Class& Package::metaClass() { return framework().package; }

// Only kinds that the framework's class table marks as not abstract appear in this group.
Class PrimitiveTypeImpl::getMetaClass() const { return PrimitiveType::metaClass(); }
Class EnumLiteralImpl::getMetaClass() const { return EnumLiteral::metaClass(); }
Class EnumImpl::getMetaClass() const { return Enum::metaClass(); }
Class PropertyImpl::getMetaClass() const { return Property::metaClass(); }
Class ArgumentImpl::getMetaClass() const { return Argument::metaClass(); }
Class OperationImpl::getMetaClass() const { return Operation::metaClass(); }
Class ClassImpl::getMetaClass() const { return Class::metaClass(); }
Class PackageImpl::getMetaClass() const { return Package::metaClass(); }

// --- names

std::u16string NamedElementImpl::qualify(std::u16string ownerName) const {
  // An empty part adds no dot: "" and "rk" give "rk", "rk" and "zero" give "rk.zero", and an
  // unnamed element takes its owner's name.
  if (name_.empty()) return ownerName;
  if (ownerName.empty()) return name_;
  return ownerName + u'.' + name_;
}

// Leaving the owner here lets the owner's own list drop the element, so that no list goes on
// naming a destroyed one.
void NamedElementImpl::aboutToDestroy() {
  leaveOwner(*this);
  metaModelChanged();
}

std::u16string NamedElementImpl::getQualifiedName() const {
  // A container that is missing or has no name ends the recursion, and the qualified name starts
  // below it.
  const auto* owner = dynamic_cast<const NamedElementImpl*>(container());
  return qualify(owner ? owner->getQualifiedName() : std::u16string());
}

void NamedElementImpl::setName(std::u16string name) {
  if (name == name_) return;
  // Checked here already, because `removeAttribute` below changes the owner's map without asking
  // whether the model is frozen.
  notifyModifying(NO_INDEX);
  // A type lists its properties by name.
  auto* owner = ownerUnder<StructuredTypeImpl>(*this, framework().structuredTypeAttribute);
  if (owner == nullptr) return assign(*this, name_, std::move(name));
  // Sound because the owner was found under `structuredTypeAttribute`, and `inverseAdd` lists
  // nothing but properties there.
  auto& property = static_cast<PropertyImpl&>(*this);
  // Checked before anything is taken out, so that a clash leaves both the name and the map
  // unchanged.
  owner->checkAttributeNameFree(name, property);
  // The map's key is a copy of the name, so the entry has to be made anew. Renaming "a" to "b"
  // erases key "a", sets the name and inserts key "b". The old name is needed for the erase, so
  // this comes before `assign`.
  owner->removeAttribute(name_);
  assign(*this, name_, std::move(name));
  owner->addAttribute(property);
}

// --- types

PackageImpl* TypeImpl::owningPackage() const {
  return ownerUnder<PackageImpl>(*this, framework().packageOwnedType);
}

Package TypeImpl::getOwningPackage() const { return Package(Counted<PackageImpl>(owningPackage())); }

// An empty handle takes the type out of its package.
void TypeImpl::setOwningPackage(const Package& package) {
  setOwner(*this, package.getImpl(), framework().packageOwnedType);
}

// Compares identity, not names: two types of the same name do not conform to each other.
bool TypeImpl::conformsTo(const Type& other) const { return other.getImpl() == this; }

std::u16string TypeImpl::getQualifiedName() const {
  const PackageImpl* package = owningPackage();
  return qualify(package ? package->getQualifiedName() : std::u16string());
}

// --- enumerations

void EnumLiteralImpl::setValue(int value) { assign(*this, value_, value); }

// Empty while the literal is in no enumeration.
Enum EnumLiteralImpl::getParentEnum() const {
  return Enum(Counted<EnumImpl>(ownerUnder<EnumImpl>(*this, framework().enumLiteralOfEnum)));
}

void EnumLiteralImpl::setParentEnum(const Enum& parent) {
  setOwner(*this, parent.getImpl(), framework().enumLiteralOfEnum);
}

void EnumLiteralImpl::setPublicIdentifier(boost::optional<std::u16string> identifier) {
  assign(*this, publicIdentifier_, std::move(identifier));
}

PrimitiveType EnumImpl::getUnderlyingType() const { return PrimitiveType(underlyingType_); }

void EnumImpl::setUnderlyingType(const PrimitiveType& type) {
  assign(*this, underlyingType_, Counted<PrimitiveTypeImpl>(type));
}

// Sorts a copy by name; `literals_` itself stays in the order of adding. The result is therefore
// not in the order of the values.
std::vector<EnumLiteral> EnumImpl::getLiterals() const {
  std::vector<EnumLiteral> literals = literals_;
  std::ranges::stable_sort(
      literals, {}, [](const EnumLiteral& literal) -> const std::u16string& { return literal->getName(); });
  return literals;
}

// Literals without a public identifier are passed over. If several share one, the first added
// wins; if none matches, the result is an empty handle.
EnumLiteral EnumImpl::findLiteralByPublicIdentifier(const std::u16string& identifier) const {
  const auto found = std::ranges::find_if(literals_, [&](const EnumLiteral& literal) {
    return literal->getPublicIdentifier() && *literal->getPublicIdentifier() == identifier;
  });
  return found != literals_.end() ? *found : EnumLiteral();
}

EnumLiteral EnumImpl::findLiteral(const std::u16string& name) const {
  const auto found =
      std::ranges::find_if(literals_, [&](const EnumLiteral& literal) { return literal->getName() == name; });
  return found != literals_.end() ? *found : EnumLiteral();
}

EnumLiteral EnumImpl::findLiteral(int value) const {
  // The first of the value in the order of `getLiterals`, without sorting a copy: every enumerator that a
  // comparison writes as text comes here. Of equal names, the earlier one stays, as a stable sort keeps it.
  const EnumLiteral* first = nullptr;
  // With B = 1 added before A = 1, looking up 1 takes B first and then replaces it with A, whose
  // name sorts earlier.
  for (const EnumLiteral& literal : literals_) {
    if (literal->getValue() != value) continue;
    if (first == nullptr || literal->getName() < (*first)->getName()) first = &literal;
  }
  return first != nullptr ? *first : EnumLiteral();
}

// The literals go first, while this enumeration is still there to take each one off its list.
// Without `recurse` they are not destroyed here.
void EnumImpl::doDestroy(bool notify, bool recurse) {
  if (recurse) destroyOwned(literals_, notify, recurse);
  PrimitiveTypeImpl::doDestroy(notify, recurse);
  metaModelChanged();
}

// Called by `adopt` once the container is set. Other properties, and elements of the wrong kind,
// go on to the base class.
void EnumImpl::inverseAdd(const ModelElement& other, const meta::Property& property) {
  if (property == framework().enumLiteralOfEnum) {
    if (auto literal = as<EnumLiteral>(other)) return appendOwned(*this, literals_, literal);
  }
  PrimitiveTypeImpl::inverseAdd(other, property);
}

void EnumImpl::inverseRemove(const ModelElement& other, const meta::Property& property) {
  // An element that is not listed is simply ignored by `removeOwned`.
  if (property == framework().enumLiteralOfEnum) return removeOwned(*this, literals_, other.getImpl());
  PrimitiveTypeImpl::inverseRemove(other, property);
}

// Drops the handles directly, without recording undo steps here, unlike the setters and
// `inverseRemove`.
void EnumImpl::basicDisassociateAll() {
  underlyingType_.reset();
  literals_.clear();
  PrimitiveTypeImpl::basicDisassociateAll();
}

// --- typed elements

void TypedElementImpl::setType(const Type& type) { assign(*this, type_, type); }
void TypedElementImpl::setLower(int lower) { assign(*this, lower_, lower); }
void TypedElementImpl::setUpper(std::uint32_t upper) { assign(*this, upper_, upper); }

void TypedElementImpl::basicDisassociateAll() {
  type_.reset();
  NamedElementImpl::basicDisassociateAll();
}

// --- properties

PropertyImpl::PropertyImpl(const Model& model, const boost::uuids::uuid& uuid, std::u16string name,
                           ValueFlags kind, bool composite)
    : TypedElementImpl(model, uuid), kind_(kind), composite_(composite) {
  // Not `setName`, which would announce a modification and record an undo step for an element that
  // `createElement` has not announced yet.
  initName(std::move(name));
  // Optional gives 0..1, Required 1..1, and the remaining kinds, such as Sequence and Set, 0 to
  // unbounded. The setters may change these bounds later.
  if (kind == ValueFlags::Optional) {
    initBounds(0, 1);
  } else if (kind == ValueFlags::Required) {
    initBounds(1, 1);
  } else {
    initBounds(0, UNBOUNDED);
  }
}

void PropertyImpl::setIsDerived(bool value) { assign(*this, derived_, value); }
void PropertyImpl::setIsReadOnly(bool value) { assign(*this, readOnly_, value); }
void PropertyImpl::setIsXobsHidden(bool value) { assign(*this, xobsHidden_, value); }
void PropertyImpl::setIsOrdered(bool value) { assign(*this, ordered_, value); }
void PropertyImpl::setIsUnique(bool value) { assign(*this, unique_, value); }
void PropertyImpl::setIsTransient(bool value) { assign(*this, transient_, value); }
void PropertyImpl::setIsQualificationUnique(bool value) { assign(*this, qualificationUnique_, value); }
void PropertyImpl::setXobsDispSkipEmpty(bool value) { assign(*this, skipEmpty_, value); }

// Two levels of optional: the outer one is empty until a default is set, and the inner one is
// empty when the default was set to none. Passing none for the first time is therefore a change,
// not a repeat.
void PropertyImpl::setDefaultValue(boost::optional<std::u16string> value) {
  assign(*this, default_, boost::optional<boost::optional<std::u16string>>(std::move(value)));
}

// Optional, so that an index that was never set differs from every number, zero included.
void PropertyImpl::setPropertyIndex(std::uint32_t index) {
  assign(*this, index_, boost::optional<std::uint32_t>(index));
}

void PropertyImpl::setXobsDispCategory(std::string category) {
  assign(*this, displayCategory_, std::move(category));
}

StructuredTypeImpl* PropertyImpl::owningType() const {
  return ownerUnder<StructuredTypeImpl>(*this, framework().structuredTypeAttribute);
}

StructuredType PropertyImpl::getOwningType() const {
  return StructuredType(Counted<StructuredTypeImpl>(owningType()));
}

void PropertyImpl::setOwningType(const StructuredType& owner) {
  // Checked before the property moves, so that a refusal leaves it where it was.
  if (owner && owner.getImpl() != owningType()) owner->checkAttributeNameFree(getName(), *this);
  setOwner(*this, owner.getImpl(), framework().structuredTypeAttribute);
}

Property PropertyImpl::getOpposite() const { return Property(opposite_); }
// Sets this side only; the other property's `opposite_` is not touched, so linking a pair takes a
// call on each.
void PropertyImpl::setOpposite(const Property& opposite) {
  assign(*this, opposite_, Counted<PropertyImpl>(opposite));
}

Property PropertyImpl::getQualifiedBy() const { return Property(qualifiedBy_); }
void PropertyImpl::setQualifiedBy(const Property& key) {
  assign(*this, qualifiedBy_, Counted<PropertyImpl>(key));
}

std::u16string PropertyImpl::getQualifiedName() const {
  const StructuredTypeImpl* owner = owningType();
  return qualify(owner ? owner->getQualifiedName() : std::u16string());
}

// Two properties that are each other's opposite hold counted handles to one another. Without the
// reset, neither count could fall to zero.
void PropertyImpl::basicDisassociateAll() {
  opposite_.reset();
  qualifiedBy_.reset();
  TypedElementImpl::basicDisassociateAll();
}

// --- operations and their arguments

void ArgumentImpl::setIsInput(bool value) { assign(*this, input_, value); }

Operation ArgumentImpl::getOperation() const {
  return Operation(Counted<OperationImpl>(ownerUnder<OperationImpl>(*this, framework().operationArgument)));
}

void ArgumentImpl::setOperation(const Operation& operation) {
  setOwner(*this, operation.getImpl(), framework().operationArgument);
}

OperationImpl::~OperationImpl() = default;

void OperationImpl::setIsAbstract(bool value) { assign(*this, abstract_, value); }
void OperationImpl::setIsStatic(bool value) { assign(*this, static_, value); }
void OperationImpl::setIsPublic(bool value) { assign(*this, public_, value); }
void OperationImpl::setIsEvent(bool value) { assign(*this, event_, value); }

StructuredType OperationImpl::getOwningType() const {
  return StructuredType(Counted<StructuredTypeImpl>(
      ownerUnder<StructuredTypeImpl>(*this, framework().structuredTypeOperation)));
}

void OperationImpl::setOwningType(const StructuredType& owner) {
  setOwner(*this, owner.getImpl(), framework().structuredTypeOperation);
}

// A copy in the order in which the arguments were added; changing it does not change the
// operation.
std::vector<Argument> OperationImpl::getArguments() const { return arguments_; }

void OperationImpl::setInvoker(std::unique_ptr<AbstractMethodInvoker> invoker) {
  // Shared ownership, because `assign` copies the old value into the undo step, which a
  // `unique_ptr` does not allow. Invokers are compared by pointer, so a new one counts as a change
  // whatever it does.
  assign(*this, invoker_, std::shared_ptr<AbstractMethodInvoker>(std::move(invoker)));
}

void OperationImpl::doDestroy(bool notify, bool recurse) {
  if (recurse) destroyOwned(arguments_, notify, recurse);
  TypedElementImpl::doDestroy(notify, recurse);
  metaModelChanged();
}

void OperationImpl::inverseAdd(const ModelElement& other, const meta::Property& property) {
  if (property == framework().operationArgument) {
    if (auto argument = as<Argument>(other)) return appendOwned(*this, arguments_, argument);
  }
  TypedElementImpl::inverseAdd(other, property);
}

void OperationImpl::inverseRemove(const ModelElement& other, const meta::Property& property) {
  if (property == framework().operationArgument) return removeOwned(*this, arguments_, other.getImpl());
  TypedElementImpl::inverseRemove(other, property);
}

void OperationImpl::basicDisassociateAll() {
  arguments_.clear();
  // Releases only this operation's share; an undo step that still holds the invoker keeps it
  // alive.
  invoker_.reset();
  TypedElementImpl::basicDisassociateAll();
}

// --- structured types

std::vector<Operation> StructuredTypeImpl::getOwnedOperations() const { return ownedOperations_; }

void StructuredTypeImpl::checkAttributeNameFree(const std::u16string& name,
                                                const PropertyImpl& property) const {
  const auto found = ownedAttributes_.find(name);
  // A name held by `property` itself counts as free, so adding it again does not clash with its
  // own entry.
  if (found != ownedAttributes_.end() && found->second.getImpl() != &property) {
    reportException(rk0::messages::UniquenessConstraint());
  }
}

void StructuredTypeImpl::addAttribute(PropertyImpl& property) {
  checkAttributeNameFree(property.getName(), property);
  const auto [position, added] =
      ownedAttributes_.emplace(property.getName(), Property(Counted<PropertyImpl>(&property)));
  // After the check above, the name can only be taken by this same property, so there is nothing
  // to record.
  if (!added) return;
  // Copies the key, because the property may have another name by the time the step runs, and the
  // map entry may be gone.
  recordUndo([kept = keep(*this), this, name = position->first] {
    ownedAttributes_.erase(name);
    metaModelChanged();
  });
  metaModelChanged();
}

void StructuredTypeImpl::removeAttribute(const std::u16string& name) {
  const auto found = ownedAttributes_.find(name);
  if (found == ownedAttributes_.end()) return;
  // Copies the whole entry; its handle keeps the property alive until the undo step is run or
  // dropped.
  recordUndo([kept = keep(*this), this, entry = *found] {
    ownedAttributes_.insert(entry);
    metaModelChanged();
  });
  // `name` must not be read after this: `inverseRemove` passes the map's own key, which goes away
  // with the entry.
  ownedAttributes_.erase(found);
  metaModelChanged();
}

void StructuredTypeImpl::doDestroy(bool notify, bool recurse) {
  if (recurse) {
    // Collected first, because each destruction erases an entry from the map, which would break a
    // loop running over it.
    std::vector<Property> attributes;
    for (const auto& [name, property] : ownedAttributes_) attributes.push_back(property);
    destroyOwned(attributes, notify, recurse);
    destroyOwned(ownedOperations_, notify, recurse);
  }
  TypeImpl::doDestroy(notify, recurse);
  metaModelChanged();
}

void StructuredTypeImpl::inverseAdd(const ModelElement& other, const meta::Property& property) {
  const auto& fw = framework();
  if (property == fw.structuredTypeAttribute) {
    // A name clash is refused inside `addAttribute`, after the container has been set;
    // `setOwningType` therefore checks the name before it starts the move.
    if (auto attribute = as<Property>(other)) return addAttribute(*attribute.getImpl());
  } else if (property == fw.structuredTypeOperation) {
    if (auto operation = as<Operation>(other)) return appendOwned(*this, ownedOperations_, operation);
  }
  TypeImpl::inverseAdd(other, property);
}

void StructuredTypeImpl::inverseRemove(const ModelElement& other, const meta::Property& property) {
  const auto& fw = framework();
  if (property == fw.structuredTypeAttribute) {
    if (auto attribute = as<Property>(other)) {
      const auto found = ownedAttributes_.find(attribute->getName());
      // The name alone is not enough: the entry under it may be another property, which must stay.
      if (found != ownedAttributes_.end() && found->second == attribute) removeAttribute(found->first);
    }
    return;
  }
  if (property == fw.structuredTypeOperation) return removeOwned(*this, ownedOperations_, other.getImpl());
  TypeImpl::inverseRemove(other, property);
}

void StructuredTypeImpl::basicDisassociateAll() {
  ownedAttributes_.clear();
  ownedOperations_.clear();
  TypeImpl::basicDisassociateAll();
}

// --- classes

void ClassImpl::setHostName(std::string name) { assign(*this, hostName_, std::move(name)); }
void ClassImpl::setIsAbstract(bool value) { assign(*this, abstract_, value); }

Class ClassImpl::getSuperclass() const { return Class(superclass_); }
// The class lookups below follow this link until it is empty, so a chain of superclasses must not
// lead back to itself.
void ClassImpl::setSuperclass(const Class& superclass) {
  assign(*this, superclass_, Counted<ClassImpl>(superclass));
}

bool ClassImpl::isOrDerivesFrom(const TypeImpl* other) const {
  // The class itself is the first level. Asking whether Enum derives from Type passes Enum and
  // PrimitiveType and answers true at the third level. A null `other` gives false.
  for (const ClassImpl* level = this; level != nullptr; level = level->superclass_.getImpl()) {
    if (other == level) return true;
  }
  return false;
}

void ClassImpl::setOrderedXobsDispCategories(std::vector<std::string> categories) {
  assign(*this, displayCategories_, std::move(categories));
}

std::vector<Property> ClassImpl::getAllProperties() const {
  std::vector<const ClassImpl*> levels;
  for (const ClassImpl* level = this; level != nullptr; level = level->superclass_.getImpl()) {
    levels.push_back(level);
  }
  std::vector<Property> properties;
  // Walks the levels backwards, so inherited properties come first: for Class the order is
  // ModelElement, Type, StructuredType, Class. A name owned on two levels appears twice, whereas
  // `findProperty` returns one.
  for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
    for (const auto& [name, property] : (*level)->getOwnedAttributes()) properties.push_back(property);
  }
  return properties;
}

// Starts at this class and goes up, so an attribute here hides an inherited one of the same name.
// Empty if no level has it.
Property ClassImpl::findProperty(const std::u16string& name) const {
  for (const ClassImpl* level = this; level != nullptr; level = level->superclass_.getImpl()) {
    const auto& attributes = level->getOwnedAttributes();
    if (const auto found = attributes.find(name); found != attributes.end()) return found->second;
  }
  return Property();
}

// The nearest level wins as for properties; within a level, the first operation added under the
// name is taken.
Operation ClassImpl::findOperation(const std::u16string& name) const {
  for (const ClassImpl* level = this; level != nullptr; level = level->superclass_.getImpl()) {
    for (const Operation& operation : level->ownedOperations_) {
      if (operation->getName() == name) return operation;
    }
  }
  return Operation();
}

// Null for an abstract class and for one without a registered factory, so callers have to test the
// result.
std::unique_ptr<ElementBuilder> ClassImpl::instantiateBuilder(const Model& model) const {
  if (abstract_) return nullptr;
  // The handle needs a pointer that is not const; it serves only as the key for finding the
  // factory.
  const Type self(Counted<TypeImpl>(const_cast<ClassImpl*>(this)));
  const MetaRegistry::BuilderFactory factory = MetaRegistry::getInstance()->getBuilderFactory(self);
  if (factory == nullptr) return nullptr;
  return factory(model);
}

void ClassImpl::basicDisassociateAll() {
  superclass_.reset();
  StructuredTypeImpl::basicDisassociateAll();
}

// --- packages

PackageImpl::~PackageImpl() = default;

void PackageImpl::setUri(std::u16string uri) { assign(*this, uri_, std::move(uri)); }
void PackageImpl::setOrigin(std::u16string origin) { assign(*this, origin_, std::move(origin)); }

Package PackageImpl::getParentPackage() const {
  return Package(Counted<PackageImpl>(ownerUnder<PackageImpl>(*this, framework().packageSubPackage)));
}

void PackageImpl::setParentPackage(const Package& parent) {
  setOwner(*this, parent.getImpl(), framework().packageSubPackage);
}

std::vector<Package> PackageImpl::getSubPackages() const {
  // The list holds counted pointers rather than `Package` handles, so each one is converted into
  // the result.
  return {subPackages_.begin(), subPackages_.end()};
}

std::vector<Type> PackageImpl::getOwnedTypes() const { return ownedTypes_; }

// Compares simple names, first among this package's own types and then depth first through the
// sub-packages. From the framework's root, "Class" is found by way of rk, zero and meta. If
// several types share the name, the first one met is returned.
Type PackageImpl::findType(const std::u16string& name) const {
  for (const Type& type : ownedTypes_) {
    if (type->getName() == name) return type;
  }
  for (const auto& subPackage : subPackages_) {
    if (Type type = subPackage->findType(name)) return type;
  }
  return Type();
}

AbstractOwnedCollection& PackageImpl::getImportedPackageURIsMutable() {
  // Made on first use: most packages import nothing, and an empty sequence is the same as none.
  if (!importedPackageURIs_) {
    importedPackageURIs_ = std::make_unique<TextSequence>(this, framework().packageImportedUri);
  }
  return *importedPackageURIs_;
}

// Returns a copy and does not create the sequence, so reading leaves a package without imports as
// it is.
std::vector<std::u16string> PackageImpl::getImportedPackageURIs() const {
  if (!importedPackageURIs_) return {};
  return static_cast<const TextSequence&>(*importedPackageURIs_).values();
}

// Whole sub-packages are destroyed before this package's own types, both while the package can
// still take them off its lists.
void PackageImpl::doDestroy(bool notify, bool recurse) {
  if (recurse) {
    destroyOwned(subPackages_, notify, recurse);
    destroyOwned(ownedTypes_, notify, recurse);
  }
  NamedElementImpl::doDestroy(notify, recurse);
  metaModelChanged();
}

void PackageImpl::inverseAdd(const ModelElement& other, const meta::Property& property) {
  const auto& fw = framework();
  if (property == fw.packageSubPackage) {
    if (auto package = as<Package>(other))
      return appendOwned(*this, subPackages_, Counted<PackageImpl>(package));
  } else if (property == fw.packageOwnedType) {
    if (auto type = as<Type>(other)) return appendOwned(*this, ownedTypes_, type);
  }
  NamedElementImpl::inverseAdd(other, property);
}

void PackageImpl::inverseRemove(const ModelElement& other, const meta::Property& property) {
  const auto& fw = framework();
  // Returns even if nothing was listed, so the base class does not see the two properties handled
  // here.
  if (property == fw.packageSubPackage) return removeOwned(*this, subPackages_, other.getImpl());
  if (property == fw.packageOwnedType) return removeOwned(*this, ownedTypes_, other.getImpl());
  NamedElementImpl::inverseRemove(other, property);
}

void PackageImpl::basicDisassociateAll() {
  subPackages_.clear();
  ownedTypes_.clear();
  NamedElementImpl::basicDisassociateAll();
}

// The new package has no parent yet; its name and URI are for the caller to set. A frozen model
// refuses the creation.
Package Package::create(const Model& model, const boost::uuids::uuid& identifier) {
  return Package(internal::createElement<PackageImpl>(model, identifier));
}

}  // namespace meta
}  // namespace rk::zero

/*
 * Builds a small metamodel of boards, layers, components and wires at run time and serves its
 * classes with one generic element and one generic builder. tableOf gives each concrete class a
 * table from property index to property, and the builder's values and the element's slots run
 * parallel to it, so one index from indexIn reaches all three. Index 0 means that the class does
 * not store the property, and such calls mostly go on to the base class. The setters call
 * notifyModifying before they change a slot, while it still holds the state that copyValue can
 * save.
 */
#include "Circuit.h"

#include <string>

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include "foundation/TextConversion.h"
#include "framework/ChangeRecord.h"
#include "framework/meta/AbstractMetaPackage.h"
#include "framework/meta/MetaRegistry.h"
#include "framework/meta/PropertySerializer.h"
#include "framework/meta/StandardTypes.h"
#include "support/RegistrationScope.h"
#include "support/TestElements.h"

namespace circuit {

using rk::zero::Model;
using rk::zero::ModelElement;
using rk::zero::ModelElementImpl;
using rk::zero::MultiplicityKind;
using rk::zero::Value;
using rk::zero::ValueFlags;
using rk::zero::ValueMeta;
namespace meta = rk::zero::meta;
namespace messages = rk0::messages;
using meta::StandardTypes;

namespace {

// Element values and plain data live in different members of a slot, `element` and `value`; this
// decides which one a single-valued property uses.
bool isOfElements(const meta::Property& property) {
  return rk::zero::internal::isClassType(property->getType());
}

/// The end of a property whose other end contains: its value is the element's container.
bool isContainerEnd(const meta::Property& property) {
  // A property may have no opposite, so that is checked before the other end is asked. Layer.Board
  // is such an end, because its opposite Board.Layer is composite.
  const meta::Property opposite = property->getOpposite();
  return opposite.getImpl() != nullptr && opposite->isComposite();
}

bool isAttribute(const meta::Property& property) {
  return !property->isDerived() && !property->isComposite() && !isOfElements(property);
}

/// The index of `property` in the class of `table`; 0 for a property that the class does not store.
std::uint32_t indexIn(const ClassTable& table, const meta::Property& property) {
  if (property.getImpl() == nullptr) return 0;
  const auto& index = property->getPropertyIndex();
  // An index is unique only within one class and its superclasses. Board.Name and Component.Name
  // both have 1, so the entry is compared with the property itself; otherwise a board would answer
  // for a component's property. The range check covers indexes from longer tables, such as 8 of
  // Board.Wire.
  if (!index || *index >= table.byIndex.size() || table.byIndex[*index] != property) return 0;
  return *index;
}

/// What an attribute holds until it is given a value.
Value defaultOf(const meta::Property& property) {
  const meta::Type type = property->getType();
  // An optional attribute starts with a type but no content. Its Optional kind is what
  // hasPropertyValue later takes as "not set".
  if (property->getValueFlags() == ValueFlags::Optional)
    return Value(ValueMeta(type, MultiplicityKind::Optional));
  if (type == StandardTypes::boolean()) return Value::createValue(type, false);
  if (type == StandardTypes::real()) return Value::createValue(type, 0.0);
  if (type == StandardTypes::string()) return Value::createValue(type, std::u16string());
  if (type == StandardTypes::stdString()) return Value::createValue(type, std::string());
  if (type == StandardTypes::vaArray()) return Value::createValue(type, static_cast<vaArray_tag*>(nullptr));
  // Enumerations are held as unsigned long, the form that ColourSerializer also reads and makes.
  return Value::createValue(type, 0UL);  // an enumeration's first literal
}

/// Whether `value` may be the value of the attribute `property`.
bool fits(const meta::Property& property, const Value& value) {
  // Nothing is converted: the types have to be the same. A Single real fits both Wire.Gauge and
  // Layer.Depth, but an Optional real fits Gauge alone, because Depth is required.
  if (value.getType() != property->getType()) return false;
  return value.getMultiplicityKind() == MultiplicityKind::Single ||
         (value.getMultiplicityKind() == MultiplicityKind::Optional &&
          property->getValueFlags() == ValueFlags::Optional);
}

ClassTable tableOf(const meta::Class& metaClass) {
  // Entry 0 is an empty property, which keeps index 0 free to mean "none".
  ClassTable table{metaClass, {meta::Property()}};
  for (const meta::Property& property : metaClass->getAllProperties()) {
    const auto& index = property->getPropertyIndex();
    // Properties without an index, such as Board.Summary and Wire.Marks, get no entry and
    // therefore no slot.
    if (!index) continue;
    // Grows on demand, so the properties may come in any order; Resistor.Ohms with index 5 needs
    // at least six entries. The indexes have to run from 1 without a gap, because the element's
    // constructor asks the property of each entry after the first.
    if (*index >= table.byIndex.size()) table.byIndex.resize(*index + 1);
    table.byIndex[*index] = property;
  }
  return table;
}

/// The text form of Colour: a literal's name. Like the forms of a metamodel's enumerations, it tells a text
/// that names no literal with a failed cast.
class ColourSerializer : public meta::PropertySerializer {
 public:
  std::u16string serializeValue(const Value& value) const override {
    // A value without a payload is read as 0 and so gives "RED". A number that no literal has
    // gives an empty text.
    const auto* number = static_cast<const unsigned long*>(value.getPayload());
    const meta::EnumLiteral literal = Meta::get().colour->findLiteral(number ? static_cast<int>(*number) : 0);
    return literal ? literal->getName() : std::u16string();
  }
  Value parseValue(const std::u16string& text, const meta::Type& type) const override {
    const meta::EnumLiteral literal = Meta::get().colour->findLiteral(text);
    if (!literal) throw boost::bad_lexical_cast();
    return Value::createValue(type, static_cast<unsigned long>(literal->getValue()));
  }
};

// The table is a template argument, so each class gets a builder function of its own that needs to
// carry no state. The table is looked up when a builder is asked for, which is after Meta is
// finished.
template <ClassTable Meta::*Table>
std::unique_ptr<rk::zero::ElementBuilder> builderOf(const Model& model) {
  return std::make_unique<NodeBuilder>(model, Meta::get().*Table);
}

class Registration : public meta::AbstractMetaPackage {
 public:
  Meta build() {
    // The registry reference comes from this scope, so the scope stays alive until everything is
    // registered.
    const support::RegistrationScope scope;
    meta::MetaRegistry& registry = scope.registry();

    Meta m;
    m.package = createPackage(u"circuit", std::u16string(NAMESPACE));
    m.parts = createPackage(u"parts", std::u16string(NAMESPACE) + u"/parts");
    m.parts->setParentPackage(m.package);

    const meta::Class root = ModelElement::metaClass();
    m.board = makeClass(u"Board", false, m.package, root);
    m.layer = makeClass(u"Layer", false, m.package, root);
    // Abstract, so it gets neither a table nor a registered builder; Resistor is the concrete
    // class that fills its place.
    m.component = makeClass(u"Component", true, m.package, root);
    m.resistor = makeClass(u"Resistor", false, m.parts, m.component);
    m.wire = makeClass(u"Wire", false, m.package, root);
    m.colour = createEnum(u"Colour", nextIdentifier());
    m.colour->setOwningPackage(m.package);
    m.colour->setUnderlyingType(StandardTypes::integer());
    createEnumLiteral(u"RED", 0, nextIdentifier())->setParentEnum(m.colour);
    createEnumLiteral(u"GREEN", 1, nextIdentifier())->setParentEnum(m.colour);

    const auto optional = ValueFlags::Optional;
    const auto required = ValueFlags::Required;
    const auto sequence = ValueFlags::Sequence;
    const auto map = ValueFlags::Map;
    // The last argument is the property's index in its class's table; classes directly below the
    // root each count from 1.
    m.boardName = makeProperty(m.board, u"Name", optional, false, StandardTypes::stdString(), 1);
    m.boardRevision = makeProperty(m.board, u"Revision", required, false, StandardTypes::real(), 2);
    m.boardLocked = makeProperty(m.board, u"Locked", required, false, StandardTypes::boolean(), 3);
    m.boardScratch = makeProperty(m.board, u"Scratch", optional, false, StandardTypes::string(), 4);
    m.boardScratch->setIsTransient(true);
    m.boardPicture = makeProperty(m.board, u"Picture", required, false, StandardTypes::vaArray(), 5);
    m.boardLayer = makeProperty(m.board, u"Layer", optional, true, m.layer, 6);
    m.boardComponent = makeProperty(m.board, u"Component", map, true, m.component, 7);
    m.boardWire = makeProperty(m.board, u"Wire", sequence, true, m.wire, 8);
    // Has no index because nothing is stored: getPropertyValue makes it from the board's name, and
    // setPropertyValue refuses it because it is derived.
    m.boardSummary = makeProperty(m.board, u"Summary", required, false, StandardTypes::string(), 0);
    m.boardSummary->setIsDerived(true);
    m.boardSummary->setIsReadOnly(true);
    m.boardSummary->setIsTransient(true);

    m.layerBoard = makeProperty(m.layer, u"Board", required, false, m.board, 1);
    m.layerDepth = makeProperty(m.layer, u"Depth", required, false, StandardTypes::real(), 2);
    m.layerSublayer = makeProperty(m.layer, u"Sublayer", optional, true, m.layer, 3);
    m.layerPart = makeProperty(m.layer, u"Part", map, true, m.component, 4);

    m.componentName = makeProperty(m.component, u"Name", optional, false, StandardTypes::stdString(), 1);
    m.componentCode = makeProperty(m.component, u"Code", required, false, StandardTypes::stdString(), 2);
    m.componentLabel = makeProperty(m.component, u"Label", required, false, StandardTypes::string(), 3);
    m.componentWires = makeProperty(m.component, u"Wires", sequence, false, m.wire, 4);
    // Continues at 5 because a resistor inherits the indexes 1 to 4 of Component. Using one of
    // those again would overwrite the inherited entry in the resistor's table.
    m.resistorOhms = makeProperty(m.resistor, u"Ohms", required, false, StandardTypes::real(), 5);

    m.wirePin = makeProperty(m.wire, u"Pin", optional, false, m.component, 1);
    m.wireVia = makeProperty(m.wire, u"Via", sequence, false, m.component, 2);
    m.wireGauge = makeProperty(m.wire, u"Gauge", optional, false, StandardTypes::real(), 3);
    m.wireColour = makeProperty(m.wire, u"Colour", required, false, m.colour, 4);
    // Two that no file can give; the elements keep no slot for them.
    m.wireMarks = makeProperty(m.wire, u"Marks", sequence, false, StandardTypes::real(), 0);
    m.shade = createEnum(u"Shade", nextIdentifier());
    m.shade->setOwningPackage(m.package);
    m.shade->setUnderlyingType(StandardTypes::integer());
    createEnumLiteral(u"DARK", 0, nextIdentifier())->setParentEnum(m.shade);
    m.wireShade = makeProperty(m.wire, u"Shade", optional, false, m.shade, 0);

    // Each pair is linked from both sides, because setReference and inverseAdd ask their own
    // property for the other end. Setting a wire's Pin thereby also changes the Wires of the
    // component. Properties not linked here, such as Wire.Via, go one way.
    m.boardLayer->setOpposite(m.layerBoard);
    m.layerBoard->setOpposite(m.boardLayer);
    m.componentWires->setOpposite(m.wirePin);
    m.wirePin->setOpposite(m.componentWires);
    // The qualifier makes the constructor choose a keyed list. The two maps use different keys: a
    // board files components by their optional Name, a layer by their required Code.
    m.boardComponent->setQualifiedBy(m.componentName);
    m.layerPart->setQualifiedBy(m.componentCode);

    // The tables are filled from the finished properties, so this follows the last makeProperty.
    // `m` is returned by value, so no pointer to a table is kept here; builderOf takes it from the
    // finished Meta.
    m.boardTable = tableOf(m.board);
    m.layerTable = tableOf(m.layer);
    m.resistorTable = tableOf(m.resistor);
    m.wireTable = tableOf(m.wire);
    registry.registerType(m.board, nullptr, &builderOf<&Meta::boardTable>);
    registry.registerType(m.layer, nullptr, &builderOf<&Meta::layerTable>);
    registry.registerType(m.resistor, nullptr, &builderOf<&Meta::resistorTable>);
    registry.registerType(m.wire, nullptr, &builderOf<&Meta::wireTable>);
    meta::PropertySerializerRegistry::getInstance()->registerPropertySerializer(
        m.colour, std::make_unique<ColourSerializer>(), "");
    registerRootPackage(m.package);
    return m;
  }

 private:
  /// Each meta element's fixed identifier.
  std::string nextIdentifier() { return support::fixedUuid("7e57c1a0-0000-4000-8000-", ++identifiers_); }

  meta::Class makeClass(const std::u16string& name, bool isAbstract, const meta::Package& package,
                        const meta::Class& superclass) {
    // The dotted name starts with "circuit." for Resistor too, although its package is parts.
    meta::Class metaClass =
        createClass(name, "circuit." + fl::i18n::ustring_to_utf8(name), isAbstract, nextIdentifier());
    metaClass->setOwningPackage(package);
    metaClass->setSuperclass(superclass);
    return metaClass;
  }

  /// `index` 0 gives none.
  meta::Property makeProperty(const meta::Class& owner, const std::u16string& name, ValueFlags kind,
                              bool composite, const meta::Type& type, int index) {
    meta::Property property = createProperty(name, kind, composite, nextIdentifier());
    property->setType(type);
    property->setOwningType(owner);
    if (index != 0) setPropertyIndex(property, index);
    return property;
  }

  // How many identifiers were given out so far. They depend on the order of the calls, so a class,
  // property or literal added in the middle of build shifts the identifiers of those after it.
  unsigned identifiers_ = 0;
};

}  // namespace

const Meta& Meta::get() {
  // Built on the first call and kept until the process ends. Nothing that build runs may call
  // Meta::get, since the static would be entered again during its own initialization.
  static const Meta meta = Registration().build();
  return meta;
}

// --- the element

class NodeImpl::SlotStorage : public ModelElementImpl::Storage {
 public:
  // Starts with empty entries, one for each slot; copyValue fills in single entries later. An
  // attribute uses `values` and a single reference uses `elements`. The members of lists and maps
  // are not kept here.
  SlotStorage(const NodeImpl& element, std::size_t count)
      : Storage(element.getUuid(), element.getModel(), element.getMetaClass()),
        values(count),
        elements(count) {}

  std::vector<Value> values;
  std::vector<ModelElement> elements;
};

// A slot is used in one of four ways: as a keyed map, a list, an attribute value or a single
// element. Single elements start empty, and children are added by doCreate after construction.
// slots_ takes its size through table_, so table_ has to be declared before it.
NodeImpl::NodeImpl(NodeBuilder& builder, const boost::uuids::uuid& uuid)
    : ModelElementImpl(builder, uuid), table_(builder.table_), slots_(table_->byIndex.size()) {
  // Starts at 1 because entry 0 holds an empty property that cannot be asked anything.
  for (std::uint32_t index = 1; index < slots_.size(); ++index) {
    const meta::Property& property = table_->byIndex[index];
    Slot& slot = slots_[index];
    // A keyed property is many-valued as well, so the qualifier has to be tested before the plain
    // list.
    if (property->isMany() && property->getQualifiedBy().getImpl() != nullptr) {
      slot.map = std::make_unique<support::KeyedElementList>(this, property, property->getType());
    } else if (property->isMany()) {
      slot.list = std::make_unique<support::ElementList>(this, property, property->getOpposite().getImpl(),
                                                         property->getType());
    } else if (isAttribute(property)) {
      // A value from the builder has already passed fits in setOrAdd, so it is taken without
      // another check.
      slot.value = builder.values_[index] ? *builder.values_[index] : defaultOf(property);
    }
  }
}

std::uint32_t NodeImpl::indexOf(const meta::Property& property) const { return indexIn(*table_, property); }

bool NodeImpl::hasPropertyValue(const meta::Property& property, const ReflectionPrivateTag& tag) const {
  // Summary has no index and would reach the base class, so it is answered first. The class check
  // keeps elements other than boards from claiming it.
  if (property == Meta::get().boardSummary && getMetaClass() == Meta::get().board) return true;
  if (property == Meta::get().wireMarks || property == Meta::get().wireShade) return false;
  const std::uint32_t index = indexOf(property);
  if (index == 0) return ModelElementImpl::hasPropertyValue(property, tag);
  const Slot& slot = slots_[index];
  if (slot.list) return !slot.list->empty();
  if (slot.map) return !slot.map->empty();
  if (isContainerEnd(property)) return container() != nullptr;
  if (isOfElements(property)) return static_cast<bool>(slot.element);
  return slot.value.getMultiplicityKind() != MultiplicityKind::Optional;
}

Value NodeImpl::getPropertyValue(const meta::Property& property, const ReflectionPrivateTag& tag) const {
  const Meta& m = Meta::get();
  if (property == m.boardSummary && getMetaClass() == m.board) {
    // Reads the name through this same method. A board named "A" gives "board A"; one without a
    // name gives "board " with nothing after the space.
    const auto name = getPropertyValue(m.boardName, tag).getValue<boost::optional<std::string>>();
    return Value::createValue(StandardTypes::string(), u"board " + fl::i18n::to_ustring(name.value_or("")));
  }
  const std::uint32_t index = indexOf(property);
  if (index == 0) return ModelElementImpl::getPropertyValue(property, tag);
  const Slot& slot = slots_[index];
  // The value points at the slot's own collection and not at a copy, so a change made through it
  // changes this element.
  if (slot.list)
    return Value(ValueMeta(property), static_cast<rk::zero::ReferenceCollection*>(slot.list.get()), {});
  if (slot.map)
    return Value(ValueMeta(property), static_cast<rk::zero::ReferenceCollection*>(slot.map.get()), {});
  if (isContainerEnd(property)) {
    // A layer can also sit in another layer's Sublayer. Its container is then no board, so the
    // containing feature has to be Board.Layer before the container is given as Board; otherwise
    // the value is empty.
    const bool contained = container() != nullptr && containmentFeature() == property->getOpposite();
    return Value::createElementValue(property, contained ? ModelElement(container()) : ModelElement());
  }
  if (isOfElements(property)) return Value::createElementValue(property, slot.element);
  return slot.value;
}

void NodeImpl::setPropertyValue(const meta::Property& property, const Value& value,
                                const ReflectionPrivateTag& tag) {
  // Has to come before the index lookup: Summary has index 0 and would otherwise go to the base
  // class. An empty property passes this test and is left to the base class.
  if (property.getImpl() != nullptr && property->isDerived()) {
    rk::zero::reportException(messages::CannotSetReadOnlyProperty(property->getQualifiedName()));
  }
  const std::uint32_t index = indexOf(property);
  if (index == 0) return ModelElementImpl::setPropertyValue(property, value, tag);
  // A collection is changed member by member, through the one that getPropertyValue hands out; it
  // is not replaced as a whole.
  if (property->isMany())
    rk::zero::reportException(messages::CannotAssignCollection(property->getQualifiedName()));
  // This end follows from containment: a layer gets its Board by being put into the board's Layer.
  if (isContainerEnd(property)) {
    rk::zero::reportException(messages::CannotSetReadOnlyProperty(property->getQualifiedName()));
  }
  if (isOfElements(property)) {
    const ModelElement target = value.getValue<ModelElement>();
    // An empty element passes and clears the property. Otherwise a subclass will do, such as a
    // resistor for a component. This and the model check come before any change, so a refused
    // target leaves the slot as it was.
    if (target && !target->getMetaClass()->conformsTo(property->getType())) value.throwIncompatible();
    checkCompatibleModel(target.getImpl(), property);
    if (property->isComposite()) return setChild(index, target);
    return setReference(index, target);
  }
  if (!fits(property, value)) value.throwIncompatible();
  notifyModifying(index);
  slots_[index].value = value;
}

meta::Property NodeImpl::getPropertyByIndex(std::uint32_t index) const {
  // Index 0 is within the table and gives its empty property; an index past the end is left to the
  // base class.
  if (index < table_->byIndex.size()) return table_->byIndex[index];
  return ModelElementImpl::getPropertyByIndex(index);
}

void NodeImpl::setReference(std::uint32_t index, const ModelElement& target) {
  Slot& slot = slots_[index];
  if (slot.element == target) return;
  const meta::Property opposite = table_->byIndex[index]->getOpposite();
  notifyModifying(index);
  // The slot changes before the other ends are told, and `old` keeps the former target alive until
  // then. When Pin moves from one resistor to another, the wire leaves the Wires of the first and
  // then joins those of the second.
  const ModelElement old = std::exchange(slot.element, target);
  if (opposite.getImpl() == nullptr) return;
  _inverseRemoveThis(old.getImpl(), opposite);
  _inverseAddThis(target.getImpl(), opposite, true);
}

void NodeImpl::setChild(std::uint32_t index, const ModelElement& child) {
  Slot& slot = slots_[index];
  if (slot.element == child) return;
  notifyModifying(index);
  // The new child learns its container before the slot names it, and the old child is let go only
  // after the slot has stopped naming it. An empty child just clears the slot.
  if (child) _setContainedByThis(child.getImpl(), table_->byIndex[index]);
  const ModelElement old = std::exchange(slot.element, child);
  if (old) _basicSetUncontained(old.getImpl());
}

// The way in for children from doCreate. The kind of slot decides: a map files the child by its
// key, a list appends it, and a single slot replaces what it held.
void NodeImpl::addChild(std::uint32_t index, const ModelElement& child) {
  Slot& slot = slots_[index];
  if (slot.map) return slot.map->insert(child);
  if (slot.list) return slot.list->push_back(child);
  setChild(index, child);
}

// Called when the other end has come to name this element. That end is already done, so only this
// side changes: members go in through _basicAdd, not through insert or push_back as in addChild.
void NodeImpl::inverseAdd(const ModelElement& other, const meta::Property& property) {
  const std::uint32_t index = indexOf(property);
  if (index == 0) return ModelElementImpl::inverseAdd(other, property);
  Slot& slot = slots_[index];
  if (slot.list) return _basicAdd(*slot.list, other);
  if (slot.map) return _basicAdd(*slot.map, other);
  // A single-valued end names `other` now; the one it named lets this element go.
  if (slot.element == other) return;
  // Adding a wire to a component's Wires arrives here for the wire's Pin. If Pin named another
  // component, that one has to drop the wire, or the wire would stand in the Wires of two
  // components while naming one.
  notifyModifying(index);
  const ModelElement old = std::exchange(slot.element, other);
  if (const meta::Property opposite = property->getOpposite(); opposite.getImpl() != nullptr) {
    _inverseRemoveThis(old.getImpl(), opposite);
  }
}

void NodeImpl::inverseRemove(const ModelElement& other, const meta::Property& property) {
  const std::uint32_t index = indexOf(property);
  if (index == 0) return ModelElementImpl::inverseRemove(other, property);
  Slot& slot = slots_[index];
  if (slot.list) return _basicRemove(*slot.list, other);
  if (slot.map) return _basicRemove(*slot.map, other);
  // Clears the slot only if it still names `other`; a removal that comes after the slot was given
  // a new element must not wipe that one.
  if (slot.element != other) return;
  notifyModifying(index);
  slot.element.reset();
}

void NodeImpl::doDestroy(bool notify, bool recurse) {
  // Holds a reference for the whole walk, because the other ends drop theirs on the way and one of
  // those could be the last.
  const ModelElement self(this);
  for (std::uint32_t index = 1; index < slots_.size(); ++index) {
    const meta::Property& property = table_->byIndex[index];
    Slot& slot = slots_[index];
    // Works on a list of its own, because destroying or unlinking a member changes the collection.
    // An attribute's slot gives a single empty member, which the loop skips.
    std::vector<ModelElement> members = slot.list  ? slot.list->getAllValues()
                                        : slot.map ? slot.map->getAllValues()
                                                   : std::vector<ModelElement>{slot.element};
    const meta::Property opposite = property->getOpposite();
    for (const ModelElement& member : members) {
      if (!member || member == self) continue;
      // Children go with their parent if recurse is set. Of the other references, those with an
      // opposite have something to undo at the far end: a wire's Pin takes the wire out of the
      // component's Wires, while Via leaves its targets alone.
      if (property->isComposite() && recurse) {
        member->destroyRecursively(notify, false, recurse);
      } else if (!property->isComposite() && opposite.getImpl() != nullptr && !isContainerEnd(property)) {
        member->inverseRemove(self, opposite);
      }
    }
    if (slot.list) _basicClear(*slot.list);
    if (slot.map) _basicClear(*slot.map);
    if (slot.element) {
      notifyModifying(index);
      slot.element.reset();
    }
  }
}

// Drops the references of this element without telling the other ends and without notifyModifying.
// Attribute values stay.
void NodeImpl::basicDisassociateAll() {
  for (Slot& slot : slots_) {
    slot.element.reset();
    if (slot.list) slot.list->forgetAll();
    if (slot.map) slot.map->forgetAll();
  }
}

std::unique_ptr<ModelElementImpl::Storage> NodeImpl::createStorage() const {
  // Sized like slots_, because copyValue and copyStateFromStorage use one index for both.
  return std::make_unique<SlotStorage>(*this, slots_.size());
}

void NodeImpl::copyValue(Storage& storage, std::uint32_t index) const {
  if (index >= slots_.size()) return;
  // The cast relies on createStorage, which makes a SlotStorage for these elements.
  auto& saved = static_cast<SlotStorage&>(storage);
  saved.values[index] = slots_[index].value;
  saved.elements[index] = slots_[index].element;
}

void NodeImpl::copyStateFromStorage(const Storage& storage) {
  const auto& saved = static_cast<const SlotStorage&>(storage);
  for (std::uint32_t index = 1; index < slots_.size(); ++index) {
    // Entries not marked as changed were not filled by copyValue and are still empty, so copying
    // them would wipe slots that hold current values.
    if (!saved.isChanged(index)) continue;
    slots_[index].value = saved.values[index];
    slots_[index].element = saved.elements[index];
  }
}

// --- the builder

NodeBuilder::NodeBuilder(const Model& model, const ClassTable& table)
    : ElementBuilder(model, table.byIndex.size()),
      table_(&table),
      values_(table.byIndex.size()),
      children_(table.byIndex.size()) {}

// Attribute values wait here until the element's constructor takes them, and a second value for
// the same property replaces the first. References and properties without an index are left to the
// base class.
void NodeBuilder::setOrAdd(const meta::Property& property, const Value& value) {
  const std::uint32_t index = indexIn(*table_, property);
  if (index == 0 || !isAttribute(property)) return ElementBuilder::setOrAdd(property, value);
  if (!fits(property, value)) value.throwIncompatible();
  values_[index] = value;
  markSet(index);
}

void NodeBuilder::setOrAdd(const meta::Property& property, std::unique_ptr<ElementBuilder>& builder) {
  const std::uint32_t index = indexIn(*table_, property);
  // The builder is taken over only for a containment property of this class, and only if the class
  // it builds conforms. Otherwise the caller's pointer is passed on unchanged to the base class.
  if (index == 0 || !property->isComposite() || !builder ||
      !builder->getMetaClass()->conformsTo(property->getType())) {
    return ElementBuilder::setOrAdd(property, builder);
  }
  auto& held = children_[index];
  // A single-valued property keeps the last builder given and discards the earlier one; a
  // many-valued one keeps them all in the order given.
  if (!property->isMany()) held.clear();
  held.push_back(std::move(builder));
  markSet(index);
}

ModelElement NodeBuilder::doCreate(bool suppress, const boost::uuids::uuid& uuid) {
  const ModelElement element = support::built<NodeImpl>(*this, uuid, suppress);
  // With suppress set, the element is returned without its children, and their builders are not
  // run.
  if (suppress) return element;
  auto& node = static_cast<NodeImpl&>(*element);
  Orchestrator& orchestrator = *getOrchestrator();
  for (std::uint32_t index = 1; index < children_.size(); ++index) {
    for (const auto& child : children_[index]) {
      // Each child builder is added to this builder's orchestrator before its create runs, and
      // that create makes the child's own children in turn. The child's constructor has taken its
      // attribute values by the time addChild is called, so a keyed map can file it by Name or
      // Code.
      orchestrator.addBuilder(*child);
      node.addChild(index, child->create());
    }
  }
  return element;
}

}  // namespace circuit

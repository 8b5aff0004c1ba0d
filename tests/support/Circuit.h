// The reader tests' own small metamodel, a circuit board, registered as the root package "circuit" with the
// package "circuit.parts" below it:
//
//   Board      Name (8-bit text, optional), Revision (real), Locked (boolean), Scratch (text, optional,
//              transient), Picture (host array), Layer (one Layer), Component (Components keyed by Name),
//              Wire (a sequence of Wires), Summary (derived)
//   Layer      Board (its container's end), Depth (real), Sublayer (one Layer), Part (Components keyed by
//              Code)
//   Component  abstract: Name (8-bit text, optional), Code (8-bit text), Label (text), Wires (the wires
//              whose Pin it is)
//   Resistor   a Component, in "circuit.parts": Ohms (real)
//   Wire       Pin (one Component, the other end of Component.Wires), Via (a sequence of Components),
//              Gauge (real, optional), Colour (the enumeration Colour: RED or GREEN), Marks (reals, many),
//              Shade (the enumeration Shade: DARK)
//
// Colour has a text form of its own, which names its literals; Shade has none.
//
// One element class serves every class: it keeps its properties in slots by property index, where a class of
// a metamodel keeps them in fields, and answers the same virtual operations.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/ElementBuilder.h"
#include "framework/Value.h"
#include "support/ElementList.h"
#include "support/KeyedElementList.h"

namespace circuit {

/// The namespace URI of the package "circuit".
inline constexpr std::u16string_view NAMESPACE = u"https://vemora.example/tests/circuit/2024";

/// A class's stored properties by index; entry 0 is empty.
struct ClassTable {
  rk::zero::meta::Class metaClass;
  std::vector<rk::zero::meta::Property> byIndex;
};

struct Meta {
  rk::zero::meta::Package package, parts;
  rk::zero::meta::Class board, layer, component, resistor, wire;
  rk::zero::meta::Enum colour, shade;
  rk::zero::meta::Property boardName, boardRevision, boardLocked, boardScratch, boardPicture, boardLayer,
      boardComponent, boardWire, boardSummary;
  rk::zero::meta::Property layerBoard, layerDepth, layerSublayer, layerPart;
  rk::zero::meta::Property componentName, componentCode, componentLabel, componentWires;
  rk::zero::meta::Property resistorOhms;
  rk::zero::meta::Property wirePin, wireVia, wireGauge, wireColour, wireMarks, wireShade;
  ClassTable boardTable, layerTable, resistorTable, wireTable;

  /// Registers the package on first use.
  static const Meta& get();
};

class NodeBuilder;

class NodeImpl : public rk::zero::ModelElementImpl {
 public:
  NodeImpl(NodeBuilder& builder, const boost::uuids::uuid& uuid);

  rk::zero::meta::Class getMetaClass() const override { return table_->metaClass; }
  bool hasPropertyValue(const rk::zero::meta::Property& property,
                        const ReflectionPrivateTag& tag) const override;
  rk::zero::Value getPropertyValue(const rk::zero::meta::Property& property,
                                   const ReflectionPrivateTag& tag) const override;
  void setPropertyValue(const rk::zero::meta::Property& property, const rk::zero::Value& value,
                        const ReflectionPrivateTag& tag) override;
  rk::zero::meta::Property getPropertyByIndex(std::uint32_t index) const override;

  void inverseAdd(const rk::zero::ModelElement& other, const rk::zero::meta::Property& property) override;
  void inverseRemove(const rk::zero::ModelElement& other, const rk::zero::meta::Property& property) override;
  void doDestroy(bool notify, bool recurse) override;
  void basicDisassociateAll() override;

  std::unique_ptr<Storage> createStorage() const override;
  void copyValue(Storage& storage, std::uint32_t index) const override;
  void copyStateFromStorage(const Storage& storage) override;

  /// Adds `child` to the containment `index`, or makes it the value of a single-valued one.
  void addChild(std::uint32_t index, const rk::zero::ModelElement& child);

 private:
  /// The value of one stored property: a Value for an attribute, an element for a single-valued
  /// reference or containment, a collection for a many-valued one.
  struct Slot {
    rk::zero::Value value;
    rk::zero::ModelElement element;
    std::unique_ptr<support::ElementList> list;
    std::unique_ptr<support::KeyedElementList> map;
  };
  class SlotStorage;

  /// The property's index in this class; 0 for a property that it does not store.
  std::uint32_t indexOf(const rk::zero::meta::Property& property) const;
  void setReference(std::uint32_t index, const rk::zero::ModelElement& target);
  void setChild(std::uint32_t index, const rk::zero::ModelElement& child);

  const ClassTable* table_;
  std::vector<Slot> slots_;
};

/// Builds an element of one class: its attributes, and the builders of its owned children, which it
/// creates, through the running creation, once its element is made.
class NodeBuilder : public rk::zero::ElementBuilder {
 public:
  NodeBuilder(const rk::zero::Model& model, const ClassTable& table);

  rk::zero::meta::Class getMetaClass() const override { return table_->metaClass; }
  void setOrAdd(const rk::zero::meta::Property& property, const rk::zero::Value& value) override;
  void setOrAdd(const rk::zero::meta::Property& property, std::unique_ptr<ElementBuilder>& builder) override;

 protected:
  rk::zero::ModelElement doCreate(bool suppress, const boost::uuids::uuid& uuid) override;

 private:
  friend class NodeImpl;

  const ClassTable* table_;
  std::vector<boost::optional<rk::zero::Value>> values_;                ///< by index
  std::vector<std::vector<std::unique_ptr<ElementBuilder>>> children_;  ///< by index
};

}  // namespace circuit

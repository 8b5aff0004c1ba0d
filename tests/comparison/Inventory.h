// The comparison tests' own metamodel, an inventory, registered once as the package "inventoryTest". An
// `Item` has texts (its identifier is its `key`), a weight, a text hidden from display and a transient one,
// contained items (`parts`, many; `body`, one; `draft`, one and hidden) and references (`link`, one;
// `refs`, many). A `Tool` is an item with a `unit`; a `Box` is an item with a `volume` that its elements
// never answer for, and a `grade` of an enumeration that has no text form.
//
// Models are written as text, so that the tables of the tests stay short:
//
//   Item(key=a label="two words" weight=1.5 parts[Tool(key=b unit=m) Item] body[Item(key=c)] refs=@b,@c)
//
// `name=text` sets a text or the weight, `name[...]` contains items, `name=@key,...` refers to the first
// item with that key anywhere in the model. Every top-level item comes in the order written.
#pragma once

#include <string>
#include <vector>

#include <boost/optional.hpp>

#include "framework/Model.h"
#include "framework/meta/MetaElements.h"
#include "support/ElementList.h"

namespace inventory {

/// Property indices of `Item`, from 1; `UNIT` is the `Tool`'s.
enum Index : std::uint32_t {
  KEY = 1,
  LABEL,
  WEIGHT,
  NOTE,
  SCRATCH,
  PARTS,
  BODY,
  DRAFT,
  LINK,
  REFS,
  UNIT,
  VOLUME,
  GRADE,
};

struct Meta {
  rk::zero::meta::Package package;
  rk::zero::meta::Class item;
  rk::zero::meta::Class tool;
  rk::zero::meta::Class box;
  rk::zero::meta::Enum grades;
  rk::zero::meta::Property key, label, weight, note, scratch, parts, body, draft, link, refs, unit, volume,
      grade;

  static const Meta& get();
  rk::zero::meta::Property byIndex(std::uint32_t index) const;
};

class ItemImpl : public rk::zero::ModelElementImpl {
 public:
  ItemImpl(const rk::zero::Model& model, const boost::uuids::uuid& uuid, rk::zero::meta::Class metaClass);

  void setText(std::uint32_t index, boost::optional<std::u16string> text);
  void setWeight(boost::optional<double> weight);
  void setGrade(unsigned long grade);
  /// A contained child or a reference, by index.
  void setElement(std::uint32_t index, const rk::zero::ModelElement& element);
  rk::zero::ModelElement elementAt(std::uint32_t index) const { return *slotOf(index); }
  support::ElementList& parts() { return parts_; }
  support::ElementList& refs() { return refs_; }

  rk::zero::meta::Class getMetaClass() const override { return metaClass_; }
  std::u16string identifier() const override { return texts_[KEY].value_or(std::u16string()); }
  bool hasPropertyValue(const rk::zero::meta::Property& property,
                        const ReflectionPrivateTag& tag) const override;
  rk::zero::Value getPropertyValue(const rk::zero::meta::Property& property,
                                   const ReflectionPrivateTag& tag) const override;
  rk::zero::meta::Property getPropertyByIndex(std::uint32_t index) const override;
  void doDestroy(bool notify, bool recurse) override;
  void basicDisassociateAll() override;

 private:
  /// The index of a property of this element's class that it answers for; 0 for any other.
  std::uint32_t indexOf(const rk::zero::meta::Property& property) const;
  rk::zero::ModelElement* slotOf(std::uint32_t index);
  const rk::zero::ModelElement* slotOf(std::uint32_t index) const;

  rk::zero::meta::Class metaClass_;
  boost::optional<std::u16string> texts_[UNIT + 1];
  boost::optional<double> weight_;
  boost::optional<unsigned long> grade_;
  rk::zero::ModelElement body_, draft_, link_;
  mutable support::ElementList parts_;
  mutable support::ElementList refs_;
};

/// A new item of `model`, of class `metaClass` (an item, a tool or a box).
rk::zero::ModelElement makeItem(const rk::zero::Model& model, const rk::zero::meta::Class& metaClass);
ItemImpl& itemOf(const rk::zero::ModelElement& element);

/// A new model that holds the items written in `text`.
rk::zero::Model modelFrom(const std::string& text);
/// Adds the items written in `text` to `model`, and returns the top-level ones.
std::vector<rk::zero::ModelElement> addItems(const rk::zero::Model& model, const std::string& text);

}  // namespace inventory

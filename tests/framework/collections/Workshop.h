// The tests' own small metamodel, a workshop: a `Part` holds parts (a containment), links to other parts (no
// other end) and mates (each part is its mate's mate); a `Gear` is a part; a `Crate` is unrelated.
#pragma once

#include <memory>
#include <vector>

#include "framework/ElementBuilder.h"
#include "support/ElementList.h"
#include "support/TestElements.h"

namespace workshop {

using support::ElementList;

/// Property indices of `Part`, from 1.
enum PartIndex : std::uint32_t { PARTS = 1, LINKS = 2, MATES = 3, PART_PROPERTY_COUNT = 3 };

struct Meta {
  rk::zero::Model model;
  rk::zero::meta::Class part;
  rk::zero::meta::Class gear;
  rk::zero::meta::Class crate;
  rk::zero::meta::Property parts;
  rk::zero::meta::Property links;
  rk::zero::meta::Property mates;
  rk::zero::meta::Property crateLabel;  ///< a property that no part has

  static const Meta& get();
};

class PartBuilder;

class PartImpl : public rk::zero::ModelElementImpl {
 public:
  PartImpl(const rk::zero::Model& model, const boost::uuids::uuid& uuid, rk::zero::meta::Class metaClass);
  PartImpl(PartBuilder& builder, const boost::uuids::uuid& uuid);

  ElementList& parts() { return parts_; }
  ElementList& links() { return links_; }
  ElementList& mates() { return mates_; }

  rk::zero::meta::Class getMetaClass() const override { return metaClass_; }
  rk::zero::Value getPropertyValue(const rk::zero::meta::Property& property,
                                   const ReflectionPrivateTag& tag) const override;
  rk::zero::meta::Property getPropertyByIndex(std::uint32_t index) const override;
  void inverseAdd(const rk::zero::ModelElement& other, const rk::zero::meta::Property& property) override;
  void inverseRemove(const rk::zero::ModelElement& other, const rk::zero::meta::Property& property) override;
  void doDestroy(bool notify, bool recurse) override;
  void basicDisassociateAll() override;

 private:
  ElementList* listOf(const rk::zero::meta::Property& property) const;

  rk::zero::meta::Class metaClass_;
  mutable ElementList parts_;
  mutable ElementList links_;
  mutable ElementList mates_;
};

using CrateImpl = support::PlainElement<Meta, &Meta::crate>;

/// A new, announced part (or gear) of `model`.
rk::zero::ModelElement makePart(const rk::zero::Model& model,
                                const rk::zero::meta::Class& metaClass = Meta::get().part);
rk::zero::ModelElement makeCrate(const rk::zero::Model& model);
PartImpl& partOf(const rk::zero::ModelElement& element);

/// A part's builder: its children are built with it, and its links, to elements or to what other builders
/// of the same creation build, are applied once all are built.
class PartBuilder : public rk::zero::ElementBuilder {
 public:
  explicit PartBuilder(const rk::zero::Model& model) : ElementBuilder(model, PART_PROPERTY_COUNT + 1) {}
  PartBuilder() : ElementBuilder(PART_PROPERTY_COUNT + 1) {}

  rk::zero::meta::Class getMetaClass() const override { return Meta::get().part; }

  PartBuilder& addChild(std::unique_ptr<PartBuilder> child);
  void addLink(const PartBuilder& target);
  void addLink(const rk::zero::ModelElement& target);

 protected:
  rk::zero::ModelElement doCreate(bool suppress, const boost::uuids::uuid& uuid) override;

 private:
  std::vector<std::unique_ptr<PartBuilder>> children_;
  std::vector<const PartBuilder*> linkedBuilders_;
  std::vector<rk::zero::ModelElement> linkedElements_;
};

}  // namespace workshop

/*
 * Builds the small metamodel and the elements that the tests work on. Meta::get creates the
 * classes and properties once, and the constructors of PartImpl tie each of the three lists to its
 * property. Reflection finds a list by comparing properties, and the inverse methods let one part
 * update its end of a mate relation when the other end changes. PartBuilder creates a part, then
 * its children, and leaves links to a deferred step, as their targets may not exist yet.
 */
#include "Workshop.h"

#include "framework/Value.h"
#include "support/UnregisteredMeta.h"

namespace workshop {

using rk::zero::Counted;
using rk::zero::Model;
using rk::zero::ModelElement;
using rk::zero::ModelElementImpl;
using rk::zero::ValueFlags;
namespace meta = rk::zero::meta;

namespace {

/// An ordered many-valued property of `owner` whose elements are of the owner's class.
meta::Property makeProperty(const Model& model, const std::u16string& name, bool composite,
                            const meta::Class& owner, std::uint32_t index) {
  // The owner is passed twice, as the class that has the property and as the class of its
  // elements.
  meta::Property property =
      support::unregisteredProperty(model, owner, name, ValueFlags::Sequence, composite, owner, index);
  property->setIsOrdered(true);
  return property;
}

// The classes come before the properties, and part before gear, because each later call takes the
// earlier results. This works on its local value and must not call Meta::get, which is still
// initialising its static at that time.
Meta makeMeta() {
  Meta meta;
  meta.model = Model::create();
  meta.part = support::unregisteredClass(meta.model, u"Part");
  meta.gear = support::unregisteredClass(meta.model, u"Gear", meta.part);
  meta.crate = support::unregisteredClass(meta.model, u"Crate");
  meta.parts = makeProperty(meta.model, u"parts", true, meta.part, PARTS);
  meta.links = makeProperty(meta.model, u"links", false, meta.part, LINKS);
  meta.mates = makeProperty(meta.model, u"mates", false, meta.part, MATES);
  // The property is its own opposite: when a gets b as a mate, the end to set on b is mates again.
  meta.mates->setOpposite(meta.mates);
  // Shares index 1 with PARTS, so an index alone does not tell the two apart; listOf compares the
  // properties themselves.
  meta.crateLabel = makeProperty(meta.model, u"label", false, meta.crate, 1);
  return meta;
}

}  // namespace

const Meta& Meta::get() {
  static const Meta meta = makeMeta();
  return meta;
}

// Only mates passes an opposite, so only that list has a second end to maintain. All three accept
// elements of class part, which includes gears.
PartImpl::PartImpl(const Model& model, const boost::uuids::uuid& uuid, meta::Class metaClass)
    : ModelElementImpl(model, uuid),
      metaClass_(std::move(metaClass)),
      parts_(this, Meta::get().parts, nullptr, Meta::get().part),
      links_(this, Meta::get().links, nullptr, Meta::get().part),
      mates_(this, Meta::get().mates, Meta::get().mates.getImpl(), Meta::get().part) {}

PartImpl::PartImpl(PartBuilder& builder, const boost::uuids::uuid& uuid)
    : ModelElementImpl(builder, uuid),
      metaClass_(builder.getMetaClass()),
      parts_(this, Meta::get().parts, nullptr, Meta::get().part),
      links_(this, Meta::get().links, nullptr, Meta::get().part),
      mates_(this, Meta::get().mates, Meta::get().mates.getImpl(), Meta::get().part) {}

// Returns null for a property that is not one of the three, which callers must check. The lists
// are mutable, so a const part can hand out a pointer through which they can change.
ElementList* PartImpl::listOf(const meta::Property& property) const {
  if (property == Meta::get().parts) return &parts_;
  if (property == Meta::get().links) return &links_;
  if (property == Meta::get().mates) return &mates_;
  return nullptr;
}

rk::zero::Value PartImpl::getPropertyValue(const meta::Property& property,
                                           const ReflectionPrivateTag& tag) const {
  ElementList* list = listOf(property);
  if (list == nullptr) return ModelElementImpl::getPropertyValue(property, tag);
  // Passes a pointer to the part's own list, so the list must outlive the use of the value.
  return rk::zero::Value(rk::zero::ValueMeta(Meta::get().part, rk::zero::MultiplicityKind::Sequence),
                         static_cast<rk::zero::ReferenceCollection*>(list), {});
}

meta::Property PartImpl::getPropertyByIndex(std::uint32_t index) const {
  switch (index) {
    case PARTS:
      return Meta::get().parts;
    case LINKS:
      return Meta::get().links;
    case MATES:
      return Meta::get().mates;
    default:
      return ModelElementImpl::getPropertyByIndex(index);
  }
}

// Called on the part at the far end. It writes this end only: going through push_back would set
// the other end again. Properties other than mates go to the base class.
void PartImpl::inverseAdd(const ModelElement& other, const meta::Property& property) {
  if (property != Meta::get().mates) return ModelElementImpl::inverseAdd(other, property);
  _basicAdd(mates_, other);
}

void PartImpl::inverseRemove(const ModelElement& other, const meta::Property& property) {
  if (property != Meta::get().mates) return ModelElementImpl::inverseRemove(other, property);
  _basicRemove(mates_, other);
}

// Children and mates are dealt with while the lists still hold them; clearing first would leave
// nothing to visit.
void PartImpl::doDestroy(bool notify, bool recurse) {
  for (const ModelElement& child : parts_.getAllValues()) child->destroyRecursively(notify, false, recurse);
  const ModelElement self(Counted<ModelElementImpl>(this));
  for (const ModelElement& mate : mates_.getAllValues()) {
    // A part that is its own mate is skipped, since its entry goes with the clearing of its own
    // list below.
    if (mate.getImpl() != this) mate->inverseRemove(self, Meta::get().mates);
  }
  _basicClear(parts_);
  _basicClear(links_);
  _basicClear(mates_);
}

// Unlike doDestroy, this does not destroy children or call inverseRemove on mates.
void PartImpl::basicDisassociateAll() {
  parts_.forgetAll();
  links_.forgetAll();
  mates_.forgetAll();
}

ModelElement makePart(const Model& model, const meta::Class& metaClass) {
  return ModelElement(support::announced<PartImpl>(model, boost::uuids::uuid{}, metaClass));
}

ModelElement makeCrate(const Model& model) {
  return ModelElement(support::announced<CrateImpl>(model, boost::uuids::uuid{}));
}

// The cast is unchecked: the element must be a part or a gear and not null. A crate here is
// undefined behaviour.
PartImpl& partOf(const ModelElement& element) { return static_cast<PartImpl&>(*element); }

// The returned reference stays valid when more children are added, because the vector moves the
// pointers and not the builders. It ends with this builder.
PartBuilder& PartBuilder::addChild(std::unique_ptr<PartBuilder> child) {
  children_.push_back(std::move(child));
  markSet(PARTS);
  return *children_.back();
}

// Keeps the address only, so the target builder must still exist when the deferred step looks up
// its element.
void PartBuilder::addLink(const PartBuilder& target) {
  linkedBuilders_.push_back(&target);
  markSet(LINKS);
}

void PartBuilder::addLink(const ModelElement& target) {
  linkedElements_.push_back(target);
  markSet(LINKS);
}

// With suppress set, only the part itself is built and neither children nor links follow.
ModelElement PartBuilder::doCreate(bool suppress, const boost::uuids::uuid& uuid) {
  const ModelElement part = support::built<PartImpl>(*this, uuid, suppress);
  if (suppress) return part;
  Orchestrator& orchestrator = *getOrchestrator();
  for (const auto& child : children_) {
    // The child is made known to the orchestrator before it is created, so that its element can
    // later be looked up by its builder.
    orchestrator.addBuilder(*child);
    partOf(part).parts().push_back(child->create());
  }
  // A linked builder may build after this one: its element is looked up once all are built.
  defer([part, &orchestrator, builders = linkedBuilders_, elements = linkedElements_] {
    // Links to builders come before links to elements, whatever the order of the calls: adding
    // element x and then builder y gives y's element, then x.
    for (const PartBuilder* builder : builders)
      partOf(part).links().push_back(orchestrator.getCreatedElement(*builder));
    for (const ModelElement& element : elements) partOf(part).links().push_back(element);
  });
  return part;
}

}  // namespace workshop

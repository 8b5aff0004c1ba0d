/*
 * Keeps the elements of a collection in step with the other end of their association, and hands
 * generic calls and proxy lookups on to the view and to the owner's model. An element is linked by
 * `attach` and unlinked by `detach`, through the opposite property if there is one, else through
 * the element's container. Storage itself is left to the concrete classes. The owner pointer
 * steers much of this: where it is null, linking, compatibility checks and proxy resolution do
 * nothing.
 */
#include "framework/ReferenceCollection.h"

#include "framework/Messages.h"
#include "framework/Value.h"

namespace rk::zero {
namespace {

/// The upper bound of an end that holds one element.
constexpr std::uint32_t SINGLE_VALUED = 1;

// `opposite_` is a bare pointer, while the calls on elements take a counted handle, so one is made
// at each use.
meta::Property counted(meta::PropertyImpl* property) {
  return meta::Property(Counted<meta::PropertyImpl>(property));
}

std::u16string qualifiedNameOf(const meta::Class& metaClass) {
  return metaClass.getImpl() != nullptr ? metaClass->getQualifiedName() : std::u16string();
}

}  // namespace

ReferenceCollection::ReferenceCollection(ModelElementImpl* owner, meta::Property collectionProperty,
                                         meta::PropertyImpl* opposite)
    : AbstractOwnedCollection(owner, std::move(collectionProperty)), opposite_(opposite) {}

ReferenceCollection::~ReferenceCollection() = default;

// The cast is unchecked: a collection of another kind here would be undefined behaviour.
void ReferenceCollection::copyContents(const AbstractOwnedCollection& other) {
  basicCopyValues(static_cast<const ReferenceCollection&>(other));
}

// The view is used without a null test, so a concrete class must supply one, or override this,
// before generic calls reach it.
void ReferenceCollection::genericAdd(const ModelElement& element) {
  getGenericInterface()->genericAdd(element);
}

void ReferenceCollection::genericRemove(const ModelElement& element) {
  getGenericInterface()->genericRemove(element);
}

std::vector<ModelElement> ReferenceCollection::getAllValuesAndProxies() const { return getAllValues(); }

// A null result of `makeGenericInterface` is not remembered as an answer, so the next call asks
// again.
GenericCollectionInterface* ReferenceCollection::getGenericInterface() const {
  // The view refers to its collection, which stays as it is until a member of the view is called.
  if (!genericInterface_) genericInterface_ = const_cast<ReferenceCollection*>(this)->makeGenericInterface();
  return genericInterface_.get();
}

void ReferenceCollection::basicAddWithProxy(const ModelElement& element) { basicAdd(element); }

void ReferenceCollection::checkCompatibleModel(const ModelElementImpl* element) const {
  if (ModelElementImpl* owner = getOwner()) owner->checkCompatibleModel(element, getCollectionProperty());
}

bool ReferenceCollection::isComposite() const {
  const meta::Property& property = getCollectionProperty();
  return property.getImpl() != nullptr && property->isComposite();
}

// The null test of the handle has to precede `isProxy`, which dereferences it. An element that is
// loaded already comes back unchanged, so callers may pass any entry.
ModelElement ReferenceCollection::resolveProxy(const ModelElement& proxy) const {
  ModelElementImpl* owner = getOwner();
  if (owner == nullptr || owner->getModelImpl() == nullptr || proxy.getImpl() == nullptr ||
      !proxy->isProxy()) {
    return proxy;
  }
  return owner->getModelImpl()->resolveProxy(owner, proxy);
}

// Unlike `resolveProxy`, failure gives an empty handle, so the caller can tell it from a find
// without comparing elements.
ModelElement ReferenceCollection::findProxied(const ProxyId& id, const ModelElementImpl& proxy) const {
  ModelElementImpl* owner = getOwner();
  if (owner == nullptr || owner->getModelImpl() == nullptr) return {};
  return owner->getModelImpl()->findProxied(owner, id, proxy);
}

ModelElement ReferenceCollection::peekResolveProxy(const ModelElement& proxy) const {
  ModelElementImpl* owner = getOwner();
  if (owner == nullptr || owner->getModelImpl() == nullptr || proxy.getImpl() == nullptr ||
      !proxy->isProxy()) {
    return proxy;
  }
  return owner->getModelImpl()->peekResolveProxy(owner, proxy);
}

bool ReferenceCollection::fitsGeneric(const ModelElement& element) const {
  if (!element) return false;
  const meta::Class elementClass = element->getMetaClass();
  return elementClass.getImpl() != nullptr && elementClass->conformsTo(getCollectionType());
}

// The final `true` relies on `reportException` not returning: an element of the wrong class leaves
// by the exception.
bool ReferenceCollection::acceptsGeneric(const ModelElement& element) const {
  if (!element) return false;
  const meta::Class elementClass = element->getMetaClass();
  const meta::Type expected = getCollectionType();
  if (elementClass.getImpl() == nullptr || !elementClass->conformsTo(expected)) {
    reportException(rk0::messages::CannotAddIncompatibleTypes(
        qualifiedNameOf(elementClass),
        expected.getImpl() != nullptr ? expected->getQualifiedName() : std::u16string()));
  }
  return true;
}

void ReferenceCollection::setGenericInterface(std::unique_ptr<GenericCollectionInterface> view) {
  genericInterface_ = std::move(view);
}

std::unique_ptr<GenericCollectionInterface> ReferenceCollection::makeGenericInterface() { return nullptr; }

// The opposite property takes precedence: a containment that has one is linked through it, and
// `_setContainedByThis` serves only a containment without one.
void ReferenceCollection::attach(ModelElementImpl& element) {
  ModelElementImpl* owner = getOwner();
  if (owner == nullptr) return;
  if (opposite_ != nullptr) {
    // A proxy's ends cannot change; it names the owner again once it is resolved.
    if (element.isProxy()) return;
    // An end of one element that names the owner already is in step. Told again, it would first let go of
    // its old partner, the owner, which takes the element out of this collection.
    if (oppositeEndNamesOwner(element)) return;
    owner->_inverseAddThis(&element, counted(opposite_), false);
  } else if (isComposite()) {
    owner->_setContainedByThis(&element, getCollectionProperty());
  }
}

void ReferenceCollection::detach(ModelElementImpl& element) const { Detacher (*this)(element); }

// An opposite end with an upper bound other than 1 answers false even if it lists the owner, so
// `attach` then goes on to `_inverseAddThis`.
bool ReferenceCollection::oppositeEndNamesOwner(const ModelElementImpl& element) const {
  ModelElementImpl* owner = getOwner();
  if (owner == nullptr || opposite_ == nullptr || opposite_->getUpper() != SINGLE_VALUED) return false;
  const Value value = element.getPropertyValue(counted(opposite_), ModelElementImpl::PUBLIC_ACCESS);
  return value.getValue<ModelElement>().getImpl() == owner;
}

// A snapshot detaches nothing: its elements belong to the live collection that it copies.
ReferenceCollection::Detacher::Detacher(const ReferenceCollection& collection)
    : owner_(Counted<ModelElementImpl>(collection.getOwner())),
      opposite_(owner_.getImpl() != nullptr ? counted(collection.opposite_) : meta::Property()),
      composite_(owner_.getImpl() != nullptr && collection.opposite_ == nullptr && collection.isComposite()) {
}

// For a snapshot both `opposite_` is null and `composite_` is false, so neither branch runs. A
// proxy with an opposite end is skipped altogether and does not fall through to the container
// branch.
void ReferenceCollection::Detacher::operator()(ModelElementImpl& element) const {
  if (opposite_.getImpl() != nullptr) {
    if (!element.isProxy()) element.inverseRemove(owner_, opposite_);
  } else if (composite_) {
    element.basicSetContainer(nullptr, meta::Property(), ModelElementImpl::NO_INDEX);
  }
}

}  // namespace rk::zero

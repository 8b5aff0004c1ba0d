/*
 * Carries out what is common to elements of every class: counting, change checks, undo,
 * destruction and the containment tree. The root bodies of the virtual operations refuse a
 * property that reached them unclaimed, or do nothing where there is nothing to keep up. A stored
 * value's change goes through `notifyModifying`, which checks the element and then writes to the
 * constellation's log; a change of container records its own step instead. Destruction cuts the
 * references first, then leaves the container, records itself in the log and lets the model retire
 * the element.
 */
#include "framework/ModelElement.h"

#include <boost/uuid/uuid_io.hpp>

#include "foundation/TextConversion.h"
#include "framework/ChangeRecord.h"
#include "framework/ElementBuilder.h"
#include "framework/Messages.h"
#include "framework/Model.h"
#include "framework/ReferenceCollection.h"
#include "framework/TransactionLog.h"
#include "framework/Value.h"
#include "framework/meta/AbstractMetaPackage.h"

namespace rk::zero {
namespace {

// Being `[[noreturn]]`, it lets the root bodies that promise a value end without a return
// statement. An empty property is reported with an empty name.
[[noreturn]] void noSuchProperty(const ModelElementImpl& element, const meta::Property& property) {
  reportException(rk0::messages::NoSuchProperty(element.getMetaClass()->getQualifiedName(),
                                                property ? property->getName() : std::u16string()));
}

/// The collection that `owner` holds for `property`, read without resolving anything.
ReferenceCollection& collectionOf(const ModelElementImpl& owner, const meta::Property& property) {
  // The reference returned outlives `value`, so the payload has to be the collection that the
  // owner itself holds; changes to a copy would be lost.
  const Value value = owner.getPropertyValue(property, ModelElementImpl::IN_MEMORY_ONLY);
  value.checkCompatible<ReferenceCollection&>();
  return *static_cast<ReferenceCollection*>(value.getPayload());
}

}  // namespace

// `resolves` compares addresses, so these must stay three distinct objects. A copy of
// `PUBLIC_ACCESS` would count as a read that resolves nothing.
const ModelElementImpl::ReflectionPrivateTag ModelElementImpl::ReflectionPrivateTag::PUBLIC_ACCESS{};
const ModelElementImpl::ReflectionPrivateTag ModelElementImpl::ReflectionPrivateTag::IN_MEMORY_ONLY{};
const ModelElementImpl::ReflectionPrivateTag ModelElementImpl::ReflectionPrivateTag::NO_PROXY_RESOLVE{};

void ElementImpl::removeRef() const noexcept {
  // `fetch_sub` gives the count before the decrement, so 1 means that this was the last reference.
  // The acquire-release order makes the other holders' writes visible before the deletion.
  if (refCount_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

// If a derived class's constructor throws after this one has finished, the destructor below runs
// and takes the element back out of the model.
ModelElementImpl::ModelElementImpl(const Model& model, const boost::uuids::uuid& uuid) {
  if (!model) reportException(rk0::messages::CannotModifyDeadElement());
  model->adopt(*this, uuid);
}

ModelElementImpl::ModelElementImpl(ElementBuilder& builder, const boost::uuids::uuid& uuid)
    : ModelElementImpl(builder.getModel(), uuid) {}

ModelElementImpl::~ModelElementImpl() {
  // Only an element whose construction failed dies while its model still lists it by uuid. One that has been
  // top-level may have an entry in the model's table still, while the model lives and is not releasing.
  if (model_ && alive_ && !model_->releasing_) model_->abandon(*this);
  // This does not test `model_`, so whatever clears `model_` has to clear `listedTopLevel_` as
  // well.
  if (listedTopLevel_) model_->unlistTopLevel(*this);
}

ProxyId ModelElementImpl::_getPersistentProxyId() const {
  ProxyId id;
  id.first = fl::i18n::to_ustring(boost::uuids::to_string(uuid_));
  if (model_) id.model = model_->getName();
  return id;
}

// The element keeps only a bare pointer, so elements do not keep their model alive; the handle
// made here does for as long as it is held.
Model ModelElementImpl::getModel() const { return model_ ? Model(Counted<ModelImpl>(model_)) : Model(); }

meta::Class ModelElementImpl::getMetaClass() const { return ModelElement::metaClass(); }

void ModelElementImpl::invalidate() {}

bool ModelElementImpl::hasPropertyValue(const meta::Property& property, const ReflectionPrivateTag&) const {
  noSuchProperty(*this, property);
}

Value ModelElementImpl::getPropertyValue(const meta::Property& property, const ReflectionPrivateTag&) const {
  noSuchProperty(*this, property);
}

Value ModelElementImpl::lendPropertyValue(const meta::Property& property,
                                          const ReflectionPrivateTag& tag) const {
  return getPropertyValue(property, tag);
}

void ModelElementImpl::setPropertyValue(const meta::Property& property, const Value&,
                                        const ReflectionPrivateTag&) {
  noSuchProperty(*this, property);
}

boost::optional<Value> ModelElementImpl::invoke(const meta::Operation& operation,
                                                const std::vector<Value>& arguments,
                                                const ReflectionPrivateTag&) {
  // An empty operation and one without an invoker are refused alike. The handle passed on below
  // holds a count on this element until the invoker returns.
  const meta::AbstractMethodInvoker* invoker = operation ? operation->getInvoker() : nullptr;
  if (!invoker) {
    reportException(rk0::messages::NoSuchProperty(getMetaClass()->getQualifiedName(),
                                                  operation ? operation->getName() : std::u16string()));
  }
  return invoker->invoke(ModelElement(this), arguments);
}

std::u16string ModelElementImpl::identifier() const {
  return fl::i18n::to_ustring(boost::uuids::to_string(uuid_));
}

// Class levels pass the call on to their base, and the chain ends here. The root holds no
// contents, so arriving here is no error, unlike in the inverse operations below.
void ModelElementImpl::doDestroy(bool, bool) {}

void ModelElementImpl::inverseAdd(const ModelElement&, const meta::Property& property) {
  noSuchProperty(*this, property);
}

void ModelElementImpl::inverseRemove(const ModelElement&, const meta::Property& property) {
  noSuchProperty(*this, property);
}

bool ModelElementImpl::inverseContainsProxyTo(const ModelElement&, const meta::Property& property) {
  noSuchProperty(*this, property);
}

// This serves the observer alone; what a rollback needs is recorded separately, by
// `recordDestruction`.
void ModelElementImpl::notifyDestroying() {
  if (model_ && model_->getObserver()) model_->log().observeDestruction(*this);
}

void ModelElementImpl::disassociateIncoming() {}

void ModelElementImpl::convertReferencesToProxies(bool, boost::optional<ProxyId>&) {}

void ModelElementImpl::basicDisassociateAll() {}

void ModelElementImpl::convertToProxy(const meta::Property& property, const ProxyId& id,
                                      const ModelElement& element) {
  // A handle tests true only while its element lives, so the conversion must run before the
  // element is retired.
  if (!model_ || !element) return;
  const ModelElement proxy = model_->getProxy(id, element->getMetaClass());
  if (property->isMany()) {
    ReferenceCollection& collection = collectionOf(*this, property);
    // All occurrences of the element go, however many there were, and a single proxy is added for
    // them.
    collection.basicRemoveAll(element);
    if (proxy) collection.basicAddWithProxy(proxy);
  } else if (proxy) {
    inverseAdd(proxy, property);
  } else {
    // The class has no builder and so no proxy: the end is emptied rather than left naming an
    // element that is going.
    inverseRemove(element, property);
  }
}

std::unique_ptr<ModelElementImpl::Changes> ModelElementImpl::createChanges() const {
  return std::make_unique<Changes>(uuid_, getModel(), getMetaClass());
}

std::unique_ptr<ModelElementImpl::Storage> ModelElementImpl::createStorage() const {
  return std::make_unique<Storage>(uuid_, getModel(), getMetaClass());
}

void ModelElementImpl::copyValue(Storage&, std::uint32_t) const {}

void ModelElementImpl::copyStateFromStorage(const Storage&) {}

meta::Property ModelElementImpl::getPropertyByIndex(std::uint32_t) const { return {}; }

// --- lifecycle

void ModelElementImpl::checkChangeable() const {
  // Liveness is tested first because the test for a frozen model reads through `model_`, which may
  // be null once the model has gone.
  if (!alive_) reportException(rk0::messages::CannotModifyDeadElement());
  if (isProxy()) reportException(rk0::messages::CannotModifyProxy());
  if (model_->isFrozen()) reportException(rk0::messages::CannotModifyFrozenModel());
}

void ModelElementImpl::notifyCreated() {
  if (model_ && model_->getObserver() && !isProxy()) model_->log().observeCreation(*this);
  didCreate();
}

void ModelElementImpl::notifyModifying(std::uint32_t index) {
  // Putting old values back must neither be refused nor be recorded as a new change. An element
  // without a model goes on to the check, which refuses it if it is dead.
  if (model_ && (model_->releasing_ || model_->log().isUndoing())) return;
  checkChangeable();
  // `NO_INDEX` asks for the check alone.
  if (index == NO_INDEX) return;
  TransactionLog& log = model_->log();
  // Outside a transaction the change is allowed, but nothing is kept to undo it and no observation
  // is logged.
  if (!log.isOpen()) return;
  const meta::Property property = getPropertyByIndex(index);
  // A collection records each of its own steps; copying it here would cost its size at every change.
  if (!property || !property->isMany()) log.recordModification(*this, index);
  // The observer's record is made for collections too, although their undo steps come from
  // elsewhere.
  if (model_->getObserver()) log.observeModification(*this, index);
}

Transaction ModelElementImpl::beginChange() {
  checkChangeable();
  return model_->beginTransaction();
}

bool ModelElementImpl::recordsUndo() const {
  return model_ && !model_->releasing_ && model_->log().records(*this);
}

// Reads through `model_` untested, so `recordsUndo` must have returned true just before.
void ModelElementImpl::recordUndoStep(std::unique_ptr<internal::Undo> undo) {
  model_->log().recordStep(*this, std::move(undo));
}

void ModelElementImpl::checkCompatibleModel(const ModelElementImpl* element,
                                            const meta::Property& property) const {
  if (!element) return;
  if (!element->alive_) {
    reportException(rk0::messages::CannotReferenceDeadElement(property ? property->getQualifiedName() : u""));
  }
  // Within one model nothing more can be wrong. Between two models of one constellation a plain
  // reference passes, while a composite property is refused below.
  if (element->model_ == model_) return;
  if (!element->model_ || !model_ || element->model_->constellation_ != model_->constellation_) {
    reportException(rk0::messages::CannotCreateCrossModelAssociation());
  }
  if (property && property->isComposite()) reportException(rk0::messages::CannotContainAcrossModels());
}

void ModelElementImpl::destroy() {
  if (!alive_) return;
  checkChangeable();
  // If anything below throws, the transaction ends without its commit and the partial destruction
  // is rolled back.
  Transaction transaction = model_->beginTransaction();
  destroyRecursively(true, false, true);
  transaction.commit();
}

void ModelElementImpl::destroyRecursively(bool notify, bool alreadyDisassociated, bool recurse) {
  if (!alive_) return;
  checkChangeable();
  // Leaving the container may drop the last other reference; without this count the object could
  // be deleted while the steps below still use it.
  const Counted<ModelElementImpl> keep(this);
  aboutToDestroy();
  if (notify) notifyDestroying();
  if (!alreadyDisassociated) disassociateIncoming();
  doDestroy(notify, recurse);
  // The container fields must still be set here, as they tell which storage to leave.
  if (container_) leaveContainerStorage();
  model_->log().recordDestruction(*this);
  // Out of its container, but not onto the top level for the moment before it dies: listed there, it would
  // cost a search of the model's table when it is freed. Cleared after its destruction is recorded, the
  // container comes back first in a rollback, so that the element does not pass the top level on its way
  // back either, where listing it could allocate.
  if (container_) setContainerFields(nullptr, meta::Property(), NO_INDEX, false);
  model_->retire(*this);
  invalidate();
}

// --- containment

meta::Property ModelElementImpl::containmentFeature() const { return meta::Property(containmentProperty_); }

void ModelElementImpl::_setContainedByThis(ModelElementImpl* element, const meta::Property& property) {
  if (!element) return;
  checkCompatibleModel(element, property);
  // `checkCompatibleModel` lets an empty or non-composite property cross models, so the model is
  // compared again here. All refusals come before the first change. Adding the element to this
  // container's storage is left to the caller.
  if (element->model_ != model_) reportException(rk0::messages::CannotContainAcrossModels());
  element->checkCircularContainment(this);
  // Only the same container under the same property is a no-op; a move between two properties of
  // one container still leaves the old storage.
  if (element->container_ == this && element->containmentProperty_ == property) return;
  if (element->container_) element->leaveContainerStorage();
  element->basicSetContainer(this, property, NO_INDEX);
}

void ModelElementImpl::_basicSetUncontained(ModelElementImpl* element) {
  if (element) element->basicSetContainer(nullptr, meta::Property(), NO_INDEX);
}

void ModelElementImpl::basicSetContainer(ModelElementImpl* container, const meta::Property& property,
                                         std::uint32_t index) {
  setContainerFields(container, property, index, true);
}

void ModelElementImpl::setContainerFields(ModelElementImpl* container, const meta::Property& property,
                                          std::uint32_t index, bool mayBeTopLevel) {
  if (!model_) return;
  if (container_ != container || containmentProperty_ != property || containmentIndex_ != index) {
    // The step takes the old values before they are overwritten, and its counted handle keeps the
    // old container from being freed while the step exists. For an element that was at index 2 of
    // its container, it restores that container, the property and 2; for one that had none, it
    // passes null, which lists a live element at the top level again.
    recordUndo([self = Counted<ModelElementImpl>(this), oldContainer = Counted<ModelElementImpl>(container_),
                oldProperty = containmentProperty_, oldIndex = containmentIndex_] {
      self->basicSetContainer(oldContainer.getImpl(), meta::Property(oldProperty), oldIndex);
    });
  }
  container_ = container;
  containmentProperty_ = property;
  containmentIndex_ = index;
  // This runs even when no field changed, and `leaveTopLevel` is also called for elements that
  // were not listed, as in a move from one container to another.
  if (container || isProxy() || !alive_ || !mayBeTopLevel) {
    model_->leaveTopLevel(*this);
  } else {
    model_->enterTopLevel(*this);
  }
}

void ModelElementImpl::leaveContainerStorage() {
  // The container and property are copied first, so that the removal cannot change them under the
  // code below. The element's own container fields are left for the caller to set.
  ModelElementImpl* oldContainer = container_;
  const meta::Property property(containmentProperty_);
  if (!oldContainer || !property) return;
  const ModelElement self(this);
  if (property->isMany()) {
    collectionOf(*oldContainer, property).basicRemoveAll(self);
  } else {
    oldContainer->inverseRemove(self, property);
  }
}

void ModelElementImpl::makeUncontained() {
  if (!container_) return;
  // Storage comes first, since it is found through the fields that the next call clears.
  leaveContainerStorage();
  basicSetContainer(nullptr, meta::Property(), NO_INDEX);
}

void ModelElementImpl::checkCircularContainment(const ModelElementImpl* newContainer) const {
  // The walk starts at the new container itself. With c in b and b in a, putting a into c visits
  // c, b, then a, and is refused. A null container passes at once.
  for (const ModelElementImpl* level = newContainer; level; level = level->container_) {
    if (level == this) reportException(rk0::messages::CircularContainment());
  }
}

// --- the other end

void ModelElementImpl::_inverseAddThis(ModelElementImpl* element, const meta::Property& opposite, bool) {
  // The virtual call lets the class level that owns `opposite` act; if none claims it, the root
  // body raises `NoSuchProperty`.
  if (element) element->inverseAdd(ModelElement(this), opposite);
}

void ModelElementImpl::_inverseRemoveThis(ModelElementImpl* element, const meta::Property& opposite) {
  if (element) element->inverseRemove(ModelElement(this), opposite);
}

bool ModelElementImpl::_inverseContainsThis(ModelElementImpl* element, const meta::Property& opposite) {
  return element && element->inverseContainsProxyTo(ModelElement(this), opposite);
}

void ModelElementImpl::_convertToProxy(ModelElementImpl* element, const meta::Property& opposite,
                                       const ProxyId& id) {
  if (element) element->convertToProxy(opposite, id, ModelElement(this));
}

void ModelElementImpl::_basicAdd(ReferenceCollection& collection, const ModelElement& element) {
  collection.basicAdd(element);
}

void ModelElementImpl::_basicRemove(ReferenceCollection& collection, const ModelElement& element) {
  collection.basicRemove(element);
}

void ModelElementImpl::_basicClear(AbstractOwnedCollection& collection) { collection.basicClear(); }

void ModelElementImpl::_basicCopyValues(AbstractOwnedCollection& target,
                                        const AbstractOwnedCollection* source) {
  if (source) {
    target.copyContents(*source);
  } else {
    target.basicClear();
  }
}

bool ModelElementImpl::_basicContainsProxyTo(ReferenceCollection& collection, const ModelElement& element) {
  return collection.basicContainsProxyTo(element);
}

// --- change records

ModelElementImpl::Changes::Changes(const boost::uuids::uuid& uuid, const Model& model,
                                   const meta::Class& metaClass)
    : uuid_(uuid), model_(model), metaClass_(metaClass) {}

void ModelElementImpl::Changes::setChanged(std::uint32_t index, bool changed) {
  // The bound keeps the shift inside the 64-bit mask, since a shift by 64 or more is undefined; an
  // index beyond it is ignored. Index 3 gives bit 8, so a mask of 1 becomes 9 when set and 1 again
  // when cleared.
  if (index >= INDEX_LIMIT) return;
  const std::uint64_t bit = std::uint64_t{1} << index;
  changed_ = changed ? (changed_ | bit) : (changed_ & ~bit);
}

void ModelElementImpl::Storage::revertUnchanged(const ModelElementImpl&) {}

// Reached only when no class level's storage answered for the property.
Value ModelElementImpl::Storage::getOldValue(const meta::Property& property,
                                             const ReflectionPrivateTag&) const {
  reportException(rk0::messages::NoSuchProperty(getMetaClass()->getQualifiedName(),
                                                property ? property->getName() : std::u16string()));
}

}  // namespace rk::zero

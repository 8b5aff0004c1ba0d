/*
 * Ties a collection's changes to its owner element: the owner is told which property changes, and
 * a transaction on the owner's model stays open until `commit`. Without an owner, none of this
 * happens.
 */
#include "framework/AbstractOwnedCollection.h"

namespace rk::zero {

AbstractOwnedCollection::AbstractOwnedCollection(ModelElementImpl* owner, meta::Property collectionProperty)
    : owner_(owner), collectionProperty_(std::move(collectionProperty)) {}

AbstractOwnedCollection::~AbstractOwnedCollection() = default;

void AbstractOwnedCollection::modifying() {
  if (owner_ == nullptr) return;
  // Stays in place when the property is null or has no index, so the owner is still notified.
  std::uint32_t index = ModelElementImpl::NO_INDEX;
  if (collectionProperty_.getImpl() != nullptr && collectionProperty_->getPropertyIndex()) {
    index = *collectionProperty_->getPropertyIndex();
  }
  owner_->notifyModifying(index);
}

void AbstractOwnedCollection::guardStepsAgainstDeletion() {
  // A repeated call keeps the existing token, which steps already recorded watch.
  if (!alive_)
    alive_ = std::make_unique<const std::shared_ptr<const bool>>(std::make_shared<const bool>(true));
}

bool AbstractOwnedCollection::recordsUndo() const { return owner_ != nullptr && owner_->recordsUndo(); }

AbstractOwnedCollection::Operation::Operation(AbstractOwnedCollection& collection) {
  ModelElementImpl* owner = collection.getOwner();
  if (owner == nullptr) return;
  if (ModelImpl* model = owner->getModelImpl()) transaction_.emplace(model->beginTransaction());
}

AbstractOwnedCollection::Operation::~Operation() = default;

void AbstractOwnedCollection::Operation::commit() {
  // A repeated commit finds no transaction and does nothing.
  if (!transaction_) return;
  transaction_->commit();
  transaction_.reset();
}

}  // namespace rk::zero

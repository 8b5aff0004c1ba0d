/*
 * Creates model elements from builders, where builders that work together share one orchestrator
 * and its transaction. `create` joins the builder's orchestrator or sets up a temporary one, and
 * `createWithin` remembers the element for later calls. Steps given to `defer` wait for the
 * orchestrator's commit, which runs them before committing the transaction. Builder and
 * orchestrator point at each other, so whichever ends first clears the other's pointer.
 */
#include "framework/ElementBuilder.h"

#include "framework/Messages.h"

namespace rk::zero {
namespace {

/// The builder's model, which must live.
const Model& liveModelOf(const ElementBuilder& builder) {
  if (!builder.getModel()) reportException(rk0::messages::CannotCreateWithoutModel());
  return builder.getModel();
}

}  // namespace

ElementBuilder::ElementBuilder(const Model& model, std::size_t propertyBitCount)
    : model_(model), setProperties_(propertyBitCount) {}

ElementBuilder::ElementBuilder(std::size_t propertyBitCount) : setProperties_(propertyBitCount) {}

ElementBuilder::~ElementBuilder() {
  if (orchestrator_ != nullptr) orchestrator_->forget(*this);
}

void ElementBuilder::checkOwnProperty(const meta::Property& property) const {
  const meta::Class metaClass = getMetaClass();
  // Found by name, then compared by identity: a property of another class that only shares the
  // name is refused.
  if (property.getImpl() != nullptr && metaClass.getImpl() != nullptr &&
      metaClass->findProperty(property->getName()) == property) {
    return;
  }
  reportException(rk0::messages::NoSuchProperty(
      metaClass.getImpl() != nullptr ? metaClass->getQualifiedName() : std::u16string(),
      property.getImpl() != nullptr ? property->getName() : std::u16string()));
}

// The fallback takes no property at all: a foreign one is reported by the check, an own one as not
// initializable.
void ElementBuilder::setOrAdd(const meta::Property& property, const Value& /*value*/) {
  checkOwnProperty(property);
  reportException(rk0::messages::CannotInitializeProperty(property->getQualifiedName()));
}

void ElementBuilder::takeValue(const meta::Property& property, Value&& value) {
  setOrAdd(property, static_cast<const Value&>(value));
}

void ElementBuilder::setOrAdd(const meta::Property& property, std::unique_ptr<ElementBuilder>& /*builder*/) {
  checkOwnProperty(property);
  reportException(rk0::messages::CannotInitializeProperty(property->getQualifiedName()));
}

ModelElement ElementBuilder::create(const boost::uuids::uuid& uuid) {
  // No commit here, as that is left to whoever holds the shared orchestrator.
  if (orchestrator_ != nullptr) return createWithin(*orchestrator_, uuid);
  Orchestrator orchestrator(*this);
  orchestrator.allOrNothing();
  // An exception here skips the commit, so the orchestrator's end rolls back what was created.
  ModelElement element = createWithin(orchestrator, uuid);
  orchestrator.commit();
  return element;
}

ModelElement ElementBuilder::createWithin(Orchestrator& orchestrator, const boost::uuids::uuid& uuid) {
  // A builder reached again under the same orchestrator yields its first element, and `uuid` is
  // then ignored.
  if (ModelElement created = orchestrator.getCreatedElement(*this)) return created;
  liveModelOf(*this);
  created_ = doCreate(false, uuid);
  return created_;
}

void ElementBuilder::defer(std::function<void()> step) {
  if (orchestrator_ != nullptr) {
    hasDeferred_ = true;
    orchestrator_->defer(std::move(step));
  } else {
    step();
  }
}

ElementBuilder::Orchestrator::Orchestrator(ElementBuilder& root)
    : model_(liveModelOf(root)), transaction_(model_->beginTransaction()) {
  // Listed first: a builder that names the orchestrator must be one that it lets go of as it ends.
  root.orchestratorSlot_ = 0;
  builders_.push_back(&root);
  root.orchestrator_ = this;
}

ElementBuilder::Orchestrator::~Orchestrator() {
  // Steps still waiting are dropped without being run.
  deferred_.clear();
  for (ElementBuilder* builder : builders_) {
    if (builder == nullptr) continue;
    builder->orchestrator_ = nullptr;
    builder->created_.reset();
    builder->hasDeferred_ = false;
  }
  // The transaction, if still open, rolls back as it goes.
}

void ElementBuilder::Orchestrator::addBuilder(ElementBuilder& builder) {
  // Listing a builder twice would leave its first slot pointing at it after `forget`.
  if (builder.orchestrator_ == this) return;
  builder.orchestratorSlot_ = builders_.size();
  builders_.push_back(&builder);
  builder.orchestrator_ = this;
  if (!builder.model_) builder.model_ = model_;
}

ModelElement ElementBuilder::Orchestrator::getCreatedElement(const ElementBuilder& builder) const {
  return builder.orchestrator_ == this ? builder.created_ : ModelElement();
}

void ElementBuilder::Orchestrator::defer(std::function<void()> step) { deferred_.push_back(std::move(step)); }

void ElementBuilder::Orchestrator::allOrNothing() {
  allOrNothing_ = true;
  model_->setAllOrNothing(transaction_, true);
}

void ElementBuilder::Orchestrator::commit() {
  // The deferred steps are anyone's, who may go on past a failure of their own.
  if (allOrNothing_) model_->setAllOrNothing(transaction_, false);
  // By index: a step may defer more, which moves the others.
  for (std::size_t i = 0; i < deferred_.size(); ++i) {
    // Moved out first, since a step that defers another may reallocate the vector while it runs.
    // With two steps, the first deferring a third, the loop runs indices 0, 1 and 2.
    std::function<void()> step = std::move(deferred_[i]);
    step();
  }
  deferred_.clear();
  // Last, so that a step that throws leaves the transaction open to roll back.
  transaction_.commit();
}

void ElementBuilder::Orchestrator::forget(const ElementBuilder& builder) {
  // Emptied rather than erased, which would shift the slots that other builders remember.
  builders_[builder.orchestratorSlot_] = nullptr;
}

}  // namespace rk::zero

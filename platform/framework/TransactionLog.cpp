#include "framework/TransactionLog.h"

#include <algorithm>
#include <map>

#include "framework/Messages.h"

namespace rk::zero {

TransactionLog::~TransactionLog() {
  if (!levels_.empty()) rollback(levels_.front().serial);
}

std::uint64_t TransactionLog::open() {
  levels_.push_back(Level{nextSerial_++, steps_.size(), observed_.size(), nextCreationSerial_});
  return levels_.back().serial;
}

void TransactionLog::commit(std::uint64_t serial) {
  if (levels_.empty() || levels_.back().serial != serial)
    reportException(rk0::messages::TransactionOutOfOrder());
  const Level finished = levels_.back();
  levels_.pop_back();
  if (finished.allOrNothing) findAllOrNothing();
  if (levels_.empty()) {
    // What the observers are told is made before any step is forgotten, so that a failure there leaves the
    // level to its rollback rather than keeping changes that the caller is told have failed. The level
    // goes back where it was without allocating: popping kept its room.
    Notices notices;
    try {
      notices = prepareNotices();
    } catch (...) {
      levels_.push_back(finished);
      findAllOrNothing();
      throw;
    }
    finishOutermost(notices);
    return;
  }
  // The outer level now owns what the inner one made, so changes to it need no undoing there either; nor
  // do the inner level's changes to what the outer level made, since undoing the outer level takes those
  // elements away. Each step is looked at in each level that it passes through.
  const auto first = steps_.begin() + static_cast<std::ptrdiff_t>(finished.firstStep);
  const auto needless = [this](const Step& step) {
    return step.kind() != StepKind::Creation && createdInInnermost(*step.element);
  };
  for (auto step = first; step != steps_.end(); ++step) {
    if (step->storage() && needless(*step)) forgetStorage(*step);
  }
  steps_.erase(std::remove_if(first, steps_.end(), needless), steps_.end());
}

void TransactionLog::forgetStorage(Step& step) noexcept {
  if (!step.storage()) return;
  const auto saved = saved_.find(step.element.getImpl());
  if (saved != saved_.end() && saved->second.storage == step.storage()) saved_.erase(saved);
}

void TransactionLog::rollback(std::uint64_t serial) noexcept {
  const auto level = std::find_if(levels_.begin(), levels_.end(),
                                  [serial](const Level& candidate) { return candidate.serial == serial; });
  if (level == levels_.end()) return;
  const std::size_t firstStep = level->firstStep;
  const std::size_t firstObserved = level->firstObserved;
  levels_.erase(level, levels_.end());
  findAllOrNothing();

  undoing_ = true;
  while (steps_.size() > firstStep) {
    undo(steps_.back());
    steps_.pop_back();
  }
  undoing_ = false;
  if (levels_.empty()) saved_.clear();
  // The observer hears nothing of what the levels undone here did.
  while (observed_.size() > firstObserved) {
    observedIndex_.erase(observed_.back().element.getImpl());
    observed_.pop_back();
  }
}

void TransactionLog::recordCreation(ModelElementImpl& element) {
  if (levels_.empty() || undoing_) return;
  // Recorded whole or not at all: the element counts as made by the level only once its step is there.
  steps_.push_back(Step{Counted<ModelElementImpl>(&element), Step::Created{}});
  element.creationRecorded_ = true;
}

void TransactionLog::cancelCreation(ModelElementImpl& element) noexcept {
  for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
    if (step->kind() == StepKind::Creation && step->element.getImpl() == &element) {
      step->element.release();
      steps_.erase(std::next(step).base());
      element.creationRecorded_ = false;
      break;
    }
  }
}

void TransactionLog::recordDestruction(ModelElementImpl& element) {
  if (levels_.empty() || undoing_) return;
  steps_.push_back(Step{Counted<ModelElementImpl>(&element), Step::Destroyed{}});
}

bool TransactionLog::records(const ModelElementImpl& element) const {
  return !levels_.empty() && !undoing_ && unrecorded_ == 0 && !createdInInnermost(element) &&
         !createdInAllOrNothing(element);
}

void TransactionLog::setAllOrNothing(std::uint64_t serial, bool allOrNothing) {
  for (Level& level : levels_) {
    if (level.serial == serial) level.allOrNothing = allOrNothing;
  }
  findAllOrNothing();
}

void TransactionLog::findAllOrNothing() noexcept {
  const auto first =
      std::find_if(levels_.begin(), levels_.end(), [](const Level& level) { return level.allOrNothing; });
  allOrNothingSince_ =
      first == levels_.end() ? std::numeric_limits<std::uint64_t>::max() : first->firstCreation;
}

void TransactionLog::recordModification(ModelElementImpl& element, std::uint32_t index) {
  if (!records(element)) return;
  Saved& saved = saved_[&element];
  if (saved.level != levels_.back().serial) {
    auto storage = element.createStorage();
    ModelElementImpl::Storage* kept = storage.get();
    steps_.push_back(Step{Counted<ModelElementImpl>(&element), std::move(storage)});
    saved = Saved{levels_.back().serial, kept};
  }
  if (!saved.storage->isChanged(index)) {
    element.copyValue(*saved.storage, index);
    saved.storage->setChanged(index);
  }
}

void TransactionLog::recordStep(ModelElementImpl& element, std::unique_ptr<internal::Undo> undo) {
  if (!records(element)) return;
  steps_.push_back(Step{Counted<ModelElementImpl>(&element), std::move(undo)});
}

void TransactionLog::undo(Step& step) noexcept {
  ModelElementImpl& element = *step.element;
  switch (step.kind()) {
    case StepKind::Creation:
      if (ModelImpl* model = element.getModelImpl()) model->forget(element);
      break;
    case StepKind::Destruction:
      if (ModelImpl* model = element.getModelImpl()) model->restore(element);
      break;
    case StepKind::Modification:
      element.copyStateFromStorage(*step.storage());
      forgetStorage(step);
      break;
    case StepKind::Custom:
      step.undo()->run();
      break;
  }
}

TransactionLog::Notices TransactionLog::prepareNotices() {
  Notices notices;
  for (std::size_t index = 0; index < observed_.size(); ++index) {
    Observed& entry = observed_[index];
    ModelElementImpl& element = *entry.element;
    ModelImpl* model = element.getModelImpl();
    if (!model || !model->getObserver()) continue;
    if (entry.kind == ModelObserver::ChangeKind::Created && !element.isAlive()) continue;
    std::unique_ptr<ModelElementImpl::Changes> record;
    if (entry.kind == ModelObserver::ChangeKind::Modified) {
      entry.storage->revertUnchanged(element);
      if (entry.storage->getChangedBits() == 0) continue;
    } else {
      record = element.createChanges();
    }
    auto [position, isNew] = notices.byModel.try_emplace(model);
    if (isNew) notices.order.push_back(model);
    if (!record) notices.storages.push_back({model, position->second.size(), index});
    position->second.push_back(ModelObserver::Change{ModelElement(&element), entry.kind, std::move(record)});
  }
  return notices;
}

void TransactionLog::finishOutermost(Notices& notices) {
  std::vector<Step> steps = std::move(steps_);
  steps_.clear();
  // A dead element may still name others that name it; cut that, without announcing it, before the steps
  // let go of it.
  undoing_ = true;
  for (Step& step : steps) {
    if (step.element.getImpl() && !step.element->isAlive()) step.element->basicDisassociateAll();
  }
  undoing_ = false;
  saved_.clear();
  steps.clear();

  std::vector<Observed> observed = std::move(observed_);
  observed_.clear();
  observedIndex_.clear();
  // A rollback's steps may still reach an entry's storage, so it changes hands only now.
  for (const Notices::Storage& storage : notices.storages) {
    notices.byModel.find(storage.model)->second[storage.change].record =
        std::move(observed[storage.entry].storage);
  }
  for (ModelImpl* model : notices.order)
    model->getObserver()->modelChanged(Model(model), notices.byModel[model]);
}

TransactionLog::Observed& TransactionLog::addObserved(Observed entry) {
  // The index may only name an entry that is there, also when either of them fails to grow.
  observed_.push_back(std::move(entry));
  try {
    observedIndex_.emplace(observed_.back().element.getImpl(), observed_.size() - 1);
  } catch (...) {
    observed_.pop_back();
    throw;
  }
  return observed_.back();
}

TransactionLog::Observed* TransactionLog::observed(ModelElementImpl& element) {
  const auto found = observedIndex_.find(&element);
  return found == observedIndex_.end() ? nullptr : &observed_[found->second];
}

void TransactionLog::observeCreation(ModelElementImpl& element) {
  if (levels_.empty() || undoing_ || observed(element)) return;
  addObserved(Observed{Counted<ModelElementImpl>(&element), ModelObserver::ChangeKind::Created, nullptr});
}

void TransactionLog::observeModification(ModelElementImpl& element, std::uint32_t index) {
  if (levels_.empty() || undoing_) return;
  Observed* entry = observed(element);
  if (!entry) {
    entry = &addObserved(Observed{Counted<ModelElementImpl>(&element), ModelObserver::ChangeKind::Modified,
                                  element.createStorage()});
  }
  if (entry->kind != ModelObserver::ChangeKind::Modified || entry->storage->isChanged(index)) return;
  element.copyValue(*entry->storage, index);
  entry->storage->setChanged(index);
  const std::size_t position = static_cast<std::size_t>(entry - observed_.data());
  if (predatesLevel(position)) {
    steps_.push_back(Step{Counted<ModelElementImpl>(&element), internal::Undo::of([this, position, index] {
                            observed_[position].storage->setChanged(index, false);
                          })});
  }
}

void TransactionLog::observeDestruction(ModelElementImpl& element) {
  if (levels_.empty() || undoing_) return;
  if (Observed* entry = observed(element)) {
    // One that was made in this transaction is simply not reported.
    if (entry->kind == ModelObserver::ChangeKind::Created) return;
    const std::size_t position = static_cast<std::size_t>(entry - observed_.data());
    if (predatesLevel(position)) {
      steps_.push_back(Step{
          Counted<ModelElementImpl>(&element),
          internal::Undo::of([this, position, kind = entry->kind] { observed_[position].kind = kind; })});
    }
    entry->kind = ModelObserver::ChangeKind::Destroyed;
    return;
  }
  addObserved(Observed{Counted<ModelElementImpl>(&element), ModelObserver::ChangeKind::Destroyed, nullptr});
}

}  // namespace rk::zero

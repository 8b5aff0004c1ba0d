// The open transactions of a constellation, and what undoes each of their changes. Internal to the
// framework.
//
// One log serves all the models of a constellation, so a transaction covers every model that it touches.
// Levels nest; each is a serial and the place in the list of steps where it began. Ending a level without
// commit undoes its steps in reverse order. Committing an inner level hands its steps to the outer one;
// committing the outermost forgets them, and tells each model's observer what changed.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/ChangeRecord.h"
#include "framework/Model.h"
#include "framework/Undo.h"

namespace rk::zero {

class TransactionLog {
 public:
  TransactionLog() = default;
  TransactionLog(const TransactionLog&) = delete;
  TransactionLog& operator=(const TransactionLog&) = delete;
  ~TransactionLog();

  /// Returns the new level's serial.
  std::uint64_t open();
  /// The next number of the order in which the constellation's elements are made.
  std::uint64_t takeCreationSerial() { return nextCreationSerial_++; }
  bool isOpen() const { return !levels_.empty(); }
  /// While steps are undone, or dead elements cut loose, nothing records new ones and nothing is checked.
  bool isUndoing() const { return undoing_; }

  /// For its lifetime nothing is recorded, so that no rollback undoes what changes meanwhile: the proxies
  /// that a model leaves in the others as it goes, which it cannot come back to replace.
  class Unrecorded {
   public:
    explicit Unrecorded(TransactionLog& log) : log_(&log) { ++log_->unrecorded_; }
    Unrecorded(const Unrecorded&) = delete;
    Unrecorded& operator=(const Unrecorded&) = delete;
    ~Unrecorded() { --log_->unrecorded_; }

   private:
    TransactionLog* log_;
  };

  /// The level `serial` must be the innermost one.
  void commit(std::uint64_t serial);
  /// Undoes the level `serial` and every level inside it.
  void rollback(std::uint64_t serial) noexcept;

  /// An element was made inside the open level: undoing it takes the element out of its model.
  void recordCreation(ModelElementImpl& element);
  /// Forgets the creation of an element whose construction failed.
  void cancelCreation(ModelElementImpl& element) noexcept;
  /// An element is going: undoing it brings the element back into its model.
  void recordDestruction(ModelElementImpl& element);
  /// Saves the old value of a stored property that holds no collection, once per element and level.
  void recordModification(ModelElementImpl& element, std::uint32_t index);
  /// Whether a step on `element` recorded now would be kept: a transaction is open, nothing is being undone,
  /// and the element was made neither by the innermost level nor since an all-or-nothing level began, whose
  /// rollbacks destroy it anyway.
  bool records(const ModelElementImpl& element) const;
  /// Marks the level `serial`, or unmarks it, as all-or-nothing: no level inside it rolls back while it
  /// goes on, since whatever fails inside it leaves it too and it then rolls back whole. Its inner levels
  /// then keep no steps for the elements made since it began.
  void setAllOrNothing(std::uint64_t serial, bool allOrNothing);
  void recordStep(ModelElementImpl& element, std::unique_ptr<internal::Undo> undo);

  // What an observer is told: kept for the outermost transaction, for models that have one.
  void observeCreation(ModelElementImpl& element);
  void observeModification(ModelElementImpl& element, std::uint32_t index);
  void observeDestruction(ModelElementImpl& element);

 private:
  enum class StepKind { Creation, Destruction, Modification, Custom };

  /// A loaded file leaves one step for each of its elements until the load commits, so a step is kept to
  /// two words: what it undoes, a storage of old values or a custom step's undoing, which most steps have
  /// not, shares one word with its kind, which is kept in the low bits of the pointer.
  class Step {
   public:
    struct Created {};
    struct Destroyed {};
    using OldValues = std::unique_ptr<ModelElementImpl::Storage>;
    using Undo = std::unique_ptr<internal::Undo>;

    Step(Counted<ModelElementImpl> element, Created) noexcept : element(std::move(element)) {}
    Step(Counted<ModelElementImpl> element, Destroyed) noexcept
        : element(std::move(element)), what_(static_cast<std::uintptr_t>(StepKind::Destruction)) {}
    Step(Counted<ModelElementImpl> element, OldValues storage) noexcept
        : element(std::move(element)), what_(tagged(storage.release(), StepKind::Modification)) {}
    Step(Counted<ModelElementImpl> element, Undo undo) noexcept
        : element(std::move(element)), what_(tagged(undo.release(), StepKind::Custom)) {}
    Step(Step&& other) noexcept : element(std::move(other.element)), what_(std::exchange(other.what_, 0)) {}
    Step& operator=(Step&& other) noexcept {
      if (this == &other) return *this;
      element = std::move(other.element);
      reset();
      what_ = std::exchange(other.what_, 0);
      return *this;
    }
    ~Step() { reset(); }

    StepKind kind() const { return static_cast<StepKind>(what_ & KIND_MASK); }
    /// The old values, for a modification; null for any other step.
    ModelElementImpl::Storage* storage() const {
      return kind() == StepKind::Modification ? static_cast<ModelElementImpl::Storage*>(payload()) : nullptr;
    }
    /// The undoing, for a custom step; null for any other step.
    internal::Undo* undo() const {
      return kind() == StepKind::Custom ? static_cast<internal::Undo*>(payload()) : nullptr;
    }

    Counted<ModelElementImpl> element;

   private:
    static constexpr std::uintptr_t KIND_MASK = 3;

    template <class T>
    static std::uintptr_t tagged(T* payload, StepKind kind) {
      static_assert(alignof(T) > KIND_MASK);
      return reinterpret_cast<std::uintptr_t>(payload) | static_cast<std::uintptr_t>(kind);
    }
    void* payload() const { return reinterpret_cast<void*>(what_ & ~KIND_MASK); }
    void reset() noexcept {
      if (ModelElementImpl::Storage* old = storage()) delete old;
      if (internal::Undo* custom = undo()) delete custom;
      what_ = 0;
    }

    std::uintptr_t what_ = static_cast<std::uintptr_t>(StepKind::Creation);
  };
  static_assert(sizeof(Step) == 2 * sizeof(void*));
  static_assert(static_cast<std::uintptr_t>(StepKind::Creation) == 0);

  struct Level {
    std::uint64_t serial;
    std::size_t firstStep;
    std::size_t firstObserved;    ///< what the observer is told from here on belongs to this level
    std::uint64_t firstCreation;  ///< the creation serial of the first element made since the level began
    bool allOrNothing = false;
  };

  /// The storage of old values that a modification step keeps for an element, and its level's serial.
  struct Saved {
    std::uint64_t level = 0;
    ModelElementImpl::Storage* storage = nullptr;
  };

  struct Observed {
    Counted<ModelElementImpl> element;
    ModelObserver::ChangeKind kind;
    std::unique_ptr<ModelElementImpl::Storage> storage;
  };

  /// Whether the innermost level, or a level inside it that has committed, made `element`.
  bool createdInInnermost(const ModelElementImpl& element) const {
    return element.creationRecorded_ && element.creationSerial_ >= levels_.back().firstCreation;
  }
  /// Whether `element` was made since the outermost open all-or-nothing level began.
  bool createdInAllOrNothing(const ModelElementImpl& element) const {
    return element.creationRecorded_ && element.creationSerial_ >= allOrNothingSince_;
  }
  /// Finds `allOrNothingSince_` again, once the levels have changed.
  void findAllOrNothing() noexcept;
  void undo(Step& step) noexcept;
  void forgetStorage(Step& step) noexcept;
  /// What the observers are told of the outermost level, grouped by model in the order of first change.
  struct Notices {
    /// A change whose record is the storage of an observed entry, handed over once nothing can fail.
    struct Storage {
      ModelImpl* model;
      std::size_t change;
      std::size_t entry;
    };
    std::map<ModelImpl*, std::vector<ModelObserver::Change>> byModel;
    std::vector<ModelImpl*> order;
    std::vector<Storage> storages;
  };

  Notices prepareNotices();
  /// Forgets the steps, then tells the observers.
  void finishOutermost(Notices& notices);
  Observed* observed(ModelElementImpl& element);
  Observed& addObserved(Observed entry);
  /// Whether an observed entry was made before the innermost level began, so that the level's rollback
  /// must undo what it changed of it.
  bool predatesLevel(std::size_t entry) const { return entry < levels_.back().firstObserved; }

  std::vector<Level> levels_;
  std::vector<Step> steps_;
  std::uint64_t nextSerial_ = 1;
  std::uint64_t nextCreationSerial_ = 1;
  /// For an element that a modification step of an open level has saved old values of, the latest such
  /// step's. Few elements that exist before a transaction begins are changed in it, so they carry no field
  /// for it.
  std::unordered_map<const ModelElementImpl*, Saved> saved_;
  bool undoing_ = false;
  int unrecorded_ = 0;
  /// The first creation serial of the outermost open all-or-nothing level; past every serial where none is.
  std::uint64_t allOrNothingSince_ = std::numeric_limits<std::uint64_t>::max();

  std::vector<Observed> observed_;
  std::unordered_map<const ModelElementImpl*, std::size_t> observedIndex_;
};

/// The models of a constellation and their log.
class ConstellationImpl {
 public:
  std::vector<ModelImpl*> models;  ///< live models; each removes itself as it goes
  TransactionLog log;
  /// Elements that have entered its models, proxies and destroyed ones that came back included; it never
  /// goes down.
  std::uint64_t elementsGained = 0;
};

}  // namespace rk::zero

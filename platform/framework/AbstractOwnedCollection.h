// The base of every collection that holds the value of one many-valued property of one element, its owner.
//
// A change of the stored content is bracketed by an `Operation` and announced with `modifying()` before the
// storage changes. Rollback never rests on a copy of the collection: each change of the storage records,
// with the owner, the one step that undoes it (its position or key), so that a change costs what it changes,
// never the size of the collection. The protected `recorded...` members below make and record those steps
// for the standard containers; a concrete collection changes its storage through them only.
#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "framework/Model.h"
#include "framework/meta/MetaElements.h"

namespace rk::zero {

namespace internal {

/// A map or a set, whose entries are found by key.
template <class Container>
concept AssociativeStorage = requires {
  typename Container::key_type;
};

/// A container whose entries are found by position.
template <class Container>
concept SequenceStorage = !AssociativeStorage<Container> && requires(Container & container) {
  container.insert(container.begin(), *container.begin());
};

}  // namespace internal

class AbstractOwnedCollection {
 public:
  class Operation;

  /// `owner` is not counted and outlives the collection; null makes a snapshot, which holds an old value,
  /// belongs to no model and records nothing.
  AbstractOwnedCollection(ModelElementImpl* owner, meta::Property collectionProperty);
  AbstractOwnedCollection(const AbstractOwnedCollection&) = delete;
  AbstractOwnedCollection& operator=(const AbstractOwnedCollection&) = delete;

  /// Opens nothing and announces nothing: the owner's other ends are left as they are.
  virtual ~AbstractOwnedCollection();

  ModelElementImpl* getOwner() const { return owner_; }
  const meta::Property& getCollectionProperty() const { return collectionProperty_; }

  /// The type of the values that the collection holds.
  virtual meta::Type getCollectionType() const = 0;
  virtual bool empty() const = 0;

  /// Makes this collection hold what `other`, a collection of the same concrete class, holds.
  virtual void copyContents(const AbstractOwnedCollection& other) = 0;

  /// Announces the change and drops every stored value, relying on the caller's `Operation`: for the
  /// framework, as an element is destroyed or a snapshot is emptied.
  virtual void basicClear() = 0;

  /// Announces to the owner, before the storage changes, that the collection property changes. Refuses a
  /// dead owner, a proxy and a frozen model. Nothing for a snapshot.
  void modifying();

  /// For a collection that its caller owns, not its owner element, and may delete inside an open
  /// transaction: each step recorded from now on does nothing once the collection has gone, while a
  /// rollback in its lifetime undoes its changes as for any other.
  void guardStepsAgainstDeletion();

 protected:
  /// Records `undo`, a function, with the owner, which runs it if the open transaction ends without commit.
  template <class Function>
  void recordUndo(Function&& undo) const;

  /// Whether a step recorded now would be kept; lets a caller skip making one.
  bool recordsUndo() const;

  /// Runs `change`, which changes the storage through the `recorded...` members below, as one change: in an
  /// `Operation` of its own, announced with `modifying()` first. An exception leaves the bracket without
  /// commit, which undoes what `change` did. Returns what `change` returns.
  template <class Change>
  decltype(auto) bracketed(Change&& change);

  // Storage changes that record their inverse. `storage` is a member of this collection; the steps refer to
  // it, which is safe because the log keeps the owner, and so its collections, while it keeps the steps.

  /// Inserts `entry` before `index` of a sequence container.
  template <internal::SequenceStorage Sequence>
  void recordedInsert(Sequence& storage, std::size_t index, typename Sequence::value_type entry);

  /// Takes the entry at `index` out of a sequence container and returns it.
  template <internal::SequenceStorage Sequence>
  typename Sequence::value_type recordedErase(Sequence& storage, std::size_t index);

  /// Takes the `count` entries from `index` on out of a sequence container, in one step.
  template <internal::SequenceStorage Sequence>
  void recordedErase(Sequence& storage, std::size_t index, std::size_t count);

  /// Puts `entry` at `index` of a sequence container and returns the entry that stood there.
  template <internal::SequenceStorage Sequence>
  typename Sequence::value_type recordedReplace(Sequence& storage, std::size_t index,
                                                typename Sequence::value_type entry);

  /// Inserts into a unique associative container (a map or a set); nothing when the key is taken.
  template <internal::AssociativeStorage Associative>
  std::pair<typename Associative::iterator, bool> recordedInsert(Associative& storage,
                                                                 typename Associative::value_type entry);

  /// Erases one entry of an associative container and returns the position that followed it.
  template <internal::AssociativeStorage Associative>
  typename Associative::iterator recordedErase(Associative& storage, typename Associative::iterator position);

  /// Replaces the whole content. The old content moves into the step, so this costs no copy.
  template <class Container>
  void recordedAssign(Container& storage, Container replacement);

  /// Empties the container; as `recordedAssign` with an empty one, but keeps the storage when nothing is
  /// recorded.
  template <class Container>
  void recordedClear(Container& storage);

 private:
  ModelElementImpl* owner_;
  meta::Property collectionProperty_;
  /// Set by `guardStepsAgainstDeletion`; its steps watch it through weak pointers. Out of line, as few
  /// collections are guarded.
  std::unique_ptr<const std::shared_ptr<const bool>> alive_;
};

/// A change of one collection: it opens a transaction on the owner's model, which `commit` commits and which
/// rolls back if the bracket is left without commit, for instance by an exception. Brackets nest. On a
/// snapshot, or an owner whose model has gone, it opens nothing.
class AbstractOwnedCollection::Operation {
 public:
  explicit Operation(AbstractOwnedCollection& collection);
  Operation(const Operation&) = delete;
  Operation& operator=(const Operation&) = delete;
  ~Operation();

  void commit();

 private:
  std::optional<Transaction> transaction_;
};

template <class Change>
decltype(auto) AbstractOwnedCollection::bracketed(Change&& change) {
  Operation operation(*this);
  modifying();
  if constexpr (std::is_void_v<std::invoke_result_t<Change>>) {
    std::forward<Change>(change)();
    operation.commit();
  } else {
    auto result = std::forward<Change>(change)();
    operation.commit();
    return result;
  }
}

template <class Function>
void AbstractOwnedCollection::recordUndo(Function&& undo) const {
  if (owner_ == nullptr) return;
  if (!alive_) {
    owner_->recordUndo(std::forward<Function>(undo));
    return;
  }
  owner_->recordUndo(
      [alive = std::weak_ptr<const bool>(*alive_), undo = std::forward<Function>(undo)]() mutable {
        if (!alive.expired()) undo();
      });
}

template <internal::SequenceStorage Sequence>
void AbstractOwnedCollection::recordedInsert(Sequence& storage, std::size_t index,
                                             typename Sequence::value_type entry) {
  const auto position =
      storage.insert(std::next(storage.begin(), static_cast<std::ptrdiff_t>(index)), std::move(entry));
  if (recordsUndo()) {
    try {
      recordUndo([&storage, index] {
        storage.erase(std::next(storage.begin(), static_cast<std::ptrdiff_t>(index)));
      });
    } catch (...) {
      storage.erase(position);
      throw;
    }
  }
}

template <internal::SequenceStorage Sequence>
typename Sequence::value_type AbstractOwnedCollection::recordedErase(Sequence& storage, std::size_t index) {
  const auto position = std::next(storage.begin(), static_cast<std::ptrdiff_t>(index));
  // Recorded first, so that a step that cannot be recorded leaves the entry in place.
  if (recordsUndo()) {
    recordUndo([&storage, index, entry = *position] {
      storage.insert(std::next(storage.begin(), static_cast<std::ptrdiff_t>(index)), entry);
    });
  }
  typename Sequence::value_type entry = std::move(*position);
  storage.erase(position);
  return entry;
}

template <internal::SequenceStorage Sequence>
void AbstractOwnedCollection::recordedErase(Sequence& storage, std::size_t index, std::size_t count) {
  const auto first = std::next(storage.begin(), static_cast<std::ptrdiff_t>(index));
  const auto last = std::next(first, static_cast<std::ptrdiff_t>(count));
  if (recordsUndo()) {
    // Copied, not moved, so that a step that cannot be recorded leaves the entries in place.
    recordUndo([&storage, index, entries = Sequence(first, last)] {
      storage.insert(std::next(storage.begin(), static_cast<std::ptrdiff_t>(index)), entries.begin(),
                     entries.end());
    });
  }
  storage.erase(first, last);
}

template <internal::SequenceStorage Sequence>
typename Sequence::value_type AbstractOwnedCollection::recordedReplace(Sequence& storage, std::size_t index,
                                                                       typename Sequence::value_type entry) {
  auto& slot = *std::next(storage.begin(), static_cast<std::ptrdiff_t>(index));
  // Recorded first, so that a step that cannot be recorded leaves the old entry in place.
  if (recordsUndo()) {
    recordUndo([&storage, index, old = slot] {
      *std::next(storage.begin(), static_cast<std::ptrdiff_t>(index)) = old;
    });
  }
  return std::exchange(slot, std::move(entry));
}

namespace internal {

/// The key of an entry of a map or a set.
template <class Associative>
const typename Associative::key_type& keyOf(const typename Associative::value_type& entry) {
  if constexpr (requires { typename Associative::mapped_type; }) {
    return entry.first;
  } else {
    return entry;
  }
}

}  // namespace internal

template <internal::AssociativeStorage Associative>
std::pair<typename Associative::iterator, bool> AbstractOwnedCollection::recordedInsert(
    Associative& storage, typename Associative::value_type entry) {
  auto inserted = storage.insert(std::move(entry));
  if (inserted.second && recordsUndo()) {
    try {
      // By key: a position may not survive the rehashing of later changes, which the step runs after.
      recordUndo([&storage, key = internal::keyOf<Associative>(*inserted.first)] { storage.erase(key); });
    } catch (...) {
      storage.erase(inserted.first);
      throw;
    }
  }
  return inserted;
}

template <internal::AssociativeStorage Associative>
typename Associative::iterator AbstractOwnedCollection::recordedErase(
    Associative& storage, typename Associative::iterator position) {
  if (recordsUndo()) recordUndo([&storage, entry = *position] { storage.insert(entry); });
  return storage.erase(position);
}

template <class Container>
void AbstractOwnedCollection::recordedAssign(Container& storage, Container replacement) {
  if (!recordsUndo()) {
    storage = std::move(replacement);
    return;
  }
  // The step is recorded before the contents change hands, so that a step that cannot be recorded leaves
  // the old contents in place.
  const auto old = std::make_shared<Container>();
  recordUndo([&storage, old] { storage = std::move(*old); });
  *old = std::exchange(storage, std::move(replacement));
}

template <class Container>
void AbstractOwnedCollection::recordedClear(Container& storage) {
  if (recordsUndo()) {
    recordedAssign(storage, Container());
  } else {
    storage.clear();
  }
}

}  // namespace rk::zero

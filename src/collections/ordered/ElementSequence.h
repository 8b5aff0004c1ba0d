// The value of an ordered many-valued reference property: the elements in the property's order, owned by
// one element, through which the property is read and changed, with its view `GenericSequence` for
// reflection.
//
// A proxy stands among the elements at its own position; reading an entry (through an iterator, `genericAt`
// or `getAllValues`) resolves it in place, and nothing else does unless asked. A unique sequence never
// holds an element twice: a proxy of an element that it holds stays a proxy. One that is not unique may;
// such an element is attached at its first entry only, and detached only when its last entry goes.
//
// Positions and indices outside the stored entries, and reversed ranges, raise `std::out_of_range` before
// anything changes. Appending to a sequence that is not unique scans only where it keeps another end up
// (an opposite end or a containment), to find whether the element stands there already; the membership test
// of a unique one scans, unless a single-valued opposite end or a bloom filter answers first. Removing or
// replacing an entry looks for another entry of the same element only once one may stand twice, so that
// members leaving one by one from the back cost a constant time each.
//
// Definitions are in `ElementSequence.tpp`. Instantiate once, in one source that includes it:
//   template class rk::zero::ElementSequence<T>;
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "collections/ordered/IndexedPosition.h"
#include "collections/ordered/TypedReferenceCollection.h"
#include "framework/SaturatedBloomFilter.h"

namespace rk::zero {

template <class T>
class ElementSequence;

namespace internal {

/// A position of an `ElementSequence`: the sequence and an index, so that it stays where it is when the
/// storage grows. Reading through it resolves a proxy entry in place first; reading the end raises
/// `std::out_of_range`.
template <class T>
class SequenceIterator : public IndexedPosition<SequenceIterator<T>, ElementSequence<T>> {
 public:
  using iterator_concept = std::random_access_iterator_tag;
  using iterator_category = std::input_iterator_tag;
  using value_type = T;
  using reference = T;
  using pointer = const T*;
  using typename IndexedPosition<SequenceIterator<T>, ElementSequence<T>>::difference_type;
  using IndexedPosition<SequenceIterator<T>, ElementSequence<T>>::IndexedPosition;

  /// A counted copy of the entry.
  T operator*() const { return *operator->(); }
  /// The entry itself, which stays valid until the sequence next changes.
  const T* operator->() const {
    if (this->getSequence() == nullptr)
      throw std::out_of_range("A position of no sequence holds no element.");
    return &this->getSequence()->resolvedEntry(this->getIndex());
  }
  T operator[](difference_type offset) const { return *(*this + offset); }
};

}  // namespace internal

template <class T>
class ElementSequence : public TypedReferenceCollection<T, std::vector<T>> {
  using Base = TypedReferenceCollection<T, std::vector<T>>;

 public:
  using iterator = internal::SequenceIterator<T>;
  class GenericSequence;

  /// `collectionProperty` is counted, `oppositeProperty` is not; a null owner makes a snapshot, which keeps
  /// an old value and never attaches, detaches, checks or resolves anything.
  ElementSequence(ModelElement::CollectionPrivateTag, ModelElementImpl* owner, bool isUnique,
                  meta::PropertyImpl* collectionProperty, meta::PropertyImpl* oppositeProperty);
  ~ElementSequence() override;

  bool isUnique() const { return isUnique_; }
  std::size_t size() const { return this->elements_.size(); }
  iterator begin() { return iterator(this, 0); }
  iterator end() { return iterator(this, size()); }

  /// Whether a loaded element stands here; false for an empty or dead handle and for a proxy. Where the
  /// opposite end is single-valued, the element's own end answers.
  bool contains(const T& element) const;

  /// Appends and attaches `element`. An empty or dead handle changes nothing, and so does an element that a
  /// unique sequence holds; an element that the owner may not refer to is refused first.
  void push_back(const T& element);

  /// Inserts and attaches `element` before `position`, and returns its position: in a unique sequence that
  /// holds it already, the position where it stands, with nothing changed. The end for an empty or dead
  /// handle.
  iterator insert(const iterator& position, const T& element);

  /// Puts `element` at `position` in place of what stands there (`replaceElement`). Raises
  /// `CannotAddNonExistentObject` for an empty or dead handle, and, in a unique sequence,
  /// `CannotAddSecondObject` for an element that stands elsewhere.
  void assignAt(const iterator& position, const T& element);

  /// Detach what they remove and return the position that follows.
  iterator erase(const iterator& position);
  void erase(const iterator& first, const iterator& last);

  /// Resolves the proxy entry at `position` in place, if it can be resolved; announces nothing.
  void resolveProxyAt(const iterator& position);

  /// Screens the membership test with a bloom filter over the entries' uuids from now on, which spares a
  /// unique sequence its scan for elements that it does not hold.
  void useBloomFilter(std::size_t counterCount = SaturatedBloomFilter::DEFAULT_COUNTER_COUNT);

  /// The loaded elements in order; proxies that stay unresolved are left out.
  std::vector<ModelElement> getAllValues() const override;
  std::vector<ModelElement> getAllValuesAndProxies() const override;
  /// Puts `loaded` at `index`, whatever stood there, and attaches it where it stands nowhere else. An
  /// element that is dead, a proxy or of another class is not taken, nor one that a unique sequence holds.
  void replaceProxy(const ModelElement& loaded, std::uint64_t index) override;
  void resolveAll() override;
  void resolveLocal() override;
  void basicAdd(const ModelElement& element) override;
  /// The first entry of `element`, as stored.
  void basicRemove(const ModelElement& element) override;
  void basicRemoveAll(const ModelElement& element) override;
  void basicClear() override;
  void basicCopyValues(const ReferenceCollection& other) override;
  /// The first proxy entry that stands for `element` takes it; the owner's model loads nothing for it.
  bool basicContainsProxyTo(const ModelElement& element) override;

  /// Puts `element` at `position`: attaches it where it stands nowhere else, then detaches what stood there
  /// where that stands nowhere else, in one `Operation`. Raises `CannotAddNonExistentObject` for an empty
  /// or dead handle before anything changes.
  virtual void replaceElement(const iterator& position, const T& element);

 protected:
  std::unique_ptr<GenericCollectionInterface> makeGenericInterface() override;

 private:
  friend class internal::SequenceIterator<T>;

  /// What `find` answers for an element that no entry holds.
  static constexpr std::size_t NO_ENTRY = static_cast<std::size_t>(-1);
  /// The upper bound of an opposite end that holds one element.
  static constexpr std::uint32_t SINGLE_VALUED = 1;

  /// The index of `position`; raises `std::out_of_range` for another sequence's, and for one past the
  /// entries (the end, unless `endAllowed`).
  std::size_t indexOf(const iterator& position, bool endAllowed) const;
  /// The first entry holding `element`, compared as stored; `NO_ENTRY` if none.
  std::size_t find(const ModelElementImpl* element) const;
  /// The one entry holding `element`, where no element stands twice, searched from the back, from which
  /// members leave most often.
  std::size_t findOnly(const ModelElementImpl* element) const;
  /// Whether an entry holds `element`, compared as stored.
  bool holds(const ModelElementImpl* element) const;
  /// Whether the element's container answers for the entries: in a containment that attaches by container.
  bool listsByContainer(const ModelElementImpl& element) const;
  bool namesOwner(const ModelElementImpl& element) const;
  /// False where an entry cannot hold `element` yet, as its container tells; true where that cannot be told.
  bool mayStandHere(const ModelElementImpl& element) const;
  /// Whether an entry other than the one at `index` holds `element`.
  bool standsElsewhere(const ModelElementImpl* element, std::size_t index) const;
  /// Whether the element at `index` stands at another entry too; asks no search while none can.
  bool standsAgain(std::size_t index) const;
  /// `contains`, confirmed by the entries where the element's own end answers it: that end may name the
  /// owner while no entry holds the element (as after `basicClear` or `basicRemove`).
  bool isStored(const T& element) const;
  bool answersByOppositeEnd() const;
  /// Whether removing an entry touches the other end.
  bool detaches() const;

  /// The entry at `index`, resolved in place if it is a proxy that can be resolved. Raises
  /// `std::out_of_range` past the entries.
  const T& resolvedEntry(std::size_t index) const;
  void resolveAt(std::size_t index) const;
  /// Detaches the distinct elements of the entries from `first` to `last`, each that stands nowhere else,
  /// and returns those entries, resolved.
  std::vector<T> detachRange(std::size_t first, std::size_t last);

  // The only changes of the storage: each records what undoes it and keeps the bloom filter in step. An
  // entry stored `fresh` is known to stand nowhere else.
  void storeAt(std::size_t index, const T& entry, bool fresh);
  void takeAt(std::size_t index);
  void takeRange(std::size_t index, std::size_t count);
  void putAt(std::size_t index, const T& entry, bool fresh);
  /// `putAt` of the element that the proxy entry at `index` stands for. The proxy no longer names this
  /// containment as its container, which it would outlive: the model keeps its proxies.
  void putInPlaceOfProxy(std::size_t index, const T& element, bool fresh);
  void assignAll(std::vector<T> entries, bool mayRepeat);
  void setMayRepeat(bool mayRepeat);
  /// The entries at `first` and `second` change places, in an `Operation` of its own.
  void exchange(std::size_t first, std::size_t second);

  void countIn(const T& entry);
  void countOut(const T& entry);
  /// A filter over the current entries, where there is one, replacing the old one.
  void refilter();

  /// Shared, so that a step that undoes a replacement can hold the filter that it replaced.
  std::shared_ptr<SaturatedBloomFilter> bloomFilter_;
  std::size_t bloomFilterCounters_ = SaturatedBloomFilter::DEFAULT_COUNTER_COUNT;
  bool isUnique_;
  /// False while no element stands at two entries, which spares each removal the search for another entry
  /// of what it removes. Any store that may repeat an element sets it; only the entries' going all at once
  /// clears it, with a step that undoes that. A rollback leaves it set at worst, which costs searches only.
  bool mayRepeat_ = false;
};

}  // namespace rk::zero

// The definitions of `ElementSequence` and its view, for the one source that instantiates them.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "collections/ordered/ElementSequence.h"
#include "framework/GenericCollectionInterface.h"
#include "framework/Messages.h"

namespace rk::zero {

namespace internal {

[[noreturn]] inline void raiseOutsideSequence() {
  throw std::out_of_range("The position or index lies outside the entries of the sequence.");
}

}  // namespace internal

/// Every member that is given an element runs the sequence's generic check first. Indices are checked by
/// the sequence's members, before anything changes.
template <class T>
class ElementSequence<T>::GenericSequence : public GenericSequenceInterface {
 public:
  explicit GenericSequence(ElementSequence& sequence) : sequence_(&sequence) {}

  std::size_t genericSize() const override { return sequence_->size(); }

  void genericAdd(const ModelElement& element) override {
    if (sequence_->acceptsGeneric(element)) sequence_->push_back(internal::handleOf<T>(element));
  }

  /// Inserts the element at `index`; one that a unique sequence holds elsewhere changes places with the
  /// entry at `index` instead, and nothing is attached or detached.
  void genericEnsureAt(const ModelElement& element, std::uint64_t index) override {
    if (!sequence_->acceptsGeneric(element)) return;
    // Both steps, or neither.
    AbstractOwnedCollection::Operation operation(*sequence_);
    const iterator kept = sequence_->insert(at(index), internal::handleOf<T>(element));
    if (index >= sequence_->size()) internal::raiseOutsideSequence();
    sequence_->exchange(kept.getIndex(), index);
    operation.commit();
  }

  /// The first entry of the element goes; proxy entries met on the way are resolved first.
  void genericRemove(const ModelElement& element) override {
    if (!sequence_->acceptsGeneric(element)) return;
    for (std::size_t index = 0; index < sequence_->size(); ++index) {
      if (sequence_->resolvedEntry(index).getImpl() == element.getImpl()) {
        sequence_->erase(at(index));
        return;
      }
    }
  }

  void genericClear() override { sequence_->erase(sequence_->begin(), sequence_->end()); }
  void genericBasicClear() override { sequence_->basicClear(); }

  bool genericContains(const ModelElement& element) const override {
    return sequence_->fitsGeneric(element) && sequence_->contains(internal::handleOf<T>(element));
  }

  ModelElement genericAt(std::uint64_t index) override { return internal::elementOf(*at(index)); }

  void genericInsert(const ModelElement& element, std::uint64_t index) override {
    if (sequence_->acceptsGeneric(element)) sequence_->insert(at(index), internal::handleOf<T>(element));
  }

  void genericReplace(const ModelElement& element, std::uint64_t index) override {
    if (sequence_->acceptsGeneric(element)) sequence_->assignAt(at(index), internal::handleOf<T>(element));
  }

  void genericRemoveAt(std::uint64_t index) override { sequence_->erase(at(index)); }

  /// Entries are compared as stored: a proxy entry that is not resolved yet matches only the proxy.
  std::int32_t genericIndexOf(const ModelElement& element) override {
    if (!sequence_->fitsGeneric(element)) return NOT_FOUND;
    const std::size_t found = sequence_->find(element.getImpl());
    return found == ElementSequence::NO_ENTRY ? NOT_FOUND : static_cast<std::int32_t>(found);
  }

 private:
  iterator at(std::uint64_t index) const { return iterator(sequence_, static_cast<std::size_t>(index)); }

  ElementSequence* sequence_;
};

template <class T>
ElementSequence<T>::ElementSequence(ModelElement::CollectionPrivateTag, ModelElementImpl* owner,
                                    bool isUnique, meta::PropertyImpl* collectionProperty,
                                    meta::PropertyImpl* oppositeProperty)
    : Base(owner, collectionProperty, oppositeProperty), isUnique_(isUnique) {}

template <class T>
ElementSequence<T>::~ElementSequence() = default;

template <class T>
std::unique_ptr<GenericCollectionInterface> ElementSequence<T>::makeGenericInterface() {
  return std::make_unique<GenericSequence>(*this);
}

// --- membership, appending, insertion, assignment

template <class T>
bool ElementSequence<T>::contains(const T& element) const {
  if (!element || element->isProxy()) return false;
  if (answersByOppositeEnd()) return this->oppositeEndNamesOwner(*element.getImpl());
  if (bloomFilter_ && !bloomFilter_->contains(element->getUuid())) return false;
  return find(element.getImpl()) != NO_ENTRY;
}

template <class T>
bool ElementSequence<T>::isStored(const T& element) const {
  if (!contains(element)) return false;
  return !answersByOppositeEnd() || find(element.getImpl()) != NO_ENTRY;
}

template <class T>
bool ElementSequence<T>::answersByOppositeEnd() const {
  meta::PropertyImpl* opposite = this->getOppositeProperty();
  return this->getOwner() != nullptr && opposite != nullptr && opposite->getUpper() == SINGLE_VALUED;
}

template <class T>
void ElementSequence<T>::push_back(const T& element) {
  if (!element) return;
  this->checkCompatibleModel(element.getImpl());
  if (isUnique_ && isStored(element)) return;
  // Only a sequence that keeps another end up needs to know whether this is the element's first entry.
  const bool firstEntry = isUnique_ || !detaches() || !holds(element.getImpl());
  AbstractOwnedCollection::Operation operation(*this);
  basicAdd(internal::elementOf(element));
  if (firstEntry) this->attach(*element);
  operation.commit();
}

template <class T>
auto ElementSequence<T>::insert(const iterator& position, const T& element) -> iterator {
  if (!element) return end();
  const std::size_t index = indexOf(position, true);
  this->checkCompatibleModel(element.getImpl());
  bool standsHere = false;
  if (isUnique_) {
    const std::size_t found = find(element.getImpl());
    if (found != NO_ENTRY) return iterator(this, found);
  } else {
    standsHere = detaches() && holds(element.getImpl());
  }
  // Where the search above was made, it tells whether the element stands here already.
  const bool fresh = isUnique_ || (detaches() && !standsHere);
  this->bracketed([&] {
    storeAt(index, element, fresh);
    if (!standsHere) this->attach(*element);
  });
  return iterator(this, index);
}

template <class T>
void ElementSequence<T>::assignAt(const iterator& position, const T& element) {
  const std::size_t index = indexOf(position, false);
  resolveAt(index);
  if (this->elements_[index].getImpl() == element.getImpl()) return;
  if (!element) reportException(rk0::messages::CannotAddNonExistentObject());
  if (isUnique_ && isStored(element)) reportException(rk0::messages::CannotAddSecondObject());
  replaceElement(iterator(this, index), element);
}

template <class T>
void ElementSequence<T>::replaceElement(const iterator& position, const T& element) {
  const std::size_t index = indexOf(position, false);
  if (!element) reportException(rk0::messages::CannotAddNonExistentObject());
  this->checkCompatibleModel(element.getImpl());
  this->bracketed([&] {
    resolveAt(index);
    const T old = this->elements_[index];
    if (old.getImpl() == element.getImpl()) return;
    // The new element is attached before the old one is detached, and both before the entry changes; an
    // element that stands elsewhere is attached already. Only a sequence that keeps another end up asks.
    const bool keepsEnds = detaches();
    const bool elsewhere = keepsEnds && holds(element.getImpl());
    if (keepsEnds && !elsewhere) this->attach(*element);
    if (keepsEnds && !standsAgain(index)) this->detach(*old);
    putAt(index, element, keepsEnds && !elsewhere);
  });
}

// --- removal

template <class T>
auto ElementSequence<T>::erase(const iterator& position) -> iterator {
  const std::size_t index = indexOf(position, false);
  this->bracketed([&] {
    const T entry = resolvedEntry(index);
    if (detaches() && !standsAgain(index)) this->detach(*entry);
    // Detaching runs the element's own code, which may have taken the entry out already.
    if (index < size() && this->elements_[index] == entry) takeAt(index);
  });
  return iterator(this, index);
}

template <class T>
void ElementSequence<T>::erase(const iterator& first, const iterator& last) {
  const std::size_t from = indexOf(first, true);
  const std::size_t to = indexOf(last, true);
  if (from > to) internal::raiseOutsideSequence();
  this->bracketed([&] {
    if (!detaches()) {
      takeRange(from, to - from);
      return;
    }
    const std::size_t sizeBefore = size();
    const std::vector<T> range = detachRange(from, to);
    if (size() == sizeBefore) {
      takeRange(from, to - from);
      return;
    }
    // Detaching changed the sequence: take out what is left of the range, entry by entry.
    for (const T& entry : range) {
      for (std::size_t index = from; index < size(); ++index) {
        if (this->elements_[index] == entry) {
          takeAt(index);
          break;
        }
      }
    }
  });
}

template <class T>
std::vector<T> ElementSequence<T>::detachRange(std::size_t first, std::size_t last) {
  const ReferenceCollection::Detacher detacher(*this);
  std::vector<T> range;
  range.reserve(last - first);
  for (std::size_t index = first; index < last; ++index) range.push_back(resolvedEntry(index));
  if (!mayRepeat_) {
    for (const T& element : range) detacher(*element);
    return range;
  }
  // Those that stand outside the range, and those detached already, are detached no more.
  std::unordered_set<const ModelElementImpl*> done;
  for (std::size_t index = 0; index < first; ++index) done.insert(this->elements_[index].getImpl());
  for (std::size_t index = last; index < size(); ++index) done.insert(this->elements_[index].getImpl());
  for (const T& element : range) {
    if (done.insert(element.getImpl()).second) detacher(*element);
  }
  return range;
}

template <class T>
void ElementSequence<T>::basicRemove(const ModelElement& element) {
  const std::size_t found = mayRepeat_ ? find(element.getImpl()) : findOnly(element.getImpl());
  if (found == NO_ENTRY) return;
  this->bracketed([&] { takeAt(found); });
}

template <class T>
void ElementSequence<T>::basicRemoveAll(const ModelElement& element) {
  if (!mayRepeat_) return basicRemove(element);
  if (find(element.getImpl()) == NO_ENTRY) return;
  this->bracketed([&] {
    for (std::size_t index = size(); index-- > 0;) {
      if (this->elements_[index].getImpl() == element.getImpl()) takeAt(index);
    }
  });
}

// --- the content as a whole

template <class T>
void ElementSequence<T>::basicAdd(const ModelElement& element) {
  this->bracketed(
      [&] { storeAt(size(), internal::handleOf<T>(element), !mayStandHere(*element.getImpl())); });
}

template <class T>
void ElementSequence<T>::basicClear() {
  this->modifying();
  this->recordedClear(this->elements_);
  refilter();
  setMayRepeat(false);
}

template <class T>
void ElementSequence<T>::basicCopyValues(const ReferenceCollection& other) {
  if (&other == this) return;
  const auto& source = static_cast<const ElementSequence&>(other);
  this->bracketed([&] { assignAll(source.elements_, source.mayRepeat_); });
}

template <class T>
std::vector<ModelElement> ElementSequence<T>::getAllValues() const {
  std::vector<ModelElement> values;
  values.reserve(size());
  for (std::size_t index = 0; index < size(); ++index) {
    const T& entry = resolvedEntry(index);
    if (!entry->isProxy()) values.push_back(internal::elementOf(entry));
  }
  return values;
}

template <class T>
std::vector<ModelElement> ElementSequence<T>::getAllValuesAndProxies() const {
  std::vector<ModelElement> values;
  values.reserve(size());
  for (const T& entry : this->elements_) values.push_back(internal::elementOf(entry));
  return values;
}

// --- proxies

template <class T>
void ElementSequence<T>::resolveProxyAt(const iterator& position) {
  resolveAt(indexOf(position, false));
}

template <class T>
void ElementSequence<T>::resolveAll() {
  for (std::size_t index = 0; index < size(); ++index) resolveAt(index);
}

template <class T>
void ElementSequence<T>::resolveLocal() {
  for (std::size_t index = 0; index < size(); ++index) {
    const T& entry = this->elements_[index];
    if (entry->isProxy() && !entry->getProxyId()->model) resolveAt(index);
  }
}

template <class T>
void ElementSequence<T>::replaceProxy(const ModelElement& loaded, std::uint64_t index) {
  if (index >= size()) internal::raiseOutsideSequence();
  if (!internal::isLoadedOf<T>(loaded)) return;
  const bool elsewhere = standsElsewhere(loaded.getImpl(), static_cast<std::size_t>(index));
  if (isUnique_ && elsewhere) return;
  // Not announced, but undone as a whole if attaching fails.
  AbstractOwnedCollection::Operation operation(*this);
  putInPlaceOfProxy(static_cast<std::size_t>(index), internal::handleOf<T>(loaded), !elsewhere);
  if (!elsewhere) this->attach(*loaded);
  operation.commit();
}

template <class T>
bool ElementSequence<T>::basicContainsProxyTo(const ModelElement& element) {
  if (this->getOwner() == nullptr || !internal::isLoadedOf<T>(element)) return false;
  if (isUnique_ && find(element.getImpl()) != NO_ENTRY) return false;
  for (std::size_t index = 0; index < size(); ++index) {
    const T entry = this->elements_[index];
    if (!entry->isProxy()) continue;
    if (this->peekResolveProxy(internal::elementOf(entry)).getImpl() != element.getImpl()) continue;
    putInPlaceOfProxy(index, internal::handleOf<T>(element), isUnique_);
    return true;
  }
  return false;
}

template <class T>
const T& ElementSequence<T>::resolvedEntry(std::size_t index) const {
  if (index >= size()) internal::raiseOutsideSequence();
  resolveAt(index);
  return this->elements_[index];
}

template <class T>
void ElementSequence<T>::resolveAt(std::size_t index) const {
  const T entry = this->elements_[index];
  if (!entry->isProxy()) return;
  const ModelElement resolved = this->resolveProxy(internal::elementOf(entry));
  if (!internal::isLoadedOf<T>(resolved)) return;
  // An end of a pair takes an element only if the element's own end names the owner.
  meta::PropertyImpl* opposite = this->getOppositeProperty();
  if (opposite != nullptr && !this->isComposite()) {
    ModelElementImpl* owner = this->getOwner();
    if (owner == nullptr ||
        !owner->_inverseContainsThis(resolved.getImpl(), internal::countedProperty(opposite))) {
      return;
    }
  }
  // A unique sequence that holds the element already leaves the proxy as it is: dropping the entry would
  // move the entries after it under a reader that walks them by index. The proxy resolves once the element
  // stands nowhere else.
  if (isUnique_ && standsElsewhere(resolved.getImpl(), index)) return;
  // Reading resolves in place; the entry stands for the same reference as before.
  auto& self = const_cast<ElementSequence&>(*this);
  if (index < size() && this->elements_[index] == entry) {
    self.putInPlaceOfProxy(index, internal::handleOf<T>(resolved), isUnique_);
  }
}

// --- searching

template <class T>
std::size_t ElementSequence<T>::indexOf(const iterator& position, bool endAllowed) const {
  const std::size_t index = position.getIndex();
  if (position.getSequence() != this || index > size() || (!endAllowed && index == size())) {
    internal::raiseOutsideSequence();
  }
  return index;
}

template <class T>
std::size_t ElementSequence<T>::find(const ModelElementImpl* element) const {
  const auto found = std::find_if(this->elements_.begin(), this->elements_.end(),
                                  [element](const T& entry) { return entry.getImpl() == element; });
  return found == this->elements_.end() ? NO_ENTRY
                                        : static_cast<std::size_t>(found - this->elements_.begin());
}

template <class T>
std::size_t ElementSequence<T>::findOnly(const ModelElementImpl* element) const {
  for (std::size_t index = size(); index-- > 0;) {
    if (this->elements_[index].getImpl() == element) return index;
  }
  return NO_ENTRY;
}

template <class T>
bool ElementSequence<T>::holds(const ModelElementImpl* element) const {
  if (element != nullptr && listsByContainer(*element)) return namesOwner(*element);
  return find(element) != NO_ENTRY;
}

template <class T>
bool ElementSequence<T>::listsByContainer(const ModelElementImpl& element) const {
  // A containment that attaches by container lists exactly the elements that name it as their container
  // (one of them perhaps more than once), so their container answers without a search, which would make
  // filling it quadratic.
  return this->getOwner() != nullptr && !element.isProxy() && this->getOppositeProperty() == nullptr &&
         this->isComposite();
}

template <class T>
bool ElementSequence<T>::namesOwner(const ModelElementImpl& element) const {
  return element.container() == this->getOwner() &&
         element.containmentFeature() == this->getCollectionProperty();
}

template <class T>
bool ElementSequence<T>::mayStandHere(const ModelElementImpl& element) const {
  return !listsByContainer(element) || namesOwner(element);
}

template <class T>
bool ElementSequence<T>::standsAgain(std::size_t index) const {
  return mayRepeat_ && standsElsewhere(this->elements_[index].getImpl(), index);
}

template <class T>
bool ElementSequence<T>::standsElsewhere(const ModelElementImpl* element, std::size_t index) const {
  for (std::size_t other = 0; other < size(); ++other) {
    if (other != index && this->elements_[other].getImpl() == element) return true;
  }
  return false;
}

template <class T>
bool ElementSequence<T>::detaches() const {
  return this->getOwner() != nullptr && (this->getOppositeProperty() != nullptr || this->isComposite());
}

// --- changes of the storage

template <class T>
void ElementSequence<T>::storeAt(std::size_t index, const T& entry, bool fresh) {
  if (index > size()) internal::raiseOutsideSequence();
  this->recordedInsert(this->elements_, index, entry);
  if (!fresh) mayRepeat_ = true;
  countIn(entry);
}

template <class T>
void ElementSequence<T>::takeAt(std::size_t index) {
  if (index >= size()) internal::raiseOutsideSequence();
  countOut(this->elements_[index]);
  this->recordedErase(this->elements_, index);
}

template <class T>
void ElementSequence<T>::takeRange(std::size_t index, std::size_t count) {
  if (index > size() || count > size() - index) internal::raiseOutsideSequence();
  if (bloomFilter_) {
    for (std::size_t entry = index; entry < index + count; ++entry) countOut(this->elements_[entry]);
  }
  this->recordedErase(this->elements_, index, count);
}

template <class T>
void ElementSequence<T>::putAt(std::size_t index, const T& entry, bool fresh) {
  if (index >= size()) internal::raiseOutsideSequence();
  const T old = this->recordedReplace(this->elements_, index, entry);
  if (!fresh) mayRepeat_ = true;
  if (old->getUuid() != entry->getUuid()) {
    countOut(old);
    countIn(entry);
  }
}

template <class T>
void ElementSequence<T>::putInPlaceOfProxy(std::size_t index, const T& element, bool fresh) {
  const T proxy = this->elements_[index];
  putAt(index, element, fresh);
  ModelElementImpl* owner = this->getOwner();
  if (owner != nullptr && proxy->container() == owner &&
      proxy->containmentFeature() == this->getCollectionProperty()) {
    owner->_basicSetUncontained(proxy.getImpl());
  }
}

template <class T>
void ElementSequence<T>::assignAll(std::vector<T> entries, bool mayRepeat) {
  this->recordedAssign(this->elements_, std::move(entries));
  refilter();
  setMayRepeat(mayRepeat);
}

template <class T>
void ElementSequence<T>::setMayRepeat(bool mayRepeat) {
  if (mayRepeat_ == mayRepeat) return;
  if (this->recordsUndo()) this->recordUndo([this, old = mayRepeat_] { mayRepeat_ = old; });
  mayRepeat_ = mayRepeat;
}

template <class T>
void ElementSequence<T>::exchange(std::size_t first, std::size_t second) {
  if (first >= size() || second >= size()) internal::raiseOutsideSequence();
  this->bracketed([&] {
    if (first == second) return;
    const T atFirst = this->elements_[first];
    const T atSecond = this->elements_[second];
    this->recordedReplace(this->elements_, first, atSecond);
    this->recordedReplace(this->elements_, second, atFirst);
  });
}

// --- the bloom filter, whose changes are undone with the storage's

template <class T>
void ElementSequence<T>::countIn(const T& entry) {
  if (!bloomFilter_) return;
  const boost::uuids::uuid uuid = entry->getUuid();
  bloomFilter_->add(uuid);
  if (this->recordsUndo()) this->recordUndo([this, uuid] { bloomFilter_->remove(uuid); });
}

template <class T>
void ElementSequence<T>::countOut(const T& entry) {
  if (!bloomFilter_) return;
  const boost::uuids::uuid uuid = entry->getUuid();
  bloomFilter_->remove(uuid);
  if (this->recordsUndo()) this->recordUndo([this, uuid] { bloomFilter_->add(uuid); });
}

template <class T>
void ElementSequence<T>::useBloomFilter(std::size_t counterCount) {
  auto filter = std::make_shared<SaturatedBloomFilter>(counterCount);
  for (const T& entry : this->elements_) filter->add(entry->getUuid());
  if (this->recordsUndo()) this->recordUndo([this, old = bloomFilter_] { bloomFilter_ = old; });
  bloomFilter_ = std::move(filter);
  bloomFilterCounters_ = counterCount;
}

template <class T>
void ElementSequence<T>::refilter() {
  if (bloomFilter_) useBloomFilter(bloomFilterCounters_);
}

}  // namespace rk::zero

/*
 * Keeps an ordered vector of element handles and records each change through the framework. The
 * public changes open an Operation, call modifying(), change the vector through a recorded helper
 * while attaching or detaching elements, and commit last, so an exception on the way leaves the
 * Operation uncommitted. The basic forms leave out attach and detach. Generic callers come in
 * through View, which screens an element before it uses the same members.
 */
#include "ElementList.h"

#include <algorithm>

namespace support {

using rk::zero::GenericSequenceInterface;
using rk::zero::ModelElement;

// Adapter from the framework's generic sequence calls to the list that created it. Changes that
// name an element ask acceptsGeneric and do nothing if it refuses; queries ask fitsGeneric and
// answer false or NOT_FOUND.
class ElementList::View : public GenericSequenceInterface {
 public:
  explicit View(ElementList& list) : list_(&list) {}

  std::size_t genericSize() const override { return list_->entries_.size(); }
  void genericAdd(const ModelElement& element) override {
    if (list_->acceptsGeneric(element)) list_->push_back(element);
  }
  void genericRemove(const ModelElement& element) override {
    if (!list_->acceptsGeneric(element)) return;
    const std::size_t index = list_->find(element.getImpl());
    if (index < list_->entries_.size()) list_->erase(index);
  }
  void genericClear() override { list_->clear(); }
  void genericBasicClear() override { list_->basicClear(); }
  bool genericContains(const ModelElement& element) const override {
    return list_->fitsGeneric(element) && list_->find(element.getImpl()) < list_->entries_.size();
  }
  ModelElement genericAt(std::uint64_t index) override { return list_->entries_.at(index); }
  void genericInsert(const ModelElement& element, std::uint64_t index) override {
    if (list_->acceptsGeneric(element)) list_->insert(index, element);
  }
  // Two operations, an erase and then an insert at the same place: putting X at index 1 of [A, B,
  // C] passes through [A, C] to [A, X, C]. The check comes first, so a refused element does not
  // cost the old entry.
  void genericReplace(const ModelElement& element, std::uint64_t index) override {
    if (!list_->acceptsGeneric(element)) return;
    list_->erase(index);
    list_->insert(index, element);
  }
  void genericRemoveAt(std::uint64_t index) override { list_->erase(index); }
  std::int32_t genericIndexOf(const ModelElement& element) override {
    if (!list_->fitsGeneric(element)) return NOT_FOUND;
    const std::size_t index = list_->find(element.getImpl());
    return index < list_->entries_.size() ? static_cast<std::int32_t>(index) : NOT_FOUND;
  }

 private:
  ElementList* list_;
};

ElementList::ElementList(rk::zero::ModelElementImpl* owner, rk::zero::meta::Property property,
                         rk::zero::meta::PropertyImpl* opposite, rk::zero::meta::Type elementType)
    : ReferenceCollection(owner, std::move(property), opposite), elementType_(std::move(elementType)) {
  setGenericInterface(std::make_unique<View>(*this));
}

void ElementList::push_back(const ModelElement& element) { insert(entries_.size(), element); }

// An empty handle is ignored. Duplicates are not looked for, so one element can stand at several
// places.
void ElementList::insert(std::size_t index, const ModelElement& element) {
  if (!element) return;
  checkCompatibleModel(element.getImpl());
  Operation operation(*this);
  modifying();
  recordedInsert(entries_, index, element);
  attach(*element);
  operation.commit();
}

void ElementList::erase(std::size_t index) {
  Operation operation(*this);
  modifying();
  // Detaching reads the entry, so it must precede the erase. at() raises std::out_of_range for a
  // bad index before anything is detached.
  detach(*entries_.at(index));
  recordedErase(entries_, index);
  operation.commit();
}

void ElementList::clear() {
  Operation operation(*this);
  modifying();
  const Detacher detacher(*this);
  for (const ModelElement& element : entries_) detacher(*element);
  recordedClear(entries_);
  operation.commit();
}

// Leaves proxies out, so positions can differ from those in entries_: [A, proxy, C] gives [A, C].
std::vector<ModelElement> ElementList::getAllValues() const {
  std::vector<ModelElement> values;
  std::copy_if(entries_.begin(), entries_.end(), std::back_inserter(values),
               [](const ModelElement& entry) { return !entry->isProxy(); });
  return values;
}

void ElementList::replaceProxy(const ModelElement& loaded, std::uint64_t index) {
  if (index >= entries_.size() || !entries_[index]->isProxy()) return;
  recordedReplace(entries_, index, loaded);
  attach(*loaded);
}

void ElementList::resolve(bool localOnly) {
  for (std::size_t index = 0; index < entries_.size(); ++index) {
    const ModelElement& entry = entries_[index];
    // With localOnly, a proxy whose id names a model stays as it is; resolveAll tries those too.
    if (!entry->isProxy() || (localOnly && entry->getProxyId()->model)) continue;
    // An empty result, or one that is still a proxy, leaves the entry in place for a later
    // attempt.
    const ModelElement resolved = resolveProxy(entry);
    if (resolved && !resolved->isProxy()) recordedReplace(entries_, index, resolved);
  }
}

void ElementList::resolveAll() { resolve(false); }
void ElementList::resolveLocal() { resolve(true); }

void ElementList::basicAdd(const ModelElement& element) {
  Operation operation(*this);
  modifying();
  recordedInsert(entries_, entries_.size(), element);
  operation.commit();
}

void ElementList::basicRemove(const ModelElement& element) {
  Operation operation(*this);
  modifying();
  const std::size_t index = find(element.getImpl());
  if (index < entries_.size()) recordedErase(entries_, index);
  operation.commit();
}

void ElementList::basicRemoveAll(const ModelElement& element) {
  Operation operation(*this);
  modifying();
  // Runs backwards so that an erase shifts only entries already visited: for A in [A, B, A], index
  // 2 goes, then index 0, leaving [B].
  for (std::size_t index = entries_.size(); index-- > 0;) {
    if (entries_[index] == element) recordedErase(entries_, index);
  }
  operation.commit();
}

void ElementList::basicClear() {
  modifying();
  recordedClear(entries_);
}

void ElementList::basicCopyValues(const ReferenceCollection& other) {
  Operation operation(*this);
  modifying();
  recordedAssign(entries_, static_cast<const ElementList&>(other).entries_);
  operation.commit();
}

// Not a pure query: the first proxy that stands for the element is replaced by the element itself,
// and the search ends there.
bool ElementList::basicContainsProxyTo(const ModelElement& element) {
  for (std::size_t index = 0; index < entries_.size(); ++index) {
    if (entries_[index]->isProxy() && peekResolveProxy(entries_[index]) == element) {
      recordedReplace(entries_, index, element);
      return true;
    }
  }
  return false;
}

// Compares object identity, so a proxy that stands for the element does not match. Callers test
// the result against the size before using it as an index.
std::size_t ElementList::find(const rk::zero::ModelElementImpl* element) const {
  const auto found = std::find_if(entries_.begin(), entries_.end(), [element](const ModelElement& entry) {
    return entry.getImpl() == element;
  });
  return static_cast<std::size_t>(found - entries_.begin());
}

}  // namespace support

// The definitions of `UnorderedElementSet` and its view, for the one source that instantiates them.
#pragma once

#include <stdexcept>

#include "collections/unordered/UnorderedElementSet.h"
#include "framework/GenericCollectionInterface.h"

namespace rk::zero {

namespace internal {

[[noreturn]] inline void raiseOutsideSet() {
  throw std::out_of_range("The position or range does not lie among the elements of the set.");
}

}  // namespace internal

/// The view of a set: no positions, no keys. Every member that is given an element runs the set's generic
/// check first.
template <class T>
class WrapperInterface<UnorderedElementSet<T>> : public GenericCollectionInterface {
 public:
  explicit WrapperInterface(UnorderedElementSet<T>& set) : set_(&set) {}

  std::size_t genericSize() const override { return set_->size(); }

  void genericAdd(const ModelElement& element) override {
    if (set_->acceptsGeneric(element)) set_->insert(internal::handleOf<T>(element));
  }

  void genericRemove(const ModelElement& element) override {
    if (!set_->acceptsGeneric(element)) return;
    const T typed = internal::handleOf<T>(element);
    if (typed->isProxy()) {
      set_->removeProxy(typed);
      return;
    }
    const auto found = set_->find(typed);
    if (found != set_->end()) set_->erase(found);
  }

  /// The proxies go after the elements, unannounced.
  void genericClear() override {
    set_->erase(set_->begin(), set_->end());
    set_->dropProxies();
  }

  void genericBasicClear() override { set_->basicClear(); }

  bool genericContains(const ModelElement& element) const override {
    return set_->fitsGeneric(element) && set_->contains(internal::handleOf<T>(element));
  }

 private:
  UnorderedElementSet<T>* set_;
};

template <class T>
UnorderedElementSet<T>::UnorderedElementSet(ModelElement::CollectionPrivateTag, ModelElementImpl* owner,
                                            meta::PropertyImpl* collectionProperty,
                                            meta::PropertyImpl* oppositeProperty)
    : Base(owner, collectionProperty, oppositeProperty) {}

template <class T>
UnorderedElementSet<T>::~UnorderedElementSet() = default;

template <class T>
std::unique_ptr<GenericCollectionInterface> UnorderedElementSet<T>::makeGenericInterface() {
  return std::make_unique<WrapperInterface<UnorderedElementSet>>(*this);
}

template <class T>
auto UnorderedElementSet<T>::insert(const T& element) -> std::pair<const_iterator, bool> {
  if (!element) return {end(), false};
  this->checkCompatibleModel(element.getImpl());
  if (element->isProxy()) {
    this->addProxy(element);
    return {end(), false};
  }
  const auto found = find(element);
  if (found != end()) return {found, false};
  return this->bracketed([&] {
    this->recordedInsert(this->elements_, element);
    this->attach(*element);
    // Attaching runs the element's own code, which may have changed the set: the position is found anew.
    return std::pair<const_iterator, bool>(find(element), true);
  });
}

template <class T>
auto UnorderedElementSet<T>::erase(const_iterator position) -> const_iterator {
  if (position == end() || !contains(*position)) internal::raiseOutsideSet();
  // A copy, not a reference: detaching may change the set and so end the life of what `position` names.
  const T element = *position;  // NOLINT(performance-unnecessary-copy-initialization)
  return this->bracketed([&]() -> const_iterator {
    this->detach(*element);
    // Detaching runs the element's own code, which may have changed the set.
    const auto found = this->elements_.find(element);
    return found != this->elements_.end() ? this->recordedErase(this->elements_, found) : end();
  });
}

template <class T>
void UnorderedElementSet<T>::erase(const_iterator first, const_iterator last) {
  std::vector<T> entries;
  for (auto position = first; position != last; ++position) {
    if (position == end() || !contains(*position)) internal::raiseOutsideSet();
    entries.push_back(*position);
  }
  eraseEntries(entries, first == begin() && last == end());
}

template <class T>
void UnorderedElementSet<T>::eraseEntries(const std::vector<T>& entries, bool whole) {
  this->bracketed([&] {
    const ReferenceCollection::Detacher detacher(*this);
    for (const T& element : entries) detacher(*element);
    if (whole) {
      this->recordedClear(this->elements_);
      return;
    }
    // Detaching runs the elements' own code, which may have changed the set.
    for (const T& element : entries) {
      const auto found = this->elements_.find(element);
      if (found != this->elements_.end()) this->recordedErase(this->elements_, found);
    }
  });
}

template <class T>
std::vector<ModelElement> UnorderedElementSet<T>::getAllValues() const {
  std::vector<ModelElement> values;
  values.reserve(size());
  for (const T& element : this->elements_) values.push_back(internal::elementOf(element));
  return values;
}

template <class T>
void UnorderedElementSet<T>::basicAdd(const ModelElement& element) {
  this->bracketed([&] { this->recordedInsert(this->elements_, internal::handleOf<T>(element)); });
}

template <class T>
void UnorderedElementSet<T>::basicRemove(const ModelElement& element) {
  const T typed = internal::handleOf<T>(element);
  this->bracketed([&] {
    const auto found = this->elements_.find(typed);
    if (found != this->elements_.end()) this->recordedErase(this->elements_, found);
  });
}

template <class T>
void UnorderedElementSet<T>::basicCopyValues(const ReferenceCollection& other) {
  if (&other == this) return;
  const auto& source = static_cast<const UnorderedElementSet&>(other);
  this->copyElements(source);
  this->copyProxies(source);
}

template <class T>
bool UnorderedElementSet<T>::resolveAdd(const ModelElement& element) {
  return this->recordedInsert(this->elements_, internal::handleOf<T>(element)).second;
}

}  // namespace rk::zero

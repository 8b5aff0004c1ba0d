// The value of an unordered many-valued reference property: each element at most once, in the order of a
// hash table over the elements' uuids, which nobody chooses. Adding and removing an element attaches and
// detaches it; proxies wait in the proxy table. Membership, insertion and removal take constant time.
//
// Definitions are in `UnorderedElementSet.tpp`. Instantiate once, in one source that includes it:
//   template class rk::zero::UnorderedElementSet<T>;
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "collections/ordered/TypedReferenceCollectionWithProxies.h"
#include "framework/Hashers.h"

namespace rk::zero {

namespace internal {

/// Of the element's uuid; 0 for an empty handle. Not noexcept, so that the standard tables keep each
/// entry's hash beside it (see `hashers`): this one reads the element.
template <class T>
struct ElementHash {
  std::size_t operator()(const T& element) const {
    if (element.getImpl() == nullptr) return 0;
    return services::hashers::RK0Hasher<boost::uuids::uuid>{}(element->getUuid());
  }
};

/// Handles of the same element.
template <class T>
struct SameElement {
  bool operator()(const T& left, const T& right) const noexcept { return left.getImpl() == right.getImpl(); }
};

template <class T>
using ElementHashSet = std::unordered_set<T, ElementHash<T>, SameElement<T>>;

}  // namespace internal

/// The view of a collection kind, for reflection.
template <class Collection>
class WrapperInterface;

template <class T>
class UnorderedElementSet : public TypedReferenceCollectionWithProxies<T, internal::ElementHashSet<T>> {
  using Base = TypedReferenceCollectionWithProxies<T, internal::ElementHashSet<T>>;

 public:
  using const_iterator = typename internal::ElementHashSet<T>::const_iterator;

  /// `collectionProperty` is counted, `oppositeProperty` is not; a null owner makes a snapshot.
  UnorderedElementSet(ModelElement::CollectionPrivateTag, ModelElementImpl* owner,
                      meta::PropertyImpl* collectionProperty, meta::PropertyImpl* oppositeProperty);
  ~UnorderedElementSet() override;

  const_iterator begin() const { return this->elements_.cbegin(); }
  const_iterator end() const { return this->elements_.cend(); }
  std::size_t size() const { return this->elements_.size(); }
  const_iterator find(const T& element) const { return this->elements_.find(element); }
  /// Proxies in the proxy table are not searched.
  bool contains(const T& element) const { return find(element) != end(); }

  /// Stores and attaches `element`, and answers its position and whether it is new there. An empty or dead
  /// handle, a proxy (which goes to the proxy table) and an element stored already give false; an element
  /// that the owner may not refer to is refused first. The position is the end where the element's own code,
  /// run as it is attached, took it out again.
  std::pair<const_iterator, bool> insert(const T& element);

  /// Detach what they remove. Raise `std::out_of_range` for the end, or a range that is not one of this
  /// set's, before anything changes.
  const_iterator erase(const_iterator position);
  void erase(const_iterator first, const_iterator last);

  std::vector<ModelElement> getAllValues() const override;
  /// An element stored already is left as it was.
  void basicAdd(const ModelElement& element) override;
  void basicRemove(const ModelElement& element) override;
  /// A set holds an element once only.
  void basicRemoveAll(const ModelElement& element) override { basicRemove(element); }
  void basicCopyValues(const ReferenceCollection& other) override;
  bool resolveAdd(const ModelElement& element) override;

 protected:
  std::unique_ptr<GenericCollectionInterface> makeGenericInterface() override;

 private:
  /// Detaches the elements of `entries`, then takes them out; all of them where they are `whole`.
  void eraseEntries(const std::vector<T>& entries, bool whole);
};

}  // namespace rk::zero

// The value of a many-valued reference property that is qualified by a key property of its elements: each
// element stands under the key that the map's key function gives it, at most one per key, in ascending key
// order, compared byte by byte (so "B" comes before "a", and "a" before "ab").
//
// An element is found through its current key, so a stored element's key must not change while it is
// stored: whoever changes a key takes the element out first and puts it back after. Proxies, which have no
// key, wait in the proxy table. Lookups by key and by element are logarithmic.
//
// Definitions are in `ElementMap.tpp`. Instantiate once, in one source that includes it:
//   template class rk::zero::ElementMapBase<K, T, std::map<K, T>>;
//   template class rk::zero::ElementMap<K, T>;
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "collections/ordered/TypedReferenceCollectionWithProxies.h"

namespace rk::zero {

/// What `insert` does when another element already stands under the offered element's key.
enum class CollisionResolution : std::int32_t {
  THROW_ON_COLLISION = 0,  ///< raise `UniquenessConstraint`; nothing changes
  KEEP_EXISTING = 1,       ///< the stored element stays, and the offered one is not stored
  REPLACE_EXISTING = 2,    ///< the stored element is detached, and the offered one takes its entry
};

/// The key types of maps: texts, whose values travel as the standard types "StdString" and "String".
template <class K>
concept MapKey = std::same_as<K, std::string> || std::same_as<K, std::u16string>;

namespace internal {

/// A position of an `ElementMapBase`: the map and an iterator of its storage, so that a position of
/// another map, its end among them, is told apart without reading it.
template <class Owner, class Storage>
class MapPosition {
 public:
  using iterator_category = std::bidirectional_iterator_tag;
  using value_type = typename Storage::value_type;
  using difference_type = typename Storage::difference_type;
  using reference = const value_type&;
  using pointer = const value_type*;

  MapPosition() = default;
  MapPosition(const Owner* map, Storage position) : map_(map), position_(position) {}

  const Owner* getMap() const { return map_; }
  Storage getStorage() const { return position_; }

  reference operator*() const { return *position_; }
  pointer operator->() const { return &*position_; }
  MapPosition& operator++() {
    ++position_;
    return *this;
  }
  MapPosition operator++(int) { return {map_, position_++}; }
  MapPosition& operator--() {
    --position_;
    return *this;
  }
  MapPosition operator--(int) { return {map_, position_--}; }
  /// Positions of different maps are never equal, and their storage iterators are never compared.
  bool operator==(const MapPosition& other) const {
    return map_ == other.map_ && (map_ == nullptr || position_ == other.position_);
  }

 private:
  const Owner* map_ = nullptr;
  Storage position_{};
};

}  // namespace internal

template <MapKey K, class T, class Map>
class ReferenceAssociativeContainer : public TypedReferenceCollectionWithProxies<T, Map> {
  using Base = TypedReferenceCollectionWithProxies<T, Map>;

 public:
  /// The key of an element. It may raise, and the map then changes nothing.
  using KeyFunction = std::function<K(typename T::Impl*)>;

  /// In key order.
  std::vector<ModelElement> getAllValues() const override {
    std::vector<ModelElement> values;
    values.reserve(this->elements_.size());
    for (const auto& [key, element] : this->elements_) values.push_back(internal::elementOf(element));
    return values;
  }

  /// Announced also when the element is not stored.
  void basicRemove(const ModelElement& element) override {
    const T typed = internal::handleOf<T>(element);
    this->bracketed([&] {
      const auto found = findEntry(typed);
      if (found != this->elements_.end()) this->recordedErase(this->elements_, found);
    });
  }

  /// A map holds an element under one key only.
  void basicRemoveAll(const ModelElement& element) override { basicRemove(element); }

 protected:
  ReferenceAssociativeContainer(KeyFunction keyFunction, ModelElementImpl* owner,
                                meta::PropertyImpl* property, meta::PropertyImpl* opposite)
      : Base(owner, property, opposite) {
    if (const auto* plain = keyFunction.template target<PlainKeyFunction>()) {
      plainKeyFunction_ = *plain;
    } else if (keyFunction) {
      keyFunction_ = std::make_unique<const KeyFunction>(std::move(keyFunction));
    }
  }

  /// Raises `std::bad_function_call` where the map has no key function.
  K keyOf(const T& element) const {
    if (plainKeyFunction_ != nullptr) return plainKeyFunction_(element.getImpl());
    if (!keyFunction_) throw std::bad_function_call();
    return (*keyFunction_)(element.getImpl());
  }

  /// The entry that holds `element` under its key; the end if there is none.
  typename Map::iterator findEntry(const T& element) const {
    const auto found = this->elements_.find(keyOf(element));
    return found != this->elements_.end() && found->second == element ? found : this->elements_.end();
  }

 private:
  using PlainKeyFunction = K (*)(typename T::Impl*);

  /// A plain function, as the maps of a metamodel are given, is held as itself; any other callable out of
  /// line, so that the key function costs a map two pointers.
  PlainKeyFunction plainKeyFunction_ = nullptr;
  std::unique_ptr<const KeyFunction> keyFunction_;
};

template <MapKey K, class T, class Map>
class ElementMapBase : public ReferenceAssociativeContainer<K, T, Map> {
  using Base = ReferenceAssociativeContainer<K, T, Map>;

 public:
  using KeyFunction = typename Base::KeyFunction;
  using const_iterator = internal::MapPosition<ElementMapBase, typename Map::const_iterator>;
  class MyGenericInterface;

  /// `collectionProperty` is counted, `oppositeProperty` is not; a null owner makes a snapshot.
  ElementMapBase(ModelElement::CollectionPrivateTag, KeyFunction keyFunction, ModelElementImpl* owner,
                 meta::PropertyImpl* collectionProperty, meta::PropertyImpl* oppositeProperty);
  ~ElementMapBase() override;

  const_iterator begin() const { return {this, this->elements_.cbegin()}; }
  const_iterator end() const { return {this, this->elements_.cend()}; }
  std::size_t size() const { return this->elements_.size(); }

  /// Stores `element` under its key and attaches it; a proxy goes to the proxy table. An empty or dead
  /// handle, and an element stored already, change nothing. Every refusal comes before any change: of the
  /// model check, of the key function, and `UniquenessConstraint` for a taken key under
  /// `THROW_ON_COLLISION`.
  void insert(const T& element, CollisionResolution resolution);

  /// Detach what they remove. Raise `std::out_of_range` for the end, or a range that is not one of this
  /// map's, before anything changes.
  const_iterator erase(const_iterator position);
  void erase(const_iterator first, const_iterator last);

  /// The entry that holds `element` under its key now; the end if there is none.
  const_iterator find(const T& element) const { return {this, this->findEntry(element)}; }

  /// The first entry whose key is not before `key`.
  const_iterator lower_bound(const K& key) const { return {this, this->elements_.lower_bound(key)}; }

  /// The element stored under `key`; an empty handle if there is none. Proxies are not searched.
  T operator[](const K& key) const;

  /// One single Value of the key type per entry, in key order.
  std::vector<Value> getAllKeys() const;
  static meta::Type getKeyType();

  /// An entry under a taken key is left as it was.
  void basicAdd(const ModelElement& element) override;
  bool resolveAdd(const ModelElement& element) override;
  void basicCopyValues(const ReferenceCollection& other) override;

 protected:
  std::unique_ptr<GenericCollectionInterface> makeGenericInterface() override;

 private:
  /// Detaches the elements of the entries from `first` to `last`, then takes the entries out: each by its
  /// position, or all at once where they are all.
  void eraseEntries(typename Map::const_iterator first, typename Map::const_iterator last);
};

template <MapKey K, class T>
class ElementMap : public ElementMapBase<K, T, std::map<K, T>> {
  using Base = ElementMapBase<K, T, std::map<K, T>>;

 public:
  using typename Base::KeyFunction;

  ElementMap(ModelElement::CollectionPrivateTag tag, KeyFunction keyFunction, ModelElementImpl* owner,
             meta::PropertyImpl* collectionProperty, meta::PropertyImpl* oppositeProperty);
  ~ElementMap() override;
};

}  // namespace rk::zero

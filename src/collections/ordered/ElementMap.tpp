// The definitions of `ElementMap` and its view, for the one source that instantiates them.
#pragma once

#include <iterator>
#include <stdexcept>
#include <utility>

#include "collections/ordered/ElementMap.h"
#include "framework/GenericCollectionInterface.h"
#include "framework/meta/StandardTypes.h"

namespace rk::zero {

/// Every member that is given an element runs the map's generic check first.
template <MapKey K, class T, class Map>
class ElementMapBase<K, T, Map>::MyGenericInterface : public GenericMapInterface {
 public:
  explicit MyGenericInterface(ElementMapBase& map) : map_(&map) {}

  std::size_t genericSize() const override { return map_->size(); }

  void genericAdd(const ModelElement& element) override {
    if (map_->acceptsGeneric(element)) {
      map_->insert(internal::handleOf<T>(element), CollisionResolution::THROW_ON_COLLISION);
    }
  }

  void genericRemove(const ModelElement& element) override {
    if (!map_->acceptsGeneric(element)) return;
    const T typed = internal::handleOf<T>(element);
    if (typed->isProxy()) {
      map_->removeProxy(typed);
      return;
    }
    const auto found = map_->find(typed);
    if (found != map_->end()) map_->erase(found);
  }

  /// The proxies go after the elements, unannounced.
  void genericClear() override {
    map_->erase(map_->begin(), map_->end());
    map_->dropProxies();
  }

  /// A map detaches its elements here too: it has no unattached way to be emptied from outside.
  void genericBasicClear() override { genericClear(); }

  bool genericContains(const ModelElement& element) const override {
    return map_->fitsGeneric(element) && map_->find(internal::handleOf<T>(element)) != map_->end();
  }

  /// Raises `CannotCastIncompatibleTypes` for a key that is no single value of the key type.
  ModelElement genericGet(const Value& key) const override {
    return internal::elementOf((*map_)[key.getValue<K>()]);
  }

  /// The type of the property that qualifies the map's property, else the key type.
  meta::Type getQualifierType() const override {
    const meta::Property& property = map_->getCollectionProperty();
    if (property) {
      const meta::Property qualifier = property->getQualifiedBy();
      if (qualifier.getImpl() != nullptr) return qualifier->getType();
    }
    return getKeyType();
  }

  std::vector<Value> genericKeys() const override { return map_->getAllKeys(); }

 private:
  ElementMapBase* map_;
};

template <MapKey K, class T, class Map>
ElementMapBase<K, T, Map>::ElementMapBase(ModelElement::CollectionPrivateTag, KeyFunction keyFunction,
                                          ModelElementImpl* owner, meta::PropertyImpl* collectionProperty,
                                          meta::PropertyImpl* oppositeProperty)
    : Base(std::move(keyFunction), owner, collectionProperty, oppositeProperty) {}

template <MapKey K, class T, class Map>
ElementMapBase<K, T, Map>::~ElementMapBase() = default;

template <MapKey K, class T, class Map>
std::unique_ptr<GenericCollectionInterface> ElementMapBase<K, T, Map>::makeGenericInterface() {
  return std::make_unique<MyGenericInterface>(*this);
}

template <MapKey K, class T, class Map>
void ElementMapBase<K, T, Map>::insert(const T& element, CollisionResolution resolution) {
  if (!element) return;
  this->checkCompatibleModel(element.getImpl());
  if (element->isProxy()) {
    this->addProxy(element);
    return;
  }
  const K key = this->keyOf(element);
  const auto found = this->elements_.find(key);
  if (found == this->elements_.end()) {
    this->bracketed([&] {
      this->recordedInsert(this->elements_, {key, element});
      this->attach(*element);
    });
    return;
  }
  if (found->second == element || resolution == CollisionResolution::KEEP_EXISTING) return;
  if (resolution != CollisionResolution::REPLACE_EXISTING) {
    reportException(rk0::messages::UniquenessConstraint());
  }
  this->bracketed([&] {
    const T stored = found->second;
    this->detach(*stored);
    // Detaching runs the stored element's own code, which may have changed the map.
    const auto again = this->elements_.find(key);
    if (again != this->elements_.end()) this->recordedErase(this->elements_, again);
    this->recordedInsert(this->elements_, {key, element});
    this->attach(*element);
  });
}

namespace internal {

[[noreturn]] inline void raiseOutsideMap() {
  throw std::out_of_range("The position or range does not lie among the entries of the map.");
}

}  // namespace internal

template <MapKey K, class T, class Map>
auto ElementMapBase<K, T, Map>::erase(const_iterator position) -> const_iterator {
  if (position.getMap() != this || position == end()) internal::raiseOutsideMap();
  const K key = position->first;
  eraseEntries(position.getStorage(), std::next(position.getStorage()));
  return {this, this->elements_.upper_bound(key)};
}

template <MapKey K, class T, class Map>
void ElementMapBase<K, T, Map>::erase(const_iterator first, const_iterator last) {
  if (first.getMap() != this || last.getMap() != this) internal::raiseOutsideMap();
  const bool reversed =
      last != end() && (first == end() || this->elements_.key_comp()(last->first, first->first));
  if (reversed) internal::raiseOutsideMap();
  eraseEntries(first.getStorage(), last.getStorage());
}

template <MapKey K, class T, class Map>
void ElementMapBase<K, T, Map>::eraseEntries(typename Map::const_iterator first,
                                             typename Map::const_iterator last) {
  const bool whole = first == this->elements_.cbegin() && last == this->elements_.cend();
  std::vector<std::pair<K, T>> entries;
  for (auto position = first; position != last; ++position) {
    if (position == this->elements_.cend()) internal::raiseOutsideMap();
    entries.emplace_back(position->first, position->second);
  }
  this->bracketed([&] {
    const ReferenceCollection::Detacher detacher(*this);
    for (const auto& [key, element] : entries) detacher(*element);
    if (whole) {
      this->recordedClear(this->elements_);
      return;
    }
    for (const auto& [key, element] : entries) {
      const auto found = this->elements_.find(key);
      if (found != this->elements_.end() && found->second == element) {
        this->recordedErase(this->elements_, found);
      }
    }
  });
}

template <MapKey K, class T, class Map>
T ElementMapBase<K, T, Map>::operator[](const K& key) const {
  const auto found = this->elements_.find(key);
  return found != this->elements_.end() ? found->second : T();
}

template <MapKey K, class T, class Map>
std::vector<Value> ElementMapBase<K, T, Map>::getAllKeys() const {
  std::vector<Value> keys;
  const meta::Type type = getKeyType();
  if (type.getImpl() == nullptr) return keys;
  keys.reserve(this->elements_.size());
  for (const auto& [key, element] : this->elements_) {
    Value value = Value::createValue<K>(type, key);
    value.template checkCompatible<K>();
    keys.push_back(std::move(value));
  }
  return keys;
}

template <MapKey K, class T, class Map>
meta::Type ElementMapBase<K, T, Map>::getKeyType() {
  if constexpr (std::same_as<K, std::string>) {
    return meta::StandardTypes::stdString();
  } else {
    return meta::StandardTypes::string();
  }
}

template <MapKey K, class T, class Map>
void ElementMapBase<K, T, Map>::basicAdd(const ModelElement& element) {
  const T typed = internal::handleOf<T>(element);
  // Before the bracket, so that a key function that raises leaves none open.
  const K key = this->keyOf(typed);
  this->bracketed([&] { this->recordedInsert(this->elements_, {key, typed}); });
}

template <MapKey K, class T, class Map>
bool ElementMapBase<K, T, Map>::resolveAdd(const ModelElement& element) {
  const T typed = internal::handleOf<T>(element);
  return this->recordedInsert(this->elements_, {this->keyOf(typed), typed}).second;
}

template <MapKey K, class T, class Map>
void ElementMapBase<K, T, Map>::basicCopyValues(const ReferenceCollection& other) {
  if (&other == this) return;
  const auto& source = static_cast<const ElementMapBase&>(other);
  this->copyElements(source);
  this->copyProxies(source);
}

template <MapKey K, class T>
ElementMap<K, T>::ElementMap(ModelElement::CollectionPrivateTag tag, KeyFunction keyFunction,
                             ModelElementImpl* owner, meta::PropertyImpl* collectionProperty,
                             meta::PropertyImpl* oppositeProperty)
    : Base(tag, std::move(keyFunction), owner, collectionProperty, oppositeProperty) {}

template <MapKey K, class T>
ElementMap<K, T>::~ElementMap() = default;

}  // namespace rk::zero

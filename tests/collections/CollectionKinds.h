// What the tests need to know of each kind of element collection, so that one typed test covers all three:
// which collection of a node holds each role, how to add and remove through the kind's own public members,
// how to make a snapshot, and how the kind lists and counts its content.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "collections/TestModel.h"

namespace collections_test {

/// How a collection keeps the other end.
enum class Role { Owned, Peers, Links };

/// The names of the elements, in order, with "*" for each proxy; sorted where the order means nothing.
std::string names(const std::vector<ModelElement>& elements, bool sorted = false);

struct SequenceKind {
  using Collection = NodeSequence;
  static constexpr bool ordered = true;
  static constexpr bool proxiesCountAsEntries = true;
  static constexpr bool isSequenceView = true;
  static constexpr bool isMapView = false;

  static Collection& of(const Node& node, Role role) {
    switch (role) {
      case Role::Owned:
        return node->seqOwned();
      case Role::Peers:
        return node->seqPeers();
      case Role::Links:
        break;
    }
    return node->seqLinks();
  }
  static NodeIndex index(Role role) {
    return role == Role::Owned ? SEQ_OWNED : role == Role::Peers ? SEQ_PEERS : SEQ_LINKS;
  }
  static void add(Collection& collection, const Node& element) { collection.push_back(element); }
  static void remove(Collection& collection, const Node& element) {
    const std::vector<ModelElement> entries = collection.getAllValuesAndProxies();
    const auto found = std::find(entries.begin(), entries.end(), generic(element));
    collection.erase(collection.begin() + (found - entries.begin()));
  }
  static std::unique_ptr<Collection> snapshot(Role role) {
    const meta::Property& property = Schema::get()[index(role)];
    return std::make_unique<Collection>(ModelElement::CollectionPrivateTag{}, nullptr, property->isUnique(),
                                        property.getImpl(), property->getOpposite().getImpl());
  }
};

struct MapKind {
  using Collection = NodeMap;
  static constexpr bool ordered = true;
  static constexpr bool proxiesCountAsEntries = false;
  static constexpr bool isSequenceView = false;
  static constexpr bool isMapView = true;

  static Collection& of(const Node& node, Role role) {
    switch (role) {
      case Role::Owned:
        return node->mapOwned();
      case Role::Peers:
        return node->mapPeers();
      case Role::Links:
        break;
    }
    return node->mapLinks();
  }
  static NodeIndex index(Role role) {
    return role == Role::Owned ? MAP_OWNED : role == Role::Peers ? MAP_PEERS : MAP_LINKS;
  }
  static void add(Collection& collection, const Node& element) {
    collection.insert(element, rk::zero::CollisionResolution::THROW_ON_COLLISION);
  }
  static void remove(Collection& collection, const Node& element) {
    collection.erase(collection.find(element));
  }
  static std::unique_ptr<Collection> snapshot(Role role) {
    const meta::Property& property = Schema::get()[index(role)];
    return std::make_unique<Collection>(ModelElement::CollectionPrivateTag{}, &keyOfNode, nullptr,
                                        property.getImpl(), property->getOpposite().getImpl());
  }
};

struct SetKind {
  using Collection = NodeSet;
  static constexpr bool ordered = false;
  static constexpr bool proxiesCountAsEntries = false;
  static constexpr bool isSequenceView = false;
  static constexpr bool isMapView = false;

  static Collection& of(const Node& node, Role role) {
    switch (role) {
      case Role::Owned:
        return node->setOwned();
      case Role::Peers:
        return node->setPeers();
      case Role::Links:
        break;
    }
    return node->setLinks();
  }
  static NodeIndex index(Role role) {
    return role == Role::Owned ? SET_OWNED : role == Role::Peers ? SET_PEERS : SET_LINKS;
  }
  static void add(Collection& collection, const Node& element) { collection.insert(element); }
  static void remove(Collection& collection, const Node& element) {
    collection.erase(collection.find(element));
  }
  static std::unique_ptr<Collection> snapshot(Role role) {
    const meta::Property& property = Schema::get()[index(role)];
    return std::make_unique<Collection>(ModelElement::CollectionPrivateTag{}, nullptr, property.getImpl(),
                                        property->getOpposite().getImpl());
  }
};

/// Names the kinds in the tests' names.
struct KindName {
  template <class Kind>
  static std::string GetName(int) {
    if constexpr (std::is_same_v<Kind, SequenceKind>) return "Sequence";
    if constexpr (std::is_same_v<Kind, MapKind>) return "Map";
    return "Set";
  }
};

}  // namespace collections_test

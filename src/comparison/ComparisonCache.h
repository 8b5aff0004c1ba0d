// The engine's memory of what to compare: for each class met so far, the properties compared on elements
// whose own class it is (inherited ones included), the properties left out as hidden, and the same
// registrations by name. It only grows, and lives as long as its engine.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "comparison/Reflection.h"
#include "framework/meta/MetaElements.h"

namespace rk0Comparison {

/// Hashes a meta element by its uuid; an empty handle hashes to 0. Not noexcept, so that the tables keep
/// each entry's hash beside it (see `hashers`).
struct MetaElementHash {
  template <class Handle>
  std::size_t operator()(const Handle& element) const {
    return element.getImpl() ? hashUuid(element->getUuid()) : 0;
  }
  static std::size_t hashUuid(const boost::uuids::uuid& uuid) noexcept;
};

class ComparisonCache {
 public:
  using PropertySet = std::unordered_set<rk::zero::meta::Property, MetaElementHash>;
  /// The properties of one class in the order in which the walk visits them: the class's own first, in
  /// name order, then each superclass's. The order follows from the metamodel alone, so the same inputs
  /// give the same order of siblings, whatever the cache met before.
  using PropertyList = std::vector<rk::zero::meta::Property>;

  std::size_t pairCount() const { return classProperties.size(); }
  bool hasClass(const rk::zero::meta::Class& metaClass) const {
    return classProperties.count(metaClass) != 0;
  }
  /// A copy; empty for a class never registered, which stays unregistered.
  PropertySet getProperties(const rk::zero::meta::Class& metaClass) const;
  bool hasPair(const rk::zero::meta::Class& metaClass, const rk::zero::meta::Property& property) const;
  bool isHiddenProperty(const rk::zero::meta::Property& property) const {
    return hiddenProperties.count(property) != 0;
  }
  void addHidden(const rk::zero::meta::Property& property) { hiddenProperties.insert(property); }
  /// Registers `property` for `metaClass`, once.
  void addPair(const rk::zero::meta::Class& metaClass, const rk::zero::meta::Property& property);
  /// A copy of the registrations by name; class name to property names.
  std::unordered_map<std::u16string, std::unordered_set<std::u16string>> getNameMap() const {
    return classPropertyNames;
  }

  /// The class's properties in visiting order, without a copy; empty for a class never registered. Valid
  /// until the next `addPair`.
  const PropertyList& propertiesInOrder(const rk::zero::meta::Class& metaClass) const;
  /// The same, but null for a class never registered.
  const PropertyList* findProperties(const rk::zero::meta::Class& metaClass) const;

  /// The texts of values, with the serializers found so far.
  reflection::ValueTexts& texts() { return texts_; }

 private:
  struct ClassEntry {
    PropertySet members;
    PropertyList ordered;
    /// The place of each of `ordered` in the walk over the class and its superclasses.
    std::vector<std::size_t> ranks;
  };

  std::unordered_set<rk::zero::meta::Property, MetaElementHash> hiddenProperties;
  std::unordered_map<rk::zero::meta::Class, ClassEntry, MetaElementHash> classProperties;
  std::unordered_map<std::u16string, std::unordered_set<std::u16string>> classPropertyNames;
  reflection::ValueTexts texts_;
};

}  // namespace rk0Comparison

#include "comparison/ComparisonCache.h"

#include <algorithm>
#include <iterator>

#include "framework/Hashers.h"

namespace rk0Comparison {

namespace meta = rk::zero::meta;

namespace {

/// Where `property` stands in the walk over the owned attributes of `metaClass` and then of each
/// superclass; past the end for a property that none of them owns. Costs the number of properties, once per
/// registration.
std::size_t rankOf(const meta::Class& metaClass, const meta::Property& property) {
  std::size_t rank = 0;
  for (meta::Class level = metaClass; level; level = level->getSuperclass()) {
    for (const auto& [name, owned] : level->getOwnedAttributes()) {
      if (owned == property) return rank;
      ++rank;
    }
  }
  return rank;
}

}  // namespace

std::size_t MetaElementHash::hashUuid(const boost::uuids::uuid& uuid) noexcept {
  return rk::zero::services::hashers::RK0Hasher<boost::uuids::uuid>{}(uuid);
}

ComparisonCache::PropertySet ComparisonCache::getProperties(const meta::Class& metaClass) const {
  const auto entry = classProperties.find(metaClass);
  return entry == classProperties.end() ? PropertySet() : entry->second.members;
}

bool ComparisonCache::hasPair(const meta::Class& metaClass, const meta::Property& property) const {
  const auto entry = classProperties.find(metaClass);
  return entry != classProperties.end() && entry->second.members.count(property) != 0;
}

void ComparisonCache::addPair(const meta::Class& metaClass, const meta::Property& property) {
  const auto [position, isNewClass] = classProperties.try_emplace(metaClass);
  ClassEntry& entry = position->second;
  if (entry.members.count(property) != 0) return;

  // Registered whole or not at all, and membership last: a property that counted as registered without its
  // place in the order would be left out of every later run.
  const std::size_t count = entry.ordered.size();
  std::ptrdiff_t offset = 0;
  try {
    // Equal ranks (properties of no level) keep the order of their registration.
    const std::size_t rank = rankOf(metaClass, property);
    offset =
        std::distance(entry.ranks.begin(), std::upper_bound(entry.ranks.begin(), entry.ranks.end(), rank));
    entry.ranks.insert(entry.ranks.begin() + offset, rank);
    entry.ordered.insert(entry.ordered.begin() + offset, property);
    classPropertyNames[metaClass->getName()].insert(property->getName());
    entry.members.insert(property);
  } catch (...) {
    if (isNewClass) {
      classProperties.erase(position);
    } else {
      if (entry.ordered.size() > count) entry.ordered.erase(entry.ordered.begin() + offset);
      if (entry.ranks.size() > count) entry.ranks.erase(entry.ranks.begin() + offset);
    }
    throw;
  }
}

const ComparisonCache::PropertyList& ComparisonCache::propertiesInOrder(const meta::Class& metaClass) const {
  static const PropertyList none;
  const PropertyList* const found = findProperties(metaClass);
  return found == nullptr ? none : *found;
}

const ComparisonCache::PropertyList* ComparisonCache::findProperties(const meta::Class& metaClass) const {
  const auto entry = classProperties.find(metaClass);
  return entry == classProperties.end() ? nullptr : &entry->second.ordered;
}

}  // namespace rk0Comparison

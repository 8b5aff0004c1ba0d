#include "comparison/RK0Comparison.h"

#include <unordered_map>
#include <vector>

#include "comparison/ComparisonCache.h"
#include "comparison/Reflection.h"
#include "foundation/Exception.h"
#include "framework/Messages.h"

namespace rk0Comparison {

using rk::zero::ModelElement;
namespace meta = rk::zero::meta;

namespace {

using NoSuchPropertyError =
    foundation::core::except::Exception<rk0::messages::NoSuchProperty, std::exception, void>;

/// Whether `element` has a value for `property`; false where its class does not know the property.
bool hasValueIfOwned(const ModelElement& element, const meta::Property& property) {
  try {
    return reflection::has(element, property);
  } catch (const NoSuchPropertyError&) {
    return false;
  }
}

}  // namespace

RK0Comparison::RK0Comparison() : RK0Comparison(true, true) {}

RK0Comparison::RK0Comparison(bool ignoreHidden, bool includeUnchanged)
    : cache(std::make_unique<ComparisonCache>()),
      ignoreHidden(ignoreHidden),
      includeUnchanged(includeUnchanged) {}

RK0Comparison::~RK0Comparison() {
  resultRight.reset();
  resultLeft.reset();
  rightRoot.reset();
  leftRoot.reset();
}

void RK0Comparison::createCache(meta::Class metaClass) {
  if (!metaClass || metaClass->conformsTo(meta::Property::metaClass())) return;
  for (meta::Class level = metaClass; level; level = level->getSuperclass()) {
    for (const auto& [name, property] : level->getOwnedAttributes()) {
      if (ignoreHidden && reflection::isHidden(property)) {
        cache->addHidden(property);
      } else {
        cache->addPair(metaClass, property);
      }
    }
  }
}

void RK0Comparison::queryRK0Instance(const ModelElement& element) {
  // What the walk below needs to know of a property of a class, found once per class and run instead of
  // once per element: a model holds few classes and many elements.
  struct Known {
    meta::Property property;
    bool composite;
    bool multiValue;
    /// Left out as hidden once met with a value; such a property is never registered for a class.
    bool hidden;
    /// Registered for the class, or as hidden.
    bool registered;

    /// Once registered, a property matters only as a way down: the others need not be asked again.
    bool settled() const { return registered && (hidden || !composite); }
  };
  /// By class, the properties still to ask of its elements, in the order of the class's levels.
  std::unordered_map<const meta::ClassImpl*, std::vector<Known>> known;
  // Siblings are mostly of one class.
  const meta::ClassImpl* lastClass = nullptr;
  std::vector<Known>* lastKnown = nullptr;
  const auto knownOf = [&](const meta::Class& leaf) -> std::vector<Known>& {
    if (leaf.getImpl() == lastClass) return *lastKnown;
    auto [entry, isNew] = known.try_emplace(leaf.getImpl());
    lastClass = leaf.getImpl();
    lastKnown = &entry->second;
    if (!isNew) return entry->second;
    for (meta::Class level = leaf; level; level = level->getSuperclass()) {
      for (const auto& [name, property] : level->getOwnedAttributes()) {
        const Known each{property, reflection::isComposite(property), reflection::isMultiValue(property),
                         ignoreHidden && reflection::isHidden(property), cache->hasPair(leaf, property)};
        if (!each.settled()) entry->second.push_back(each);
      }
    }
    return entry->second;
  };

  // Elements still to visit, on the heap: a containment may be deeper than the stack.
  std::vector<ModelElement> pending;
  if (element) pending.push_back(element);
  while (!pending.empty()) {
    const ModelElement current = std::move(pending.back());
    pending.pop_back();
    const meta::Class leaf = current->getMetaClass();
    std::vector<Known>& asked = knownOf(leaf);
    bool settledAny = false;
    for (Known& each : asked) {
      const meta::Property& property = each.property;
      if (!hasValueIfOwned(current, property)) continue;
      if (!each.registered) {
        if (each.hidden) {
          cache->addHidden(property);
        } else {
          cache->addPair(leaf, property);
        }
        each.registered = true;
        settledAny |= each.settled();
      }
      if (each.hidden) continue;
      if (!each.composite) continue;
      rk::zero::Value value = reflection::value(current, property);
      if (!each.multiValue) {
        if (ModelElement child = reflection::takeElement(std::move(value)))
          pending.push_back(std::move(child));
      } else {
        for (ModelElement& child : reflection::elementsOf(value)) {
          if (child) pending.push_back(std::move(child));
        }
      }
    }
    if (settledAny) std::erase_if(asked, [](const Known& each) { return each.settled(); });
  }
}

void RK0Comparison::buildResult() {
  resultLeft = leftRoot;
  resultRight = rightRoot;
}

std::pair<std::shared_ptr<RK0Snippet>, std::shared_ptr<RK0Snippet>> RK0Comparison::getComparisonObj() const {
  return {resultLeft, resultRight};
}

std::size_t RK0Comparison::getCachePairSize() const { return cache->pairCount(); }

std::size_t RK0Comparison::getCacheSizeOfMetaClass(meta::Class metaClass) {
  return cache->propertiesInOrder(metaClass).size();
}

bool RK0Comparison::getIsComposite(meta::Property property) const {
  return reflection::isComposite(property);
}
bool RK0Comparison::getIsMultiValue(meta::Property property) const {
  return reflection::isMultiValue(property);
}
bool RK0Comparison::getIsAssociate(meta::Property property) const {
  return reflection::isAssociate(property);
}
bool RK0Comparison::getIsPrimitive(meta::Property property) const {
  return reflection::isPrimitive(property);
}
bool RK0Comparison::getIsHidden(meta::Property property) const { return reflection::isHidden(property); }

}  // namespace rk0Comparison

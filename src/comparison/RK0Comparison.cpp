#include "comparison/RK0Comparison.h"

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
  // Elements still to visit, on the heap: a containment may be deeper than the stack.
  std::vector<ModelElement> pending;
  if (element) pending.push_back(element);
  while (!pending.empty()) {
    const ModelElement current = std::move(pending.back());
    pending.pop_back();
    const meta::Class leaf = current->getMetaClass();
    for (meta::Class level = leaf; level; level = level->getSuperclass()) {
      for (const auto& [name, property] : level->getOwnedAttributes()) {
        if (!hasValueIfOwned(current, property) || cache->isHiddenProperty(property)) continue;
        if (!cache->hasPair(leaf, property)) {
          if (ignoreHidden && reflection::isHidden(property)) {
            cache->addHidden(property);
            continue;
          }
          cache->addPair(leaf, property);
        }
        if (!reflection::isComposite(property)) continue;
        const rk::zero::Value value = reflection::value(current, property);
        if (!reflection::isMultiValue(property)) {
          if (ModelElement child = reflection::elementOf(value)) pending.push_back(std::move(child));
        } else {
          for (ModelElement& child : reflection::elementsOf(value)) {
            if (child) pending.push_back(std::move(child));
          }
        }
      }
    }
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

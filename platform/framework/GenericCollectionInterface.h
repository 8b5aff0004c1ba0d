// The type-erased views of the element collections, through which reflection and the host reach a collection
// by `ModelElement` handles, positions and `Value` keys without knowing its element class or key type.
//
// A view refers back to its collection, which owns it; destroying a view never touches the collection. Every
// member that is given an element runs the collection's generic check first (`ReferenceCollection`).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/ModelElement.h"
#include "framework/meta/MetaElements.h"

namespace rk::zero {

class GenericCollectionInterface {
 public:
  GenericCollectionInterface() = default;
  GenericCollectionInterface(const GenericCollectionInterface&) = delete;
  GenericCollectionInterface& operator=(const GenericCollectionInterface&) = delete;
  virtual ~GenericCollectionInterface();

  /// The stored entries; proxies count where the collection stores them among its elements (a sequence).
  virtual std::size_t genericSize() const = 0;
  /// The collection's public add: attaches the element.
  virtual void genericAdd(const ModelElement& element) = 0;
  /// Puts the element at `index` where the kind has positions; this base ignores the index and adds.
  virtual void genericEnsureAt(const ModelElement& element, std::uint64_t index);
  /// Removes the element with detaching.
  virtual void genericRemove(const ModelElement& element) = 0;
  /// Removes every element with detaching, and drops the proxies.
  virtual void genericClear() = 0;
  /// The collection's `basicClear`, where the kind does not say otherwise.
  virtual void genericBasicClear() = 0;
  /// False for an element that fails the generic check.
  virtual bool genericContains(const ModelElement& element) const = 0;

  virtual bool isSequenceInterface() const { return false; }
  virtual bool isMapInterface() const { return false; }
  virtual bool isMultimapInterface() const { return false; }
};

/// The view of a collection whose entries have positions.
class GenericSequenceInterface : public GenericCollectionInterface {
 public:
  /// What `genericIndexOf` answers for an element that is not there.
  static constexpr std::int32_t NOT_FOUND = -1;

  bool isSequenceInterface() const override { return true; }

  virtual ModelElement genericAt(std::uint64_t index) = 0;
  virtual void genericInsert(const ModelElement& element, std::uint64_t index) = 0;
  virtual void genericReplace(const ModelElement& element, std::uint64_t index) = 0;
  virtual void genericRemoveAt(std::uint64_t index) = 0;
  virtual std::int32_t genericIndexOf(const ModelElement& element) = 0;
};

/// The view of a collection whose elements stand under keys.
class GenericMapInterface : public GenericCollectionInterface {
 public:
  bool isMapInterface() const override { return true; }

  /// The element under `key`; an empty handle where there is none.
  virtual ModelElement genericGet(const Value& key) const = 0;
  virtual meta::Type getQualifierType() const = 0;
  /// In key order.
  virtual std::vector<Value> genericKeys() const = 0;
};

}  // namespace rk::zero

// The base of every owned collection of plain values (texts, enumeration values): it changes only its own
// values and keeps no other ends, no containment and no proxies. Values travel in and out as `Value`s.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/AbstractOwnedCollection.h"

namespace rk::zero {

/// The base of the views of primitive collections.
class GenericPrimitiveInterface {
 public:
  GenericPrimitiveInterface() = default;
  GenericPrimitiveInterface(const GenericPrimitiveInterface&) = delete;
  GenericPrimitiveInterface& operator=(const GenericPrimitiveInterface&) = delete;
  virtual ~GenericPrimitiveInterface();
};

/// The view of a primitive collection whose values have positions.
class GenericPrimitiveSequenceInterface : public GenericPrimitiveInterface {
 public:
  /// What `genericIndexOf` answers for a value that is not there.
  static constexpr int NOT_FOUND = -1;

  virtual Value genericAt(std::size_t index) = 0;
  virtual void genericInsert(const Value& value, std::size_t index) = 0;
  virtual void genericReplace(const Value& value, std::size_t index) = 0;
  virtual void genericRemoveAt(std::size_t index) = 0;
  virtual int genericIndexOf(const Value& value) const = 0;
};

class AbstractPrimitiveCollection : public AbstractOwnedCollection {
 public:
  /// What `getKind` answers.
  enum class Kind : std::uint8_t { Set = 0, Sequence = 1 };

  using AbstractOwnedCollection::AbstractOwnedCollection;

  /// Every change below runs in an `Operation` of its own.
  virtual void clear() = 0;
  virtual std::size_t size() const = 0;
  /// In the collection's own order.
  virtual std::vector<Value> getAllValues() const = 0;
  /// Raise `CannotCastIncompatibleTypes` for a value of another type, before anything changes.
  virtual void genericAdd(const Value& value) = 0;
  virtual void genericRemove(const Value& value) = 0;
  /// Owned by the collection; null where the kind has no view, as here.
  virtual GenericPrimitiveInterface* getGenericInterface() const;
  virtual Kind getKind() const = 0;
};

}  // namespace rk::zero

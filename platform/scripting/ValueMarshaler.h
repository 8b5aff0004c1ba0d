// Value marshalers turn the framework's values of one meta type into host arrays and back. The registry
// keeps one per type; the standard types have theirs from the start.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "array/Array.h"
#include "framework/AbstractPrimitiveCollection.h"
#include "framework/Messages.h"
#include "framework/Value.h"
#include "framework/meta/MetaElements.h"
#include "objects/ObjectArrays.h"

namespace rk::zero::hv {

class ValueMarshaler {
 public:
  ValueMarshaler() = default;
  ValueMarshaler(const ValueMarshaler&) = delete;
  ValueMarshaler& operator=(const ValueMarshaler&) = delete;
  virtual ~ValueMarshaler() = default;

  /// Called when a host property of the type is defined, before the marshaler serves it.
  virtual void initializeDependencies() const {}

  /// The members of a primitive collection of the type, as one host array.
  virtual vaArray fromCollection(const AbstractPrimitiveCollection& collection) const = 0;
  /// Single values of the type, as one host array; none gives the empty array of the host type.
  virtual vaArray fromValueVector(const std::vector<Value>& values) const = 0;
  /// One value of the type, or none (an optional value), as a host array.
  virtual vaArray valueToVaArray(const Value& value) const = 0;

  /// Any value of the type: a managed collection, an unmanaged sequence or set, or one value.
  vaArray toVaArray(const Value& value) const;

  /// A host array as one value of the type; the empty array gives no value. Raises
  /// `CannotCastIncompatibleTypes` for an array that holds more than one value or none of the type.
  virtual Value vaArrayToValue(const vaArray& array) const = 0;

  /// A host array as a value of the kind `kind`: one value (or none), or an unmanaged sequence or set.
  Value fromVaArray(const vaArray& array, MultiplicityKind kind) const;

  /// Each element of a host array as a single value, in element order. Raises `CannotCastIncompatibleTypes`
  /// for an array whose elements are not all of the type.
  virtual std::vector<Value> toValueVector(const vaArray& array) const = 0;
  virtual Value toUnmanagedSequenceValue(const vaArray& array) const = 0;
  virtual Value toUnmanagedSetValue(const vaArray& array) const = 0;

  /// The host type text of one value of the type, such as "double" or "compTestModel.Access".
  virtual std::string getHostTypeName() const = 0;

  /// Whether an array can be converted: it is of the host type (or below it), or it is the empty array that
  /// stands for no value.
  virtual bool isCorrectType(const vaArray& array) const;

  virtual meta::Type getMetaType() const = 0;

 protected:
  /// Raises `CannotCastIncompatibleTypes` with the host type name.
  [[noreturn]] void refuse() const;
};

/// The marshaler of each meta type. A marshaler that is replaced or unregistered is kept, unused, so that
/// what was looked up before stays safe to call.
class MetaMarshalerRegistry {
 public:
  /// Null if the type has none.
  static const ValueMarshaler* findMarshaler(const meta::Type& type);

  /// The marshaler of a property's type. Raises `NoSuchType` if the type has none.
  static const ValueMarshaler& getPropertyMarshaler(const meta::Type& type);

  /// Takes the place of the type's marshaler, if it has one. Raises `InvalidValue` for an empty type or no
  /// marshaler.
  static void registerMarshaler(const meta::Type& type, std::unique_ptr<ValueMarshaler> marshaler);

  /// False if the type had none.
  static bool unregisterMarshaler(const meta::Type& type);
};

namespace detail {

/// The integers of an enumeration array of the class `className`: its values, or none for any other array.
std::vector<std::int32_t> enumerationValues(const vaArray& array, const std::string& className);

/// The enumeration array of `className` that holds `values` as a row; none gives the class's empty array.
vaArray enumerationArray(const std::string& className, const std::vector<std::int32_t>& values);

}  // namespace detail

/// What every marshaler of an enumeration E shares: the values of the type hold the literals' integers.
template <RegisteredEnumeration E>
class AbstractTypedValueMarshaler : public ValueMarshaler {
 public:
  /// The values as an unmanaged sequence of E, in order.
  Value toUnmanagedSequenceValue(const vaArray& array) const override {
    return unmanaged<std::vector<E>>(array);
  }

 protected:
  /// The integer of a single value of E; 0 for one without payload.
  static std::int32_t integerOf(const Value& value) {
    return static_cast<std::int32_t>(static_cast<std::underlying_type_t<E>>(value.getValue<E>()));
  }

  /// The values of the array as an unmanaged collection `C` of E.
  template <class C>
  Value unmanaged(const vaArray& array) const {
    C collection;
    for (const Value& value : toValueVector(array)) {
      collection.insert(collection.end(), static_cast<E>(integerOf(value)));
    }
    Value result = Value::createValue(getMetaType(), collection);
    result.template checkCompatible<C>();
    return result;
  }
};

}  // namespace rk::zero::hv

// The marshaler of a registered enumeration E: a value of E crosses to the host as an object of the host
// enumeration class of E's type, whose underlying int32 is the literal's value, and back; a text, or the
// texts of a string or cell array, cross through the class's conversion from "any".
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "scripting/ValueMarshaler.h"

namespace rk::zero::hv {

namespace detail {

/// Whether `array` is a row of characters, a string array or a cell array: what the class's conversion
/// reads as texts.
bool isTextArray(const vaArray& array);

/// `array` through the host's conversion from "any" to `className`; none where there is no conversion.
std::optional<vaArray> convertThroughClass(const vaArray& array, const std::string& className);

/// The 1 x 1 object of `className` whose underlying integer is `value`.
vaArray enumerationScalar(const std::string& className, std::int32_t value);

/// The host class of an enumeration type: the type's qualified name.
std::string enumerationClassName(const meta::Type& type);

}  // namespace detail

/// One value of E at a time. The host type name is `name`, or the class of the type where it is empty.
template <RegisteredEnumeration E>
class PolicyBasedValueMarshaler : public AbstractTypedValueMarshaler<E> {
 public:
  PolicyBasedValueMarshaler(meta::Type type, std::string name)
      : type_(std::move(type)), name_(std::move(name)), className_(detail::enumerationClassName(type_)) {}

  vaArray valueToVaArray(const Value& value) const override {
    if (value.getMultiplicityKind() == MultiplicityKind::Optional) {
      value.checkCompatible<boost::optional<E>>();
      return omCreateXOBSEmpty(className_);
    }
    return detail::enumerationScalar(className_, this->integerOf(value));
  }

  /// The empty array gives no value; an object of the class its first value; any other array the literal 0.
  Value vaArrayToValue(const vaArray& array) const override {
    if (array.empty()) return Value(ValueMeta(type_, MultiplicityKind::Optional));
    const std::vector<std::int32_t> values = detail::enumerationValues(array, className_);
    const Value value = Value::createValue(type_, static_cast<E>(values.empty() ? 0 : values.front()));
    value.checkCompatible<E>();
    return value;
  }

  Value toUnmanagedSetValue(const vaArray& array) const override {
    return this->template unmanaged<std::set<E>>(array);
  }

  std::string getHostTypeName() const override { return name_.empty() ? className_ : name_; }
  meta::Type getMetaType() const override { return type_; }

 protected:
  const std::string& className() const { return className_; }

 private:
  meta::Type type_;
  std::string name_;
  std::string className_;
};

/// The level that reads texts: through the class's conversion, one text per value.
template <RegisteredEnumeration E>
class PolicyBasedEnumValueMarshaler : public PolicyBasedValueMarshaler<E> {
 public:
  using PolicyBasedValueMarshaler<E>::PolicyBasedValueMarshaler;

  vaArray fromCollection(const AbstractPrimitiveCollection& collection) const override {
    return fromValueVector(collection.getAllValues());
  }

  vaArray fromValueVector(const std::vector<Value>& values) const override {
    std::vector<std::int32_t> integers;
    integers.reserve(values.size());
    for (const Value& value : values) integers.push_back(this->integerOf(value));
    return detail::enumerationArray(this->className(), integers);
  }

  /// Raises `CannotCastIncompatibleTypes` for an array of more than one value.
  Value vaArrayToValue(const vaArray& array) const override {
    if (detail::isTextArray(array)) {
      if (auto converted = detail::convertThroughClass(array, this->className())) {
        if (converted->size() > 1) this->refuse();
        return PolicyBasedValueMarshaler<E>::vaArrayToValue(*converted);
      }
    }
    if (array.size() > 1) this->refuse();
    return PolicyBasedValueMarshaler<E>::vaArrayToValue(array);
  }

  /// Each text of a text array names one literal, through the class's conversion.
  std::vector<Value> toValueVector(const vaArray& array) const override {
    if (!isCorrectType(array)) this->refuse();
    std::vector<std::int32_t> integers;
    if (detail::isTextArray(array)) {
      const auto converted = detail::convertThroughClass(array, this->className());
      if (!converted) this->refuse();
      integers = detail::enumerationValues(*converted, this->className());
    } else {
      integers = detail::enumerationValues(array, this->className());
    }
    std::vector<Value> values;
    values.reserve(integers.size());
    for (const std::int32_t integer : integers) {
      values.push_back(Value::createValue(this->getMetaType(), static_cast<E>(integer)));
    }
    return values;
  }

  bool isCorrectType(const vaArray& array) const override {
    return ValueMarshaler::isCorrectType(array) || detail::isTextArray(array);
  }
};

}  // namespace rk::zero::hv

// The three text forms of an enumeration's values, one serializer each, registered for both enumerations
// of the package under the format keys below: the literal's name (the form that files and comparisons
// use), its value in decimal, and its public identifier.
//
// A text that names no literal is refused with Boost's `bad_lexical_cast`; a value of another type with
// `CannotCastIncompatibleTypes`. A value that no literal has is written as the empty text, except in the
// decimal form. The serializers hold nothing but their enumeration, and may be used from any thread.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Value.h"
#include "framework/meta/MetaElements.h"
#include "framework/meta/PropertySerializer.h"
#include "model/Enumerations.h"

namespace rk::zero::meta {

inline constexpr std::string_view nameFormat = "";
inline constexpr std::string_view valueFormat = "ID";
inline constexpr std::string_view publicIdFormat = "PublicID";

namespace internal {

// The work of the forms, on the literals' integer values.

/// The name of the literal of that value; empty where there is none.
std::u16string literalName(const EnumImpl& enumeration, int value);
/// Its public identifier, or its name where it has none; empty where there is no literal of that value.
std::u16string literalPublicId(const EnumImpl& enumeration, int value);
/// The decimal text, as Boost's `lexical_cast` writes it under the global locale.
std::u16string decimalText(int value);

/// The value of the literal of that name, matched exactly.
int valueOfName(const EnumImpl& enumeration, const std::u16string& text);
/// The value of the literal with that public identifier, or without one and of that name.
int valueOfPublicId(const EnumImpl& enumeration, const std::u16string& text);
/// A decimal number, read by Boost's `lexical_cast`, that a literal has as its value.
int valueOfDecimal(const EnumImpl& enumeration, const std::u16string& text);

}  // namespace internal

/// What the three forms share: the value operations, which hold a literal's value in a `Value` as the
/// framework does for the enumeration `E`. A form says how one literal value reads and writes.
template <RegisteredEnumeration E>
class DefaultPropertySerializer : public PropertySerializer {
 public:
  /// `enumeration` is the registered type of `E`.
  explicit DefaultPropertySerializer(Enum enumeration) : enumeration_(std::move(enumeration)) {}

  /// `value` is a single value of `E`'s registered type; without payload it holds the value 0.
  std::u16string serializeValue(const Value& value) const override {
    return serializeLiteral(value.getValue<E>());
  }

  /// A single value of `type`, which must be `E`'s registered type.
  Value parseValue(const std::u16string& text, const Type& type) const override {
    return checked<E>(Value::createValue(type, parseLiteral(text)));
  }

  /// The same single value as `parseValue`; the empty text is no literal either.
  Value parseOptionalValue(const std::u16string& text, const Type& type) const override {
    return checked<boost::optional<E>>(Value::createValue(type, parseLiteral(text)));
  }

  Value createEmptyOptionalValue(const Type& type) const override {
    return Value::createValue(type, boost::optional<E>());
  }

  /// The literal of value 0.
  Value createDefaultValue(const Type& type) const override {
    return checked<E>(Value::createValue(type, E{}));
  }

  /// A standalone sequence of the single values' literals, in their order, repeated ones included.
  Value combineAsUnmanagedSequenceValue(const Type& type, const std::vector<Value>& values) const override {
    std::vector<E> literals;
    literals.reserve(values.size());
    for (const Value& value : values) literals.push_back(value.getValue<E>());
    return checked<std::vector<E>>(Value::createValue(type, literals));
  }

  /// A standalone set of the single values' literals, ascending, each once.
  Value combineAsUnmanagedSetValue(const Type& type, const std::vector<Value>& values) const override {
    std::set<E> literals;
    for (const Value& value : values) literals.insert(value.getValue<E>());
    return checked<std::set<E>>(Value::createValue(type, literals));
  }

  virtual std::u16string serializeLiteral(const E& literal) const = 0;
  virtual E parseLiteral(const std::u16string& text) const = 0;

 protected:
  const EnumImpl& enumeration() const { return *enumeration_; }

  static int valueOf(E literal) { return static_cast<int>(literal); }
  static E literalOf(int value) { return static_cast<E>(value); }

 private:
  template <class T>
  static Value checked(Value value) {
    value.checkCompatible<T>();
    return value;
  }

  Enum enumeration_;
};

/// The form "": the literal's name.
template <RegisteredEnumeration E>
class EnumPropertySerializerAsName : public DefaultPropertySerializer<E> {
 public:
  using DefaultPropertySerializer<E>::DefaultPropertySerializer;

  std::u16string serializeLiteral(const E& literal) const override {
    return internal::literalName(this->enumeration(), this->valueOf(literal));
  }
  E parseLiteral(const std::u16string& text) const override {
    return this->literalOf(internal::valueOfName(this->enumeration(), text));
  }
};

/// The form "ID": the literal's value in decimal.
template <RegisteredEnumeration E>
class EnumPropertySerializerAsValue : public DefaultPropertySerializer<E> {
 public:
  using DefaultPropertySerializer<E>::DefaultPropertySerializer;

  std::u16string serializeLiteral(const E& literal) const override {
    return internal::decimalText(this->valueOf(literal));
  }
  E parseLiteral(const std::u16string& text) const override {
    return this->literalOf(internal::valueOfDecimal(this->enumeration(), text));
  }
};

/// The form "PublicID": the literal's public identifier, or its name where it has none.
template <RegisteredEnumeration E>
class EnumPropertySerializerAsPublicId : public DefaultPropertySerializer<E> {
 public:
  using DefaultPropertySerializer<E>::DefaultPropertySerializer;

  std::u16string serializeLiteral(const E& literal) const override {
    return internal::literalPublicId(this->enumeration(), this->valueOf(literal));
  }
  E parseLiteral(const std::u16string& text) const override {
    return this->literalOf(internal::valueOfPublicId(this->enumeration(), text));
  }
};

// Made once, in EnumPropertySerializers.cpp, for the two enumerations of the package.
extern template class DefaultPropertySerializer<compTestModel::Access>;
extern template class DefaultPropertySerializer<compTestModel::Direction>;
extern template class EnumPropertySerializerAsName<compTestModel::Access>;
extern template class EnumPropertySerializerAsName<compTestModel::Direction>;
extern template class EnumPropertySerializerAsValue<compTestModel::Access>;
extern template class EnumPropertySerializerAsValue<compTestModel::Direction>;
extern template class EnumPropertySerializerAsPublicId<compTestModel::Access>;
extern template class EnumPropertySerializerAsPublicId<compTestModel::Direction>;

}  // namespace rk::zero::meta

// The text forms of values: for each type, a serializer per format ("" is the form that files and
// comparisons use). Texts do not depend on the locale.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/optional.hpp>

#include "framework/meta/MetaElements.h"

namespace rk::zero::meta {

class PropertySerializer {
 public:
  virtual ~PropertySerializer() = default;

  /// The text of a single value, or of all values of a collection value (the standard serializers join
  /// their texts with a space).
  virtual std::u16string serializeValue(const Value& value) const = 0;

  /// The text of an optional value; this base answers none.
  virtual boost::optional<std::u16string> serializeOptionalValue(const Value& value) const;

  /// The value of an optional property that holds `value`; this base answers a copy of it.
  virtual Value toOptionalValue(const Value& value) const;

  /// A single value of `type` read from `text`; raises where the text is no value of the type.
  virtual Value parseValue(const std::u16string& text, const Type& type) const = 0;

  /// The same from an 8-bit text read as UTF-8 (`fl::i18n::to_ustring`), the form in which a file gives its
  /// values. This base converts the text and answers `parseValue`; a serializer that reads the 8-bit text
  /// itself spares each value that conversion.
  virtual Value parseUtf8Value(std::string_view text, const Type& type) const;

  /// The same into `value`, which a caller that reads many texts keeps from one to the next, giving it up in
  /// between (as to `ElementBuilder::takeValue`). Where `value` still holds a payload that would be made
  /// alike, a serializer may refill it, sparing an allocation per text; this base assigns
  /// `parseUtf8Value`. Where the text is no value, raises as that does and leaves `value` as it was.
  virtual void parseUtf8ValueInto(std::string_view text, const Type& type, Value& value) const;

  /// The same for an optional property; this base answers `parseValue`.
  virtual Value parseOptionalValue(const std::u16string& text, const Type& type) const;

  /// The value of an optional property of `type` that is unset.
  virtual Value createEmptyOptionalValue(const Type& type) const;

  /// The value that a new element holds, a single value of `type`; this base's holds nothing, which reads
  /// as the type's empty value.
  virtual Value createDefaultValue(const Type& type) const;

  /// Takes back a value of `type` that this serializer made, once its holder is done with it; this base
  /// does nothing with it.
  virtual void releaseValue(Value&& value, const Type& type) const;

  /// A standalone collection of `type` holding the single values given: in their order, or as a set. This
  /// base has none, and raises `CannotCastIncompatibleTypes`.
  virtual Value combineAsUnmanagedSequenceValue(const Type& type, const std::vector<Value>& values) const;
  virtual Value combineAsUnmanagedSetValue(const Type& type, const std::vector<Value>& values) const;
};

/// Made on first use, never destroyed; the standard types' serializers for the format "" are there from
/// the start.
class PropertySerializerRegistry {
 public:
  static PropertySerializerRegistry* getInstance();

  /// Replaces what was registered for the type and format.
  void registerPropertySerializer(const Type& type, std::unique_ptr<PropertySerializer> serializer,
                                  const std::string& format);

  /// Null where none is registered.
  const PropertySerializer* getPropertySerializer(const Type& type, const std::string& format) const;

  /// Moves on with every registration, so that a caller that keeps what it found may tell when to look
  /// again.
  std::uint64_t getGeneration() const;

 private:
  PropertySerializerRegistry();
  struct Table;
  std::unique_ptr<Table> table_;
};

}  // namespace rk::zero::meta

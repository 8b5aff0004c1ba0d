// The text forms of values: for each type, a serializer per format ("" is the form that files and
// comparisons use). Texts do not depend on the locale.
#pragma once

#include <memory>
#include <string>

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

  /// A single value of `type` read from `text`; raises where the text is no value of the type.
  virtual Value deserializeValue(const Type& type, const std::u16string& text) const = 0;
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

 private:
  PropertySerializerRegistry();
  struct Table;
  std::unique_ptr<Table> table_;
};

}  // namespace rk::zero::meta

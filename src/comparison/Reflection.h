// What the engine reads of models, through the framework's reflection alone: the kinds of a property, the
// elements and texts of a value. Written once here so that the engine, its walk and its nodes agree.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ModelElement.h"
#include "framework/Value.h"
#include "framework/meta/MetaElements.h"

namespace rk::zero::meta {
class PropertySerializer;
class PropertySerializerRegistry;
}  // namespace rk::zero::meta

namespace rk0Comparison::reflection {

/// The property's values are elements: its type is a class.
bool isClassTyped(const rk::zero::meta::Property& property);
inline bool isPrimitive(const rk::zero::meta::Property& property) { return !isClassTyped(property); }
/// A containment.
bool isComposite(const rk::zero::meta::Property& property);
/// A reference to elements that the owner does not contain.
bool isAssociate(const rk::zero::meta::Property& property);
/// An upper bound of 2 or more.
bool isMultiValue(const rk::zero::meta::Property& property);
/// Hidden from the host's display, or not stored with the model.
bool isHidden(const rk::zero::meta::Property& property);

inline bool has(const rk::zero::ModelElement& element, const rk::zero::meta::Property& property) {
  return element->hasPropertyValue(property, rk::zero::ModelElementImpl::PUBLIC_ACCESS);
}
inline rk::zero::Value value(const rk::zero::ModelElement& element,
                             const rk::zero::meta::Property& property) {
  return element->getPropertyValue(property, rk::zero::ModelElementImpl::PUBLIC_ACCESS);
}

/// The same value, lent (`lendPropertyValue`): valid only until the element next changes.
inline rk::zero::Value lentValue(const rk::zero::ModelElement& element,
                                 const rk::zero::meta::Property& property) {
  return element->lendPropertyValue(property, rk::zero::ModelElementImpl::PUBLIC_ACCESS);
}

/// Whether the two elements have equal values of `property`, as far as they can tell in place
/// (`hasEqualPropertyValues`); false where they cannot.
inline bool haveEqualValues(const rk::zero::ModelElement& left, const rk::zero::ModelElement& right,
                            const rk::zero::meta::Property& property) {
  return left->hasEqualPropertyValues(property, *right.getImpl(), rk::zero::ModelElementImpl::PUBLIC_ACCESS);
}

/// Whether two texts are equal, compared as bytes: the standard comparison of UTF-16 texts goes unit by
/// unit, and a comparison compares many texts.
inline bool sameText(std::u16string_view left, std::u16string_view right) {
  return left.size() == right.size() &&
         (left.empty() || std::memcmp(left.data(), right.data(), left.size() * sizeof(char16_t)) == 0);
}

/// The element of a single-valued Value; an empty handle where it holds none.
rk::zero::ModelElement elementOf(const rk::zero::Value& value);

/// What `elementOf` gives, with the same refusal, but moved out of a Value that owns it rather than counted
/// again: for the many single-valued Values of a walk.
rk::zero::ModelElement takeElement(rk::zero::Value&& value);

/// The resolved members of a collection Value, in the collection's order. Raises
/// `CannotCastIncompatibleTypes` where the Value holds no collection of elements.
std::vector<rk::zero::ModelElement> elementsOf(const rk::zero::Value& value);

/// A Value's text as files have it, by its type's serializer of the format named "": an unset optional
/// reads as the empty text, a collection of primitive values as one text. Raises `NoSuchSerializer` where
/// the type has no such serializer.
std::u16string valueText(const rk::zero::Value& value);

/// The text of `property` of `element`.
inline std::u16string valueTextOf(const rk::zero::ModelElement& element,
                                  const rk::zero::meta::Property& property) {
  return valueText(value(element, property));
}

/// Gives the same texts as `valueText`, but keeps the serializer that it found for each type until the
/// registry of serializers changes: a comparison meets few types and reads many values. It also compares
/// two values' texts without making them where the serializer allows: the standard one writes a UTF-16
/// string as it stands, and writes the values of its other types alike where they are equal. One thread at
/// a time.
class ValueTexts {
 public:
  ValueTexts();

  std::u16string textOf(const rk::zero::Value& value);
  std::u16string textOf(const rk::zero::ModelElement& element, const rk::zero::meta::Property& property) {
    return textOf(value(element, property));
  }

  /// Two values' texts, compared.
  struct Compared {
    bool differ = false;
    /// Whether `left` and `right` hold the texts; where the values could be compared without them, they
    /// are left empty until `complete`.
    bool made = false;
    std::u16string left;
    std::u16string right;
  };
  /// Compares the texts of two values of one type, as `textOf` writes them, and makes them only where they
  /// cannot be compared otherwise.
  Compared compare(const rk::zero::Value& left, const rk::zero::Value& right);
  /// Makes the texts that `compare` left out, for the same two values.
  void complete(Compared& compared, const rk::zero::Value& left, const rk::zero::Value& right);

  /// Whether two equal values of `type` are known to have equal texts; false also where the type has no
  /// serializer, which is then raised where a text is made.
  bool writesEqualAlike(const rk::zero::meta::Type& type);

 private:
  /// What a type's serializer lets a comparison skip.
  enum class Form : std::uint8_t {
    Written,     ///< only the texts tell
    AsItStands,  ///< a UTF-16 string, written as it stands
    Alike,       ///< equal values are written alike, unequal ones may be too
  };
  struct Found {
    rk::zero::meta::Type type;  ///< keeps the type alive, so that its address stands for it alone
    const rk::zero::meta::PropertySerializer* serializer;
    Form form;
  };
  const Found& find(const rk::zero::Value& value);
  /// Null where the type has no serializer.
  const Found* lookUp(const rk::zero::meta::Type& type);

  const rk::zero::meta::PropertySerializerRegistry& registry_;
  /// Searched in turn: a comparison meets a handful of types, and a few compares cost less than the
  /// division of a hash table's lookup, which is paid for every value read.
  std::vector<Found> found_;
  /// The registry's generation when `found_` was last valid.
  std::uint64_t generation_ = 0;
};

}  // namespace rk0Comparison::reflection

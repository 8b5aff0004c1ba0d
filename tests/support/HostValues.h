// Short ways to write host arrays, and to read them.
#pragma once

#include <string>
#include <string_view>

#include "array/Array.h"
#include "foundation/TextConversion.h"

namespace support {

inline vaArray text(std::string_view characters) { return vaCreateString_UTF8(characters); }

inline vaArray number(double value) { return vaCreateDoubleScalar(value); }

/// The array's value text, as in `double 1x1 [2]`.
inline std::string shown(const vaArray& array) { return fl::i18n::ustring_to_utf8(vaDescribeArray(&array)); }

/// The characters of an array that holds one text; the value text of any other.
inline std::string textOf(const vaArray& array) {
  const auto characters = vaGetText(array);
  return characters ? fl::i18n::ustring_to_utf8(*characters) : shown(array);
}

inline bool sameObject(const vaArray& left, const vaArray& right) {
  return left.size() == 1 && right.size() == 1 && omGetArrayElement(left, 0) &&
         omGetArrayElement(left, 0) == omGetArrayElement(right, 0);
}

}  // namespace support

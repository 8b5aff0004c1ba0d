// Conversion between 8-bit text and UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace fl::i18n {

/// Reads `text` as UTF-8. A byte that is not part of a valid sequence becomes the lone surrogate U+DC00 +
/// byte, which valid UTF-8 never yields, so two different texts never convert to the same one.
std::u16string to_ustring(std::string_view text);

/// The inverse of `to_ustring`. A lone surrogate that stands for no byte becomes U+FFFD.
std::string ustring_to_utf8(std::u16string_view text);

}  // namespace fl::i18n

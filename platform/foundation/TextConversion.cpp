#include "foundation/TextConversion.h"

#include <algorithm>
#include <iterator>

#include <boost/locale/utf.hpp>

namespace fl::i18n {
namespace {

namespace utf = boost::locale::utf;

constexpr char16_t firstNonAscii = 0x80;
constexpr char16_t lastByte = 0xFF;
constexpr char16_t strayByteBase = 0xDC00;
constexpr utf::code_point replacementCharacter = 0xFFFD;

template <class Unit>
bool isAscii(Unit unit) {
  return static_cast<std::make_unsigned_t<Unit>>(unit) < firstNonAscii;
}

/// Calls `stray(unit, result)` for each unit that begins no valid sequence.
template <class To, class From, class Stray>
std::basic_string<To> convert(std::basic_string_view<From> text, Stray stray) {
  auto next = std::find_if_not(text.begin(), text.end(), isAscii<From>);
  std::basic_string<To> result(text.begin(), next);
  while (next != text.end()) {
    const auto start = next;
    const utf::code_point point = utf::utf_traits<From>::decode(next, text.end());
    if (point == utf::illegal || point == utf::incomplete) {
      stray(*start, result);
      next = start + 1;
    } else {
      utf::utf_traits<To>::encode(point, std::back_inserter(result));
    }
  }
  return result;
}

}  // namespace

std::u16string to_ustring(std::string_view text) {
  return convert<char16_t>(text, [](char byte, std::u16string& result) {
    result += static_cast<char16_t>(strayByteBase + static_cast<unsigned char>(byte));
  });
}

std::string ustring_to_utf8(std::u16string_view text) {
  return convert<char>(text, [](char16_t unit, std::string& result) {
    if (unit >= strayByteBase + firstNonAscii && unit <= strayByteBase + lastByte) {
      result += static_cast<char>(unit - strayByteBase);
    } else {
      utf::utf_traits<char>::encode(replacementCharacter, std::back_inserter(result));
    }
  });
}

}  // namespace fl::i18n

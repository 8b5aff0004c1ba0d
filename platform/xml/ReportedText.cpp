/*
 * Makes texts fit to stand in a one-line error message. `quoted` and `escaped` share one pass over
 * the bytes and differ in whether quotes and backslashes are escaped too; the `nameOf` functions
 * build a name in UTF-16, convert it and quote it.
 */
#include "xml/ReportedText.h"

#include <array>
#include <cstdint>

#include "foundation/TextConversion.h"

namespace rk::zero::io::internal {
namespace {

constexpr unsigned char FIRST_PRINTABLE = 0x20;
constexpr unsigned char DELETE = 0x7F;
/// In UTF-8, a C1 control character U+0080 to U+009F is this byte followed by 0x80 to 0x9F.
constexpr unsigned char C1_LEAD = 0xC2;
constexpr unsigned char C1_FIRST = 0x80;
constexpr unsigned char C1_LAST = 0x9F;
constexpr std::size_t HEX_DIGIT_BITS = 4;
constexpr unsigned char HEX_DIGIT_MASK = 0xF;

void appendEscape(std::string& out, unsigned char code) {
  constexpr std::array<char, 16> digits{'0', '1', '2', '3', '4', '5', '6', '7',
                                        '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
  out += "\\u00";
  out += digits[code >> HEX_DIGIT_BITS];
  out += digits[code & HEX_DIGIT_MASK];
}

/// Appends `text` with its control characters escaped, and with its quotes and backslashes where asked.
void appendEscaped(std::string& out, std::string_view text, bool escapeQuotes) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (escapeQuotes && (byte == '"' || byte == '\\')) {
      out += '\\';
      out += text[i];
    } else if (byte == '\n') {
      out += "\\n";
    } else if (byte == '\t') {
      out += "\\t";
    } else if (byte == '\r') {
      out += "\\r";
    } else if (byte < FIRST_PRINTABLE || byte == DELETE) {
      appendEscape(out, byte);
    } else if (byte == C1_LEAD && i + 1 < text.size() &&
               static_cast<unsigned char>(text[i + 1]) >= C1_FIRST &&
               static_cast<unsigned char>(text[i + 1]) <= C1_LAST) {
      appendEscape(out, static_cast<unsigned char>(text[++i]));
    } else {
      // Bytes of other multi-byte characters pass unchanged, so letters outside ASCII stay
      // readable. A C2 at the end of the text, or before any other byte, also lands here.
      out += text[i];
    }
  }
}

}  // namespace

std::string quoted(std::string_view text) {
  std::string out;
  // Room for the text and its two quotes; escapes may make the string grow further.
  out.reserve(text.size() + 2);
  out += '"';
  appendEscaped(out, text, true);
  out += '"';
  return out;
}

std::string escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Backslashes stay single, so a path that uses them as separators is shown as it was given.
  appendEscaped(out, text, false);
  return out;
}

std::string nameOf(const meta::Property& property) {
  std::u16string name;
  // A property without an owning type is shown by its own name, with no dot before it.
  if (const meta::StructuredType owner = property->getOwningType(); owner.getImpl() != nullptr) {
    name = owner->getName() + u'.';
  }
  return quoted(fl::i18n::ustring_to_utf8(name + property->getName()));
}

std::string nameOf(const meta::Type& type) { return quoted(fl::i18n::ustring_to_utf8(type->getName())); }

}  // namespace rk::zero::io::internal

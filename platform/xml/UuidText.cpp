#include "xml/UuidText.h"

#include <array>
#include <cstdint>

#include <boost/uuid/name_generator_sha1.hpp>
#include <boost/uuid/uuid_io.hpp>

namespace rk::zero::io::internal {
namespace {

constexpr std::size_t UUID_TEXT_LENGTH = 36;
constexpr std::array<std::size_t, 4> DASH_POSITIONS{8, 13, 18, 23};
/// Where the two digits of each byte begin: two a byte, and one more past each dash.
constexpr std::array<std::size_t, 16> BYTE_POSITIONS{0,  2,  4,  6,  9,  11, 14, 16,
                                                     19, 21, 24, 26, 28, 30, 32, 34};
constexpr unsigned HEX_DIGIT_BITS = 4;
constexpr unsigned DECIMAL_DIGITS = 10;
constexpr unsigned HEX_LETTERS = 6;
/// Above every digit's value.
constexpr std::uint8_t NO_DIGIT = 0xFF;

/// The value of each byte as a hexadecimal digit, NO_DIGIT where it is none. A file holds millions of
/// uuids, so each digit costs one lookup.
constexpr std::array<std::uint8_t, 256> HEX_VALUES = [] {
  std::array<std::uint8_t, 256> values{};
  values.fill(NO_DIGIT);
  for (unsigned digit = 0; digit < DECIMAL_DIGITS; ++digit) {
    values['0' + digit] = static_cast<std::uint8_t>(digit);
  }
  for (unsigned letter = 0; letter < HEX_LETTERS; ++letter) {
    values['a' + letter] = values['A' + letter] = static_cast<std::uint8_t>(DECIMAL_DIGITS + letter);
  }
  return values;
}();

unsigned hexValue(char digit) { return HEX_VALUES[static_cast<unsigned char>(digit)]; }

}  // namespace

boost::optional<boost::uuids::uuid> parseUuid(std::string_view text) {
  if (text.size() != UUID_TEXT_LENGTH) return boost::none;
  for (const std::size_t dash : DASH_POSITIONS) {
    if (text[dash] != '-') return boost::none;
  }
  boost::uuids::uuid uuid{};
  for (std::size_t index = 0; index < BYTE_POSITIONS.size(); ++index) {
    const unsigned high = hexValue(text[BYTE_POSITIONS[index]]);
    const unsigned low = hexValue(text[BYTE_POSITIONS[index] + 1]);
    if (high == NO_DIGIT || low == NO_DIGIT) return boost::none;
    uuid.data[index] = static_cast<std::uint8_t>(high << HEX_DIGIT_BITS | low);
  }
  return uuid;
}

std::string textOf(const boost::uuids::uuid& uuid) { return boost::uuids::to_string(uuid); }

boost::uuids::uuid derivedUuid(const boost::uuids::uuid& container, std::string_view tag,
                               std::string_view keyOrPosition) {
  // A tag holds no colon once its namespace is taken off, so the name splits one way only.
  std::string name;
  name.reserve(tag.size() + 1 + keyOrPosition.size());
  name.append(tag).append(1, ':').append(keyOrPosition);
  return boost::uuids::name_generator_sha1(container)(name);
}

}  // namespace rk::zero::io::internal

#include "xml/UuidText.h"

#include <array>

#include <boost/uuid/name_generator_sha1.hpp>
#include <boost/uuid/uuid_io.hpp>

namespace rk::zero::io::internal {
namespace {

constexpr std::size_t UUID_TEXT_LENGTH = 36;
constexpr std::array<std::size_t, 4> DASH_POSITIONS{8, 13, 18, 23};
constexpr unsigned HEX_DIGIT_BITS = 4;
constexpr unsigned DECIMAL_DIGITS = 10;

/// The value of a hexadecimal digit; none for any other character.
boost::optional<unsigned> hexValue(char digit) {
  if (digit >= '0' && digit <= '9') return static_cast<unsigned>(digit - '0');
  if (digit >= 'a' && digit <= 'f') return static_cast<unsigned>(digit - 'a') + DECIMAL_DIGITS;
  if (digit >= 'A' && digit <= 'F') return static_cast<unsigned>(digit - 'A') + DECIMAL_DIGITS;
  return boost::none;
}

bool isDashPosition(std::size_t position) {
  for (const std::size_t dash : DASH_POSITIONS) {
    if (position == dash) return true;
  }
  return false;
}

}  // namespace

boost::optional<boost::uuids::uuid> parseUuid(std::string_view text) {
  if (text.size() != UUID_TEXT_LENGTH) return boost::none;
  boost::uuids::uuid uuid{};
  std::size_t digit = 0;
  for (std::size_t position = 0; position < text.size(); ++position) {
    if (isDashPosition(position)) {
      if (text[position] != '-') return boost::none;
      continue;
    }
    const boost::optional<unsigned> value = hexValue(text[position]);
    if (!value) return boost::none;
    auto& byte = uuid.data[digit / 2];
    byte = static_cast<std::uint8_t>(digit % 2 == 0 ? *value << HEX_DIGIT_BITS : byte | *value);
    ++digit;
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

/*
 * Takes the registry's lock and thaws its model for the length of a scope, and builds uuid texts
 * padded to a fixed length.
 */
#include "RegistrationScope.h"

#include <stdexcept>
#include <string>

namespace support {

RegistrationScope::RegistrationScope()
    : registry_(rk::zero::meta::MetaRegistry::getInstance()),
      lock_(registry_->getMutex()),
      thawer_(registry_->getFreezer().thaw()) {}

std::string fixedUuid(std::string_view prefix, unsigned number, unsigned base) {
  constexpr std::size_t UUID_TEXT_SIZE = 36;
  constexpr std::string_view DIGITS = "0123456789abcdef";
  if (base != 10 && base != 16) throw std::invalid_argument("no uuid in base " + std::to_string(base));
  std::string digits;
  // The body runs once even for 0, giving "0"; 26 in base 16 gives a, then 1 in front of it: "1a".
  do {
    digits.insert(digits.begin(), DIGITS[number % base]);
    number /= base;
  } while (number != 0);
  // Checked before the subtraction below, which would wrap around.
  if (prefix.size() + digits.size() > UUID_TEXT_SIZE)
    throw std::invalid_argument("no uuid of " + std::string(prefix) + " and " + digits);
  return std::string(prefix) + std::string(UUID_TEXT_SIZE - prefix.size() - digits.size(), '0') + digits;
}

}  // namespace support

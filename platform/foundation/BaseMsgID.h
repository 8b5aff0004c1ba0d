// A message: which entry of the catalogue is meant, and the arguments that its sentence names.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace resource_core {

struct BaseMsgID {
  using Argument = std::variant<long, std::string, std::u16string>;

  /// Each of the `argumentCount` arguments starts as the integer 0.
  BaseMsgID(std::string_view component, std::string_view id, std::uint32_t argumentCount)
      : arguments(argumentCount), component(component), id(id) {}

  bool operator==(const BaseMsgID&) const = default;

  std::vector<Argument> arguments;
  std::string component;
  std::string id;
};

/// A string literal that can be a template argument.
template <std::size_t Size>
struct Literal {
  constexpr Literal(const char (&text)[Size]) { std::copy_n(text, Size, characters); }
  constexpr std::string_view view() const { return {characters, Size - 1}; }

  char characters[Size]{};
};

/// The message class of one catalogue entry. Each entry has a type of its own, so that it can be caught
/// alone.
template <Literal Component, Literal Id, std::uint32_t ArgumentCount = 0>
struct Message : BaseMsgID {
  template <std::convertible_to<Argument>... Arguments>
  requires(sizeof...(Arguments) == ArgumentCount) explicit(ArgumentCount > 0) Message(Arguments&&... given)
      : BaseMsgID(Component.view(), Id.view(), 0) {
    arguments = {Argument(std::forward<Arguments>(given))...};
  }
};

}  // namespace resource_core

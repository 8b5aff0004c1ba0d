#include "framework/ProxyId.h"

#include <functional>

#include "framework/Hashers.h"

std::size_t std::hash<rk::zero::ProxyId>::operator()(const rk::zero::ProxyId& id) const {
  namespace hashers = rk::zero::services::hashers;
  // The two parts are hashed differently, so that swapping them gives another figure.
  const std::uint64_t second =
      hashers::combineRange(id.second, [](char16_t unit) { return std::uint64_t{unit}; });
  return hashers::combine(std::hash<std::u16string>{}(id.first), second);
}

// The identity of an element that a reference names but that is not loaded: a proxy.
#pragma once

#include <cstddef>
#include <string>

#include <boost/optional.hpp>

namespace rk::zero {

/// An element's identity within its model. `first` is the text of its uuid; `second` is free for a
/// finer distinction and empty in this framework.
struct ElementId {
  std::u16string first;
  std::u16string second;

  bool operator==(const ElementId&) const = default;
};

struct ProxyId : ElementId {
  /// The name of the model that holds the element; none for an element of the requester's own model.
  boost::optional<std::u16string> model;

  bool operator==(const ProxyId& other) const {
    return static_cast<const ElementId&>(*this) == other && model == other.model;
  }
};

}  // namespace rk::zero

template <>
struct std::hash<rk::zero::ProxyId> {
  /// The model part does not enter the hash. Not noexcept, so that the standard tables keep each entry's
  /// hash beside it (see `rk::zero::services::hashers`).
  std::size_t operator()(const rk::zero::ProxyId& id) const;
};

// The text form of uuids in model files: the standard 8-4-4-4-12 hexadecimal form, and nothing else.
#pragma once

#include <string>
#include <string_view>

#include <boost/optional.hpp>
#include <boost/uuid/uuid.hpp>

namespace rk::zero::io::internal {

/// None unless `text` is a uuid in the standard form, in either case.
boost::optional<boost::uuids::uuid> parseUuid(std::string_view text);

/// In lower case.
std::string textOf(const boost::uuids::uuid& uuid);

/// The uuid that a file gives an element without one: name-based (SHA-1) in the namespace of its
/// container's uuid, from the tag's name and the member's key or position, so that a file always loads
/// with the same uuids.
boost::uuids::uuid derivedUuid(const boost::uuids::uuid& container, std::string_view tag,
                               std::string_view keyOrPosition);

}  // namespace rk::zero::io::internal

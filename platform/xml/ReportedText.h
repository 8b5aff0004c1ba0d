// How an error message shows a text that came from a file or a caller: so that it cannot send control codes
// to a terminal, and so that a reader sees where it begins and ends.
#pragma once

#include <string>
#include <string_view>

#include "framework/meta/MetaElements.h"

namespace rk::zero::io::internal {

/// The UTF-8 `text` in double quotes, escaped as a JSON string is; C1 control characters are escaped too.
std::string quoted(std::string_view text);

/// `text` with its control characters escaped as `quoted` does, without quotes: for a path.
std::string escaped(std::string_view text);

/// "Class.property", quoted: the names that a file uses.
std::string nameOf(const meta::Property& property);

/// The type's simple name, quoted.
std::string nameOf(const meta::Type& type);

}  // namespace rk::zero::io::internal

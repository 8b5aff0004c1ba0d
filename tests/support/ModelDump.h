// A text of what a model holds, by reflection, for tests to compare with a text written out by hand.
#pragma once

#include <string>

#include "framework/Model.h"

namespace support {

/// One line per element, in the order of the top level and of each containment, a child two spaces in
/// from its container: "[Property: ]Class ID name=value ...", where ID is the last four digits of the
/// uuid. It shows every stored property that is no containment, by name, except host arrays, the ends of
/// containers and optional ones that are unset: a value in its text form, a reference as the ID of its
/// target, a many-valued one in brackets.
std::string dump(const rk::zero::Model& model);

}  // namespace support

// Turns messages into sentences for people.
#pragma once

#include <string>

#include "foundation/BaseMsgID.h"

namespace resource_core {

/// The message's sentence, in UTF-8, with its arguments filled in. A message that the catalogue does not know
/// reads as its identifier followed by its arguments.
std::string messageText(const BaseMsgID& message);

/// The component and the key, as in "rk0:messages:NoSuchType".
std::string messageIdentifier(const BaseMsgID& message);

}  // namespace resource_core

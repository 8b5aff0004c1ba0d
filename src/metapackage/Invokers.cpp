/*
 * Holds the checks that the invoker templates share, which do not depend on their types.
 */
#include "metapackage/Invokers.h"

#include "framework/Messages.h"

namespace rk::zero::meta::internal {

void checkArgumentCount(const std::vector<Value>& arguments, std::size_t expected) {
  // Runs before the arguments are indexed, which has no bounds check.
  if (arguments.size() != expected) reportException(rk0::messages::InvalidValue());
}

void invalidTarget() { reportException(rk0::messages::InvalidValue()); }

}  // namespace rk::zero::meta::internal

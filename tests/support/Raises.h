// Asks which message exception a piece of code raises.
#pragma once

#include <string>
#include <vector>

#include "foundation/Exception.h"

namespace support {

/// The key of the message that `action` raises, such as "NoSuchType"; "nothing" if it returns.
template <class Action>
std::string raisedBy(Action&& action) {
  try {
    action();
  } catch (const foundation::core::except::IMsgIDException& error) {
    return error.GetBaseMsgIDObj().id;
  }
  return "nothing";
}

/// The arguments of the message that `action` raises.
template <class Action>
std::vector<resource_core::BaseMsgID::Argument> argumentsRaisedBy(Action&& action) {
  try {
    action();
  } catch (const foundation::core::except::IMsgIDException& error) {
    return error.GetBaseMsgIDObj().arguments;
  }
  return {};
}

}  // namespace support

#define EXPECT_RAISES(key, ...) EXPECT_EQ(::support::raisedBy([&] { __VA_ARGS__; }), #key) << #__VA_ARGS__

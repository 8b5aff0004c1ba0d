// Raises a message as an error of the host.
#pragma once

#include "foundation/BaseMsgID.h"
#include "foundation/Exception.h"

namespace matrix::detail {

/// A host error is an exception: this throws a copy of `error`, with its exact type.
void do_legacy_va_error(const foundation::core::except::IUserException& error);

}  // namespace matrix::detail

template <class Message>
[[noreturn]] void vaErrMsgId(const Message& message) {
  const foundation::core::except::Exception<Message> error(message);
  matrix::detail::do_legacy_va_error(error);
  throw error;
}

namespace component_Vemora::catalog_class {

using key_InvalidHandle = resource_core::Message<"Vemora:class", "InvalidHandle">;

}  // namespace component_Vemora::catalog_class

#include "array/HostError.h"

void matrix::detail::do_legacy_va_error(const foundation::core::except::IUserException& error) {
  error.rethrow();
}

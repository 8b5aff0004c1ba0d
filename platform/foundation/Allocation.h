// The host's own memory: how it is released, and what is thrown when there is none.
#pragma once

#include <new>

#include "foundation/Exception.h"

/// Releases what `calloc` gave. A null pointer is ignored.
void qkFree(void* storage) noexcept;

namespace foundation::core::except {
namespace detail {

class bad_alloc_impl : public std::bad_alloc, public boost::exception {
 public:
  const char* what() const noexcept override;
};

}  // namespace detail

/// The exception to throw when host memory runs out. Making it allocates nothing.
boost::exception_detail::clone_impl<detail::bad_alloc_impl> bad_alloc();

}  // namespace foundation::core::except

#include "foundation/Allocation.h"

#include <cstdlib>

void qkFree(void* storage) noexcept { std::free(storage); }

namespace foundation::core::except {

const char* detail::bad_alloc_impl::what() const noexcept { return "Out of memory."; }

boost::exception_detail::clone_impl<detail::bad_alloc_impl> bad_alloc() {
  return boost::exception_detail::clone_impl<detail::bad_alloc_impl>(detail::bad_alloc_impl());
}

}  // namespace foundation::core::except

/*
 * Replaces the global allocation operators with forms over malloc, aligned_alloc and free, and
 * makes one chosen allocation fail. Each operator new passes through allocate, which asks failsNow
 * first; the throwing forms turn its null into std::bad_alloc. A FailingAllocation holds no state
 * of its own: it sets the thread's shared counters, so only one should be alive on a thread at a
 * time.
 */
#include "FailingAllocation.h"

#include <cstdlib>
#include <new>

namespace support {
namespace {

// Per thread, so that an allocation of another thread neither counts nor fails. Plain values, so that
// reaching them allocates nothing.
thread_local bool armed = false;
thread_local std::size_t counted = 0;
thread_local std::size_t failAt = 0;

bool failsNow() {
  if (!armed) return false;
  // Counts from 1 and matches once: with failAt 2, the first call gives 1 and passes, the second
  // fails, and the third gives 3 and passes.
  return ++counted == failAt;
}

void* allocate(std::size_t size, std::size_t alignment) {
  if (failsNow()) {
    return nullptr;
  }
  // malloc(0) may answer null, which the throwing forms would take for a failure.
  if (size == 0) size = 1;
  // The unaligned forms pass 0 and so end here. A larger alignment goes on to the rounding below:
  // 40 bytes at alignment 32 become (40 + 31) / 32 * 32 = 64.
  if (alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__) return std::malloc(size);
  // aligned_alloc wants a size that is a multiple of the alignment.
  return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

void* allocateOrThrow(std::size_t size, std::size_t alignment) {
  void* storage = allocate(size, alignment);
  if (!storage) throw std::bad_alloc();
  return storage;
}

}  // namespace

// Arms last, once the count and the target are both set.
FailingAllocation::FailingAllocation(std::size_t n) {
  counted = 0;
  failAt = n;
  armed = true;
}

// Only disarms; the count stays until the next FailingAllocation resets it.
FailingAllocation::~FailingAllocation() { armed = false; }

bool FailingAllocation::reached() const { return counted >= failAt; }
std::size_t FailingAllocation::count() const { return counted; }

}  // namespace support

using support::allocate;
using support::allocateOrThrow;

void* operator new(std::size_t size) { return allocateOrThrow(size, 0); }
void* operator new[](std::size_t size) { return allocateOrThrow(size, 0); }
// Calls allocate directly, because a noexcept form must hand back the null instead of throwing.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return allocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return allocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocate(size, static_cast<std::size_t>(alignment));
}

// One free serves every form, since it takes storage from both malloc and aligned_alloc and
// ignores null. The size and alignment arguments are therefore not needed, and releasing never
// counts or fails.
void operator delete(void* storage) noexcept { std::free(storage); }
void operator delete[](void* storage) noexcept { std::free(storage); }
void operator delete(void* storage, std::size_t) noexcept { std::free(storage); }
void operator delete[](void* storage, std::size_t) noexcept { std::free(storage); }
void operator delete(void* storage, const std::nothrow_t&) noexcept { std::free(storage); }
void operator delete[](void* storage, const std::nothrow_t&) noexcept { std::free(storage); }
void operator delete(void* storage, std::align_val_t) noexcept { std::free(storage); }
void operator delete[](void* storage, std::align_val_t) noexcept { std::free(storage); }
void operator delete(void* storage, std::size_t, std::align_val_t) noexcept { std::free(storage); }
void operator delete[](void* storage, std::size_t, std::align_val_t) noexcept { std::free(storage); }
void operator delete(void* storage, std::align_val_t, const std::nothrow_t&) noexcept { std::free(storage); }
void operator delete[](void* storage, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(storage);
}

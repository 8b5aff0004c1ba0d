// Fails one chosen allocation of the operator new forms, so that a test can walk an operation through each
// of its allocations in turn. The program that links FailingAllocation.cpp replaces every form of the
// global operator new and delete; they behave as the standard ones except while a failure is armed.
#pragma once

#include <cstddef>
#include <new>
#include <ostream>

namespace support {

/// While alive, the `n`th allocation that this thread makes through operator new fails: the throwing forms
/// raise std::bad_alloc, the nothrow forms answer a null pointer. Only that one fails; the later ones, such
/// as those of the clean-up, succeed.
class FailingAllocation {
 public:
  explicit FailingAllocation(std::size_t n);
  FailingAllocation(const FailingAllocation&) = delete;
  FailingAllocation& operator=(const FailingAllocation&) = delete;
  ~FailingAllocation();

  /// Whether the `n`th allocation came, and failed.
  bool reached() const;
  /// The allocations counted so far, the failed one included.
  std::size_t count() const;
};

/// How a run of an operation with one failing allocation ended.
enum class Ending {
  Completed,    ///< the failing allocation never came
  Raised,       ///< it came, and std::bad_alloc reached the caller
  Coped,        ///< it came, and the operation finished all the same: a nothrow form that answered null, or
                ///< a destructor that did without the storage; the caller must check the result
  RaisedOther,  ///< another exception reached the caller
};

inline std::ostream& operator<<(std::ostream& out, Ending ending) {
  constexpr const char* names[] = {"completed", "raised bad_alloc", "coped", "raised another"};
  return out << names[static_cast<int>(ending)];
}

/// Runs `operation` with its `n`th allocation failing; nothing else of the test runs while it is armed.
template <class Operation>
Ending runFailingAt(std::size_t n, Operation&& operation) {
  try {
    const FailingAllocation failing(n);
    operation();
    return failing.reached() ? Ending::Coped : Ending::Completed;
  } catch (const std::bad_alloc&) {
    return Ending::Raised;
  } catch (...) {
    return Ending::RaisedOther;
  }
}

}  // namespace support

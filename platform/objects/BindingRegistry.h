// Which host object stands for which C++ object, so that one C++ object never has two.
#pragma once

#include <string_view>

#include "array/Array.h"

namespace xobs::factory::basic {

/// The registry keeps neither side alive. Whoever makes a binding sees to it that the C++ object lives until
/// the class's `tearDownInstance`, or removes the binding first.
class BindingRegistry {
 public:
  struct Announcement {
    vaArray object;
    bool isNewBinding = false;
  };

  /// The host object bound to `instance`, made as one of class `className` if there is none yet. Null gives
  /// the empty array of that class.
  static Announcement announce(void* instance, std::string_view className);

  /// Binds `instance`, which has no host object, to the one under construction. Raises `InvalidHandle` if
  /// `underConstruction` holds no unbound object of class `className`.
  static void announceForConstructor(void* instance, std::string_view className,
                                     const vaArray* underConstruction);

  /// Leaves the host object of `instance` unbound. False if it had none.
  static bool remove(const void* instance);
};

}  // namespace xobs::factory::basic

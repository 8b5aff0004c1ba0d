// The handle of an element, a meta element or a model: one counted pointer that tests true while its object
// lives.
#pragma once

#include "framework/Counted.h"

namespace rk::zero {

/// `ImplT` has `bool isAlive() const`. A handle whose object has died still holds it, and stays safe to
/// copy, compare and drop.
template <class ImplT>
class Handle : public Counted<ImplT> {
 public:
  using Counted<ImplT>::Counted;
  Handle(const Counted<ImplT>& other) noexcept : Counted<ImplT>(other) {}

  explicit operator bool() const noexcept { return this->getImpl() && this->getImpl()->isAlive(); }
};

}  // namespace rk::zero

// What undoes one change of a model: a function and what it captured, kept by the transaction log until
// the transaction ends. Internal to the framework.
//
// A loaded file records a step for nearly every element, so a step is one allocation: the function lives
// in the step itself, where a `std::function` would have allocated once more for most of the captures.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace rk::zero::internal {

class Undo {
 public:
  Undo() = default;
  Undo(const Undo&) = delete;
  Undo& operator=(const Undo&) = delete;
  virtual ~Undo() = default;

  virtual void run() = 0;

  template <class Function>
  static std::unique_ptr<Undo> of(Function&& function);
};

template <class Function>
class UndoOf final : public Undo {
 public:
  explicit UndoOf(Function function) : function_(std::move(function)) {}
  void run() override { function_(); }

 private:
  Function function_;
};

template <class Function>
std::unique_ptr<Undo> Undo::of(Function&& function) {
  return std::make_unique<UndoOf<std::decay_t<Function>>>(std::forward<Function>(function));
}

}  // namespace rk::zero::internal

// A query over one model, to which the terms that constrain its elements' properties are attached. The
// framework describes queries; it evaluates none.
#pragma once

#include <cstdint>
#include <utility>

#include "framework/Model.h"

namespace rk::zero::query {

/// Which elements of a class a query looks at.
enum class SearchClassMatchMode : std::uint8_t {
  Conforming,  ///< those of the class and of every class below it
  Exact,       ///< those of the class itself
};

class AbstractQuery {
 public:
  explicit AbstractQuery(Model model) : model_(std::move(model)) {}

  const Model& getModel() const { return model_; }

 private:
  Model model_;
};

}  // namespace rk::zero::query

// A state: a variable with no property of its own, held by a Block or a System.
#pragma once

#include "model/Variable.h"

namespace compTestModel {

class StateImpl : public pattern::ClassLevel<State, Variable> {
 public:
  using ClassLevel::ClassLevel;

  Element clone(const rk::zero::Model&) const override { return {}; }
  vaArray_tag* exportToWorkspace() const override { return nullptr; }

  static constexpr auto properties() { return std::tuple<>(); }
};

}  // namespace compTestModel

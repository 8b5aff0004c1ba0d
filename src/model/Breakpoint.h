// A breakpoint of a lookup: a parameter with nothing of its own.
#pragma once

#include "model/AbstractParameter.h"

namespace compTestModel {

class BreakpointImpl : public pattern::ClassLevel<Breakpoint, AbstractParameter> {
 public:
  using ClassLevel::ClassLevel;

  Element clone(const rk::zero::Model&) const override { return {}; }
  vaArray_tag* exportToWorkspace() const override { return nullptr; }

  static constexpr auto properties() { return std::tuple<>(); }
};

}  // namespace compTestModel

// A lookup table: a parameter with nothing of its own.
#pragma once

#include "model/AbstractParameter.h"

namespace compTestModel {

class LookupTableImpl : public pattern::ClassLevel<LookupTable, AbstractParameter> {
 public:
  using ClassLevel::ClassLevel;

  Element clone(const rk::zero::Model&) const override { return {}; }
  vaArray_tag* exportToWorkspace() const override { return nullptr; }

  static constexpr auto properties() { return std::tuple<>(); }
};

}  // namespace compTestModel

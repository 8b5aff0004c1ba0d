// A signal: a variable with a direction, held by a Block, a Function's arguments or a System.
#pragma once

#include "model/Variable.h"

namespace compTestModel {

class SignalImpl : public pattern::ClassLevel<Signal, Variable> {
 public:
  using ClassLevel::ClassLevel;

  Direction getDirection() const { return direction_; }
  void setDirection(Direction direction) { setAttribute<&SignalImpl::direction_>(direction); }

  Element clone(const rk::zero::Model&) const override { return {}; }
  void copy(const Element&) override {}
  vaArray_tag* exportToWorkspace() const override { return nullptr; }

  static constexpr auto properties() {
    return std::tuple{pattern::attribute<&SignalImpl::direction_, &SignalImpl::setDirection>(
        MetaPosition::SignalDirection)};
  }

 private:
  Direction direction_ = Direction::INPUT;
};

}  // namespace compTestModel

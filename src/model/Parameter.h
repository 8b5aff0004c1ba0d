// A parameter of a data dictionary. Its derived Value holds nothing: it reads as no array, and a write of an
// array changes nothing.
#pragma once

#include "model/AbstractParameter.h"

namespace compTestModel {

class ParameterImpl : public pattern::ClassLevel<Parameter, AbstractParameter> {
 public:
  using ClassLevel::ClassLevel;

  vaArray_tag* getValue() const { return nullptr; }
  void setValue(const vaArray_tag*) {}

  Element clone(const rk::zero::Model&) const override { return {}; }
  vaArray_tag* exportToWorkspace() const override { return nullptr; }

  static constexpr auto properties() {
    return std::tuple{
        pattern::derived<&ParameterImpl::getValue, &ParameterImpl::setValue>(MetaPosition::ParameterValue)};
  }
};

}  // namespace compTestModel

// A data store: a variable whose one property of its own, `Shared`, answers a fixed value.
#pragma once

#include "model/Variable.h"

namespace compTestModel {

class DataStoreImpl : public pattern::ClassLevel<DataStore, Variable> {
 public:
  using ClassLevel::ClassLevel;

  /// Always false; a write changes nothing.
  bool getShared() const { return false; }
  void setShared(bool) {}

  Element clone(const rk::zero::Model&) const override { return {}; }
  vaArray_tag* exportToWorkspace() const override { return nullptr; }

  static constexpr auto properties() {
    return std::tuple{pattern::derived<&DataStoreImpl::getShared, &DataStoreImpl::setShared>(
        MetaPosition::DataStoreShared)};
  }
};

}  // namespace compTestModel

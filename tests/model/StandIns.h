// Stand-ins for the containers of services whose classes come later: an element of the meta class at
// `Class` that owns one data object under `Child` and, where `Key` names one, holds a text there. A service
// asks only for its container's class and, of a Block, its `Zid`.
#pragma once

#include <string>
#include <tuple>
#include <utility>

#include "model/CompTestModel.h"

namespace compTestModel::test {

template <MetaPosition Class, MetaPosition Child, MetaPosition Key = MetaPosition::RootPackage>
struct StandIn {
  class Impl;

  class Handle : public pattern::Handle<Handle, Impl, Class> {
   public:
    using pattern::Handle<Handle, Impl, Class>::Handle;
  };

  class Impl : public pattern::ClassLevel<Handle, Element> {
   public:
    using pattern::ClassLevel<Handle, Element>::ClassLevel;

    void setKey(std::string key) { this->template setAttribute<&Impl::key_>(std::move(key)); }
    void setChild(const Data& child) { this->template setOwnedReference<&Impl::child_>(child); }

    Element clone(const rk::zero::Model&) const override { return {}; }

    static constexpr auto properties() {
      auto child = pattern::ownedReference<&Impl::child_, &Impl::setChild>(Child);
      if constexpr (Key == MetaPosition::RootPackage) {
        return std::tuple{child};
      } else {
        return std::tuple{pattern::attribute<&Impl::key_, &Impl::setKey>(Key), child};
      }
    }

   private:
    std::string key_;
    Data child_;
  };
};

using Block = StandIn<MetaPosition::Block, MetaPosition::BlockFunction, MetaPosition::BlockZid>::Handle;
using System = StandIn<MetaPosition::System, MetaPosition::SystemInterface>::Handle;
using Function = StandIn<MetaPosition::Function, MetaPosition::FunctionArgument>::Handle;

}  // namespace compTestModel::test

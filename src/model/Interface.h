// The interface of a System: the parameters, variables and functions that it shows, in three sets. Each set
// is one end of an association whose other end is the member's own `Interface`; the Interface owns none of
// them.
#pragma once

#include "model/Element.h"
#include "model/pattern/Collections.h"

namespace compTestModel {

class InterfaceImpl : public pattern::ClassLevel<Interface, Element> {
 public:
  using ParameterSet = rk::zero::UnorderedElementSet<AbstractParameter>;
  using VariableSet = rk::zero::UnorderedElementSet<Variable>;
  using FunctionSet = rk::zero::UnorderedElementSet<Function>;

  using ClassLevel::ClassLevel;

  /// Each set, its proxies resolved first unless the model holds resolution back; a proxy Interface
  /// refuses.
  ParameterSet& getParameter() const;
  ParameterSet& getParameterMutable() { return getParameter(); }
  VariableSet& getVariable() const;
  VariableSet& getVariableMutable() { return getVariable(); }
  FunctionSet& getFunction() const;
  FunctionSet& getFunctionMutable() { return getFunction(); }

  /// Whether the set holds a loaded element; proxies do not count.
  bool hasParameter() const;
  bool hasVariable() const;
  bool hasFunction() const;

  Element clone(const rk::zero::Model&) const override { return {}; }

  static constexpr auto properties() {
    using pattern::collection;
    using Self = InterfaceImpl;
    return std::tuple{collection<&Self::parameter_>(MetaPosition::InterfaceParameter),
                      collection<&Self::variable_>(MetaPosition::InterfaceVariable),
                      collection<&Self::function_>(MetaPosition::InterfaceFunction)};
  }

 private:
  template <class Set>
  Set& resolved(Set& set) const;

  pattern::Owned<pattern::set<AbstractParameter, MetaPosition::InterfaceParameter,
                              MetaPosition::AbstractParameterInterface>>
      parameter_{this};
  pattern::Owned<pattern::set<Variable, MetaPosition::InterfaceVariable, MetaPosition::VariableInterface>>
      variable_{this};
  pattern::Owned<pattern::set<Function, MetaPosition::InterfaceFunction, MetaPosition::FunctionInterface>>
      function_{this};
};

}  // namespace compTestModel

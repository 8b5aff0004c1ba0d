// The interface of a System: the parameters, variables and functions that it shows, in three sets. Each set
// is one end of an association whose other end is the member's own `Interface`; the Interface owns none of
// them.
#pragma once

#include "model/Data.h"
#include "model/pattern/Collections.h"

namespace compTestModel {

class Variable;
class InterfaceImpl;

class Interface : public pattern::Handle<Interface, InterfaceImpl, MetaPosition::Interface> {
 public:
  using Handle::Handle;
  using Builder = pattern::Builder<Interface>;
};

class InterfaceImpl : public pattern::ClassLevel<Interface, Element> {
 public:
  // The parameters and the functions are held as the nearest classes above theirs, Data and Service, until
  // the classes AbstractParameter and Function are written.
  using ParameterSet = rk::zero::UnorderedElementSet<Data>;
  using VariableSet = rk::zero::UnorderedElementSet<Variable>;
  using FunctionSet = rk::zero::UnorderedElementSet<Service>;

  using ClassLevel::ClassLevel;

  /// Each set, its proxies resolved first unless the model holds resolution back; a proxy Interface
  /// refuses.
  ParameterSet& getParameter();
  ParameterSet& getParameterMutable() { return getParameter(); }
  VariableSet& getVariable();
  VariableSet& getVariableMutable() { return getVariable(); }
  FunctionSet& getFunction();
  FunctionSet& getFunctionMutable() { return getFunction(); }

  /// Whether the set holds a loaded element; proxies do not count.
  bool hasParameter() const { return !parameter_->empty(); }
  bool hasVariable() const { return !variable_->empty(); }
  bool hasFunction() const { return !function_->empty(); }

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
  Set& resolved(Set& set);

  pattern::Owned<
      pattern::set<Data, MetaPosition::InterfaceParameter, MetaPosition::AbstractParameterInterface>>
      parameter_{this};
  pattern::Owned<pattern::set<Variable, MetaPosition::InterfaceVariable, MetaPosition::VariableInterface>>
      variable_{this};
  pattern::Owned<pattern::set<Service, MetaPosition::InterfaceFunction, MetaPosition::FunctionInterface>>
      function_{this};
};

}  // namespace compTestModel

// The members' class, which needs this one first.
#include "model/Variable.h"

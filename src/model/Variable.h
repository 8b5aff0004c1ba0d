// A variable-like data object: a signal, a state or a data store. It may be shown by one Interface, whose
// set of variables is the other end of its `Interface`.
#pragma once

#include <string>

#include <boost/optional.hpp>

#include "model/Data.h"
#include "model/Interface.h"

namespace compTestModel {

class VariableImpl : public pattern::ClassLevel<Variable, Data> {
 public:
  using ClassLevel::ClassLevel;

  /// The Interface that shows this variable, a proxy resolved first.
  Interface getInterface() const { return heldReference<&VariableImpl::interface_>(); }
  bool hasInterface() const { return bool(interface_); }
  /// Leaves the set of the Interface held so far and joins that of `target`, in one transaction.
  void setInterface(const Interface& target) { setReference<&VariableImpl::interface_>(target); }
  /// Holds `target`, and nothing else: no Interface's set follows, and nothing is announced.
  void basicSetInterface(const Interface& target) { basicSetReference<&VariableImpl::interface_>(target); }

  /// A derived property with a fixed answer: present, and holding no text.
  boost::optional<std::string> getCoderGroup() const { return {}; }
  bool hasCoderGroup() const { return true; }

  void copy(const Element&) override {}

  /// Re-keys the variable in its System's map; an unset Name, or one that another variable of that System
  /// holds, is refused there.
  void setName(const boost::optional<std::string>& name) override;

  static constexpr auto properties() {
    using Self = VariableImpl;
    return std::tuple{
        pattern::derived<&Self::getCoderGroup, nullptr, &Self::hasCoderGroup>(
            MetaPosition::VariableCoderGroup),
        pattern::reference<&Self::interface_, &Self::setInterface, MetaPosition::InterfaceVariable>(
            MetaPosition::VariableInterface)};
  }

 private:
  Interface interface_;
};

}  // namespace compTestModel

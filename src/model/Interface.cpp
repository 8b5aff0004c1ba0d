/*
 * Gives out the Interface's three sets through one helper, which reports an error for a proxy
 * Interface before it touches the set.
 */
#include "model/Interface.h"

#include "framework/Messages.h"
#include "model/CompTestModel.h"

namespace compTestModel {

template <class Set>
Set& InterfaceImpl::resolved(Set& set) const {
  if (isProxy()) rk::zero::reportException(rk0::messages::CannotModifyProxy());
  // An Interface outside a model skips resolution. With a suspension count of 1 proxies stay; at 0
  // they are resolved.
  if (getModelImpl() && getModelImpl()->getResolutionSuspension() <= 0) set.resolveAll();
  return set;
}

InterfaceImpl::ParameterSet& InterfaceImpl::getParameter() const { return resolved(*parameter_); }
InterfaceImpl::VariableSet& InterfaceImpl::getVariable() const { return resolved(*variable_); }
InterfaceImpl::FunctionSet& InterfaceImpl::getFunction() const { return resolved(*function_); }

bool InterfaceImpl::hasParameter() const { return !parameter_->empty(); }
bool InterfaceImpl::hasVariable() const { return !variable_->empty(); }
bool InterfaceImpl::hasFunction() const { return !function_->empty(); }

}  // namespace compTestModel

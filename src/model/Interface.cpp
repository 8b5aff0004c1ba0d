#include "model/Interface.h"

#include "framework/Messages.h"

namespace compTestModel {

template <class Set>
Set& InterfaceImpl::resolved(Set& set) {
  if (isProxy()) rk::zero::reportException(rk0::messages::CannotModifyProxy());
  if (getModelImpl() && getModelImpl()->getResolutionSuspension() <= 0) set.resolveAll();
  return set;
}

InterfaceImpl::ParameterSet& InterfaceImpl::getParameter() { return resolved(*parameter_); }
InterfaceImpl::VariableSet& InterfaceImpl::getVariable() { return resolved(*variable_); }
InterfaceImpl::FunctionSet& InterfaceImpl::getFunction() { return resolved(*function_); }

}  // namespace compTestModel

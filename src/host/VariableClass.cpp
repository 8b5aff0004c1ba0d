/*
 * Registers the host class of Variable: an interface that can be read and set, and a coder group
 * with a getter only.
 */
#include "host/HandleClass.h"
#include "model/CompTestModel.h"

namespace compTestModel::hv {

template <>
void registerClass<Variable>(xobs::XobPackage& package) {
  HandleClass<Variable>::registerClass(package, [](Members<Variable>& m) {
    m.property<&VariableImpl::getInterface, &VariableImpl::setInterface>("Interface");
    m.property<&VariableImpl::getCoderGroup>("CoderGroup");
  });
}

}  // namespace compTestModel::hv

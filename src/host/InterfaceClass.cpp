/*
 * Registers the host class of Interface, which shows its parameters, variables and functions as
 * collections, each read through a getter of the implementation.
 */
#include "host/HandleClass.h"
#include "model/CompTestModel.h"

namespace compTestModel::hv {

template <>
void registerClass<Interface>(xobs::XobPackage& package) {
  HandleClass<Interface>::registerClass(package, [](Members<Interface>& m) {
    m.collection<&InterfaceImpl::getParameter>("Parameter");
    m.collection<&InterfaceImpl::getVariable>("Variable");
    m.collection<&InterfaceImpl::getFunction>("Function");
  });
}

}  // namespace compTestModel::hv

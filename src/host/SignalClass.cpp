/*
 * Registers the host class of Signal, with a direction that can be read and set and the workspace
 * export.
 */
#include "host/HandleClass.h"
#include "model/CompTestModel.h"

namespace compTestModel::hv {

template <>
void registerClass<Signal>(xobs::XobPackage& package) {
  HandleClass<Signal>::registerClass(package, [](Members<Signal>& m) {
    m.property<&SignalImpl::getDirection, &SignalImpl::setDirection>("Direction");
    m.exportToWorkspace();
  });
}

}  // namespace compTestModel::hv

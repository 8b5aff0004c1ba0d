/*
 * Registers the host class of State, which adds only the workspace export here.
 */
#include "host/HandleClass.h"
#include "model/CompTestModel.h"

namespace compTestModel::hv {

template <>
void registerClass<State>(xobs::XobPackage& package) {
  HandleClass<State>::registerClass(package, [](Members<State>& m) { m.exportToWorkspace(); });
}

}  // namespace compTestModel::hv

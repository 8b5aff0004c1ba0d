/*
 * Registers the host class of LookupTable, which adds no property here, only the workspace export.
 */
#include "host/HandleClass.h"
#include "model/CompTestModel.h"

namespace compTestModel::hv {

template <>
void registerClass<LookupTable>(xobs::XobPackage& package) {
  HandleClass<LookupTable>::registerClass(package, [](Members<LookupTable>& m) { m.exportToWorkspace(); });
}

}  // namespace compTestModel::hv

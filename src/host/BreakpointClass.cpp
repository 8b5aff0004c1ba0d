#include "host/HandleClass.h"
#include "model/CompTestModel.h"

namespace compTestModel::hv {

template <>
void registerClass<Breakpoint>(xobs::XobPackage& package) {
  HandleClass<Breakpoint>::registerClass(package, [](Members<Breakpoint>& m) { m.exportToWorkspace(); });
}

}  // namespace compTestModel::hv

#include "host/HandleClass.h"
#include "model/CompTestModel.h"

namespace compTestModel::hv {

template <>
void registerClass<DataStore>(xobs::XobPackage& package) {
  HandleClass<DataStore>::registerClass(package, [](Members<DataStore>& m) {
    m.derived<&DataStoreImpl::getShared, &DataStoreImpl::setShared>("Shared");
    m.exportToWorkspace();
  });
}

}  // namespace compTestModel::hv

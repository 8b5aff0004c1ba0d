#include "host/HandleClass.h"
#include "model/CompTestModel.h"

namespace compTestModel::hv {

template <>
void registerClass<Element>(xobs::XobPackage& package) {
  HandleClass<Element>::registerClass(package, [](Members<Element>&) {});
}

}  // namespace compTestModel::hv

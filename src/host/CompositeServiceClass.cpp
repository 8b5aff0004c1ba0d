#include "host/HandleClass.h"
#include "model/CompTestModel.h"

namespace compTestModel::hv {

template <>
void registerClass<CompositeService>(xobs::XobPackage& package) {
  HandleClass<CompositeService>::registerClass(package, [](Members<CompositeService>& m) {
    using Impl = CompositeServiceImpl;
    m.property<&Impl::getDescription, &Impl::setDescription>("Description");
    m.collection<&Impl::getOwnedElement>("OwnedElement");
    m.createInto<Service, &Impl::getOwnedElementMutable>("OwnedElement");
  });
}

}  // namespace compTestModel::hv

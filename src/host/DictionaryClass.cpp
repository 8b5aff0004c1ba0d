#include "host/HandleClass.h"
#include "model/CompTestModel.h"

namespace compTestModel::hv {

template <>
void registerClass<Dictionary>(xobs::XobPackage& package) {
  HandleClass<Dictionary>::registerClass(package, [](Members<Dictionary>& m) {
    using Impl = DictionaryImpl;
    m.property<&Impl::getPath, &Impl::setPath>("Path");
    m.collection<&Impl::getReference>("Reference");
    m.createInto<Reference, &Impl::getReferenceMutable>("Reference");
  });
}

}  // namespace compTestModel::hv

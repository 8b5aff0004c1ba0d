#include "host/HandleClass.h"
#include "model/CompTestModel.h"

namespace compTestModel::hv {

template <>
void registerClass<Function>(xobs::XobPackage& package) {
  HandleClass<Function>::registerClass(package, [](Members<Function>& m) {
    using Impl = FunctionImpl;
    m.property<&Impl::getInterface, &Impl::setInterface>("Interface", Attribute::Hidden);
    m.property<&Impl::getVisibility, &Impl::setVisibility>("Visibility");
    m.collection<&Impl::getArgument>("Argument");
    m.property<&Impl::getPrototype>("Prototype");
    m.createInto<Signal, &Impl::getArgumentMutable>("Argument");
  });
}

}  // namespace compTestModel::hv

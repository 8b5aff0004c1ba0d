#include "host/HandleClass.h"
#include "model/CompTestModel.h"

namespace compTestModel::hv {

template <>
void registerClass<Block>(xobs::XobPackage& package) {
  HandleClass<Block>::registerClass(package, [](Members<Block>& m) {
    using Impl = BlockImpl;
    m.property<&Impl::getSystem, &Impl::setSystem>("System", Attribute::Hidden);
    m.property<&Impl::getZid, &Impl::setZid>("Zid", Attribute::Hidden);
    m.property<&Impl::getFunction, &Impl::setFunction>("Function");
    m.collection<&Impl::getSignal>("Signal");
    m.collection<&Impl::getState>("State");
    m.collection<&Impl::getParameter>("Parameter");
    m.property<&Impl::getPath>("Path");
    m.createInto<Data, &Impl::getSignalMutable>("Signal");
    m.createInto<Data, &Impl::getStateMutable>("State");
    m.createInto<Data, &Impl::getParameterMutable>("Parameter");
    m.createInto<Function, &Impl::setFunction>("Function");
  });
}

}  // namespace compTestModel::hv

/*
 * Registers the host class of System: properties and collections for reading its contents,
 * creating methods that put a new element into it, and a hidden method that marks it dirty.
 */
#include "host/HandleClass.h"
#include "model/CompTestModel.h"

namespace compTestModel::hv {

template <>
void registerClass<System>(xobs::XobPackage& package) {
  HandleClass<System>::registerClass(package, [](Members<System>& m) {
    using Impl = SystemImpl;
    m.property<&Impl::getInterface, &Impl::setInterface>("Interface", Attribute::Hidden);
    m.property<&Impl::getHandle, &Impl::setHandle>("Handle", Attribute::Hidden);
    m.collection<&Impl::getBlock>("Block", Attribute::Hidden);
    m.collection<&Impl::getParameter>("Parameter");
    m.collection<&Impl::getFunction>("Function");
    m.collection<&Impl::getVariable>("Variable");
    m.collection<&Impl::getReference>("Reference", Attribute::Hidden);
    // Without a setter, the host can only read the path.
    m.property<&Impl::getPath>("Path");
    // An interface is a single value, so the new one goes in through the setter; the kinds below
    // go in through the mutable collection getters.
    m.createInto<Interface, &Impl::setInterface>("Interface");
    m.createInto<Block, &Impl::getBlockMutable>("Block");
    m.createInto<AbstractParameter, &Impl::getParameterMutable>("Parameter");
    m.createInto<Function, &Impl::getFunctionMutable>("Function");
    m.createInto<Variable, &Impl::getVariableMutable>("Variable");
    m.createInto<Reference, &Impl::getReferenceMutable>("Reference");
    m.method("setDirty", MethodFlags::Hidden, "void", {}, [](xobs::XobCall& call) {
      detail::methodReceiver<System>(call)->setDirty();
      // Declared void, so no output is reported.
      call.outputCount = 0;
    });
  });
}

}  // namespace compTestModel::hv

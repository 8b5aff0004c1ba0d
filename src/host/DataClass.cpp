#include "host/HandleClass.h"
#include "model/CompTestModel.h"

namespace compTestModel::hv {

template <>
void registerClass<Data>(xobs::XobPackage& package) {
  HandleClass<Data>::registerClass(package, [](Members<Data>& m) {
    using Impl = DataImpl;
    using P = MetaPosition;
    m.property<&Impl::getType, &Impl::setType>("Type", Attribute::Hidden);
    m.property<&Impl::getInstanceSpecific, &Impl::setInstanceSpecific>("InstanceSpecific", Attribute::Hidden);
    m.property<&Impl::getAccess, &Impl::setAccess>("Access", Attribute::Hidden);
    m.primitive(P::DataUserData, "UserData", Attribute::Hidden);
    m.derived<&Impl::getDescription, &Impl::setDescription>("Description");
    m.derived<&Impl::getDataType, &Impl::setDataType>("DataType");
    m.primitive(P::DataMinimum, "Minimum", Attribute::Derived);
    m.primitive(P::DataMaximum, "Maximum", Attribute::Derived);
    m.derived<&Impl::getUnit, &Impl::setUnit>("Unit");
    m.property<&Impl::getComplexity>("Complexity");
    m.primitive(P::DataDimensions, "Dimensions", Attribute::Derived);
    m.primitive(P::DataObject, "Object", Attribute::Immutable | Attribute::Hidden | Attribute::Derived);
    m.createInto<DataType, &Impl::setType>("Type");
    m.method("hasUserData", MethodFlags::Hidden | MethodFlags::Sealed, "logical scalar", {},
             [](xobs::XobCall& call) {
               const Data self = detail::methodReceiver<Data>(call);
               detail::giveResult(call, [&] { return vaCreateLogicalScalar(self->hasUserData()); });
             });
    m.exportToWorkspace();
  });
}

}  // namespace compTestModel::hv

#include "host/HandleClass.h"
#include "model/CompTestModel.h"

namespace compTestModel::hv {

template <>
void registerClass<AbstractParameter>(xobs::XobPackage& package) {
  HandleClass<AbstractParameter>::registerClass(package, [](Members<AbstractParameter>& m) {
    using Impl = AbstractParameterImpl;
    m.property<&Impl::getInterface, &Impl::setInterface>("Interface", Attribute::Hidden);
    m.property<&Impl::getHierarchical, &Impl::setHierarchical>("Hierarchical", Attribute::Hidden);
    m.property<&Impl::getCoderGroup, &Impl::setCoderGroup>("CoderGroup", Attribute::Hidden);
    m.derived<&Impl::getArgument, &Impl::setArgument>("Argument");
    m.derived<&Impl::getValueSource, &Impl::setValueSource>("ValueSource", Attribute::Hidden);
    m.derived<&Impl::getStorageClass, &Impl::setStorageClass>("StorageClass");
    m.primitive(MetaPosition::AbstractParameterActiveCodeMapping, "ActiveCodeMapping",
                Attribute::Immutable | Attribute::Derived);
  });
}

}  // namespace compTestModel::hv

#include "host/HandleClass.h"
#include "model/CompTestModel.h"

namespace compTestModel::hv {

template <>
void registerClass<DataType>(xobs::XobPackage& package) {
  HandleClass<DataType>::registerClass(package, [](Members<DataType>& m) {
    using Impl = DataTypeImpl;
    m.property<&Impl::getDesignMinimum, &Impl::setDesignMinimum>("DesignMinimum");
    m.property<&Impl::getDesignMaximum, &Impl::setDesignMaximum>("DesignMaximum");
    m.property<&Impl::getNumericType, &Impl::setNumericType>("NumericType");
    m.property<&Impl::getUnit, &Impl::setUnit>("Unit");
    m.property<&Impl::getDimensions, &Impl::setDimensions>("Dimensions");
    m.property<&Impl::getComplexity, &Impl::setComplexity>("Complexity");
  });
}

}  // namespace compTestModel::hv

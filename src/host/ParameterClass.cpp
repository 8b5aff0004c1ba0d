/*
 * Registers the host class of Parameter, with one derived property and the workspace export.
 */
#include "host/HandleClass.h"
#include "model/CompTestModel.h"

namespace compTestModel::hv {

template <>
void registerClass<Parameter>(xobs::XobPackage& package) {
  HandleClass<Parameter>::registerClass(package, [](Members<Parameter>& m) {
    // Bound by metamodel position, not by a getter.
    m.primitive(MetaPosition::ParameterValue, "Value", Attribute::Derived);
    m.exportToWorkspace();
  });
}

}  // namespace compTestModel::hv

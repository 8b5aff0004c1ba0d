// What the registration takes from the element classes: the factories of each class's collections and
// builders, of each enumeration's collections, and the invoker of each operation.
#include "metapackage/ClassBindings.h"

#include "metapackage/CollectionFactory.h"
#include "metapackage/Invokers.h"
#include "model/CompTestModel.h"

namespace compTestModel {

using P = MetaPosition;
using rk::zero::meta::makeInvoker;

// clang-format off
const std::array<ClassBinding, classCount> classBindings{{
    bindClass<AbstractParameter>(P::AbstractParameter),
    bindClass<Block>(P::Block),
    bindClass<Breakpoint>(P::Breakpoint),
    bindClass<CompositeService>(P::CompositeService),
    bindClass<Data>(P::Data),
    bindClass<DataStore>(P::DataStore),
    bindClass<DataType>(P::DataType),
    bindClass<Dictionary>(P::Dictionary),
    bindClass<Element>(P::Element),
    bindClass<Function>(P::Function),
    bindClass<Interface>(P::Interface),
    bindClass<LookupTable>(P::LookupTable),
    bindClass<Parameter>(P::Parameter),
    bindClass<Reference>(P::Reference),
    bindClass<Service>(P::Service),
    bindClass<Signal>(P::Signal),
    bindClass<State>(P::State),
    bindClass<System>(P::System),
    bindClass<Variable>(P::Variable),
}};

const std::array<EnumerationBinding, enumerationCount> enumerationBindings{{
    bindEnumeration<Access>(P::Access),
    bindEnumeration<Direction>(P::Direction),
}};

const std::array<OperationBinding, operationCount> operationBindings{{
    {P::DataHasUserData,              &makeInvoker<Data, &DataImpl::hasUserData>},
    {P::DataExportToWorkspace,        &makeInvoker<Data, &DataImpl::exportToWorkspace>},
    {P::ElementCopy,                  &makeInvoker<Element, &ElementImpl::copy>},
    {P::ElementClone,                 &makeInvoker<Element, &ElementImpl::clone>},
    {P::ReferenceSetURLInGenericForm, &makeInvoker<Reference, &ReferenceImpl::setURLInGenericForm>},
    {P::ReferenceGetURLInNativeForm,  &makeInvoker<Reference, &ReferenceImpl::getURLInNativeForm>},
    {P::SystemSetDirty,               &makeInvoker<System, &SystemImpl::setDirty>},
}};
// clang-format on

}  // namespace compTestModel

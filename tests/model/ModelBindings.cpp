// The registration's bindings for the tests of the element classes: the classes that are written have their
// builder factories, through which the framework makes their proxies; the others, their collections and the
// operations have none.
#include "metapackage/BuilderFactory.h"
#include "metapackage/ClassBindings.h"
#include "model/CompTestModel.h"

namespace compTestModel {
namespace {

// Answers null for every element and property and reads neither argument. The class and
// enumeration rows below can so all name a callable function, and a caller that goes through one
// gets a null collection instead of calling through a null pointer.
rk::zero::AbstractOwnedCollection* noCollection(const rk::zero::ModelElement&,
                                                const rk::zero::meta::Property&) {
  return nullptr;
}

// The counterpart for operations: whatever operation is asked for, the caller receives an empty
// unique_ptr, so there is nothing to own and nothing to run.
std::unique_ptr<rk::zero::meta::AbstractMethodInvoker> noInvoker(const rk::zero::meta::Operation&) {
  return nullptr;
}

}  // namespace

using P = MetaPosition;

// clang-format off
const std::array<ClassBinding, classCount> classBindings{{
    {P::AbstractParameter, &noCollection, nullptr},
    {P::Block,             &noCollection, nullptr},
    {P::Breakpoint,        &noCollection, nullptr},
    {P::CompositeService,  &noCollection, nullptr},
    {P::Data,              &noCollection, nullptr},
    {P::DataStore,         &noCollection, builderFactoryOf<DataStore>()},
    {P::DataType,          &noCollection, builderFactoryOf<DataType>()},
    {P::Dictionary,        &noCollection, builderFactoryOf<Dictionary>()},
    {P::Element,           &noCollection, nullptr},
    {P::Function,          &noCollection, nullptr},
    {P::Interface,         &noCollection, builderFactoryOf<Interface>()},
    {P::LookupTable,       &noCollection, nullptr},
    {P::Parameter,         &noCollection, nullptr},
    {P::Reference,         &noCollection, builderFactoryOf<Reference>()},
    {P::Service,           &noCollection, nullptr},
    {P::Signal,            &noCollection, builderFactoryOf<Signal>()},
    {P::State,             &noCollection, builderFactoryOf<State>()},
    {P::System,            &noCollection, nullptr},
    {P::Variable,          &noCollection, nullptr},
}};

// Enumerations have no builder column. The array's length is enumerationCount, so a surplus row
// does not compile, whereas a missing one can leave a value-initialised entry at the end.
const std::array<EnumerationBinding, enumerationCount> enumerationBindings{{
    {P::Access,    &noCollection},
    {P::Direction, &noCollection},
}};

// All rows share noInvoker, so this table names no operation's member function. As above,
// operationCount fixes the length: a new operation needs its own row here as well.
const std::array<OperationBinding, operationCount> operationBindings{{
    {P::DataHasUserData,              &noInvoker},
    {P::DataExportToWorkspace,        &noInvoker},
    {P::ElementCopy,                  &noInvoker},
    {P::ElementClone,                 &noInvoker},
    {P::ReferenceSetURLInGenericForm, &noInvoker},
    {P::ReferenceGetURLInNativeForm,  &noInvoker},
    {P::SystemSetDirty,               &noInvoker},
}};
// clang-format on

}  // namespace compTestModel

/*
 * Fills the class, enumeration and operation binding tables with functions that record instead of
 * doing real work. A factory appends its position to one process-wide list and returns null, while
 * an invoker appends its call to a second list when it is invoked. Both lists grow until a caller
 * clears them. Whether the making of an invoker throws depends on `failingInvoker`, which the
 * header shares with the tests.
 */
#include "TestBindings.h"

#include <memory>

#include "framework/ElementBuilder.h"
#include "framework/Value.h"
#include "metapackage/ClassBindings.h"

namespace metapackage_test {
namespace {

using compTestModel::MetaPosition;

// Both parameters go unused: the position to record is the template argument, so
// `&noCollection<P::Block>` and `&noCollection<P::Data>` are two functions of one signature that
// push different positions.
template <MetaPosition Position>
rk::zero::AbstractOwnedCollection* noCollection(const rk::zero::ModelElement& /*owner*/,
                                                const rk::zero::meta::Property& /*property*/) {
  factoryCalls().push_back(Position);
  return nullptr;
}

// Pushes into the same list as `noCollection`, so an entry tells which type was asked for but not
// which of the two factories was called.
template <MetaPosition Position>
std::unique_ptr<rk::zero::ElementBuilder> noBuilder(const rk::zero::Model& /*model*/) {
  factoryCalls().push_back(Position);
  return nullptr;
}

// The comparison comes before the invoker is made. An empty optional equals no position, so after
// a reset every row succeeds again.
template <MetaPosition Position>
std::unique_ptr<rk::zero::meta::AbstractMethodInvoker> recorder(const rk::zero::meta::Operation& operation) {
  if (failingInvoker == Position) throw WeaveFailure("the invoker cannot be made");
  return std::make_unique<RecordingInvoker>(Position, operation);
}

}  // namespace

// The list is built at the first call, so it is ready even for a caller that runs during static
// initialization.
std::vector<MetaPosition>& factoryCalls() {
  static std::vector<MetaPosition> calls;
  return calls;
}

std::vector<Invocation>& invocations() {
  static std::vector<Invocation> calls;
  return calls;
}

// The operation recorded is the position given at construction, not one read from `operation_`.
// The target is kept as a bare address, which keeps no element alive, and of the arguments only
// their number stays.
boost::optional<rk::zero::Value> RecordingInvoker::invoke(
    const rk::zero::ModelElement& target, const std::vector<rk::zero::Value>& arguments) const {
  invocations().push_back({position_, target.getImpl(), arguments.size()});
  return boost::none;
}

}  // namespace metapackage_test

namespace compTestModel {

using P = MetaPosition;
using metapackage_test::noBuilder;
using metapackage_test::noCollection;
using metapackage_test::recorder;

// clang-format off
const std::array<ClassBinding, classCount> classBindings{{
    {P::AbstractParameter, &noCollection<P::AbstractParameter>, nullptr},
    {P::Block,             &noCollection<P::Block>,             &noBuilder<P::Block>},
    {P::Breakpoint,        &noCollection<P::Breakpoint>,        &noBuilder<P::Breakpoint>},
    {P::CompositeService,  &noCollection<P::CompositeService>,  &noBuilder<P::CompositeService>},
    {P::Data,              &noCollection<P::Data>,              nullptr},
    {P::DataStore,         &noCollection<P::DataStore>,         &noBuilder<P::DataStore>},
    {P::DataType,          &noCollection<P::DataType>,          &noBuilder<P::DataType>},
    {P::Dictionary,        &noCollection<P::Dictionary>,        &noBuilder<P::Dictionary>},
    {P::Element,           &noCollection<P::Element>,           nullptr},
    {P::Function,          &noCollection<P::Function>,          &noBuilder<P::Function>},
    {P::Interface,         &noCollection<P::Interface>,         &noBuilder<P::Interface>},
    {P::LookupTable,       &noCollection<P::LookupTable>,       &noBuilder<P::LookupTable>},
    {P::Parameter,         &noCollection<P::Parameter>,         &noBuilder<P::Parameter>},
    {P::Reference,         &noCollection<P::Reference>,         &noBuilder<P::Reference>},
    {P::Service,           &noCollection<P::Service>,           nullptr},
    {P::Signal,            &noCollection<P::Signal>,            &noBuilder<P::Signal>},
    {P::State,             &noCollection<P::State>,             &noBuilder<P::State>},
    {P::System,            &noCollection<P::System>,            &noBuilder<P::System>},
    {P::Variable,          &noCollection<P::Variable>,          nullptr},
}};

const std::array<EnumerationBinding, enumerationCount> enumerationBindings{{
    {P::Access,    &noCollection<P::Access>},
    {P::Direction, &noCollection<P::Direction>},
}};

// The two columns must name the same position: a row with `P::ElementCopy` beside
// `recorder<P::ElementClone>` would compile, and record the wrong operation.
const std::array<OperationBinding, operationCount> operationBindings{{
    {P::DataHasUserData,              &recorder<P::DataHasUserData>},
    {P::DataExportToWorkspace,        &recorder<P::DataExportToWorkspace>},
    {P::ElementCopy,                  &recorder<P::ElementCopy>},
    {P::ElementClone,                 &recorder<P::ElementClone>},
    {P::ReferenceSetURLInGenericForm, &recorder<P::ReferenceSetURLInGenericForm>},
    {P::ReferenceGetURLInNativeForm,  &recorder<P::ReferenceGetURLInNativeForm>},
    {P::SystemSetDirty,               &recorder<P::SystemSetDirty>},
}};
// clang-format on

}  // namespace compTestModel

/*
 * Registers the host class of Service: a name and an identifier that can be set, and a qualified
 * identifier and two containers that have a getter only.
 */
#include "host/HandleClass.h"
#include "model/CompTestModel.h"

namespace compTestModel::hv {
namespace {

// The containers, by the classes that the host declares for them.
System systemOf(ServiceImpl& service) { return System(service.getSystem()); }
Block blockOf(ServiceImpl& service) { return Block(service.getBlock()); }

}  // namespace

template <>
void registerClass<Service>(xobs::XobPackage& package) {
  HandleClass<Service>::registerClass(package, [](Members<Service>& m) {
    using Impl = ServiceImpl;
    m.property<&Impl::getName, &Impl::setName>("Name");
    m.property<&Impl::getIdentifier, &Impl::setIdentifier>("Identifier", Attribute::Hidden);
    m.property<&Impl::getQualifiedIdentifier>("QualifiedIdentifier", Attribute::Hidden);
    // A free function over the implementation serves as the getter here, which fixes the
    // property's type as System.
    m.property<&systemOf>("System", Attribute::Hidden);
    m.property<&blockOf>("Block", Attribute::Hidden);
  });
}

}  // namespace compTestModel::hv

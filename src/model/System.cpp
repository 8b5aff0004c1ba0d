#include "model/System.h"

#include <iostream>

#include "framework/Messages.h"
#include "model/CompTestModel.h"
#include "model/HostSystemHook.h"

namespace compTestModel {
namespace {

/// The child that `builder` makes, which must be of `Expected` or a class below it.
template <class Expected>
void refuseOtherClass(const rk::zero::ElementBuilder& builder) {
  if (!builder.getMetaClass()->conformsTo(Expected::metaClass()))
    rk::zero::reportException(rk0::messages::InvalidValue());
}

}  // namespace

std::string SystemImpl::zidOf(BlockImpl* block) { return block->getZid(); }

std::string SystemImpl::nameOf(ServiceImpl* service) {
  const boost::optional<std::string>& name = service->getName();
  if (!name) rk::zero::reportException(rk0::messages::UniquenessConstraint());
  return *name;
}

bool SystemImpl::hasBlock() const { return !block_->empty(); }
bool SystemImpl::hasParameter() const { return !parameter_->empty(); }
bool SystemImpl::hasFunction() const { return !function_->empty(); }
bool SystemImpl::hasVariable() const { return !variable_->empty(); }

Interface SystemImpl::createIntoInterface(Interface::Builder& builder, const boost::uuids::uuid& uuid) {
  builder.setModel(getModel());
  rk::zero::Transaction transaction = beginChange();
  const Interface interface = builder.build(uuid);
  setInterface(interface);
  transaction.commit();
  return interface;
}

namespace {

template <class T, class Map>
T createIntoMap(SystemImpl& system, Map& map, rk::zero::ElementBuilder& builder,
                const boost::uuids::uuid& uuid) {
  refuseOtherClass<T>(builder);
  builder.setModel(system.getModel());
  rk::zero::Transaction transaction = system.beginChange();
  const T child(builder.create(uuid));
  map.insert(child, rk::zero::CollisionResolution::THROW_ON_COLLISION);
  transaction.commit();
  return child;
}

}  // namespace

Block SystemImpl::createIntoBlock(rk::zero::ElementBuilder& builder, const boost::uuids::uuid& uuid) {
  return createIntoMap<Block>(*this, getBlockMutable(), builder, uuid);
}
AbstractParameter SystemImpl::createIntoParameter(rk::zero::ElementBuilder& builder,
                                                  const boost::uuids::uuid& uuid) {
  return createIntoMap<AbstractParameter>(*this, getParameterMutable(), builder, uuid);
}
Function SystemImpl::createIntoFunction(rk::zero::ElementBuilder& builder, const boost::uuids::uuid& uuid) {
  return createIntoMap<Function>(*this, getFunctionMutable(), builder, uuid);
}
Variable SystemImpl::createIntoVariable(rk::zero::ElementBuilder& builder, const boost::uuids::uuid& uuid) {
  return createIntoMap<Variable>(*this, getVariableMutable(), builder, uuid);
}

Reference SystemImpl::createIntoReference(Reference::Builder& builder, const boost::uuids::uuid& uuid) {
  builder.setModel(getModel());
  rk::zero::Transaction transaction = beginChange();
  const Reference reference = builder.build(uuid);
  getReferenceMutable().insert(reference);
  transaction.commit();
  return reference;
}

std::u16string SystemImpl::getPath() const {
  HostSystemHook* hook = hostSystemHook();
  return hook ? hook->getSystemPath(handle_) : std::u16string();
}

void SystemImpl::setDirty() {
  if (HostSystemHook* hook = hostSystemHook()) hook->setSystemDirty(handle_);
}

Element SystemImpl::clone(const rk::zero::Model&) const {
  std::cout << "Cloning of a dictionary system is not allowed" << std::endl;
  return {};
}

}  // namespace compTestModel

/*
 * Creates a System's children, supplies the keys of its maps and passes path and dirty requests to
 * the host. Each `createInto` method hands `createChild` a function that stores the new child; for
 * the maps, the key then comes from `zidOf` or `nameOf`. The host calls identify the System by
 * `handle_`.
 */
#include "model/System.h"

#include <iostream>

#include "framework/Messages.h"
#include "model/CompTestModel.h"
#include "model/HostSystemHook.h"

namespace compTestModel {

std::string SystemImpl::zidOf(BlockImpl* block) { return block->getZid(); }

std::string SystemImpl::nameOf(ServiceImpl* service) {
  const boost::optional<std::string>& name = service->getName();
  // Must come before the dereference, as reading an empty `boost::optional` is undefined.
  if (!name) rk::zero::reportException(rk0::messages::UniquenessConstraint());
  return *name;
}

// These tests read the collections directly, so unlike the getters they resolve nothing and do not
// refuse a proxy System.
bool SystemImpl::hasBlock() const { return !block_->empty(); }
bool SystemImpl::hasParameter() const { return !parameter_->empty(); }
bool SystemImpl::hasFunction() const { return !function_->empty(); }
bool SystemImpl::hasVariable() const { return !variable_->empty(); }

Interface SystemImpl::createIntoInterface(Interface::BuilderWrapper builder, const boost::uuids::uuid& uuid) {
  return createChild<Interface>(builder.get(), uuid,
                                [&](const Interface& interface) { setInterface(interface); });
}

namespace {

/// Stores a new child in `map` under its key, which must be free.
auto intoMap(auto& map) {
  // Holds the map by reference, which the System owns; the generic `child` lets one helper serve
  // all four maps.
  return [&map](const auto& child) { map.insert(child, rk::zero::CollisionResolution::THROW_ON_COLLISION); };
}

}  // namespace

Block SystemImpl::createIntoBlock(Block::BuilderWrapper builder, const boost::uuids::uuid& uuid) {
  // The map is fetched as an argument, so a proxy System is reported before `createChild` starts.
  return createChild<Block>(builder.get(), uuid, intoMap(getBlockMutable()));
}
AbstractParameter SystemImpl::createIntoParameter(AbstractParameter::BuilderWrapper builder,
                                                  const boost::uuids::uuid& uuid) {
  return createChild<AbstractParameter>(builder.get(), uuid, intoMap(getParameterMutable()));
}
Function SystemImpl::createIntoFunction(Function::BuilderWrapper builder, const boost::uuids::uuid& uuid) {
  return createChild<Function>(builder.get(), uuid, intoMap(getFunctionMutable()));
}
Variable SystemImpl::createIntoVariable(Variable::BuilderWrapper builder, const boost::uuids::uuid& uuid) {
  return createChild<Variable>(builder.get(), uuid, intoMap(getVariableMutable()));
}

Reference SystemImpl::createIntoReference(Reference::BuilderWrapper builder, const boost::uuids::uuid& uuid) {
  // Here the set is fetched only when the child is stored, and with no key there is no collision
  // mode to choose.
  return createChild<Reference>(builder.get(), uuid,
                                [&](const Reference& reference) { getReferenceMutable().insert(reference); });
}

std::u16string SystemImpl::getPath() const {
  // Fetched on each call, since the host may install, replace or remove the hook between calls.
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

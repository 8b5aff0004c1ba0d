#include "model/Block.h"

#include "foundation/TextConversion.h"
#include "framework/Messages.h"
#include "model/CompTestModel.h"
#include "model/pattern/Keys.h"

namespace compTestModel {

std::string BlockImpl::keyOf(DataImpl* data) { return data->getIdentifier(); }

void BlockImpl::setZid(std::string zid) {
  if (isProxy()) rk::zero::reportException(rk0::messages::CannotModifyProxy());
  if (zid == zid_) return;
  pattern::setKey(
      *this, {MetaPosition::SystemBlock},
      [&](ModelElementImpl& system, MetaPosition) {
        return bool(static_cast<SystemImpl&>(system).getBlock()[zid]);
      },
      [&] { setAttribute<&BlockImpl::zid_>(rk::zero::CompactString(zid)); });
}

System BlockImpl::getSystem() const {
  ModelElementImpl* container = this->container();
  if (!hasSystem() || !container->isAlive()) return {};
  return System(rk::zero::Counted<SystemImpl>(static_cast<SystemImpl*>(container)));
}

bool BlockImpl::hasSystem() const {
  return containmentFeature() == pattern::metaPropertyAt(MetaPosition::SystemBlock);
}

void BlockImpl::setSystem(const System& system) {
  if (isProxy()) rk::zero::reportException(rk0::messages::CannotModifyProxy());
  const Property& property = pattern::metaPropertyAt(MetaPosition::BlockSystem);
  // A dead System tests false like an empty handle, yet it is refused, not taken as leaving.
  if (system.getImpl() && !system->isAlive()) checkCompatibleModel(system.getImpl(), property);
  if (getSystem().getImpl() == system.getImpl()) return;
  if (system) {
    checkCompatibleModel(system.getImpl(), property);
    // The System contains the Block, so it must be of the Block's own model.
    if (system->getModelImpl() != getModelImpl())
      rk::zero::reportException(rk0::messages::CannotContainAcrossModels());
    if (!system->isProxy() && system->getBlock()[zid_.str()])
      rk::zero::reportException(rk0::messages::UniquenessConstraint());
  }
  checkCircularContainment(system.getImpl());
  rk::zero::Transaction transaction = beginChange();
  notifyModifying(indexOf<&BlockImpl::getSystem>());
  if (!isTopLevel()) makeUncontained();
  if (system) {
    basicSetContainer(system.getImpl(), pattern::metaPropertyAt(MetaPosition::SystemBlock), NO_INDEX);
    _inverseAddThis(system.getImpl(), pattern::metaPropertyAt(MetaPosition::SystemBlock), true);
  }
  transaction.commit();
}

void BlockImpl::basicSetSystem(const System& system) {
  ModelElementImpl* container = system.getImpl();
  basicSetContainer(container, container ? pattern::metaPropertyAt(MetaPosition::SystemBlock) : Property(),
                    NO_INDEX);
}

Function BlockImpl::getFunction() const { return heldReference<&BlockImpl::function_>(); }
bool BlockImpl::hasFunction() const { return bool(getFunction()); }
void BlockImpl::setFunction(const Function& function) { setOwnedReference<&BlockImpl::function_>(function); }

Function BlockImpl::createIntoFunction(Function::BuilderWrapper builder, const boost::uuids::uuid& uuid) {
  return createChild<Function>(builder.get(), uuid, [&](const Function& function) { setFunction(function); });
}

BlockImpl::DataMap& BlockImpl::resolved(DataMap& map) {
  if (isProxy()) rk::zero::reportException(rk0::messages::CannotModifyProxy());
  if (getModelImpl() && getModelImpl()->getResolutionSuspension() <= 0) map.resolveAll();
  return map;
}

Data BlockImpl::createInto(DataMap& map, rk::zero::ElementBuilder& builder, const boost::uuids::uuid& uuid) {
  return createChild<Data>(builder, uuid, [&](const Data& data) {
    resolved(map).insert(data, rk::zero::CollisionResolution::THROW_ON_COLLISION);
  });
}

Data BlockImpl::createIntoSignal(Data::BuilderWrapper builder, const boost::uuids::uuid& uuid) {
  return createInto(*signal_, builder.get(), uuid);
}
Data BlockImpl::createIntoState(Data::BuilderWrapper builder, const boost::uuids::uuid& uuid) {
  return createInto(*state_, builder.get(), uuid);
}
Data BlockImpl::createIntoParameter(Data::BuilderWrapper builder, const boost::uuids::uuid& uuid) {
  return createInto(*parameter_, builder.get(), uuid);
}

std::u16string BlockImpl::identifier() const { return fl::i18n::to_ustring(zid_.view()); }

}  // namespace compTestModel

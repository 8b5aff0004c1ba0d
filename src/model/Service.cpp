#include "model/Service.h"

#include "model/CompTestModel.h"

namespace compTestModel {

rk::zero::ModelElement ServiceImpl::containerOf(MetaPosition position) const {
  ModelElementImpl* container = this->container();
  if (!container || !container->isAlive() ||
      !container->getMetaClass()->conformsTo(pattern::metaClassAt(position)))
    return {};
  return rk::zero::ModelElement(rk::zero::Counted<ModelElementImpl>(container));
}

std::string ServiceImpl::getQualifiedIdentifier() const {
  if (hasSystem()) return name_.value_or(std::string());
  const rk::zero::ModelElement block = getBlock();
  if (!block) return {};
  // The Block's key, read by reflection: its class comes later and is not needed here.
  const rk::zero::Value zid =
      block->getPropertyValue(pattern::metaPropertyAt(MetaPosition::BlockZid), PUBLIC_ACCESS);
  return zid.getValue<std::string>() + "." + identifier_;
}

}  // namespace compTestModel

/*
 * Works out where a service sits from its container alone. The container's meta class tells a
 * System from a Block, and so decides the form of the qualified identifier; the public getters
 * check first that the container is alive, and any other container gives an empty answer.
 */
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

System ServiceImpl::getSystem() const { return System(containerOf(MetaPosition::System)); }
Block ServiceImpl::getBlock() const { return Block(containerOf(MetaPosition::Block)); }

const rk::zero::ModelElementImpl* ServiceImpl::liveContainer() const {
  const rk::zero::ModelElementImpl* container = this->container();
  return container && container->isAlive() ? container : nullptr;
}

std::string ServiceImpl::getQualifiedIdentifier() const {
  const rk::zero::ModelElementImpl* container = liveContainer();
  return container ? qualifiedIdentifierIn(*container, container->getMetaClass()) : std::string();
}

// Does not test liveness itself; `kind` must be the container's own meta class, since the cast to
// `BlockImpl` below rests on it.
std::string ServiceImpl::qualifiedIdentifierIn(const rk::zero::ModelElementImpl& container,
                                               const rk::zero::meta::Class& kind) const {
  if (kind->conformsTo(pattern::metaClassAt(MetaPosition::System))) {
    return name_ ? std::string(*name_) : std::string();
  }
  if (!kind->conformsTo(pattern::metaClassAt(MetaPosition::Block))) return {};
  // Only the Block's own class makes elements of the class Block.
  const std::string zid = static_cast<const BlockImpl&>(container).getZid();
  // With Zid `12` and identifier `Gain`, 2 + 1 + 4 = 7 characters are reserved and the result is
  // `12.Gain`.
  const std::string_view identifier = identifier_.view();
  std::string text;
  text.reserve(zid.size() + 1 + identifier.size());
  text.append(zid).append(1, '.').append(identifier);
  return text;
}

}  // namespace compTestModel

// The rules that keep a parameter's stored values in line with one another. Each setter that changes
// something runs its rule inside its own transaction, so a change and all that follows from it are undone
// together:
//   InstanceSpecific  false: Access PRIVATE, Hierarchical unset.
//                     true:  Access PUBLIC, Hierarchical true in a Block and false elsewhere.
//                     Then the host hears of it, for the System that holds the parameter.
//   Access            PRIVATE: the parameter leaves its Interface, Hierarchical is unset, and in a Block
//                     its Name is cleared.
//                     PUBLIC: an instance-specific parameter takes Hierarchical (false in a System, true
//                     in a Block), and joins its System's Interface where there is one.
//   Hierarchical      false: CoderGroup unset; true: CoderGroup "<default>".
// While the model holds back resolution (as a reader does while it loads), these rules change nothing.
// A change of Access, Hierarchical or CoderGroup marks the System that holds the parameter dirty.
#include "model/AbstractParameter.h"

#include "framework/Messages.h"
#include "model/CompTestModel.h"
#include "model/HostSystemHook.h"
#include "model/pattern/Keys.h"

namespace compTestModel {
namespace {

const std::string defaultCoderGroup = "<default>";

}  // namespace

void AbstractParameterImpl::setName(const boost::optional<std::string>& name) {
  if (name == getName()) return;
  pattern::setKey(
      *this, {MetaPosition::SystemParameter},
      [&](ModelElementImpl& system, MetaPosition) {
        return !name || bool(static_cast<SystemImpl&>(system).getParameter()[*name]);
      },
      [&] { DataImpl::setName(name); });
}

void AbstractParameterImpl::setInstanceSpecific(bool instanceSpecific) {
  if (instanceSpecific == getInstanceSpecific()) return;
  rk::zero::Transaction transaction = beginChange();
  DataImpl::setInstanceSpecific(instanceSpecific);
  didSetInstanceSpecific();
  transaction.commit();
}

void AbstractParameterImpl::setAccess(Access access) {
  if (access == getAccess()) return;
  rk::zero::Transaction transaction = beginChange();
  DataImpl::setAccess(access);
  didSetAccess();
  transaction.commit();
}

void AbstractParameterImpl::setHierarchical(const boost::optional<bool>& hierarchical) {
  setAttribute<&AbstractParameterImpl::hierarchical_>(hierarchical, nullptr,
                                                      &AbstractParameterImpl::didSetHierarchical);
}

void AbstractParameterImpl::setCoderGroup(const boost::optional<std::string>& coderGroup) {
  setAttribute<&AbstractParameterImpl::coderGroup_>(
      pattern::FieldTraits<rk::zero::OptionalCompactString>::made(coderGroup), nullptr,
      &AbstractParameterImpl::didSetCoderGroup);
}

void AbstractParameterImpl::didSetInstanceSpecific() {
  if (cascadeSuspended()) return;
  if (getInstanceSpecific()) {
    setAccess(Access::PUBLIC);
    setHierarchical(hasBlock());
  } else {
    setAccess(Access::PRIVATE);
    setHierarchical(boost::none);
  }
  const System system = owningSystem();
  HostSystemHook* hook = hostSystemHook();
  if (system && hook) hook->instanceSpecificChanged(system->getHandle());
}

void AbstractParameterImpl::didSetAccess() {
  if (cascadeSuspended()) return;
  if (getAccess() == Access::PRIVATE) {
    setInterface(Interface());
    setHierarchical(boost::none);
    if (hasBlock()) setName(boost::none);
  } else {
    if (getInstanceSpecific() && (hasSystem() || hasBlock())) setHierarchical(hasBlock());
    const System system = owningSystem();
    if (system) {
      if (const Interface interface = system->getInterface()) interface->getParameterMutable().insert(This());
    }
  }
  markSystemDirty();
}

void AbstractParameterImpl::didSetHierarchical(const boost::optional<bool>&) {
  if (cascadeSuspended()) return;
  if (hierarchical_) setCoderGroup(*hierarchical_ ? boost::make_optional(defaultCoderGroup) : boost::none);
  markSystemDirty();
}

void AbstractParameterImpl::didSetCoderGroup(const rk::zero::OptionalCompactString&) { markSystemDirty(); }

boost::optional<std::u16string> AbstractParameterImpl::getValueSource() const {
  if (!hierarchical_) return boost::none;
  return std::u16string(*hierarchical_ ? u"TopModel" : u"ParentModel");
}

void AbstractParameterImpl::setValueSource(const boost::optional<std::u16string>& valueSource) {
  if (!valueSource) {
    setHierarchical(boost::none);
  } else if (*valueSource == u"ParentModel") {
    setHierarchical(false);
  } else if (*valueSource == u"TopModel") {
    setHierarchical(true);
  }
}

boost::optional<std::string> AbstractParameterImpl::getStorageClass() const {
  if (claimedByHost(directSystem())) return boost::none;
  if (!coderGroup_) return getInstanceSpecific() ? boost::none : boost::make_optional(std::string("Auto"));
  if ((*coderGroup_).empty()) return std::string("Auto");
  if (*coderGroup_ == defaultCoderGroup) return std::string("TarselGlobal");
  return boost::none;
}

void AbstractParameterImpl::setStorageClass(const boost::optional<std::string>& storageClass) {
  if (claimedByHost(directSystem())) return;
  if (!storageClass || storageClass->empty()) {
    setCoderGroup(boost::none);
  } else if (*storageClass == "Auto") {
    setCoderGroup(std::string());
  } else if (*storageClass == "TarselGlobal") {
    setCoderGroup(defaultCoderGroup);
  } else if (coderGroup_) {
    setCoderGroup(boost::none);
  }
}

vaArray_tag* AbstractParameterImpl::getActiveCodeMapping() const {
  HostSystemHook* hook = hostSystemHook();
  const System system = directSystem();
  if (!hook || !system) return nullptr;
  return hook->getCodeMapping("ModelScopedParameters", getName().value_or(std::string()),
                              system->getHandle());
}

void AbstractParameterImpl::copy(const Element& other) {
  const AbstractParameter source{rk::zero::ModelElement(other)};
  if (!source || !source->isAlive()) rk::zero::reportException(rk0::messages::InvalidValue());
  rk::zero::Transaction transaction = beginChange();
  DataImpl::copy(other);
  setCoderGroup(source->getCoderGroup());
  setName(source->getName());
  transaction.commit();
}

System AbstractParameterImpl::directSystem() const { return System(getSystem()); }

System AbstractParameterImpl::owningSystem() const {
  if (const System system = directSystem()) return system;
  if (const Block block{getBlock()}) return block->getSystem();
  return {};
}

void AbstractParameterImpl::markSystemDirty() const {
  if (const System system = directSystem()) system->setDirty();
}

bool AbstractParameterImpl::claimedByHost(const System& system) const {
  HostSystemHook* hook = hostSystemHook();
  if (!hook || !system) return false;
  xobs::XobInterfacePtr object;
  return hook->findHostObject(getUuid(), object, system->getHandle());
}

bool AbstractParameterImpl::cascadeSuspended() const {
  return getModelImpl() && getModelImpl()->getResolutionSuspension() > 0;
}

}  // namespace compTestModel

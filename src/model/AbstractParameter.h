// The base of the parameter-like data objects: a data object that an Interface may list, with a hierarchy
// flag and a coder group. Four derived properties show these in the host's words, and a change of
// InstanceSpecific, Access, Hierarchical or CoderGroup brings the others in line (see AbstractParameter.cpp).
// A System keeps its parameters under their Name.
#pragma once

#include <string>

#include <boost/optional.hpp>

#include "framework/CompactText.h"
#include "model/Data.h"
#include "model/Interface.h"

namespace compTestModel {

class AbstractParameterImpl : public pattern::ClassLevel<AbstractParameter, Data> {
 public:
  using ClassLevel::ClassLevel;

  /// The Interface that lists this parameter, a proxy resolved first.
  Interface getInterface() const { return heldReference<&AbstractParameterImpl::interface_>(); }
  bool hasInterface() const { return bool(interface_); }
  /// Leaves the set of the Interface held so far and joins that of `target`, in one transaction.
  void setInterface(const Interface& target) { setReference<&AbstractParameterImpl::interface_>(target); }
  /// Holds `target`, and nothing else: no Interface's set follows, and nothing is announced.
  void basicSetInterface(const Interface& target) {
    basicSetReference<&AbstractParameterImpl::interface_>(target);
  }

  const boost::optional<bool>& getHierarchical() const { return hierarchical_; }
  virtual void setHierarchical(const boost::optional<bool>& hierarchical);
  boost::optional<std::string> getCoderGroup() const {
    return pattern::FieldTraits<rk::zero::OptionalCompactString>::read(coderGroup_);
  }
  virtual void setCoderGroup(const boost::optional<std::string>& coderGroup);

  /// Re-keys the parameter in its System's map; an unset Name, or one that another parameter of that
  /// System holds, is refused there.
  void setName(const boost::optional<std::string>& name) override;
  void setInstanceSpecific(bool instanceSpecific) override;
  void setAccess(Access access) override;

  // The derived properties.
  /// InstanceSpecific, under the host's name.
  bool getArgument() const { return getInstanceSpecific(); }
  void setArgument(bool argument) { setInstanceSpecific(argument); }
  /// Hierarchical as text: "TopModel" for true, "ParentModel" for false, none while it is unset.
  bool hasValueSource() const { return bool(hierarchical_); }
  boost::optional<std::u16string> getValueSource() const;
  void setValueSource(const boost::optional<std::u16string>& valueSource);
  /// CoderGroup as text, unless the host claims the parameter: "Auto", "TarselGlobal" or none.
  bool hasStorageClass() const { return bool(coderGroup_); }
  boost::optional<std::string> getStorageClass() const;
  void setStorageClass(const boost::optional<std::string>& storageClass);
  /// The host's code mapping of a parameter of a System; null without a host hook. The array stays the
  /// host's.
  vaArray_tag* getActiveCodeMapping() const;

  /// Takes the other parameter's CoderGroup and Name, in one transaction; anything but a live parameter is
  /// refused with `InvalidValue`.
  void copy(const Element& other) override;

  static constexpr auto properties() {
    using namespace pattern;
    using Self = AbstractParameterImpl;
    using P = MetaPosition;
    return std::tuple{
        reference<&Self::interface_, &Self::setInterface, P::InterfaceParameter>(
            P::AbstractParameterInterface),
        attribute<&Self::hierarchical_, &Self::setHierarchical>(P::AbstractParameterHierarchical),
        derived<&Self::getArgument, &Self::setArgument>(P::AbstractParameterArgument),
        derived<&Self::getValueSource, &Self::setValueSource, &Self::hasValueSource>(
            P::AbstractParameterValueSource),
        attribute<&Self::coderGroup_, &Self::setCoderGroup>(P::AbstractParameterCoderGroup),
        derived<&Self::getStorageClass, &Self::setStorageClass, &Self::hasStorageClass>(
            P::AbstractParameterStorageClass),
        derived<&Self::getActiveCodeMapping>(P::AbstractParameterActiveCodeMapping),
    };
  }

 private:
  // What follows from a change, inside the transaction of the setter that made it. The old value is not
  // used.
  void didSetInstanceSpecific();
  void didSetAccess();
  void didSetHierarchical(const boost::optional<bool>& old);
  void didSetCoderGroup(const rk::zero::OptionalCompactString& old);

  /// The System that contains the parameter, directly or through its Block; an empty handle if none.
  System owningSystem() const;
  /// The System that contains the parameter directly; an empty handle if none.
  System directSystem() const;
  /// Marks the System that contains the parameter directly, if any, as changed.
  void markSystemDirty() const;
  /// Whether the host claims the parameter of `system`'s storage class.
  bool claimedByHost(const System& system) const;
  /// Whether the model holds back resolution, and with it the cascade.
  bool cascadeSuspended() const;

  boost::optional<bool> hierarchical_;
  rk::zero::OptionalCompactString coderGroup_;
  Interface interface_;
};

}  // namespace compTestModel

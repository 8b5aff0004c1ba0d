// A data object of a data dictionary: a service with a numeric type that it owns, an access, user data
// and a number of properties that the model does not store and that answer fixed values.
#pragma once

#include <string>

#include <boost/optional.hpp>

#include "array/Array.h"
#include "model/DataType.h"
#include "model/Enumerations.h"
#include "model/Service.h"

namespace compTestModel {

class DataImpl : public pattern::ClassLevel<Data, Service> {
 public:
  using ClassLevel::ClassLevel;

  /// The owned numeric type, a proxy resolved first.
  DataType getType() const { return heldReference<&DataImpl::type_>(); }
  bool hasType() const { return bool(getType()); }
  void setType(const DataType& type) { setOwnedReference<&DataImpl::type_>(type); }
  void basicSetType(const DataType& type) { basicSetReference<&DataImpl::type_>(type); }
  /// A new numeric type of this element, made by `builder`, in a transaction of its own.
  DataType createIntoType(DataType::BuilderWrapper builder, const boost::uuids::uuid& uuid = {});

  bool getInstanceSpecific() const { return instanceSpecific_; }
  virtual void setInstanceSpecific(bool value) { setAttribute<&DataImpl::instanceSpecific_>(value); }
  Access getAccess() const { return access_; }
  virtual void setAccess(Access access) { setAttribute<&DataImpl::access_>(access); }

  /// The element's own copy, or null.
  const vaArray_tag* getUserData() const { return userData_.get(); }
  /// Keeps a copy of `array`; the array already stored changes nothing.
  void setUserData(const vaArray_tag* array) { setHostArray<&DataImpl::userData_>(array); }
  /// The operation of that name: false, whatever the user data.
  bool hasUserData() const { return false; }

  // Derived properties with fixed answers: none, or no array; their writes change nothing. The texts count
  // as present although they hold none.
  boost::optional<std::u16string> getDescription() const { return {}; }
  bool hasDescription() const { return true; }
  void setDescription(const boost::optional<std::u16string>&) {}
  boost::optional<std::u16string> getDataType() const { return {}; }
  bool hasDataType() const { return true; }
  void setDataType(const boost::optional<std::u16string>&) {}
  boost::optional<std::u16string> getUnit() const { return {}; }
  bool hasUnit() const { return true; }
  void setUnit(const boost::optional<std::u16string>&) {}
  boost::optional<std::u16string> getComplexity() const { return {}; }
  bool hasComplexity() const { return true; }
  vaArray_tag* getMinimum() const { return nullptr; }
  void setMinimum(vaArray_tag*) {}
  vaArray_tag* getMaximum() const { return nullptr; }
  void setMaximum(vaArray_tag*) {}
  vaArray_tag* getDimensions() const { return nullptr; }
  void setDimensions(vaArray_tag*) {}
  vaArray_tag* getObject() const { return nullptr; }

  virtual vaArray_tag* exportToWorkspace() const = 0;

  /// Re-keys the data object in its Block's map; an Identifier that another object of that map holds is
  /// refused there.
  void setIdentifier(const std::string& identifier) override;

  /// The key by which the engine pairs data objects: the name within a Function, else the qualified
  /// identifier.
  std::u16string identifier() const override;

  static constexpr auto properties() {
    using namespace pattern;
    using Self = DataImpl;
    using P = MetaPosition;
    return std::tuple{
        ownedReference<&Self::type_, &Self::setType>(P::DataTypeProperty),
        attribute<&Self::instanceSpecific_, &Self::setInstanceSpecific>(P::DataInstanceSpecific),
        derived<&Self::getDescription, &Self::setDescription, &Self::hasDescription>(P::DataDescription),
        attribute<&Self::access_, &Self::setAccess>(P::DataAccess),
        derived<&Self::getDataType, &Self::setDataType, &Self::hasDataType>(P::DataDataType),
        derived<&Self::getMinimum, &Self::setMinimum>(P::DataMinimum),
        derived<&Self::getMaximum, &Self::setMaximum>(P::DataMaximum),
        derived<&Self::getUnit, &Self::setUnit, &Self::hasUnit>(P::DataUnit),
        derived<&Self::getComplexity, nullptr, &Self::hasComplexity>(P::DataComplexity),
        derived<&Self::getDimensions, &Self::setDimensions>(P::DataDimensions),
        hostArray<&Self::userData_, &Self::setUserData>(P::DataUserData),
        derived<&Self::getObject>(P::DataObject),
    };
  }

 private:
  DataType type_;
  bool instanceSpecific_ = false;
  Access access_ = Access::PRIVATE;
  pattern::HostArrayField userData_;
};

}  // namespace compTestModel

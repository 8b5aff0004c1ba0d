// Host enumeration classes over "int32" for the meta enumerations, and the conversion of texts to them.
#pragma once

#include <memory>
#include <string>

#include "framework/meta/MetaElements.h"
#include "objects/Factory.h"
#include "objects/XobClass.h"
#include "objects/XobTypeRepository.h"

namespace rk::zero::hv {

/// From "any" to an enumeration class: an object of the class stays as it is; a text, or each text of a
/// string or cell array, names a literal (or its public identifier); a number is a literal's value. Anything
/// else, or a text or number that no literal has, raises `CannotConvert`. An empty array of any kind, the
/// empty text '' among them, gives the empty array of the class.
class FromAnyAsStringTypeConverter final : public xobs::XobTypeConversion {
 public:
  FromAnyAsStringTypeConverter(const xobs::XobClass& hostClass, meta::Enum enumeration);

  vaArray convert(const vaArray& value) const override;

  /// Puts a converter in place for the targets "C", "C property" and "C scalar" of the class C, each in place
  /// of the one that was there.
  static void registerFor(const xobs::XobClass& hostClass, const meta::Enum& enumeration);

 private:
  std::string className_;
  meta::Enum enumeration_;
};

namespace detail {

/// The part of an enumeration class's description that does not depend on its C++ type.
class EnumClassInfo : public xobs::factory::XobsFactoryClassInfo {
 public:
  EnumClassInfo(std::string fullName, meta::Enum enumeration);

  /// The superclass "int32", the constructor, the literals in their order and the hidden instance methods
  /// "getValue", "getLiteral" and "getPublicIdentifier".
  void defineMembers(xobs::XobClass& definition) override;

  bool isEnumeration() const override { return true; }
  void tearDownInstance(void* /*bound*/) const override {}

 private:
  meta::Enum enumeration_;
};

}  // namespace detail

/// The description of the host enumeration class for the enumeration E.
template <class E>
class RK0EnumInfo : public detail::EnumClassInfo {
 public:
  using EnumClassInfo::EnumClassInfo;
};

}  // namespace rk::zero::hv

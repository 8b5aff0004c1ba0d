// A service of a data dictionary: a function or data object with a name and an identifier. A System keeps
// its services under their names, a Block its data objects under their identifiers; the derived properties
// tell which of the two holds the service.
#pragma once

#include <string>

#include <boost/optional.hpp>

#include "framework/CompactText.h"
#include "model/Element.h"

namespace compTestModel {

class ServiceImpl : public pattern::ClassLevel<Service, Element> {
 public:
  using ClassLevel::ClassLevel;

  boost::optional<std::string> getName() const {
    return pattern::FieldTraits<rk::zero::OptionalCompactString>::read(name_);
  }
  std::string getIdentifier() const { return identifier_.str(); }
  /// The plain setters. A class whose elements a map keys by the name or the identifier keeps the map in
  /// step by overriding them.
  virtual void setName(const boost::optional<std::string>& name) {
    setAttribute<&ServiceImpl::name_>(pattern::FieldTraits<rk::zero::OptionalCompactString>::made(name));
  }
  virtual void setIdentifier(const std::string& identifier) {
    setAttribute<&ServiceImpl::identifier_>(rk::zero::CompactString(identifier));
  }

  /// The container, where it is a live System (a Block); else an empty handle. The classes are told by
  /// their meta class, so that neither needs the other's header.
  System getSystem() const;
  bool hasSystem() const { return bool(containerOf(MetaPosition::System)); }
  Block getBlock() const;
  bool hasBlock() const { return bool(containerOf(MetaPosition::Block)); }

  /// The name within a System (empty when unset); "<Zid>.<Identifier>" within a Block, unescaped; else "".
  std::string getQualifiedIdentifier() const;

  void copy(const Element&) override {}

  static constexpr auto properties() {
    using pattern::attribute;
    using pattern::derived;
    using Self = ServiceImpl;
    return std::tuple{
        attribute<&Self::name_, &Self::setName>(MetaPosition::ServiceName),
        attribute<&Self::identifier_, &Self::setIdentifier>(MetaPosition::ServiceIdentifier),
        derived<&Self::getQualifiedIdentifier>(MetaPosition::ServiceQualifiedIdentifier),
        derived<&Self::getSystem, nullptr, &Self::hasSystem>(MetaPosition::ServiceSystem),
        derived<&Self::getBlock, nullptr, &Self::hasBlock>(MetaPosition::ServiceBlock),
    };
  }

 protected:
  /// The container, where it is alive and of the class at `position` or one below it.
  rk::zero::ModelElement containerOf(MetaPosition position) const;
  /// The container, where it is alive; else null.
  const ModelElementImpl* liveContainer() const;
  /// The qualified identifier within `container`, a live one whose meta class is `kind`: for a caller that
  /// tells the container's class once for several answers.
  std::string qualifiedIdentifierIn(const ModelElementImpl& container,
                                    const rk::zero::meta::Class& kind) const;

 private:
  // Held in 16 bytes each, seen as a `boost::optional<std::string>` and a `std::string`.
  rk::zero::OptionalCompactString name_;
  rk::zero::CompactString identifier_;
};

}  // namespace compTestModel

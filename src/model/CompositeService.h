// A service that groups other services, in order, with a description.
#pragma once

#include <string>

#include <boost/optional.hpp>

#include "framework/CompactText.h"
#include "model/Service.h"
#include "model/pattern/Collections.h"

namespace compTestModel {

class CompositeServiceImpl : public pattern::ClassLevel<CompositeService, Service> {
 public:
  using ServiceSequence = rk::zero::ElementSequence<Service>;

  using ClassLevel::ClassLevel;

  boost::optional<std::u16string> getDescription() const {
    return pattern::FieldTraits<rk::zero::OptionalCompactText<char16_t>>::read(description_);
  }
  void setDescription(const boost::optional<std::u16string>& description) {
    setAttribute<&CompositeServiceImpl::description_>(
        pattern::FieldTraits<rk::zero::OptionalCompactText<char16_t>>::made(description));
  }

  /// The owned services, in order; never resolved here. A proxy refuses.
  ServiceSequence& getOwnedElement();
  ServiceSequence& getOwnedElementMutable() { return getOwnedElement(); }
  bool hasOwnedElement() const { return !ownedElement_->empty(); }
  /// A new service, made by `builder` and appended, in a transaction of its own.
  Service createIntoOwnedElement(Service::BuilderWrapper builder, const boost::uuids::uuid& uuid = {});

  /// The qualified identifier, which is empty: a composite service is in no System and no Block.
  std::u16string identifier() const override;
  Element clone(const rk::zero::Model&) const override { return {}; }

  static constexpr auto properties() {
    using namespace pattern;
    using Self = CompositeServiceImpl;
    return std::tuple{
        attribute<&Self::description_, &Self::setDescription>(MetaPosition::CompositeServiceDescription),
        collection<&Self::ownedElement_>(MetaPosition::CompositeServiceOwnedElement),
    };
  }

 private:
  rk::zero::OptionalCompactText<char16_t> description_;  // seen as a boost::optional<std::u16string>
  pattern::Owned<pattern::sequence<Service, MetaPosition::CompositeServiceOwnedElement>> ownedElement_{this};
};

}  // namespace compTestModel

// A host property that reads and writes a primitive property of the bound element by reflection, through the
// marshaler of the property's type.
#pragma once

#include <cstdint>
#include <string>

#include "framework/meta/MetaElements.h"
#include "objects/Factory.h"

namespace rk::zero::hv {

class ValueMarshaler;

/// For a class whose objects are bound to elements. A write converts the whole value before it changes the
/// element, so a value that does not convert changes nothing; a many-valued write is one transaction.
class PrimitiveProperty final : public xobs::factory::impl::PropertyImplBase {
 public:
  /// Raises `NoSuchType` if the property's type has no marshaler.
  PrimitiveProperty(std::string name, std::uint32_t attributes, meta::Property property);

  const meta::Property& getProperty() const { return property_; }

  /// "XobsFactoryString vector" for many texts, else the marshaler's host type.
  std::string getDataType() const override;
  /// The meta property's read-only flag, unless the attribute word makes the property `Immutable`: then the
  /// host passes every write on, and the element refuses it with its own error, which names the property.
  bool isReadOnly() const override;
  vaArray getValue(const xobs::XobInterface& object) const override;
  void setValue(const xobs::XobInterface& object, const vaArray& value) const override;

 private:
  meta::Property property_;
  const ValueMarshaler& marshaler_;
};

}  // namespace rk::zero::hv

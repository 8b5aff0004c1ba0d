/*
 * Carries host reads and writes over to a model element by reflection. The constructor looks up
 * the marshaler of the property's type once and both accessors share it, while each access finds
 * its element anew from the host object. A single value crosses as one Value; a many-valued
 * property crosses through the element's collection, which a write empties and refills inside a
 * transaction.
 */
#include "scripting/PrimitiveProperty.h"

#include <memory>
#include <utility>
#include <vector>

#include "framework/Value.h"
#include "framework/meta/StandardTypes.h"
#include "scripting/ElementBinding.h"
#include "scripting/ValueMarshaler.h"

namespace rk::zero::hv {
namespace {

bool isText(const meta::Type& type) {
  return internal::isType(type, meta::StandardTypes::string()) ||
         internal::isType(type, meta::StandardTypes::stdString());
}

ModelElement receiver(const xobs::XobInterface& object) {
  ModelElement element = elementFromHostObject(object);
  xobs::factory::impl::validateSelfPointer(element);
  return element;
}

}  // namespace

// The marshaler is looked up through property_, since the parameter has been moved from by then;
// this needs property_ declared before marshaler_. The reference stays good if the type is
// unregistered later, because the registry retires marshalers instead of destroying them.
PrimitiveProperty::PrimitiveProperty(std::string name, std::uint32_t attributes, meta::Property property)
    : PropertyImplBase(std::move(name), attributes),
      property_(std::move(property)),
      marshaler_(MetaMarshalerRegistry::getPropertyMarshaler(property_->getType())) {
  marshaler_.initializeDependencies();
  if (property_->isMany() && isText(property_->getType())) xobs::factory::detail::initStringDataTypes();
}

std::string PrimitiveProperty::getDataType() const {
  if (property_->isMany() && isText(property_->getType())) return "XobsFactoryString vector";
  return marshaler_.getHostTypeName();
}

bool PrimitiveProperty::isReadOnly() const {
  return property_->isReadOnly() && !(getAttributes() & xobs::factory::PropertyAttribute::Immutable);
}

vaArray PrimitiveProperty::getValue(const xobs::XobInterface& object) const {
  const ModelElement element = receiver(object);
  const Value value = element->getPropertyValue(property_, ModelElementImpl::PUBLIC_ACCESS);
  if (!property_->isMany()) return marshaler_.valueToVaArray(value);
  return marshaler_.fromCollection(value.getValue<AbstractPrimitiveCollection&>());
}

void PrimitiveProperty::setValue(const xobs::XobInterface& object, const vaArray& array) const {
  const ModelElement element = receiver(object);
  if (!property_->isMany()) {
    Value value = marshaler_.vaArrayToValue(array);
    // A "VaArray" value points to a heap copy that the marshaler handed over; held destroys it on
    // return and also when setPropertyValue raises. A value of another type, or without payload,
    // leaves held null.
    const std::unique_ptr<vaArray_tag, xobs::property_array_deleter> held(
        value.getPayload() && ValueTraits<vaArray_tag*>::fits(value) ? value.getValue<vaArray_tag*>()
                                                                     : nullptr);
    element->setPropertyValue(property_, value, ModelElementImpl::PUBLIC_ACCESS);
    return;
  }
  // Every new value is converted before the old ones go, and all of it is one change.
  const std::vector<Value> values = marshaler_.toValueVector(array);
  Transaction transaction = element->getModel()->beginTransaction();
  const Value current = element->getPropertyValue(property_, ModelElementImpl::PUBLIC_ACCESS);
  auto& collection = current.getValue<AbstractPrimitiveCollection&>();
  collection.clear();
  for (const Value& value : values) collection.genericAdd(value);
  transaction.commit();
}

}  // namespace rk::zero::hv

/*
 * Turns one record of a host structure array into a filled ElementBuilder. In fromRecord,
 * concreteClass settles the class, valuesFor converts each field against that class's properties,
 * and only then is the builder made and filled. Both public builder functions end in fromRecord
 * and differ in the array sizes they accept; extractUuid stands apart and reads a uuid from a
 * text.
 */
#include "scripting/StructBuilder.h"

#include <string>
#include <utility>
#include <vector>

#include "foundation/TextConversion.h"
#include "framework/Messages.h"
#include "framework/Value.h"
#include "framework/meta/MetaRegistry.h"
#include "objects/XobObject.h"
#include "objects/XobTypeRepository.h"
#include "scripting/ElementBinding.h"
#include "scripting/ValueMarshaler.h"
#include "xml/UuidText.h"

namespace rk::zero::hv::detail {
namespace {

[[noreturn]] void invalid() { reportException(rk0::messages::InvalidValue()); }

constexpr std::string_view CLASS_FIELD = "metaClass";

/// The class that the structure asks for, or `metaClass` when it names none.
meta::Class concreteClass(const vaArray::Records& records, std::size_t index, const meta::Class& metaClass) {
  // Without the field the caller's class stands, but it passes the same final checks: an abstract
  // metaClass therefore needs a field that names a concrete subclass.
  meta::Class chosen = metaClass;
  for (std::size_t field = 0; field < records.fields.size(); ++field) {
    if (records.fields[field] != CLASS_FIELD) continue;
    const auto name = vaGetText(records.values[index][field]);
    if (!name) invalid();
    const meta::Type type = meta::MetaRegistry::getInstance()->getType(*name);
    if (!internal::isClassType(type)) invalid();
    chosen = meta::Class(Counted<meta::ClassImpl>(static_cast<meta::ClassImpl*>(type.getImpl())));
  }
  // The null test has to come first, since the two others dereference the class.
  if (!chosen.getImpl() || chosen->isAbstract() || !chosen->conformsTo(metaClass)) invalid();
  return chosen;
}

/// The values of one field, converted for `property`.
std::vector<Value> valuesFor(const meta::Property& property, const vaArray& array) {
  std::vector<Value> values;
  const meta::Type type = property->getType();
  // An empty array gives no values, so the builder is never told of the property; two objects for
  // a single-valued property raise.
  if (internal::isClassType(type)) {
    for (std::size_t i = 0; i < array.size(); ++i) {
      const xobs::XobInterfacePtr object = omGetArrayElement(array, i);
      if (!object || !xobs::isValid(*object)) invalid();
      const ModelElement element = elementFromHostObject(*object);
      if (!element || !element->getMetaClass()->conformsTo(type)) invalid();
      values.push_back(Value::createElementValue(property, element));
    }
    if (!property->isMany() && values.size() > 1) invalid();
    return values;
  }
  const ValueMarshaler* marshaler = MetaMarshalerRegistry::findMarshaler(type);
  if (marshaler == nullptr) invalid();
  // An enumeration marshaler checks the array's type itself in toValueVector, but its base reading
  // of a single value takes an object of a foreign class as the literal 0, hence the conversion
  // below.
  if (property->isMany()) return marshaler->toValueVector(array);
  // As an assignment by name does: a value that does not convert to the declared type is refused, rather
  // than read by the marshaler's fallback.
  values.push_back(
      marshaler->vaArrayToValue(xobs::XobTypeRepository::convert(array, marshaler->getHostTypeName())));
  return values;
}

/// Releases the host arrays that "VaArray" values hold.
struct HeldArrays {
  std::vector<vaArray_tag*> arrays;
  ~HeldArrays() {
    for (vaArray_tag* array : arrays) vaDestroyArray(array);
  }
  void keep(const std::vector<Value>& values) {
    for (const Value& value : values) {
      if (value.getPayload() && ValueTraits<vaArray_tag*>::fits(value))
        arrays.push_back(value.getValue<vaArray_tag*>());
    }
  }
};

std::unique_ptr<ElementBuilder> fromRecord(const vaArray& structure, std::size_t index, const Model& model,
                                           const meta::Class& metaClass) {
  const auto* records = structure.as<vaArray::Records>();
  if (records == nullptr || index >= records->values.size()) invalid();
  const meta::Class chosen = concreteClass(*records, index, metaClass);

  // Declared ahead of assignments, so the arrays outlive the values that point to them. They are
  // destroyed when the function is left, also when a later field raises, and not before the
  // builder has been filled.
  HeldArrays held;
  std::vector<std::pair<meta::Property, std::vector<Value>>> assignments;
  for (std::size_t field = 0; field < records->fields.size(); ++field) {
    if (records->fields[field] == CLASS_FIELD) continue;
    const meta::Property property = chosen->findProperty(fl::i18n::to_ustring(records->fields[field]));
    if (!property.getImpl()) invalid();
    std::vector<Value> values = valuesFor(property, records->values[index][field]);
    held.keep(values);
    assignments.emplace_back(property, std::move(values));
  }

  std::unique_ptr<ElementBuilder> builder = chosen->instantiateBuilder(model);
  if (!builder) invalid();
  for (const auto& [property, values] : assignments) {
    // One call is made per value, in array order: a field with three texts makes three calls, an
    // empty one none.
    for (const Value& value : values) builder->setOrAdd(property, value);
  }
  return builder;
}

}  // namespace

std::unique_ptr<ElementBuilder> createBuilderFromStruct(const vaArray& structure, std::size_t index,
                                                        const Model& model, const meta::Class& metaClass) {
  // fromRecord still checks the index, so with one record only index 0 passes.
  if (structure.size() != 1) invalid();
  return fromRecord(structure, index, model, metaClass);
}

std::unique_ptr<ElementBuilder> createBuilderFromStructFirst(const vaArray& structure, std::size_t index,
                                                             const Model& model,
                                                             const meta::Class& metaClass) {
  return fromRecord(structure, index, model, metaClass);
}

boost::optional<boost::uuids::uuid> extractUuid(const vaArray& value) {
  const auto text = vaGetText(value);
  if (!text) return boost::none;
  return io::internal::parseUuid(fl::i18n::ustring_to_utf8(*text));
}

}  // namespace rk::zero::hv::detail

#include "comparison/Reflection.h"

#include "framework/Messages.h"
#include "framework/ReferenceCollection.h"
#include "framework/meta/PropertySerializer.h"

namespace rk0Comparison::reflection {

using rk::zero::ModelElement;
using rk::zero::Value;
namespace meta = rk::zero::meta;

namespace {

/// The form that files and comparisons use.
const std::string TEXT_FORMAT;

constexpr std::uint32_t MANY_VALUED_UPPER_BOUND = 2;

}  // namespace

bool isClassTyped(const meta::Property& property) {
  return rk::zero::internal::isClassType(property->getType());
}

bool isComposite(const meta::Property& property) { return isClassTyped(property) && property->isComposite(); }

bool isAssociate(const meta::Property& property) {
  return isClassTyped(property) && !property->isComposite();
}

bool isMultiValue(const meta::Property& property) { return property->getUpper() >= MANY_VALUED_UPPER_BOUND; }

bool isHidden(const meta::Property& property) { return property->isXobsHidden() || property->isTransient(); }

ModelElement elementOf(const Value& value) { return value.getValue<ModelElement>(); }

std::vector<ModelElement> elementsOf(const Value& value) {
  return value.getValue<rk::zero::ReferenceCollection&>().getAllValues();
}

namespace {

const meta::PropertySerializer& serializerFound(const meta::PropertySerializer* serializer,
                                                const Value& value) {
  if (serializer == nullptr) {
    rk::zero::reportException(rk0::messages::NoSuchSerializer(value.getTypeName(), TEXT_FORMAT));
  }
  return *serializer;
}

std::u16string textBy(const meta::PropertySerializer& serializer, const Value& value) {
  if (value.getMultiplicityKind() != rk::zero::MultiplicityKind::Optional)
    return serializer.serializeValue(value);
  return serializer.serializeOptionalValue(value).value_or(std::u16string());
}

}  // namespace

std::u16string valueText(const Value& value) {
  const meta::PropertySerializer* serializer =
      meta::PropertySerializerRegistry::getInstance()->getPropertySerializer(value.getType(), TEXT_FORMAT);
  return textBy(serializerFound(serializer, value), value);
}

ValueTexts::ValueTexts() : registry_(*meta::PropertySerializerRegistry::getInstance()) {}

std::u16string ValueTexts::textOf(const Value& value) { return textBy(*serializerOf(value), value); }

const meta::PropertySerializer* ValueTexts::serializerOf(const Value& value) {
  // Read before the lookup: a registration in between leaves a generation that no longer matches.
  const std::uint64_t generation = registry_.getGeneration();
  if (generation != generation_) {
    found_.clear();
    generation_ = generation;
  }
  const meta::TypeImpl* const key = value.getType().getImpl();
  for (const Found& found : found_) {
    if (found.type.getImpl() == key) return found.serializer;
  }
  const meta::PropertySerializer& serializer =
      serializerFound(registry_.getPropertySerializer(value.getType(), TEXT_FORMAT), value);
  found_.push_back(Found{value.getType(), &serializer});
  return &serializer;
}

}  // namespace rk0Comparison::reflection

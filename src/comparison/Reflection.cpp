/*
 * Sorts properties by kind, takes elements out of Values and turns Values into text through the
 * serializer registered for their type. The free text function asks the registry on each call,
 * while the class at the end keeps what it found per type and drops it once the registry's
 * generation changes. Its comparison tries the cheapest way that the type's form permits, and
 * makes both texts only when that way cannot decide.
 */
#include "comparison/Reflection.h"

#include <string_view>

#include "framework/Messages.h"
#include "framework/ReferenceCollection.h"
#include "framework/meta/PropertySerializer.h"
#include "framework/meta/StandardSerializers.h"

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

// Exactly one of primitive, composite and associate holds for a property: a type that is no class
// rules out the last two, even if the property is flagged composite.
bool isComposite(const meta::Property& property) { return isClassTyped(property) && property->isComposite(); }

bool isAssociate(const meta::Property& property) {
  return isClassTyped(property) && !property->isComposite();
}

bool isMultiValue(const meta::Property& property) { return property->getUpper() >= MANY_VALUED_UPPER_BOUND; }

bool isHidden(const meta::Property& property) { return property->isXobsHidden() || property->isTransient(); }

ModelElement elementOf(const Value& value) { return value.getValue<ModelElement>(); }

ModelElement takeElement(Value&& value) {
  // The cast below is unchecked, so a Value of another type has to be refused first.
  value.checkCompatible<ModelElement>();
  auto* const payload = static_cast<ModelElement*>(value.getPayload());
  if (payload == nullptr) return ModelElement();
  // A Value that frees its payload holds it alone, and nothing reads it once the Value goes.
  if (value.getOperations().deleter == nullptr) return *payload;
  return std::move(*payload);
}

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

// An unset optional becomes the empty text, so it compares equal to a value whose text is empty.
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

namespace {

/// The text of a single or unset UTF-16 string Value, as the standard serializer writes it, in place.
std::u16string_view asItStands(const Value& value) {
  // The view borrows the Value's payload and must not outlive it.
  if (value.getMultiplicityKind() != rk::zero::MultiplicityKind::Single) return {};
  const auto* const payload = static_cast<const std::u16string*>(value.getPayload());
  return payload != nullptr ? std::u16string_view(*payload) : std::u16string_view();
}

}  // namespace

std::u16string ValueTexts::textOf(const Value& value) {
  const Found& found = find(value);
  // The form is kept by type alone, and a collection of strings has no single string as payload,
  // so collections go to the serializer.
  if (found.form == Form::AsItStands && !value.isCollection()) return std::u16string(asItStands(value));
  return textBy(*found.serializer, value);
}

ValueTexts::Compared ValueTexts::compare(const Value& left, const Value& right) {
  Compared compared;
  // One lookup serves both sides because their types are the same here; mixed types and
  // collections fall back to their texts.
  const Form form =
      left.getType().getImpl() == right.getType().getImpl() && !left.isCollection() && !right.isCollection()
          ? find(left).form
          : Form::Written;
  if (form == Form::AsItStands) {
    compared.differ = !sameText(asItStands(left), asItStands(right));
    return compared;
  }
  // Unequal values may still be written alike, so only equality settles it: 7 and 7 return here
  // without texts, while 7 and 8 go on to have theirs compared.
  if (form == Form::Alike && left == right) return compared;
  complete(compared, left, right);
  compared.differ = !sameText(compared.left, compared.right);
  return compared;
}

void ValueTexts::complete(Compared& compared, const Value& left, const Value& right) {
  if (compared.made) return;
  compared.left = textOf(left);
  compared.right = textOf(right);
  compared.made = true;
}

bool ValueTexts::writesEqualAlike(const meta::Type& type) {
  const Found* const found = lookUp(type);
  return found != nullptr && found->form != Form::Written;
}

// The reference points into `found_`, which the next lookup may clear or grow, so it must be used
// before then.
const ValueTexts::Found& ValueTexts::find(const Value& value) {
  const Found* const found = lookUp(value.getType());
  if (found == nullptr) serializerFound(nullptr, value);
  return *found;
}

const ValueTexts::Found* ValueTexts::lookUp(const meta::Type& type) {
  // Read before the lookup: a registration in between leaves a generation that no longer matches.
  const std::uint64_t generation = registry_.getGeneration();
  // The initial generation of 0 needs no special case, since the table is still empty then.
  if (generation != generation_) {
    found_.clear();
    generation_ = generation;
  }
  const meta::TypeImpl* const key = type.getImpl();
  for (const Found& found : found_) {
    if (found.type.getImpl() == key) return &found;
  }
  const meta::PropertySerializer* const serializer = registry_.getPropertySerializer(type, TEXT_FORMAT);
  // A miss is not remembered, so the registry is asked again the next time.
  if (serializer == nullptr) return nullptr;
  // Only the standard serializer is known to write values so; one registered in its place may not.
  Form form = Form::Written;
  if (serializer == meta::internal::findStandardSerializer(type)) {
    if (rk::zero::ValueTraits<std::u16string>::hasType(type)) {
      form = Form::AsItStands;
    } else if (!rk::zero::ValueTraits<double>::hasType(type)) {
      // Equal reals may still be written differently: +0 equals -0.
      form = Form::Alike;
    }
  }
  found_.push_back(Found{type, serializer, form});
  return &found_.back();
}

}  // namespace rk0Comparison::reflection

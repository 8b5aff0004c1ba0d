#include "foundation/MessageCatalogue.h"

#include "foundation/TextConversion.h"

namespace resource_core {
namespace {

struct Entry {
  std::string_view identifier;
  std::string_view sentence;  // {0} to {9} stand for the arguments
};

// clang-format off
constexpr Entry catalogue[] = {
    {"rk0:messages:CannotAddIncompatibleTypes", "An element of class '{0}' does not fit a collection of '{1}'."},
    {"rk0:messages:CannotAddNonExistentObject", "An empty handle or a destroyed element cannot be put into a sequence."},
    {"rk0:messages:CannotAddSecondObject", "The sequence is unique and already holds this element."},
    {"rk0:messages:CannotAssignCollection", "The property '{0}' holds a collection: change its members instead of assigning to it."},
    {"rk0:messages:CannotCastIncompatibleTypes", "The value does not have the type or the number of items required (type '{0}')."},
    {"rk0:messages:CannotContainAcrossModels", "An element and its container must be in the same model."},
    {"rk0:messages:CannotCreateCrossModelAssociation", "This property cannot refer into that other model."},
    {"rk0:messages:CannotCreateWithoutModel", "An element can only be created in a live model."},
    {"rk0:messages:CannotInitializeProperty", "The property '{0}' cannot be given this initial value."},
    {"rk0:messages:CannotInstantiateClass", "The class '{0}' is abstract, or has no builder."},
    {"rk0:messages:CannotModifyDeadElement", "The element has been destroyed and cannot be changed."},
    {"rk0:messages:CannotModifyFrozenModel", "The model is frozen and cannot be changed."},
    {"rk0:messages:CannotModifyProxy", "The element is a proxy for one that is not loaded, and cannot be changed."},
    {"rk0:messages:CannotReferenceDeadElement", "The property '{0}' cannot refer to a destroyed element."},
    {"rk0:messages:CannotSetReadOnlyProperty", "The property '{0}' is read-only."},
    {"rk0:messages:CircularContainment", "An element cannot contain itself, directly or through others."},
    {"rk0:messages:DuplicateUuid", "The uuid {0} is already in use."},
    {"rk0:messages:InvalidValue", "A value is missing, or is not valid here."},
    {"rk0:messages:NoSuchProperty", "The class '{0}' has no property '{1}'."},
    {"rk0:messages:NoSuchSerializer", "The type '{0}' has no text form '{1}'."},
    {"rk0:messages:NoSuchType", "No type named '{0}' is registered."},
    {"rk0:messages:TransactionOutOfOrder", "Only the innermost open transaction can be committed."},
    {"rk0:messages:UniquenessConstraint", "The element's key is unset, or another element of the collection has it."},

    {"Vemora:class:AbstractClass", "The class '{0}' is abstract: construct one of its subclasses."},
    {"Vemora:class:CannotConvert", "A {0} array cannot be converted to '{1}'."},
    {"Vemora:class:InvalidHandle", "The object is invalid or has been deleted."},
    {"Vemora:class:NoConstructor", "The class '{0}' has no constructor."},
    {"Vemora:class:NoSuchClass", "There is no class named '{0}'."},
    {"Vemora:class:NoSuchLiteral", "The enumeration '{0}' has no literal '{1}'."},
    {"Vemora:class:NoSuchMethod", "The class '{0}' has no method '{1}' that can be called this way."},
    {"Vemora:class:NoSuchProperty", "The class '{0}' has no property '{1}'."},
    {"Vemora:class:NotEnoughInputs", "The method needs more arguments."},
    {"Vemora:class:NotOneObject", "A property belongs to exactly one object, which this '{0}' array does not hold."},
    {"Vemora:class:ReadOnlyProperty", "The property '{1}' of the class '{0}' is read-only."},
    {"Vemora:class:TooManyInputs", "The method takes fewer arguments."},
};
// clang-format on

std::string argumentText(const BaseMsgID::Argument& argument) {
  if (const auto* number = std::get_if<long>(&argument)) return std::to_string(*number);
  if (const auto* text = std::get_if<std::string>(&argument)) return *text;
  if (const auto* text = std::get_if<std::u16string>(&argument)) return fl::i18n::ustring_to_utf8(*text);
  return {};
}

std::string fillIn(std::string_view sentence, const std::vector<BaseMsgID::Argument>& arguments) {
  constexpr std::size_t placeholderLength = std::string_view("{0}").size();
  std::string text;
  for (auto open = sentence.find('{'); open != std::string_view::npos; open = sentence.find('{')) {
    text += sentence.substr(0, open);
    const auto index = static_cast<std::size_t>(sentence[open + 1] - '0');
    if (index < arguments.size()) text += argumentText(arguments[index]);
    sentence.remove_prefix(open + placeholderLength);
  }
  return text += sentence;
}

}  // namespace

std::string messageIdentifier(const BaseMsgID& message) { return message.component + ':' + message.id; }

std::string messageText(const BaseMsgID& message) {
  std::string identifier = messageIdentifier(message);
  const auto* entry = std::ranges::find(catalogue, identifier, &Entry::identifier);
  if (entry != std::end(catalogue)) return fillIn(entry->sentence, message.arguments);

  std::string text = std::move(identifier);
  for (const auto& argument : message.arguments) text += " '" + argumentText(argument) + "'";
  return text;
}

}  // namespace resource_core

/*
 * Describes host classes for meta enumerations, with "int32" as their superclass, and converts
 * host values to them. Values come in by two ways: assignment goes through
 * `FromAnyAsStringTypeConverter`, which admits the texts and numbers of literals, while the
 * constructor also takes numbers that no literal has. New values are collected as an int32 array,
 * which is then wrapped as an array of the class. The constructor hands texts to the type
 * repository, so it can turn them into literals once `registerFor` has been called for the class.
 */
#include "scripting/EnumerationClass.h"

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "foundation/TextConversion.h"
#include "objects/Messages.h"
#include "objects/ObjectArrays.h"
#include "scripting/PolicyBasedValueMarshaler.h"
#include "scripting/ValueMarshaler.h"

namespace rk::zero::hv {
namespace {

constexpr const char* underlyingClass = "int32";

std::optional<std::int32_t> literalNamed(const meta::Enum& enumeration, const std::u16string& text) {
  // The name is tried before the public identifier, so a text that is the name of one literal and
  // the identifier of another gives the first. The optional result tells a missing literal apart
  // from one whose value is 0.
  meta::EnumLiteral literal = enumeration->findLiteral(text);
  if (!literal.getImpl()) literal = enumeration->findLiteralByPublicIdentifier(text);
  if (!literal.getImpl()) return std::nullopt;
  return literal->getValue();
}

/// The literal of the value, null if none.
meta::EnumLiteral literalOf(const meta::Enum& enumeration, std::int32_t value) {
  return enumeration->findLiteral(static_cast<int>(value));
}

// The text and value methods work on the first element; an empty array counts as 0.
std::int32_t firstValue(const vaArray& array, const std::string& className) {
  const std::vector<std::int32_t> values = detail::enumerationValues(array, className);
  return values.empty() ? 0 : values.front();
}

/// The literal that an enumeration object of the class names; an empty text when none.
std::u16string literalText(const meta::Enum& enumeration, const vaArray& array, const std::string& className,
                           bool publicIdentifier) {
  // There may be no literal here, as the constructor admits other numbers.
  const meta::EnumLiteral literal = literalOf(enumeration, firstValue(array, className));
  if (!literal.getImpl()) return {};
  // A literal without a public identifier answers with its name.
  if (publicIdentifier && literal->getPublicIdentifier()) return *literal->getPublicIdentifier();
  return literal->getName();
}

/// What the constructor makes of its input. An object of the class, or a text that names a literal, is taken
/// as an assignment converts it; anything else is what the constructor of the underlying "int32" makes of
/// it, whether or not a literal has that value.
vaArray constructed(const vaArray& input, const std::string& className) {
  // With literals of the values 0 and 1, the number 5 is refused on assignment, but here it passes
  // this branch by and gives an object of value 5.
  if (vaIsA(input, className) || detail::isTextArray(input)) {
    return xobs::XobTypeRepository::convert(input, className);
  }
  xobs::XobClass& underlying = xobs::XobClass::getClass(underlyingClass);
  const xobs::XobMethodInfo* constructor = underlying.findConstructor();
  if (!constructor) vaErrMsgId(xobs::messages::key_NoConstructor(underlying.getFullName()));
  vaArray integers;
  // The call refers to `input` and `integers` without copying them; both outlive `invoke`.
  xobs::XobCall call{.inputs = std::span<const vaArray>(&input, 1), .output = &integers};
  constructor->invoke(call);
  return omCreateBuiltinBasedArrayFromUnderlyingArray(className, integers);
}

class LiteralInfo final : public xobs::XobEnumInfo {
 public:
  LiteralInfo(std::string name, std::string className, std::int32_t value)
      : name_(std::move(name)), className_(std::move(className)), value_(value) {}

  const std::string& getName() const override { return name_; }

  /// Made on first request, and the same object from then on.
  const vaArray& getValue() const override {
    // The object is not made while `defineMembers` is still describing the class. It then stays in
    // `object_`, so the reference answered is good for as long as this description lives.
    if (!object_) {
      object_ = omCreateBuiltinBasedArrayFromUnderlyingArray(className_, vaCreateInt32Scalar(value_));
    }
    return *object_;
  }

 private:
  std::string name_;
  std::string className_;
  std::int32_t value_;
  mutable std::optional<vaArray> object_;
};

}  // namespace

FromAnyAsStringTypeConverter::FromAnyAsStringTypeConverter(const xobs::XobClass& hostClass,
                                                           meta::Enum enumeration)
    : className_(hostClass.getFullName()), enumeration_(std::move(enumeration)) {}

vaArray FromAnyAsStringTypeConverter::convert(const vaArray& value) const {
  // Objects of the class pass unchanged, even one whose number no literal has.
  if (vaIsA(value, className_)) return value;
  // Of whatever kind, an empty array, the empty row of characters among them, holds no value.
  if (value.empty()) return omCreateXOBSEmpty(className_);
  std::vector<std::int32_t> values;
  // Doubles are left to the next branch, which takes them by value, even if they could be read as
  // texts.
  if (const auto texts = vaGetTexts(value); texts && !value.as<vaArray::Doubles>()) {
    for (const std::u16string& text : *texts) {
      const auto found = literalNamed(enumeration_, text);
      // One text without a literal refuses the whole array.
      if (!found) xobs::refuseConversion(value, className_);
      values.push_back(*found);
    }
  } else if (value.as<vaArray::Doubles>() || value.as<vaArray::Int32s>()) {
    // Going through "int32" takes 2.0 as 2 and refuses 2.5 before any literal is looked up.
    const vaArray integers = xobs::XobTypeRepository::convert(value, "int32");
    for (const std::int32_t integer : *integers.as<vaArray::Int32s>()) {
      if (!literalOf(enumeration_, integer).getImpl()) xobs::refuseConversion(value, className_);
      values.push_back(integer);
    }
  } else {
    xobs::refuseConversion(value, className_);
  }
  // A row of characters is one text; otherwise the result has the shape of the value.
  const bool oneText = value.as<vaArray::Characters>() != nullptr;
  // The text 'Red' is a 1x3 array but gives one object, while a 2x2 cell array of texts gives 2x2
  // objects. Rows times columns must equal the number of values collected above.
  const std::size_t rows = oneText ? 1 : value.rows();
  const std::size_t columns = oneText ? 1 : value.columns();
  return omCreateBuiltinBasedArrayFromUnderlyingArray(className_, vaArray(rows, columns, std::move(values)));
}

void FromAnyAsStringTypeConverter::registerFor(const xobs::XobClass& hostClass,
                                               const meta::Enum& enumeration) {
  const std::string& name = hostClass.getFullName();
  // The repository looks for the full type text first and cuts off no suffix but " scalar". So "C
  // property" needs a row of its own, and an older row for "C scalar" would win over a new one for
  // "C" if it were left in place.
  for (const std::string& target : {name, name + " property", name + " scalar"}) {
    xobs::XobTypeRepository::addConversion(
        "any", target, std::make_unique<FromAnyAsStringTypeConverter>(hostClass, enumeration));
  }
}

namespace detail {

EnumClassInfo::EnumClassInfo(std::string fullName, meta::Enum enumeration)
    : XobsFactoryClassInfo(std::move(fullName)), enumeration_(std::move(enumeration)) {}

void EnumClassInfo::defineMembers(xobs::XobClass& definition) {
  using xobs::factory::MethodAttributes;
  using xobs::factory::XobsMethod;
  const std::string className = getFullName();
  definition.defineSuperclass(underlyingClass);
  // The constructor takes "any", so that `constructed` sees the input as it was passed and can
  // choose between the two ways.
  definition.addMethod(std::make_unique<XobsMethod>(
      getName(), MethodAttributes::None, xobs::XobMethodSignature{.output = className, .inputs = {"any"}},
      [className](xobs::XobCall& call) { call.setResult(constructed(call.input(0), className)); }));
  for (const meta::EnumLiteral& literal : enumeration_->getLiterals()) {
    // The model keeps literal names in UTF-16, and the host description takes them in UTF-8.
    definition.addLiteral(std::make_unique<LiteralInfo>(fl::i18n::ustring_to_utf8(literal->getName()),
                                                        className, literal->getValue()));
  }
  // Stays ahead of the text methods, whose signature names the type "XobsFactoryString".
  xobs::factory::detail::initStringDataTypes();
  const xobs::XobMethodSignature textSignature{.output = "XobsFactoryString scalar", .inputs = {className}};
  const std::uint32_t hidden = MethodAttributes::Hidden | MethodAttributes::Instance;
  definition.addMethod(std::make_unique<XobsMethod>(
      "getValue", hidden, xobs::XobMethodSignature{.output = "int32 scalar", .inputs = {className}},
      [className](xobs::XobCall& call) {
        call.setResult(vaCreateInt32Scalar(firstValue(call.input(0), className)));
      }));
  // The methods capture this copy and the class name, not `this`, so they do not depend on how
  // long the description lives.
  const meta::Enum enumeration = enumeration_;
  // False gives "getLiteral" and true gives "getPublicIdentifier"; the two share one body.
  for (const bool publicIdentifier : {false, true}) {
    definition.addMethod(std::make_unique<XobsMethod>(
        publicIdentifier ? "getPublicIdentifier" : "getLiteral", hidden, textSignature,
        [className, enumeration, publicIdentifier](xobs::XobCall& call) {
          call.setResult(
              vaCreateString_UTF16(literalText(enumeration, call.input(0), className, publicIdentifier)));
        }));
  }
}

}  // namespace detail
}  // namespace rk::zero::hv

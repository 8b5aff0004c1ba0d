/*
 * Converts host values to the type that a type text names, and raises an error where that is
 * impossible. One table, keyed by source and target text, holds the conversions; it starts with
 * four built-in rows, and callers can add or replace rows. `convert` cuts " scalar" off the text,
 * keeps a value that is of the class already or looks for a row under "any", and then checks the
 * element count and the objects of the result. Refused values end in `refuseConversion`, apart
 * from invalid objects, which get an error of their own.
 */
#include "objects/XobTypeRepository.h"

#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "objects/Messages.h"
#include "objects/ObjectArrays.h"
#include "objects/XobObject.h"

namespace xobs {
namespace {

constexpr std::string_view scalarSuffix = " scalar";

class FunctionConversion final : public XobTypeConversion {
 public:
  explicit FunctionConversion(vaArray (*function)(const vaArray&)) : function_(function) {}
  vaArray convert(const vaArray& value) const override { return function_(value); }

 private:
  vaArray (*function_)(const vaArray&);
};

// The elements as doubles, the common form from which the three numeric targets start; a truth
// gives 1 or 0, and an int32 fits without loss. An empty array of another class gives no numbers
// instead of an error, so the callers build an empty array of the same shape.
vaArray::Doubles numbersOf(const vaArray& value, std::string_view target) {
  if (const auto* numbers = value.as<vaArray::Doubles>()) return *numbers;
  if (const auto* integers = value.as<vaArray::Int32s>()) return {integers->begin(), integers->end()};
  if (const auto* truths = value.as<vaArray::Logicals>()) return {truths->begin(), truths->end()};
  if (!value.empty()) refuseConversion(value, target);
  return {};
}

vaArray toDouble(const vaArray& value) { return {value.rows(), value.columns(), numbersOf(value, "double")}; }

vaArray toInt32(const vaArray& value) {
  using Limits = std::numeric_limits<std::int32_t>;
  vaArray::Int32s integers;
  for (const double number : numbersOf(value, "int32")) {
    // NaN fails the first test, as it equals nothing; an infinity passes it but fails the range.
    // So 3.0 becomes 3, while 2.5 and 2147483648.0 are refused. The test must come before the
    // cast, which is undefined for a number out of range.
    const bool fits = number == std::trunc(number) && number >= Limits::min() && number <= Limits::max();
    if (!fits) refuseConversion(value, "int32");
    integers.push_back(static_cast<std::int32_t>(number));
  }
  return {value.rows(), value.columns(), std::move(integers)};
}

vaArray toLogical(const vaArray& value) {
  vaArray::Logicals truths;
  for (const double number : numbersOf(value, "logical")) {
    // NaN differs from 0 and would otherwise become true.
    if (std::isnan(number)) refuseConversion(value, "logical");
    truths.push_back(number != 0);
  }
  return {value.rows(), value.columns(), std::move(truths)};
}

vaArray toChar(const vaArray& value) {
  const auto text = vaGetText(value);
  // A value without text is refused unless it is empty; an empty one becomes the empty text.
  if (!text && !value.empty()) refuseConversion(value, "char");
  return vaCreateString_UTF16(text.value_or(u""));
}

using Conversions = std::map<std::pair<std::string, std::string>, std::unique_ptr<XobTypeConversion>>;

std::unique_ptr<Conversions> builtinConversions() {
  const std::pair<const char*, vaArray (*)(const vaArray&)> rows[] = {
      {"char", toChar}, {"double", toDouble}, {"int32", toInt32}, {"logical", toLogical}};
  auto conversions = std::make_unique<Conversions>();
  for (const auto& [target, function] : rows) {
    (*conversions)[{"any", target}] = std::make_unique<FunctionConversion>(function);
  }
  return conversions;
}

// Built on the first call, so that static initialisers elsewhere can add rows before `main`, and
// never destroyed, so that the table is still there while static objects are torn down.
Conversions& conversions() {
  static Conversions* const instance = builtinConversions().release();
  return *instance;
}

vaArray convertToClass(const vaArray& value, std::string_view type, std::string_view className) {
  if (vaIsA(value, className)) return value;
  // The full text comes first, so that a row for "C scalar" wins over the one for "C"; without the
  // suffix both targets are the same.
  for (const std::string_view target : {type, className}) {
    if (const auto* conversion = XobTypeRepository::getConversion("any", target))
      return conversion->convert(value);
  }
  // With no row, an empty array still passes, as the empty array of the class.
  if (!value.empty()) refuseConversion(value, type);
  return omCreateXOBSEmpty(className);
}

void checkObjects(const vaArray& value, std::string_view className) {
  const auto* objects = value.as<vaArray::Objects>();
  if (!objects) return;
  for (const XobInterfacePtr& object : objects->values) {
    // Validity is asked first, so that an object that is no longer valid raises `InvalidHandle`
    // and not `CannotConvert`.
    if (!isValid(*object)) vaErrMsgId(messages::key_InvalidHandle());
    if (!object->getBoundObject(className)) refuseConversion(value, className);
  }
}

}  // namespace

// The table owns the conversion; the pointer is good until `addConversion` replaces that row,
// which deletes the old one.
const XobTypeConversion* XobTypeRepository::getConversion(std::string_view source, std::string_view target) {
  const auto found = conversions().find({std::string(source), std::string(target)});
  return found == conversions().end() ? nullptr : found->second.get();
}

void XobTypeRepository::addConversion(std::string_view source, std::string_view target,
                                      std::unique_ptr<XobTypeConversion> conversion) {
  conversions()[{std::string(source), std::string(target)}] = std::move(conversion);
}

void XobTypeRepository::addConversion(std::string_view source, std::string_view target,
                                      vaArray (*convert)(const vaArray&)) {
  addConversion(source, target, std::make_unique<FunctionConversion>(convert));
}

vaArray XobTypeRepository::convert(const vaArray& value, std::string_view type) {
  if (type == "any") return value;

  const bool scalar = type.ends_with(scalarSuffix);
  const std::string_view className = type.substr(0, type.size() - (scalar ? scalarSuffix.size() : 0));
  const vaArray converted = convertToClass(value, type, className);
  // Counts the converted elements, since a conversion may change the shape: the text 'abc' is 1x3
  // but can become one enumeration object. An empty array has 0 elements and is refused here.
  if (scalar && converted.size() != 1) refuseConversion(value, type);
  checkObjects(converted, className);
  return converted;
}

// Describes the value by shape and class, so a 2x3 array gives "2x3 " and its class name. Callers
// rely on this not returning, as they go on to use results that a refused value does not have.
void refuseConversion(const vaArray& value, std::string_view type) {
  const std::string shape = std::to_string(value.rows()) + 'x' + std::to_string(value.columns());
  vaErrMsgId(
      messages::key_CannotConvert(shape + ' ' + std::string(vaGetClassName(value)), std::string(type)));
}

}  // namespace xobs

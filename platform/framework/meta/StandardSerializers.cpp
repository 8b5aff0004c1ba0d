#include "framework/meta/StandardSerializers.h"

#include <charconv>
#include <cstdint>
#include <memory>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "array/Array.h"
#include "foundation/TextConversion.h"
#include "framework/AbstractPrimitiveCollection.h"
#include "framework/Value.h"
#include "framework/meta/FrameworkMetaModel.h"

namespace rk::zero::meta::internal {
namespace {

/// What stands between the texts of a collection's values.
constexpr std::u16string_view ITEM_SEPARATOR = u" ";

/// Room for the longest shortest text of a double or a 64-bit integer.
constexpr std::size_t NUMBER_TEXT_SIZE = 32;

/// Reads the whole of `text` with `std::from_chars`; none if anything is left over. A byte that is not
/// ASCII is never part of a number, so none for a text that is not ASCII either.
template <class Number, class... Options>
boost::optional<Number> readNumber(std::string_view text, Options... options) {
  Number number{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number, options...);
  if (error != std::errc() || stop != end) return boost::none;
  return number;
}

/// The same for a UTF-16 text; none where it is not ASCII.
template <class Number, class... Options>
boost::optional<Number> readNumber(const std::u16string& text, Options... options) {
  std::string ascii;
  ascii.reserve(text.size());
  for (const char16_t unit : text) {
    if (unit > 0x7F) return boost::none;
    ascii.push_back(static_cast<char>(unit));
  }
  return readNumber<Number>(std::string_view(ascii), options...);
}

template <class Number>
std::u16string writeNumber(Number number) {
  char digits[NUMBER_TEXT_SIZE];
  const auto [end, error] = std::to_chars(digits, digits + NUMBER_TEXT_SIZE, number);
  return std::u16string(digits, end);
}

/// The text of a value of T, and T read from a text, in UTF-16 or in UTF-8; none where the text is no value,
/// and T itself where every text is one. Both readings of a text agree: the UTF-8 one reads what
/// `fl::i18n::to_ustring` would make of it.
template <class T>
struct TextForm;

template <>
struct TextForm<bool> {
  static std::u16string text(bool value) { return value ? u"true" : u"false"; }
  static boost::optional<bool> parse(const std::u16string& text) {
    if (text == u"true") return true;
    if (text == u"false") return false;
    return boost::none;
  }
  static boost::optional<bool> parse(std::string_view text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return boost::none;
  }
};

/// The shortest text that reads back to the same number.
template <>
struct TextForm<double> {
  static std::u16string text(double value) { return writeNumber(value); }
  template <class Text>
  static boost::optional<double> parse(const Text& text) {
    return readNumber<double>(text, std::chars_format::general);
  }
};

template <>
struct TextForm<std::u16string> {
  static std::u16string text(const std::u16string& value) { return value; }
  static boost::optional<std::u16string> parse(const std::u16string& text) { return text; }
  static std::u16string parse(std::string_view text) { return fl::i18n::to_ustring(text); }
};

/// The text is read as UTF-8. A UTF-8 text is the value itself: `fl::i18n::ustring_to_utf8` gives back
/// every text that `fl::i18n::to_ustring` made, stray bytes included.
template <>
struct TextForm<std::string> {
  static std::u16string text(const std::string& value) { return fl::i18n::to_ustring(value); }
  static boost::optional<std::string> parse(const std::u16string& text) {
    return fl::i18n::ustring_to_utf8(text);
  }
  static std::string parse(std::string_view text) { return std::string(text); }
};

/// An integer holds a signed value, sign-extended.
template <>
struct TextForm<unsigned long> {
  static std::u16string text(unsigned long value) { return writeNumber(static_cast<std::int64_t>(value)); }
  template <class Text>
  static boost::optional<unsigned long> parse(const Text& text) {
    const auto number = readNumber<std::int64_t>(text);
    if (!number) return boost::none;
    return static_cast<unsigned long>(*number);
  }
};

/// A host array cannot be read back from its text.
template <>
struct TextForm<vaArray_tag*> {
  static std::u16string text(const vaArray_tag* value) { return vaDescribeArray(value); }
  template <class Text>
  static boost::optional<vaArray_tag*> parse(const Text& /*text*/) {
    return boost::none;
  }
};

/// The values of a standalone collection, or of one that a model owns, as single Values.
std::vector<Value> itemsOf(const Value& collection) {
  if (const Value::Extractor extractor = collection.getExtractor()) return extractor(collection);
  return collection.getValue<AbstractPrimitiveCollection&>().getAllValues();
}

template <class T>
class StandardSerializer final : public PropertySerializer {
 public:
  /// A collection's texts are joined with a space between each two; a text may hold spaces itself, so the
  /// joined text is for reading and comparing, not for reading back.
  std::u16string serializeValue(const Value& value) const override {
    if (!value.isCollection()) return TextForm<T>::text(value.getValue<T>());
    std::u16string text;
    bool first = true;
    for (const Value& item : itemsOf(value)) {
      if (!first) text += ITEM_SEPARATOR;
      first = false;
      text += serializeValue(item);
    }
    return text;
  }

  /// An unset optional reads as the empty text.
  boost::optional<std::u16string> serializeOptionalValue(const Value& value) const override {
    const boost::optional<T> item = value.getValue<boost::optional<T>>();
    return item ? TextForm<T>::text(*item) : std::u16string();
  }

  Value parseValue(const std::u16string& text, const Type& type) const override {
    return read(TextForm<T>::parse(text), type);
  }
  Value parseUtf8Value(std::string_view text, const Type& type) const override {
    return read(TextForm<T>::parse(text), type);
  }
  void parseUtf8ValueInto(std::string_view text, const Type& type, Value& value) const override {
    if (T* const payload = refillable(value, type)) {
      *payload = checked(TextForm<T>::parse(text));
    } else {
      value = parseUtf8Value(text, type);
    }
  }

  Value createDefaultValue(const Type& type) const override { return single(type, T{}); }

 private:
  static T checked(boost::optional<T>&& parsed) {
    if (!parsed) reportException(rk0::messages::InvalidValue());
    return std::move(*parsed);
  }
  static T checked(T&& parsed) { return std::move(parsed); }
  static Value read(boost::optional<T>&& parsed, const Type& type) {
    return single(type, checked(std::move(parsed)));
  }
  static Value read(T&& parsed, const Type& type) { return single(type, std::move(parsed)); }

  /// The payload of `value` where `value` is what `single` makes for `type`, so that a new item may take
  /// the payload's place; else null.
  static T* refillable(const Value& value, const Type& type) {
    using Traits = ValueTraits<T>;
    const bool alike =
        value.getPayload() != nullptr && value.getOperations().deleter == Value::operationsOf<T>().deleter &&
        value.getMultiplicityKind() == Traits::kind && value.isManaged() &&
        value.getProperty().getImpl() == nullptr && value.getExtractor() == Traits::extractor &&
        value.getType().getImpl() == type.getImpl();
    return alike ? static_cast<T*>(value.getPayload()) : nullptr;
  }

  /// The Value that `Value::createValue` makes of `item`, which it takes over rather than copies.
  static Value single(const Type& type, T&& item) {
    using Traits = ValueTraits<T>;
    static_assert(std::is_same_v<typename Traits::Payload, T> && Traits::managed);
    auto payload = std::make_unique<T>(std::move(item));
    Value value(ValueMeta(type, Traits::kind), payload.release(), Value::operationsOf<T>(),
                Traits::extractor);
    value.checkCompatible<T>();
    return value;
  }
};

struct Standards {
  StandardSerializer<bool> boolean;
  StandardSerializer<double> real;
  StandardSerializer<std::u16string> string;
  StandardSerializer<std::string> stdString;
  StandardSerializer<unsigned long> integer;
  StandardSerializer<vaArray_tag*> vaArray;
};

}  // namespace

const PropertySerializer* findStandardSerializer(const Type& type) {
  if (type.getImpl() == nullptr) return nullptr;
  // Never destroyed, like the registry that hands them out.
  static const Standards* const serializers = std::make_unique<Standards>().release();
  // The standard types read from the framework's meta model once per call, not once per type: every value
  // that a comparison reads as text comes here.
  const FrameworkMetaModel& types = framework();
  const struct {
    const PrimitiveType& type;
    const PropertySerializer& serializer;
  } standards[] = {
      {types.boolean, serializers->boolean}, {types.real, serializers->real},
      {types.string, serializers->string},   {types.stdString, serializers->stdString},
      {types.integer, serializers->integer}, {types.vaArray, serializers->vaArray},
  };
  for (const auto& standard : standards) {
    if (type.getImpl() == standard.type.getImpl()) return &standard.serializer;
  }
  return nullptr;
}

}  // namespace rk::zero::meta::internal

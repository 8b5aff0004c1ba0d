/*
 * Converts between framework values and host arrays, and keeps the table that finds the converter
 * for a type. ValueMarshaler's own methods choose by multiplicity and leave the conversion to
 * virtual methods. StandardMarshaler fills these in for logicals, numbers and texts with the help
 * of a Kind, and VaArrayMarshaler does so for whole host arrays, whose heap copies change owner
 * with the value. MetaMarshalerRegistry guards one process-wide table with a mutex; the pointers
 * it gives out are used without the lock, so replaced and removed marshalers are retired, not
 * destroyed.
 */
#include "scripting/ValueMarshaler.h"

#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "foundation/TextConversion.h"
#include "framework/meta/StandardTypes.h"
#include "objects/XobTypeRepository.h"

namespace rk::zero::hv {

// A managed collection is read through its own interface. An unmanaged one has only an extractor,
// which lists its elements as single values; without it there is no way to take the collection
// apart.
vaArray ValueMarshaler::toVaArray(const Value& value) const {
  if (value.isCollection()) {
    if (value.isManaged()) return fromCollection(value.getValue<AbstractPrimitiveCollection&>());
    if (value.getExtractor() == nullptr) value.throwIncompatible();
    return fromValueVector(value.getExtractor()(value));
  }
  return valueToVaArray(value);
}

Value ValueMarshaler::fromVaArray(const vaArray& array, MultiplicityKind kind) const {
  switch (kind) {
    case MultiplicityKind::Sequence:
      return toUnmanagedSequenceValue(array);
    case MultiplicityKind::Set:
      return toUnmanagedSetValue(array);
    // Optional and single values share this branch: vaArrayToValue tells them apart by whether the
    // array holds anything.
    default:
      return vaArrayToValue(array);
  }
}

bool ValueMarshaler::isCorrectType(const vaArray& array) const {
  // An empty double array passes for every marshaler that keeps this test, whatever its host type,
  // so it can stand for "no value".
  return vaIsA(array, getHostTypeName()) || (array.empty() && vaIsClass(array, "double"));
}

// Callers rely on this not returning: several overrides that return a value consist of this call
// alone.
void ValueMarshaler::refuse() const {
  reportException(rk0::messages::CannotCastIncompatibleTypes(getHostTypeName()));
}

namespace detail {

// An array of another class gives the same empty result as an empty object array. Callers that
// must tell the two apart have to test the array beforehand.
std::vector<std::int32_t> enumerationValues(const vaArray& array, const std::string& className) {
  if (!omIsXOBS(array) || !vaIsClass(array, className)) return {};
  const vaArray::Int32s* values = omGetUnderlyingArray(array, className);
  return values ? *values : std::vector<std::int32_t>{};
}

// The empty case is built separately so that the result still carries the enumeration class.
vaArray enumerationArray(const std::string& className, const std::vector<std::int32_t>& values) {
  if (values.empty()) return omCreateXOBSEmpty(className);
  return omCreateBuiltinBasedArrayFromUnderlyingArray(className, vaArray(vaArray::Int32s(values)));
}

}  // namespace detail

namespace {

// Each standard type says how a row of its values becomes a host array, and how a host array gives its
// values. An array of no fitting kind makes a logical, number or integer reading raise the host's
// `CannotConvert`, and a text reading answer none, which the marshaler refuses.
struct BooleanKind {
  using T = bool;
  static const meta::PrimitiveType& type() { return meta::StandardTypes::boolean(); }
  static std::string host() { return "logical"; }
  static vaArray many(const std::vector<T>& values) { return vaArray(vaArray::Logicals(values)); }
  static vaArray one(T value) { return vaCreateLogicalScalar(value); }
  static std::optional<std::vector<T>> read(const vaArray& array) {
    // Emptiness is tested before the conversion, so an empty array of any class, a cell array too,
    // reads as no values and never raises.
    if (array.empty()) return std::vector<T>{};
    // The converted array is a temporary; its values are copied into the result before the
    // statement ends.
    return *xobs::XobTypeRepository::convert(array, "logical").as<vaArray::Logicals>();
  }
};

struct RealKind {
  using T = double;
  static const meta::PrimitiveType& type() { return meta::StandardTypes::real(); }
  static std::string host() { return "double"; }
  static vaArray many(const std::vector<T>& values) { return vaArray(vaArray::Doubles(values)); }
  static vaArray one(T value) { return vaCreateDoubleScalar(value); }
  static std::optional<std::vector<T>> read(const vaArray& array) {
    if (array.empty()) return std::vector<T>{};
    return *xobs::XobTypeRepository::convert(array, "double").as<vaArray::Doubles>();
  }
};

/// The values of enumerations: 64-bit cells that hold a 32-bit integer, sign-extended.
struct IntegerKind {
  using T = unsigned long;
  static const meta::PrimitiveType& type() { return meta::StandardTypes::integer(); }
  static std::string host() { return "int32"; }
  // Keeps the low 32 bits and reads them as signed: 0xFFFFFFFFFFFFFFFE becomes 0xFFFFFFFE and then
  // -2. read goes the other way, through int64, so that -2 gets its upper bits back.
  static std::int32_t narrowed(T value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  }
  static vaArray many(const std::vector<T>& values) {
    vaArray::Int32s integers;
    for (const T value : values) integers.push_back(narrowed(value));
    return vaArray(std::move(integers));
  }
  static vaArray one(T value) { return vaCreateInt32Scalar(narrowed(value)); }
  static std::optional<std::vector<T>> read(const vaArray& array) {
    if (array.empty()) return std::vector<T>{};
    std::vector<T> values;
    // The converted array needs a name: the loop walks a vector inside it, which a temporary would
    // not keep alive for the length of the loop.
    const vaArray integers = xobs::XobTypeRepository::convert(array, "int32");
    for (const std::int32_t integer : *integers.as<vaArray::Int32s>()) {
      values.push_back(static_cast<T>(static_cast<std::int64_t>(integer)));
    }
    return values;
  }
};

/// A text is a row of characters; several are a string array.
template <class Text>
struct TextKind {
  using T = Text;
  static std::u16string wide(const T& text) {
    if constexpr (std::is_same_v<T, std::u16string>) {
      return text;
    } else {
      return fl::i18n::to_ustring(text);
    }
  }
  static T narrow(const std::u16string& text) {
    if constexpr (std::is_same_v<T, std::u16string>) {
      return text;
    } else {
      return fl::i18n::ustring_to_utf8(text);
    }
  }
  static std::string host() { return "char"; }
  static vaArray many(const std::vector<T>& values) {
    vaArray::Strings texts;
    for (const T& value : values) texts.push_back(wide(value));
    return vaArray(std::move(texts));
  }
  static vaArray one(const T& value) { return vaCreateString_UTF16(wide(value)); }
  // The order of the tests matters. An array that reads as one text, even an empty text, stays one
  // value; only then does an empty array count as no values. Cell and string arrays are left to
  // vaGetTexts, and what it cannot read, such as a number, gives none.
  static std::optional<std::vector<T>> read(const vaArray& array) {
    if (const auto text = vaGetText(array)) return std::vector<T>{narrow(*text)};
    if (array.empty() && !array.as<vaArray::Cells>() && !array.as<vaArray::Strings>())
      return std::vector<T>{};
    const auto texts = vaGetTexts(array);
    if (!texts) return std::nullopt;
    std::vector<T> values;
    for (const std::u16string& text : *texts) values.push_back(narrow(text));
    return values;
  }
};

struct StringKind : TextKind<std::u16string> {
  static const meta::PrimitiveType& type() { return meta::StandardTypes::string(); }
};

struct StdStringKind : TextKind<std::string> {
  static const meta::PrimitiveType& type() { return meta::StandardTypes::stdString(); }
};

// The marshaler of one standard type. Kind supplies the element type T, the host type name and the
// array conversions; this class adds the counting of values and the wrapping into Value.
template <class Kind>
class StandardMarshaler final : public ValueMarshaler {
 public:
  using T = typename Kind::T;

  vaArray fromCollection(const AbstractPrimitiveCollection& collection) const override {
    return fromValueVector(collection.getAllValues());
  }

  vaArray fromValueVector(const std::vector<Value>& values) const override {
    std::vector<T> items;
    items.reserve(values.size());
    for (const Value& value : values) items.push_back(value.getValue<T>());
    return Kind::many(items);
  }

  vaArray valueToVaArray(const Value& value) const override {
    if (value.getMultiplicityKind() == MultiplicityKind::Optional) {
      // The type is checked even though there is nothing to convert, so an absent value of a
      // foreign type is not passed off as an empty array of this one.
      value.checkCompatible<boost::optional<T>>();
      return Kind::many({});
    }
    return Kind::one(value.getValue<T>());
  }

  // The number of values decides: for doubles, [] gives an Optional without a value, [3] gives 3,
  // and [3 4] is refused rather than cut to its first value.
  Value vaArrayToValue(const vaArray& array) const override {
    const std::vector<T> items = values(array);
    if (items.empty()) return Value(ValueMeta(getMetaType(), MultiplicityKind::Optional));
    if (items.size() > 1) refuse();
    return Value::createValue(getMetaType(), items.front());
  }

  std::vector<Value> toValueVector(const vaArray& array) const override {
    std::vector<Value> result;
    for (const T& item : values(array)) result.push_back(Value::createValue(getMetaType(), item));
    return result;
  }

  /// Unmanaged collections are made of enumerations' values only.
  Value toUnmanagedSequenceValue(const vaArray& /*array*/) const override { refuse(); }
  Value toUnmanagedSetValue(const vaArray& /*array*/) const override { refuse(); }

  std::string getHostTypeName() const override { return Kind::host(); }
  meta::Type getMetaType() const override { return Kind::type(); }

 private:
  // Both reading methods come through here, so an unreadable text array is refused in one place.
  std::vector<T> values(const vaArray& array) const {
    std::optional<std::vector<T>> items = Kind::read(array);
    if (!items) refuse();
    return std::move(*items);
  }
};

/// A value of the type "VaArray" holds a copy of a host array on the heap, which its receiver destroys.
class VaArrayMarshaler final : public ValueMarshaler {
 public:
  vaArray fromCollection(const AbstractPrimitiveCollection& collection) const override {
    return fromValueVector(collection.getAllValues());
  }

  // Each value gets a cell of its own, so arrays of different classes and sizes can stand side by
  // side.
  vaArray fromValueVector(const std::vector<Value>& values) const override {
    vaArray::Cells cells;
    for (const Value& value : values) cells.push_back(valueToVaArray(value));
    return vaArray(std::move(cells));
  }

  vaArray valueToVaArray(const Value& value) const override {
    if (value.getMultiplicityKind() == MultiplicityKind::Optional) {
      value.checkCompatible<boost::optional<vaArray_tag*>>();
      return vaArray();
    }
    const vaArray_tag* array = value.getValue<vaArray_tag*>();
    // The result is a copy; the array behind the pointer stays with its owner. A null pointer
    // reads as the empty array.
    return array ? *array : vaArray();
  }

  // There is no special case for an empty array: it is copied and held like any other, and does
  // not become an Optional.
  Value vaArrayToValue(const vaArray& array) const override {
    std::unique_ptr<vaArray_tag, xobs::property_array_deleter> copy(
        omCopyArrayForPropertyContainment(&array));
    Value value = Value::createValue<vaArray_tag*>(getMetaType(), copy.get());
    // Ownership passes on only once the Value exists; if createValue raises, copy still destroys
    // the array. From here the receiver must destroy it, as PrimitiveProperty::setValue and the
    // structure builder do.
    copy.release();
    return value;
  }

  /// A host array is one value, whatever it holds: the values of a collection cannot be told apart.
  std::vector<Value> toValueVector(const vaArray& /*array*/) const override { refuse(); }
  Value toUnmanagedSequenceValue(const vaArray& /*array*/) const override { refuse(); }
  Value toUnmanagedSetValue(const vaArray& /*array*/) const override { refuse(); }

  std::string getHostTypeName() const override { return "any"; }
  bool isCorrectType(const vaArray& /*array*/) const override { return true; }
  meta::Type getMetaType() const override { return meta::StandardTypes::vaArray(); }
};

struct Tables {
  std::mutex mutex;
  std::map<const meta::TypeImpl*, std::pair<meta::Type, std::unique_ptr<ValueMarshaler>>> marshalers;
  // Marshalers that were replaced or unregistered. They stay alive because a PrimitiveProperty
  // keeps a reference to its marshaler for its whole life.
  std::vector<std::unique_ptr<ValueMarshaler>> retired;

  // The caller holds the mutex, except while the table is being built. The old marshaler must be
  // moved out first, since the assignment to entry would destroy it.
  void put(const meta::Type& type, std::unique_ptr<ValueMarshaler> marshaler) {
    auto& entry = marshalers[type.getImpl()];
    if (entry.second) retired.push_back(std::move(entry.second));
    entry = {type, std::move(marshaler)};
  }
};

Tables& tables() {
  // Never destroyed, so that static destructors may still unregister.
  static Tables* const instance = [] {
    // The language runs this initialiser once, even with several threads arriving together, so put
    // needs no lock here. It works on made, because calling tables() from inside would re-enter
    // the initialisation.
    auto* made = new Tables;
    made->put(meta::StandardTypes::boolean(), std::make_unique<StandardMarshaler<BooleanKind>>());
    made->put(meta::StandardTypes::real(), std::make_unique<StandardMarshaler<RealKind>>());
    made->put(meta::StandardTypes::integer(), std::make_unique<StandardMarshaler<IntegerKind>>());
    made->put(meta::StandardTypes::string(), std::make_unique<StandardMarshaler<StringKind>>());
    made->put(meta::StandardTypes::stdString(), std::make_unique<StandardMarshaler<StdStringKind>>());
    made->put(meta::StandardTypes::vaArray(), std::make_unique<VaArrayMarshaler>());
    return made;
  }();
  return *instance;
}

}  // namespace

// The lock covers the lookup only. The pointer stays valid after it, but may be that of a
// marshaler which has since been replaced.
const ValueMarshaler* MetaMarshalerRegistry::findMarshaler(const meta::Type& type) {
  if (!type.getImpl()) return nullptr;
  Tables& all = tables();
  const std::lock_guard lock(all.mutex);
  const auto found = all.marshalers.find(type.getImpl());
  return found == all.marshalers.end() ? nullptr : found->second.second.get();
}

const ValueMarshaler& MetaMarshalerRegistry::getPropertyMarshaler(const meta::Type& type) {
  const ValueMarshaler* marshaler = findMarshaler(type);
  if (marshaler == nullptr) {
    // A null type also ends here, reported under an empty name, as it has none to ask for.
    reportException(rk0::messages::NoSuchType(type.getImpl() ? type->getQualifiedName() : std::u16string()));
  }
  return *marshaler;
}

// Takes over the marshaler and replaces one already registered for the type, a standard one
// included. Whoever looked up the earlier marshaler goes on using it.
void MetaMarshalerRegistry::registerMarshaler(const meta::Type& type,
                                              std::unique_ptr<ValueMarshaler> marshaler) {
  if (!type.getImpl() || !marshaler) reportException(rk0::messages::InvalidValue());
  Tables& all = tables();
  const std::lock_guard lock(all.mutex);
  all.put(type, std::move(marshaler));
}

// False means that the type had no marshaler. A null type needs no test of its own, since
// registerMarshaler refuses null keys.
bool MetaMarshalerRegistry::unregisterMarshaler(const meta::Type& type) {
  Tables& all = tables();
  const std::lock_guard lock(all.mutex);
  const auto found = all.marshalers.find(type.getImpl());
  if (found == all.marshalers.end()) return false;
  // The move has to precede erase, which would otherwise destroy a marshaler that properties may
  // still refer to.
  all.retired.push_back(std::move(found->second.second));
  all.marshalers.erase(found);
  return true;
}

}  // namespace rk::zero::hv

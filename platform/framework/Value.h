// A property value of any type, as reflection passes it: a type, a multiplicity, and a payload on the heap
// together with the functions that compare, hash, copy and free that payload.
//
// What a Value may be read as is said by `ValueTraits<T>`, one specialisation per C++ type: how to test a
// Value's type and kind (`checkCompatible<T>`), how to read it (`getValue<T>`), and what object its payload
// is. The framework gives them for its standard types, `boost::optional` of those, element handles, the
// model and the collection interfaces. A module adds its enumerations in one line each:
//
//   template <>
//   struct rk::zero::ValueTraits<mod::Colour> : rk::zero::EnumerationTraits<mod::Colour, "mod.Colour"> {};
//
// and so gets `boost::optional<Colour>`, and the standalone collections `std::vector<Colour>` and
// `std::set<Colour>` with their payload operations and extractor, from the templates below.
//
// Conventions that every Value keeps:
// - A set optional value is of kind single; the kind optional means that there is no value, and such a
//   Value reads as an unset optional even if it was given a payload.
// - Every element payload is a heap `ModelElement`, whatever the class of the element, so that a Value of
//   one class can be read as any class it conforms to.
// - An enumerator travels as an `unsigned long` that holds its value sign-extended; a reader takes the bits
//   of the enumeration's underlying type, and 0 when there is no payload.
#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <boost/optional.hpp>

#include "framework/Hashers.h"
#include "framework/Messages.h"
#include "framework/Model.h"
#include "framework/meta/MetaElements.h"
#include "framework/meta/StandardTypes.h"

struct vaArray_tag;

namespace rk::zero {

/// How many values a Value holds. Above `Single`, the Value is a collection.
enum class MultiplicityKind : std::uint32_t {
  Optional = 0,  ///< no value (an unset optional)
  Single = 1,
  Sequence = 2,
  Set = 3,
};

/// The type and kind part of a Value.
class ValueMeta {
 public:
  ValueMeta() = default;
  ValueMeta(meta::Type type, MultiplicityKind kind) : type_(std::move(type)), kind_(kind) {}

  /// The type and kind of `property`'s values, and the property. The values of a map count as a set: a map
  /// holds no element twice, and their order is the keys', not the caller's.
  explicit ValueMeta(const meta::Property& property);

  const meta::Type& getType() const { return type_; }
  /// The qualified name of the type; empty where there is none.
  std::u16string getTypeName() const;

  /// Empty unless the Value was made for a property.
  const meta::Property& getProperty() const { return property_; }

  MultiplicityKind getMultiplicityKind() const { return kind_; }
  bool isCollection() const { return kind_ > MultiplicityKind::Single; }

  /// Set for a Value that refers to a collection that a model owns, or that holds a model's value; clear for
  /// a standalone collection.
  bool isManaged() const { return managed_; }
  void setUnmanaged() { managed_ = false; }

 private:
  meta::Type type_;
  meta::Property property_;
  MultiplicityKind kind_ = MultiplicityKind::Optional;
  bool managed_ = true;
};

/// What a Value knows of the C++ type T. This primary template is empty: a type that has no specialisation
/// cannot travel in a Value. A specialisation has some of:
/// - `static bool fits(const ValueMeta&)`: whether a Value may be read as T (`checkCompatible`);
/// - `static T read(const Value&)`: the reading, once it fits (`getValue`);
/// - `using Payload`, `static Payload toPayload(const T&)`, `kind`, `managed`, `extractor`: how a Value of
///   T is made (`createValue`);
/// - `static bool hasType(const meta::Type&)`: the type test alone, for a type read from single values, which
///   is then also read as an optional.
template <class T>
struct ValueTraits {};

template <class T>
concept CheckableValueType = requires(const ValueMeta& meta) {
  { ValueTraits<T>::fits(meta) } -> std::same_as<bool>;
};

template <class T>
concept StorableValueType = CheckableValueType<T> && requires {
  typename ValueTraits<T>::Payload;
};

/// A type whose single value has one type test, so that it also travels as an optional.
template <class T>
concept SingleValueType = requires(const meta::Type& type) {
  { ValueTraits<T>::hasType(type) } -> std::same_as<bool>;
};

/// The handle of an element of some class: one that knows its meta class, and whose implementation is an
/// element's.
template <class T>
concept ElementHandleClass = std::derived_from<typename T::Impl, ModelElementImpl> && requires {
  { T::metaClass() } -> std::same_as<const meta::Class&>;
};

/// How a payload object of type P compares and hashes. Given for every payload type of the framework.
template <class P>
struct PayloadTraits;

namespace internal {
struct EnumerationTag {};
}  // namespace internal

/// An enumeration that a module has made a Value type with `EnumerationTraits`.
template <class E>
concept RegisteredEnumeration =
    std::is_enum_v<E> && std::derived_from<ValueTraits<E>, internal::EnumerationTag>;

class Value : public ValueMeta {
 public:
  using Deleter = void (*)(void* payload);
  using Cloner = void* (*)(const void* payload);
  using Comparator = bool (*)(const void* left, const void* right);
  using Hasher = std::size_t (*)(const void* payload);
  using Extractor = std::vector<Value> (*)(const Value& collection);

  /// What a Value does with its payload. With a deleter, the Value owns its payload; without one it refers
  /// to it, as to a collection that a model owns.
  struct Operations {
    Deleter deleter = nullptr;
    Cloner cloner = nullptr;
    Comparator comparator = nullptr;
    Hasher hasher = nullptr;
  };

  /// No type, no value.
  Value() = default;
  explicit Value(ValueMeta meta) : ValueMeta(std::move(meta)) {}
  Value(ValueMeta meta, void* payload, Operations operations, Extractor extractor = nullptr)
      : ValueMeta(std::move(meta)), payload_(payload), operations_(operations), extractor_(extractor) {}

  /// Clones the payload. Without a cloner the copy refers to the same payload and owns nothing.
  Value(const Value& other);
  Value(Value&& other) noexcept;
  Value& operator=(Value other) noexcept;
  ~Value();

  void swap(Value& other) noexcept;

  /// Null when the Value holds nothing.
  void* getPayload() const { return payload_; }
  const Operations& getOperations() const { return operations_; }
  /// Splits a standalone collection into single Values; null elsewhere.
  Extractor getExtractor() const { return extractor_; }

  /// The same type and kind, and equal payloads: by the comparator, or by address where there is none.
  bool operator==(const Value& other) const;
  /// The payload's hash: by the hasher, or of its address where there is none; 0 for no payload.
  std::size_t hash() const;

  /// Returns when the Value may be read as T; else raises `CannotCastIncompatibleTypes` with the qualified
  /// name of the Value's type, and changes nothing.
  template <CheckableValueType T>
  void checkCompatible() const {
    if (!ValueTraits<T>::fits(*this)) throwIncompatible();
  }

  /// A copy of what the Value holds, after `checkCompatible<T>`; T's empty value when it holds nothing.
  template <CheckableValueType T>
  T getValue() const {
    checkCompatible<T>();
    return ValueTraits<T>::read(*this);
  }

  /// A single Value that holds a counted copy of `element`, typed by the element's own class or, for an
  /// element that tests false (an empty handle or a dead element), by the property's type. Raises
  /// `CannotCastIncompatibleTypes` if that type does not conform to T. A dead element reads only as a class
  /// of its own (`getValue`).
  template <ElementHandleClass T>
  static Value createElementValue(const meta::Property& property, const T& element);

  /// A Value of `type` that holds `value`, managed, with T's payload operations: single, or of T's own
  /// kind for a standalone collection; an unset optional gives a Value of kind optional. Checks nothing.
  template <StorableValueType T>
  static Value createValue(const meta::Type& type, const T& value);

  /// The Value that `createValue` makes of `value`, but whose payload is `value` itself: it has T's
  /// comparator and hasher and neither deleter nor cloner, so it owns nothing and a copy refers to `value`
  /// too. For a reader that looks at a value in place; valid as long as `value` is. Only for a T that a
  /// Value holds as itself. Checks nothing.
  template <StorableValueType T>
  static Value lendValue(const meta::Type& type, const T& value);

  /// A Value of `type` with T's kind and payload operations but no payload: it reads as T's empty value, as
  /// `createValue` of that value does, without anything to allocate. By the common null rules it equals
  /// only another Value without a payload, so it stands for an empty value only where every Value that it
  /// meets is made alike.
  template <StorableValueType T>
  static Value createEmptyValue(const meta::Type& type);

  /// The payload operations of a Value that carries T. Each has the common null rules: a null payload
  /// equals only another null one, clones to null, hashes to 0 and is not freed.
  template <StorableValueType T>
  static void genericDeleter(void* payload);
  template <StorableValueType T>
  static void* genericCloner(const void* payload);
  template <StorableValueType T>
  static bool genericComparator(const void* left, const void* right);
  template <StorableValueType T>
  static std::size_t genericHasher(const void* payload);
  /// The four together. All types with the same payload share them.
  template <StorableValueType T>
  static constexpr Operations operationsOf();

  /// The single Values of a standalone collection of enumerators, in its order, each typed like the
  /// collection. Raises `CannotCastIncompatibleTypes` if the collection's type is not the enumeration's.
  template <class Collection>
  static std::vector<Value> typeMapperBasedExtractor(const Value& collection);

  /// Raises `CannotCastIncompatibleTypes` with the qualified name of this Value's type.
  [[noreturn]] void throwIncompatible() const;

 private:
  template <class T>
  using PayloadOf = typename ValueTraits<T>::Payload;

  template <class T>
  static void* newPayload(const T& value) {
    return std::make_unique<PayloadOf<T>>(ValueTraits<T>::toPayload(value)).release();
  }

  void* payload_ = nullptr;
  Operations operations_;
  Extractor extractor_ = nullptr;
};

// ---------------------------------------------------------------------------------------------------------
// The tests that the traits share, compiled once.

namespace internal {

template <class T>
inline constexpr bool isOptional = false;
template <class T>
inline constexpr bool isOptional<boost::optional<T>> = true;

/// Whether `type` is that standard type; never for a missing one.
bool isType(const meta::Type& type, const meta::PrimitiveType& standard);

/// Whether `type` is a class that is `metaClass` or below it.
bool conformsTo(const meta::Type& type, const meta::Class& metaClass);

/// Whether `type` describes elements: its own meta class is a class's. False for a missing type.
bool isClassType(const meta::Type& type);

/// Whether `type` is the type for models.
bool isModelType(const meta::Type& type);

/// The element's own class where it tests true, else the property's type.
meta::Type elementValueType(const ModelElementImpl* element, const meta::Property& property);
/// Refuses, with `CannotCastIncompatibleTypes` and the element's class, to read a dead element as a class
/// that it is not: typed by its property, the Value's type says nothing of it.
void checkDeadElementIsOf(const ModelElementImpl& element, const meta::Class& metaClass);

bool atMostOne(const ValueMeta& meta);
bool isSingle(const ValueMeta& meta);

/// A type of the meta registry found by its qualified name, kept until the registry next changes. Safe
/// from several threads; a lookup that finds its type kept takes no lock.
class RegisteredType {
 public:
  explicit RegisteredType(std::string_view qualifiedName) : name_(qualifiedName) {}

  /// Made once and never destroyed, so that static destructors may still check Values.
  static RegisteredType& make(std::string_view qualifiedName);

  /// Null while the registry has no type of that name.
  const meta::TypeImpl* get() const;

 private:
  std::string name_;
  mutable std::mutex mutex_;
  mutable std::atomic<std::uint64_t> generation_{NO_GENERATION};
  mutable std::atomic<const meta::TypeImpl*> type_{nullptr};
  mutable meta::Type kept_;  ///< keeps the type alive, so that its address stands for it alone

  static constexpr std::uint64_t NO_GENERATION = ~std::uint64_t{0};
};

/// What every single-valued type shares.
struct SingleForm {
  static constexpr MultiplicityKind kind = MultiplicityKind::Single;
  static constexpr bool managed = true;
  static constexpr Value::Extractor extractor = nullptr;
};

/// T held as itself, typed by the standard type that `Standard` gives.
template <class T, const meta::PrimitiveType& (*Standard)()>
struct StandardTraits : SingleForm {
  using Payload = T;
  static bool hasType(const meta::Type& type) { return isType(type, Standard()); }
  static bool fits(const ValueMeta& meta) { return isSingle(meta) && hasType(meta.getType()); }
  static T read(const Value& value) {
    const auto* payload = static_cast<const T*>(value.getPayload());
    return payload ? *payload : T{};
  }
  static const T& toPayload(const T& value) { return value; }
};

/// A model-owned collection, reached through its interface C.
template <class C, bool OfElements>
struct CollectionTraits {
  static bool fits(const ValueMeta& meta) {
    return meta.isCollection() && meta.isManaged() && meta.getType().getImpl() != nullptr &&
           isClassType(meta.getType()) == OfElements;
  }
  /// A Value that holds no collection does not fit either.
  static C& read(const Value& value) {
    if (value.getPayload() == nullptr) value.throwIncompatible();
    return *static_cast<C*>(value.getPayload());
  }
};

template <class E>
constexpr std::uint64_t widened(E enumerator) {
  return static_cast<std::uint64_t>(
      static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(enumerator)));
}

/// A standalone collection C of enumerators, of kind `Kind`.
template <class C, MultiplicityKind Kind>
struct EnumerationCollectionTraits {
  using Enumeration = typename C::value_type;
  using Payload = C;
  static constexpr MultiplicityKind kind = Kind;
  static constexpr bool managed = false;
  static constexpr Value::Extractor extractor = &Value::typeMapperBasedExtractor<C>;

  static bool fits(const ValueMeta& meta) {
    return meta.getMultiplicityKind() == Kind && !meta.isManaged() &&
           ValueTraits<Enumeration>::hasType(meta.getType());
  }
  static C read(const Value& value) {
    const auto* payload = static_cast<const C*>(value.getPayload());
    return payload ? *payload : C{};
  }
  static const C& toPayload(const C& value) { return value; }
};

}  // namespace internal

// ---------------------------------------------------------------------------------------------------------
// The types that Values carry.

template <>
struct ValueTraits<bool> : internal::StandardTraits<bool, &meta::StandardTypes::boolean> {};
template <>
struct ValueTraits<double> : internal::StandardTraits<double, &meta::StandardTypes::real> {};
template <>
struct ValueTraits<std::string> : internal::StandardTraits<std::string, &meta::StandardTypes::stdString> {};
template <>
struct ValueTraits<std::u16string> : internal::StandardTraits<std::u16string, &meta::StandardTypes::string> {
};
/// The host array is not owned by the Value: its payload is a cell that holds the pointer.
template <>
struct ValueTraits<vaArray_tag*> : internal::StandardTraits<vaArray_tag*, &meta::StandardTypes::vaArray> {};
/// Integers hold the values of enumerations, sign-extended.
template <>
struct ValueTraits<unsigned long> : internal::StandardTraits<unsigned long, &meta::StandardTypes::integer> {};

/// A set optional reads from a single Value that holds a payload; anything else reads as unset.
template <SingleValueType T>
struct ValueTraits<boost::optional<T>> : internal::SingleForm {
  using Payload = typename ValueTraits<T>::Payload;
  static bool fits(const ValueMeta& meta) {
    return internal::atMostOne(meta) && ValueTraits<T>::hasType(meta.getType());
  }
  static boost::optional<T> read(const Value& value) {
    if (value.getPayload() == nullptr || value.getMultiplicityKind() != MultiplicityKind::Single) return {};
    return ValueTraits<T>::read(value);
  }
};

/// An element of T's class or of one below it, or none.
template <ElementHandleClass T>
struct ValueTraits<T> : internal::SingleForm {
  using Payload = ModelElement;
  static bool fits(const ValueMeta& meta) {
    return internal::atMostOne(meta) && internal::conformsTo(meta.getType(), T::metaClass());
  }
  static T read(const Value& value) {
    const auto* payload = static_cast<const ModelElement*>(value.getPayload());
    if (payload == nullptr) return T();
    // The Value's type conforms to T's class, and a live element payload is of the Value's type.
    ModelElementImpl* const element = payload->getImpl();
    if constexpr (!std::is_same_v<T, ModelElement>) {
      if (element != nullptr && !element->isAlive()) internal::checkDeadElementIsOf(*element, T::metaClass());
    }
    return T(Counted<typename T::Impl>(static_cast<typename T::Impl*>(element)));
  }
  static ModelElement toPayload(const T& element) {
    return ModelElement(Counted<ModelElementImpl>(element.getImpl()));
  }
};

template <>
struct ValueTraits<Model> : internal::SingleForm {
  using Payload = Model;
  static bool fits(const ValueMeta& meta) {
    return internal::isSingle(meta) && internal::isModelType(meta.getType());
  }
  static Model read(const Value& value) {
    const auto* payload = static_cast<const Model*>(value.getPayload());
    return payload ? *payload : Model();
  }
  static const Model& toPayload(const Model& model) { return model; }
};

/// A collection of elements that a model owns.
template <>
struct ValueTraits<ReferenceCollection&> : internal::CollectionTraits<ReferenceCollection, true> {};
/// A collection of primitive values that a model owns.
template <>
struct ValueTraits<AbstractPrimitiveCollection&>
    : internal::CollectionTraits<AbstractPrimitiveCollection, false> {};

/// The traits of an enumeration E that the registry knows as `QualifiedName`. Its type is looked up on
/// first use and kept until the registry next changes.
template <class E, resource_core::Literal QualifiedName>
struct EnumerationTraits : internal::SingleForm, internal::EnumerationTag {
  static_assert(std::is_enum_v<E>);
  using Payload = unsigned long;

  static const meta::TypeImpl* registeredType() {
    static const internal::RegisteredType& type = internal::RegisteredType::make(QualifiedName.view());
    return type.get();
  }
  static bool hasType(const meta::Type& type) {
    return type.getImpl() != nullptr && type.getImpl() == registeredType();
  }
  static bool fits(const ValueMeta& meta) { return internal::isSingle(meta) && hasType(meta.getType()); }
  static E read(const Value& value) {
    const auto* payload = static_cast<const unsigned long*>(value.getPayload());
    return payload ? static_cast<E>(static_cast<std::underlying_type_t<E>>(*payload)) : E{};
  }
  static unsigned long toPayload(E enumerator) { return internal::widened(enumerator); }
};

template <RegisteredEnumeration E>
struct ValueTraits<std::vector<E>>
    : internal::EnumerationCollectionTraits<std::vector<E>, MultiplicityKind::Sequence> {};
template <RegisteredEnumeration E>
struct ValueTraits<std::set<E>> : internal::EnumerationCollectionTraits<std::set<E>, MultiplicityKind::Set> {
};

// ---------------------------------------------------------------------------------------------------------
// How payloads compare and hash.

template <class P>
struct PayloadTraits {
  static bool equal(const P& left, const P& right) { return left == right; }
  static std::size_t hash(const P& payload) { return std::hash<P>{}(payload); }
};

/// NaN differs from everything, +0 equals -0 and both hash to 0.
template <>
struct PayloadTraits<double> {
  static bool equal(double left, double right) { return left == right; }
  static std::size_t hash(double payload) { return payload == 0.0 ? 0 : std::hash<double>{}(payload); }
};

template <>
struct PayloadTraits<vaArray_tag*> {
  static bool equal(const vaArray_tag* left, const vaArray_tag* right) { return left == right; }
  static std::size_t hash(vaArray_tag* payload) {
    return services::hashers::RK0Hasher<vaArray_tag*>{}(payload);
  }
};

/// The same element; the hash is of its uuid, and 0 for an empty handle.
template <>
struct PayloadTraits<ModelElement> {
  static bool equal(const ModelElement& left, const ModelElement& right) {
    return left.getImpl() == right.getImpl();
  }
  static std::size_t hash(const ModelElement& element);
};

template <>
struct PayloadTraits<Model> {
  static bool equal(const Model& left, const Model& right) { return left.getImpl() == right.getImpl(); }
  static std::size_t hash(const Model& model) {
    return services::hashers::combine(0, reinterpret_cast<std::uintptr_t>(model.getImpl()));
  }
};

/// The same enumerators in the same order; the hash folds each one, sign-extended, into a seed from 0.
template <class C>
requires std::is_enum_v<typename C::value_type>
struct EnumerationCollectionPayloadTraits {
  static bool equal(const C& left, const C& right) { return left == right; }
  static std::size_t hash(const C& collection) {
    return services::hashers::combineRange(collection, &internal::widened<typename C::value_type>);
  }
};

template <class E>
requires std::is_enum_v<E>
struct PayloadTraits<std::vector<E>> : EnumerationCollectionPayloadTraits<std::vector<E>> {
};
template <class E>
requires std::is_enum_v<E>
struct PayloadTraits<std::set<E>> : EnumerationCollectionPayloadTraits<std::set<E>> {
};

// ---------------------------------------------------------------------------------------------------------

template <ElementHandleClass T>
Value Value::createElementValue(const meta::Property& property, const T& element) {
  Value value(ValueMeta(internal::elementValueType(element.getImpl(), property), MultiplicityKind::Single),
              newPayload<T>(element), operationsOf<T>());
  value.checkCompatible<T>();
  return value;
}

template <StorableValueType T>
Value Value::createValue(const meta::Type& type, const T& value) {
  if constexpr (internal::isOptional<T>) {
    if (!value) return Value(ValueMeta(type, MultiplicityKind::Optional));
    return createValue(type, *value);
  } else {
    ValueMeta meta(type, ValueTraits<T>::kind);
    if (!ValueTraits<T>::managed) meta.setUnmanaged();
    return Value(std::move(meta), newPayload<T>(value), operationsOf<T>(), ValueTraits<T>::extractor);
  }
}

template <StorableValueType T>
Value Value::lendValue(const meta::Type& type, const T& value) {
  static_assert(std::is_same_v<PayloadOf<T>, T>, "only a value that is its own payload can be lent");
  ValueMeta meta(type, ValueTraits<T>::kind);
  if (!ValueTraits<T>::managed) meta.setUnmanaged();
  Operations operations = operationsOf<T>();
  operations.deleter = nullptr;
  operations.cloner = nullptr;
  return Value(std::move(meta), const_cast<T*>(&value), operations, ValueTraits<T>::extractor);
}

template <StorableValueType T>
Value Value::createEmptyValue(const meta::Type& type) {
  ValueMeta meta(type, ValueTraits<T>::kind);
  if (!ValueTraits<T>::managed) meta.setUnmanaged();
  return Value(std::move(meta), nullptr, operationsOf<T>(), ValueTraits<T>::extractor);
}

template <StorableValueType T>
void Value::genericDeleter(void* payload) {
  std::default_delete<PayloadOf<T>>{}(static_cast<PayloadOf<T>*>(payload));
}

template <StorableValueType T>
void* Value::genericCloner(const void* payload) {
  if (payload == nullptr) return nullptr;
  return std::make_unique<PayloadOf<T>>(*static_cast<const PayloadOf<T>*>(payload)).release();
}

template <StorableValueType T>
bool Value::genericComparator(const void* left, const void* right) {
  if (left == nullptr || right == nullptr) return left == right;
  return PayloadTraits<PayloadOf<T>>::equal(*static_cast<const PayloadOf<T>*>(left),
                                            *static_cast<const PayloadOf<T>*>(right));
}

template <StorableValueType T>
std::size_t Value::genericHasher(const void* payload) {
  if (payload == nullptr) return 0;
  return PayloadTraits<PayloadOf<T>>::hash(*static_cast<const PayloadOf<T>*>(payload));
}

template <StorableValueType T>
constexpr Value::Operations Value::operationsOf() {
  using P = PayloadOf<T>;
  return {&genericDeleter<P>, &genericCloner<P>, &genericComparator<P>, &genericHasher<P>};
}

template <class Collection>
std::vector<Value> Value::typeMapperBasedExtractor(const Value& collection) {
  using E = typename Collection::value_type;
  static_assert(RegisteredEnumeration<E>);
  const auto* items = static_cast<const Collection*>(collection.getPayload());
  if (items == nullptr || items->empty()) return {};

  // Each single Value is typed like the collection, so one check answers for all of them.
  const ValueMeta single(collection.getType(), MultiplicityKind::Single);
  if (!ValueTraits<E>::fits(single)) collection.throwIncompatible();

  std::vector<Value> values;
  values.reserve(items->size());
  for (const E item : *items) values.emplace_back(single, newPayload<E>(item), operationsOf<E>());
  return values;
}

}  // namespace rk::zero

template <>
struct std::hash<rk::zero::Value> {
  std::size_t operator()(const rk::zero::Value& value) const { return value.hash(); }
};

/*
 * Implements a value that carries its type and multiplicity beside an untyped payload, and the
 * type checks made before such a value is cast. Copying, destroying, comparing and hashing go
 * through a table of function pointers that travels with the payload, so this code need not know
 * the payload's C++ type. A null deleter marks a payload that the value does not own. The helpers
 * at the end compare meta types by the identity of their implementations, and `RegisteredType`
 * caches a registry lookup by name until the registry's generation changes.
 */
#include "framework/Value.h"

#include <typeinfo>

#include "framework/meta/MetaRegistry.h"

namespace rk::zero {
namespace {

// Maps share the kind of sets, so the two cannot be told apart by kind afterwards. A number
// outside the enumerators falls through to Optional.
MultiplicityKind kindOf(ValueFlags flags) {
  switch (flags) {
    case ValueFlags::Optional:
      return MultiplicityKind::Optional;
    case ValueFlags::Required:
      return MultiplicityKind::Single;
    case ValueFlags::Sequence:
      return MultiplicityKind::Sequence;
    case ValueFlags::Set:
    case ValueFlags::Map:
      return MultiplicityKind::Set;
  }
  return MultiplicityKind::Optional;
}

}  // namespace

ValueMeta::ValueMeta(const meta::Property& property) : property_(property) {
  // A null property has nothing to dereference, so type and kind keep their initial values.
  if (property.getImpl() == nullptr) return;
  type_ = property->getType();
  kind_ = kindOf(property->getValueFlags());
}

std::u16string ValueMeta::getTypeName() const {
  return type_.getImpl() != nullptr ? type_->getQualifiedName() : std::u16string();
}

Value::Value(const Value& other)
    : ValueMeta(other),
      payload_(other.payload_),
      operations_(other.operations_),
      extractor_(other.extractor_) {
  if (payload_ == nullptr) return;
  if (operations_.cloner != nullptr) {
    // Until this assignment the payload is still the original's. If the cloner throws, the
    // destructor does not run for the unfinished copy, so the original's payload is not deleted.
    payload_ = operations_.cloner(payload_);
  } else {
    operations_.deleter = nullptr;  // the original keeps what it owns
  }
}

// The source is left with a null payload, so its destructor deletes nothing.
Value::Value(Value&& other) noexcept
    : ValueMeta(std::move(other)),
      payload_(std::exchange(other.payload_, nullptr)),
      operations_(other.operations_),
      extractor_(other.extractor_) {}

// The parameter is already a copy or a moved value, so self-assignment needs no check; the old
// payload is deleted as `other` goes out of scope.
Value& Value::operator=(Value other) noexcept {
  swap(other);
  return *this;
}

Value::~Value() {
  if (payload_ != nullptr && operations_.deleter != nullptr) operations_.deleter(payload_);
}

void Value::swap(Value& other) noexcept {
  std::swap(static_cast<ValueMeta&>(*this), static_cast<ValueMeta&>(other));
  std::swap(payload_, other.payload_);
  std::swap(operations_, other.operations_);
  std::swap(extractor_, other.extractor_);
}

bool Value::operator==(const Value& other) const {
  if (getType().getImpl() != other.getType().getImpl() ||
      getMultiplicityKind() != other.getMultiplicityKind()) {
    return false;
  }
  // The comparator gets both payloads as they are, null included. Without one, two values are
  // equal only if they share the same payload address, which matches the fallback in `hash`.
  if (operations_.comparator != nullptr) return operations_.comparator(payload_, other.payload_);
  return payload_ == other.payload_;
}

std::size_t Value::hash() const {
  if (payload_ == nullptr) return 0;
  if (operations_.hasher != nullptr) return operations_.hasher(payload_);
  return std::hash<const void*>{}(payload_);
}

void Value::throwIncompatible() const {
  reportException(rk0::messages::CannotCastIncompatibleTypes(getTypeName()));
}

std::size_t PayloadTraits<ModelElement>::hash(const ModelElement& element) {
  if (element.getImpl() == nullptr) return 0;
  return services::hashers::RK0Hasher<boost::uuids::uuid>{}(element->getUuid());
}

namespace internal {

bool isType(const meta::Type& type, const meta::PrimitiveType& standard) {
  return type.getImpl() != nullptr && type.getImpl() == standard.getImpl();
}

bool isClassType(const meta::Type& type) { return type.getImpl() != nullptr && type->isClass(); }

bool conformsTo(const meta::Type& type, const meta::Class& metaClass) {
  // Asked of the class itself: handing it `metaClass` as a Type would count a copy for every check.
  return isClassType(type) && metaClass.getImpl() != nullptr &&
         static_cast<const meta::ClassImpl*>(type.getImpl())->isOrDerivesFrom(metaClass.getImpl());
}

bool isModelType(const meta::Type& type) {
  // Only a primitive type stands for a C++ type that is not an element.
  if (dynamic_cast<const meta::PrimitiveTypeImpl*>(type.getImpl()) == nullptr) return false;
  return meta::MetaRegistry::getInstance()->isCorrectTypeForTypeId(type, typeid(Model).name());
}

meta::Type elementValueType(const ModelElementImpl* element, const meta::Property& property) {
  // A dead element answers for its property as an empty one does; reading it checks its own class.
  if (element != nullptr && element->isAlive()) return element->getMetaClass().as<meta::Type>();
  return property.getImpl() != nullptr ? property->getType() : meta::Type();
}

void checkDeadElementIsOf(const ModelElementImpl& element, const meta::Class& metaClass) {
  const meta::Class own = element.getMetaClass();
  if (own.getImpl() == nullptr || !own->conformsTo(metaClass)) {
    reportException(rk0::messages::CannotCastIncompatibleTypes(
        own.getImpl() != nullptr ? own->getQualifiedName() : std::u16string()));
  }
}

// Relies on the order of the enumerators: every kind declared up to Single counts as at most one.
bool atMostOne(const ValueMeta& meta) { return meta.getMultiplicityKind() <= MultiplicityKind::Single; }

bool isSingle(const ValueMeta& meta) { return meta.getMultiplicityKind() == MultiplicityKind::Single; }

RegisteredType& RegisteredType::make(std::string_view qualifiedName) {
  // Nothing deletes the released object, so the reference stays valid for the rest of the program.
  return *std::make_unique<RegisteredType>(qualifiedName).release();
}

const meta::TypeImpl* RegisteredType::get() const {
  const meta::MetaRegistry* registry = meta::MetaRegistry::getInstance();
  // Read before the lookup, so that what is kept is never older than the generation it is kept for.
  const std::uint64_t generation = registry->getGeneration();
  // The acquire pairs with the release store below: a thread that sees the current generation also
  // sees the type stored before it, without taking the lock.
  if (generation_.load(std::memory_order_acquire) == generation) return type_.load(std::memory_order_relaxed);

  const std::lock_guard lock(mutex_);
  // Another thread may have refreshed the entry while this one waited for the mutex.
  if (generation_.load(std::memory_order_relaxed) != generation) {
    kept_ = registry->getType(name_);
    type_.store(kept_.getImpl(), std::memory_order_relaxed);
    // Stored last, so that no reader finds the new generation with the old type. If the registry
    // moves from 5 to 6 during the lookup, the result is marked 5 and the next call looks it up
    // again.
    generation_.store(generation, std::memory_order_release);
  }
  return type_.load(std::memory_order_relaxed);
}

}  // namespace internal
}  // namespace rk::zero

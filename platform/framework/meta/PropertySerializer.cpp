#include "framework/meta/PropertySerializer.h"

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "foundation/TextConversion.h"
#include "framework/Value.h"
#include "framework/meta/StandardSerializers.h"

namespace rk::zero::meta {

boost::optional<std::u16string> PropertySerializer::serializeOptionalValue(const Value& /*value*/) const {
  return boost::none;
}

Value PropertySerializer::toOptionalValue(const Value& value) const { return value; }

Value PropertySerializer::parseUtf8Value(std::string_view text, const Type& type) const {
  return parseValue(fl::i18n::to_ustring(text), type);
}

void PropertySerializer::parseUtf8ValueInto(std::string_view text, const Type& type, Value& value) const {
  value = parseUtf8Value(text, type);
}

Value PropertySerializer::parseOptionalValue(const std::u16string& text, const Type& type) const {
  return parseValue(text, type);
}

Value PropertySerializer::createEmptyOptionalValue(const Type& type) const {
  return Value(ValueMeta(type, MultiplicityKind::Optional));
}

Value PropertySerializer::createDefaultValue(const Type& type) const {
  return Value(ValueMeta(type, MultiplicityKind::Single));
}

void PropertySerializer::releaseValue(Value&& /*value*/, const Type& /*type*/) const {}

Value PropertySerializer::combineAsUnmanagedSequenceValue(const Type& type, const std::vector<Value>&) const {
  Value(ValueMeta(type, MultiplicityKind::Sequence)).throwIncompatible();
}

Value PropertySerializer::combineAsUnmanagedSetValue(const Type& type, const std::vector<Value>&) const {
  Value(ValueMeta(type, MultiplicityKind::Set)).throwIncompatible();
}

// Lookups take no lock: they read an immutable snapshot of the table. A registration publishes a new
// snapshot under the mutex and keeps the old ones, and every serializer ever registered, for as long as the
// process lives, since a reader may still hold them. Registrations are few, so what is kept stays small.
struct PropertySerializerRegistry::Table {
  using Formats = std::map<std::string, const PropertySerializer*, std::less<>>;
  using Snapshot = std::unordered_map<const TypeImpl*, Formats>;

  std::atomic<const Snapshot*> current{nullptr};
  /// Moved on after each new snapshot is published.
  std::atomic<std::uint64_t> generation{0};
  std::mutex mutex;
  std::vector<std::unique_ptr<const Snapshot>> snapshots;
  std::vector<std::unique_ptr<PropertySerializer>> serializers;
  std::vector<Type> types;  ///< keeps each key's type alive, so that its address stands for it alone
};

PropertySerializerRegistry::PropertySerializerRegistry() : table_(std::make_unique<Table>()) {}

PropertySerializerRegistry* PropertySerializerRegistry::getInstance() {
  // Never destroyed, so that static destructors may still use it.
  static union Storage {
    Storage() : registry() {}
    ~Storage() {}
    PropertySerializerRegistry registry;
  } storage;
  return &storage.registry;
}

void PropertySerializerRegistry::registerPropertySerializer(const Type& type,
                                                            std::unique_ptr<PropertySerializer> serializer,
                                                            const std::string& format) {
  Table& table = *table_;
  const std::lock_guard lock(table.mutex);
  const Table::Snapshot* current = table.current.load(std::memory_order_relaxed);
  auto next =
      current != nullptr ? std::make_unique<Table::Snapshot>(*current) : std::make_unique<Table::Snapshot>();
  if (serializer) {
    (*next)[type.getImpl()][format] = serializer.get();
    table.serializers.push_back(std::move(serializer));
    table.types.push_back(type);
  } else if (const auto entry = next->find(type.getImpl()); entry != next->end()) {
    entry->second.erase(format);  // nothing replaces the old one: the standard form, if any, is back
  }
  // Kept before it is published: a snapshot that readers may hold must not go with a failed registration.
  const Table::Snapshot* const published = next.get();
  table.snapshots.push_back(std::move(next));
  table.current.store(published, std::memory_order_release);
  table.generation.fetch_add(1, std::memory_order_acq_rel);
}

std::uint64_t PropertySerializerRegistry::getGeneration() const {
  return table_->generation.load(std::memory_order_acquire);
}

const PropertySerializer* PropertySerializerRegistry::getPropertySerializer(const Type& type,
                                                                            const std::string& format) const {
  if (const Table::Snapshot* snapshot = table_->current.load(std::memory_order_acquire)) {
    if (const auto entry = snapshot->find(type.getImpl()); entry != snapshot->end()) {
      if (const auto found = entry->second.find(format); found != entry->second.end()) return found->second;
    }
  }
  return format.empty() ? internal::findStandardSerializer(type) : nullptr;
}

}  // namespace rk::zero::meta

/*
 * Keeps elements in a std::map under the text of the property that qualifies the collection's own
 * property. The key is read when an element enters and is not read again, while removal looks for
 * the element itself. The public changes attach or detach around the recorded map change inside an
 * Operation that commits last; the basic forms change only the map. View offers the same map to
 * generic callers.
 */
#include "KeyedElementList.h"

#include <algorithm>

#include "framework/Value.h"

namespace support {

using rk::zero::GenericMapInterface;
using rk::zero::ModelElement;
using rk::zero::Value;
namespace meta = rk::zero::meta;
namespace messages = rk0::messages;

class KeyedElementList::View : public GenericMapInterface {
 public:
  explicit View(KeyedElementList& map) : map_(&map) {}

  std::size_t genericSize() const override { return map_->entries_.size(); }
  void genericAdd(const ModelElement& element) override {
    if (map_->acceptsGeneric(element)) map_->insert(element);
  }
  void genericRemove(const ModelElement& element) override {
    if (map_->acceptsGeneric(element)) map_->erase(element);
  }
  void genericClear() override { map_->clear(); }
  void genericBasicClear() override { map_->basicClear(); }
  bool genericContains(const ModelElement& element) const override {
    // findEntry goes by the element and not by its key, so another element with an equal key does
    // not count as contained.
    return map_->fitsGeneric(element) && map_->findEntry(element) != map_->entries_.end();
  }
  ModelElement genericGet(const Value& key) const override { return map_->find(key.getValue<std::string>()); }
  meta::Type getQualifierType() const override {
    return map_->getCollectionProperty()->getQualifiedBy()->getType();
  }
  // Wraps each key in the qualifier's type. The order is that of the map, so the keys line up with
  // getAllValues().
  std::vector<Value> genericKeys() const override {
    std::vector<Value> keys;
    for (const auto& [key, element] : map_->entries_)
      keys.push_back(Value::createValue(getQualifierType(), key));
    return keys;
  }

 private:
  KeyedElementList* map_;
};

// Passes no opposite property to the base, unlike ElementList, which takes one from its caller.
KeyedElementList::KeyedElementList(rk::zero::ModelElementImpl* owner, meta::Property property,
                                   meta::Type elementType)
    : ReferenceCollection(owner, std::move(property), nullptr), elementType_(std::move(elementType)) {
  setGenericInterface(std::make_unique<View>(*this));
}

std::string KeyedElementList::keyOf(const ModelElement& element) const {
  const meta::Property key = getCollectionProperty()->getQualifiedBy();
  const auto text = element->getPropertyValue(key, rk::zero::ModelElementImpl::IN_MEMORY_ONLY)
                        .getValue<boost::optional<std::string>>();
  // The dereference below relies on reportException not returning.
  if (!text) rk::zero::reportException(messages::UniquenessConstraint());
  return *text;
}

// A linear search by element, so an entry is still found if the element's key property has changed
// since it was added.
std::map<std::string, ModelElement>::iterator KeyedElementList::findEntry(const ModelElement& element) {
  return std::find_if(entries_.begin(), entries_.end(),
                      [&element](const auto& entry) { return entry.second == element; });
}

// The empty handle must be turned away first, since keyOf dereferences it. Adding an element that
// is already here raises as well, because its own key is taken. Keys sort as text: R10 stands
// before R2.
void KeyedElementList::insert(const ModelElement& element) {
  if (!element) return;
  checkCompatibleModel(element.getImpl());
  std::string key = keyOf(element);
  if (entries_.count(key) != 0) rk::zero::reportException(messages::UniquenessConstraint());
  Operation operation(*this);
  modifying();
  recordedInsert(entries_, {std::move(key), element});
  attach(*element);
  operation.commit();
}

void KeyedElementList::erase(const ModelElement& element) {
  // The iterator is used again after modifying() and detach, so neither may remove this entry from
  // the map. An element that is not here returns before any Operation opens.
  const auto entry = findEntry(element);
  if (entry == entries_.end()) return;
  Operation operation(*this);
  modifying();
  detach(*element);
  recordedErase(entries_, entry);
  operation.commit();
}

void KeyedElementList::clear() {
  Operation operation(*this);
  modifying();
  const Detacher detacher(*this);
  // Every element is detached while the map still holds it; clearing first would leave nothing to
  // walk.
  for (const auto& [key, element] : entries_) detacher(*element);
  recordedClear(entries_);
  operation.commit();
}

ModelElement KeyedElementList::find(const std::string& key) const {
  const auto found = entries_.find(key);
  return found != entries_.end() ? found->second : ModelElement();
}

std::vector<ModelElement> KeyedElementList::getAllValues() const {
  std::vector<ModelElement> values;
  for (const auto& [key, element] : entries_) values.push_back(element);
  return values;
}

void KeyedElementList::replaceProxy(const ModelElement& /*loaded*/, std::uint64_t /*index*/) {}

void KeyedElementList::basicAdd(const ModelElement& element) {
  Operation operation(*this);
  modifying();
  // An unset key raises inside keyOf, after modifying() but before the map changes, and the commit
  // is not reached.
  recordedInsert(entries_, {keyOf(element), element});
  operation.commit();
}

void KeyedElementList::basicRemove(const ModelElement& element) {
  Operation operation(*this);
  modifying();
  // Unlike erase, an absent element still runs modifying() and commits an Operation that removed
  // nothing.
  if (const auto entry = findEntry(element); entry != entries_.end()) recordedErase(entries_, entry);
  operation.commit();
}

void KeyedElementList::basicClear() {
  modifying();
  recordedClear(entries_);
}

void KeyedElementList::basicCopyValues(const ReferenceCollection& other) {
  Operation operation(*this);
  modifying();
  // The cast is unchecked: the other collection must be a KeyedElementList. Its keys are taken
  // over as they stand, not read again from the elements.
  recordedAssign(entries_, static_cast<const KeyedElementList&>(other).entries_);
  operation.commit();
}

bool KeyedElementList::basicContainsProxyTo(const ModelElement& /*element*/) { return false; }

}  // namespace support

// What the tests of the element classes share: reflection's tag and the meta table, a builder given a name
// and an identifier, the contents of a keyed map, observers that count what they are told or keep one
// property's change, and the scope of an observer.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <boost/optional.hpp>
#include <boost/optional/optional_io.hpp>

#include "framework/ChangeRecord.h"
#include "framework/ReferenceCollection.h"
#include "model/CompTestModel.h"

namespace compTestModel::test {

inline const rk::zero::ModelElementImpl::ReflectionPrivateTag& PUBLIC =
    rk::zero::ModelElementImpl::PUBLIC_ACCESS;

inline const rk::zero::meta::Property& property(MetaPosition position) {
  return pattern::metaPropertyAt(position);
}

/// A single Value of the attribute at `position`.
template <class T>
rk::zero::Value valueOf(MetaPosition position, T value) {
  return rk::zero::Value::createValue(property(position)->getType(), std::move(value));
}

/// Gives a service's builder its Name, where there is one, and its Identifier.
inline void name(rk::zero::ElementBuilder& builder, const boost::optional<std::string>& name,
                 const std::string& identifier = {}) {
  if (name) builder.setOrAdd(property(MetaPosition::ServiceName), valueOf(MetaPosition::ServiceName, *name));
  builder.setOrAdd(property(MetaPosition::ServiceIdentifier),
                   valueOf(MetaPosition::ServiceIdentifier, identifier));
}

/// Each key of a map with the element that it holds there.
using Entries = std::map<std::string, const rk::zero::ModelElementImpl*>;
template <class Map>
Entries entriesOf(const Map& map) {
  Entries entries;
  for (const rk::zero::Value& key : map.getAllKeys()) {
    const auto text = key.getValue<std::string>();
    entries[text] = map[text].getImpl();
  }
  return entries;
}

/// Counts the commits that it is told of, and the changes in them.
struct Counter : rk::zero::ModelObserver {
  void modelChanged(const rk::zero::Model&, const std::vector<Change>& changes) override {
    ++commits;
    this->changes += changes.size();
  }
  std::size_t commits = 0;
  std::size_t changes = 0;
};

/// The collection that a reflective read of a many-valued property gives.
inline rk::zero::ReferenceCollection& collectionIn(const rk::zero::Value& value) {
  value.checkCompatible<rk::zero::ReferenceCollection&>();
  return *static_cast<rk::zero::ReferenceCollection*>(value.getPayload());
}

/// Keeps, of the modifications of `element` that it is told of, whether `property` changed, its old value
/// and, for a collection, how many members the old one held; the records live only as long as the call.
struct Recorder : rk::zero::ModelObserver {
  Recorder(const rk::zero::ModelElementImpl* element, const rk::zero::meta::Property& property)
      : element(element), property(property) {}
  void modelChanged(const rk::zero::Model&, const std::vector<Change>& changes) override {
    for (const Change& change : changes) {
      if (change.kind != ChangeKind::Modified || change.element.getImpl() != element) continue;
      const auto& record = static_cast<const rk::zero::ModelElementImpl::Storage&>(*change.record);
      changed = record.isChanged(*property->getPropertyIndex());
      if (changed) old = record.getOldValue(property, PUBLIC);
      if (changed && property->isMany()) oldMembers = collectionIn(old).getAllValuesAndProxies().size();
    }
  }
  const rk::zero::ModelElementImpl* element;
  const rk::zero::meta::Property& property;
  bool changed = false;
  rk::zero::Value old;
  std::size_t oldMembers = 0;
};

/// Observes `model` for its lifetime.
class Observing {
 public:
  Observing(const rk::zero::Model& model, rk::zero::ModelObserver& observer) : model_(model) {
    model_->setObserver(&observer);
  }
  Observing(const Observing&) = delete;
  Observing& operator=(const Observing&) = delete;
  ~Observing() { model_->setObserver(nullptr); }

 private:
  rk::zero::Model model_;
};

}  // namespace compTestModel::test

// What the tests of the containers share: reflection's tag and the meta table, a builder given a name and
// an identifier, the contents of a keyed map, and an observer that counts what it is told.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <boost/optional.hpp>
#include <boost/optional/optional_io.hpp>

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

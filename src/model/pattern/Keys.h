// The setter of a key by which a container's map holds its elements: a Block's Zid in its System, a
// service's Name in a System, a data object's Identifier in a Block.
#pragma once

#include <initializer_list>

#include "framework/Messages.h"
#include "framework/Model.h"
#include "model/pattern/MetaTable.h"

namespace compTestModel::pattern {

/// Runs `assign`, which gives `element` its new key, so that the map that holds the element keeps it under
/// that key. When the element is contained through one of `maps`, `taken(container, map)` first tells
/// whether the new key is refused there, which raises `UniquenessConstraint` before anything changes; then,
/// in one transaction, the element leaves the map, takes the key and comes back under it. An element held
/// by none of them just takes the key.
template <class Taken, class Assign>
void setKey(rk::zero::ModelElementImpl& element, std::initializer_list<MetaPosition> maps, Taken&& taken,
            Assign&& assign) {
  const rk::zero::meta::Property feature = element.containmentFeature();
  const rk::zero::meta::Property* through = nullptr;
  MetaPosition map{};
  for (const MetaPosition position : maps) {
    if (feature && feature == metaPropertyAt(position)) {
      through = &metaPropertyAt(position);
      map = position;
    }
  }
  rk::zero::ModelElementImpl* container = through ? element.basicContainer() : nullptr;
  if (container && taken(*container, map)) rk::zero::reportException(rk0::messages::UniquenessConstraint());
  rk::zero::Transaction transaction = element.beginChange();
  if (container) element._inverseRemoveThis(container, *through);
  assign();
  if (container) element._inverseAddThis(container, *through, true);
  transaction.commit();
}

}  // namespace compTestModel::pattern

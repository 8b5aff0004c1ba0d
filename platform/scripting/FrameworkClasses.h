// The host classes of the framework's own types, which the module's host classes name: the model, the root
// element class, the meta classes of classes and of arguments, and the collections of elements.
//
// They live in the host packages "rk.zero" and "rk.zero.meta", which the library registers when it is
// loaded. One framework object has one host object; the binding holds one reference, which the host object
// gives back when it goes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "array/Array.h"
#include "framework/Model.h"
#include "framework/ModelElement.h"
#include "framework/ReferenceCollection.h"
#include "framework/meta/MetaElements.h"
#include "objects/Factory.h"
#include "objects/XobClass.h"

namespace rk::zero::hv {

inline constexpr const char* MODEL_HOST_CLASS = "rk.zero.Model";
inline constexpr const char* SET_HOST_CLASS = "rk.zero.Set";
inline constexpr const char* SEQUENCE_HOST_CLASS = "rk.zero.Sequence";
inline constexpr const char* MAP_HOST_CLASS = "rk.zero.Map";
inline constexpr const char* MULTIMAP_HOST_CLASS = "rk.zero.Multimap";

/// Places the packages "rk.zero" and "rk.zero.meta" in the host, once; later calls do nothing.
void registerFrameworkPackages();

/// The host object of `model`, an object of "rk.zero.Model"; a null model gives the class's empty array.
vaArray announceModel(const Model& model);

/// The model bound to the first object of `array`; null for an empty array, an object of another class, or
/// a model that no longer lives.
Model modelFromHostArray(const vaArray& array);

/// The host object of a meta class, an object of "rk.zero.meta.Class".
vaArray announceMetaClass(const meta::Class& metaClass);

/// The host class of a collection: by its generic view a sequence, a keyed map, a multimap, else a set.
std::string collectionHostClass(const ReferenceCollection* collection);

/// The host object of `collection`, of the class that `collectionHostClass` chooses. A new binding holds a
/// reference to the collection's owner, so that the collection lives as long as the host object. A null
/// collection gives the empty array of "rk.zero.Set"; a collection without owner (a snapshot) raises
/// `InvalidValue`.
vaArray announceCollection(const ReferenceCollection* collection);

/// The collection bound to the first object of `array`; null for anything else.
ReferenceCollection* collectionFromHostArray(const vaArray& array);

/// A read-only host property, declared "rk.zero.Set", that hands out the collection which `accessor` gives
/// for the bound element.
class CollectionProperty final : public xobs::factory::impl::PropertyImplBase {
 public:
  using Accessor = std::function<ReferenceCollection*(const ModelElement& element)>;

  CollectionProperty(std::string name, std::uint32_t attributes, Accessor accessor);

  std::string getDataType() const override { return SET_HOST_CLASS; }
  bool isReadOnly() const override { return true; }
  /// Raises `InvalidHandle` for an object bound to no live element.
  vaArray getValue(const xobs::XobInterface& object) const override;
  /// Raises `ReadOnlyProperty`.
  void setValue(const xobs::XobInterface& object, const vaArray& value) const override;

 private:
  Accessor accessor_;
};

/// Adds a `CollectionProperty` to the class under definition.
void addCollectionProperty(xobs::XobClass& definition, std::string name,
                           CollectionProperty::Accessor accessor, std::uint32_t attributes = 0);

}  // namespace rk::zero::hv

// The framework's own meta model, built by the registry when it is made: the meta classes of the meta
// elements, the composite properties through which meta elements own each other, and the standard types.
// For the meta layer's sources only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <boost/uuid/uuid.hpp>

#include "framework/Model.h"
#include "framework/meta/MetaElements.h"

namespace rk::zero::meta::internal {

struct FrameworkMetaModel {
  Package root;  ///< holds the standard types, and the package "rk"
  Package rk, zero, meta;

  Class modelElement;
  Class type, primitiveType, enumeration, enumLiteral, typedElement, property, operation, argument,
      structuredType, klass, package;

  Property packageSubPackage;        ///< Package.subPackage
  Property packageOwnedType;         ///< Package.ownedType
  Property packageImportedUri;       ///< Package.importedPackageURI, the one that owns no element
  Property structuredTypeAttribute;  ///< StructuredType.ownedAttribute
  Property structuredTypeOperation;  ///< StructuredType.ownedOperation
  Property operationArgument;        ///< Operation.argument
  Property enumLiteralOfEnum;        ///< Enum.literal

  PrimitiveType boolean, string, stdString, real, integer, vaArray, model;
};

/// What the registry keeps of the framework's types: the run-time names of the C++ types that the standard
/// types stand for, and the C++ names of the meta classes.
struct FrameworkRegistrations {
  std::vector<std::pair<Type, std::string>> typeIds;
  std::vector<std::pair<Type, std::string>> names;
};

/// Builds the framework's meta model in `model`, once, for the registry as it is made.
FrameworkRegistrations buildFrameworkMetaModel(const Model& model);

/// The framework's meta model, built on first use. While the registry builds it, its own thread sees the
/// handles filled so far.
const FrameworkMetaModel& framework();

/// Grows with every change of a meta element or of the registry's tables. Read without a lock.
std::uint64_t metaGeneration();
void metaModelChanged();

/// A new meta element of `model`, part of the open transaction. The model refuses it when frozen.
template <class ImplT, class... Arguments>
Counted<ImplT> createElement(const Model& model, const boost::uuids::uuid& uuid, Arguments&&... arguments) {
  Counted<ImplT> element(
      std::make_unique<ImplT>(model, uuid, std::forward<Arguments>(arguments)...).release());
  element->notifyCreated();
  metaModelChanged();
  return element;
}

/// Holds a `T` that is never destroyed, so that static destructors may still use it.
template <class T>
class NeverDestroyed {
 public:
  template <class... Arguments>
  constexpr explicit NeverDestroyed(Arguments&&... arguments)
      : value_(std::forward<Arguments>(arguments)...) {}
  NeverDestroyed(const NeverDestroyed&) = delete;
  NeverDestroyed& operator=(const NeverDestroyed&) = delete;
  ~NeverDestroyed() {}

  T& get() { return value_; }

 private:
  union {
    T value_;
  };
};

}  // namespace rk::zero::meta::internal

// The registration of the metamodel compTestModel: the process-wide object that creates the package's meta
// elements in the framework's meta registry on first use, connects them, and keeps a handle to each at its
// fixed position, through which the rest of the module reaches them.
//
// The instance is made on the first `getInstance()`, which runs the whole start-up, and is never destroyed:
// its handles keep the meta elements alive, and the package stays registered. A start-up that fails leaves
// no instance, so the next call tries again. Once made, the instance is only read, from any thread, without
// a lock.
#pragma once

#include <array>
#include <variant>

#include "framework/meta/AbstractMetaPackage.h"
#include "framework/meta/MetaElements.h"
#include "metapackage/MetaPositions.h"

namespace rk::zero::meta {
class MetaRegistry;
class PropertySerializerRegistry;
}  // namespace rk::zero::meta

namespace compTestModel {

namespace schema {
struct OperationRow;
struct PropertyRow;
struct TypeRef;
}  // namespace schema

class MetaPackageCompTestModel : public rk::zero::meta::AbstractMetaPackage {
 public:
  /// The handle at a position, of the kind of meta element that the position holds.
  using MetaHandle =
      std::variant<rk::zero::meta::Package, rk::zero::meta::Class, rk::zero::meta::Property,
                   rk::zero::meta::Operation, rk::zero::meta::Argument, rk::zero::meta::PrimitiveType,
                   rk::zero::meta::Enum, rk::zero::meta::EnumLiteral>;

  /// Never null. The first call registers the package; it raises what the start-up raises, and a later
  /// call then starts over.
  static MetaPackageCompTestModel* getInstance();

  MetaPackageCompTestModel(const MetaPackageCompTestModel&) = delete;
  MetaPackageCompTestModel& operator=(const MetaPackageCompTestModel&) = delete;

  /// The handle at `position`, which must hold a meta element of kind `H` (`std::bad_variant_access`
  /// otherwise): `get<rk::zero::meta::Class>(MetaPosition::Block)`.
  template <class H>
  const H& get(MetaPosition position) const {
    return std::get<H>(handles_[static_cast<std::size_t>(position)]);
  }

  const MetaHandle& at(MetaPosition position) const { return handles_[static_cast<std::size_t>(position)]; }

 private:
  MetaPackageCompTestModel();
  ~MetaPackageCompTestModel() = default;

  /// The start-up: under the registry's mutex and a thaw of its model, replaces an earlier registration
  /// of the package, then creates, connects and registers it in one transaction.
  void initialize();

  /// Creates every meta element of the package and stores it at its position.
  void instantiate_compTestModel(rk::zero::meta::MetaRegistry* registry);

  /// Connects the meta elements, and registers the types' names, factories, invokers and serializers.
  void weave_compTestModel(rk::zero::meta::MetaRegistry* registry,
                           rk::zero::meta::PropertySerializerRegistry* serializers);

  template <class H>
  const H& store(MetaPosition position, H handle) {
    return std::get<H>(handles_[static_cast<std::size_t>(position)] = std::move(handle));
  }

  void instantiateClasses();
  void instantiateProperty(const schema::PropertyRow& row);
  void instantiateOperation(const schema::OperationRow& row);
  void instantiatePrimitiveTypes(rk::zero::meta::MetaRegistry& registry);
  void instantiateEnumerations();

  /// The type at the position that `type` names, or the one that the registry now knows by its name.
  rk::zero::meta::Type typeOf(rk::zero::meta::MetaRegistry& registry, const schema::TypeRef& type) const;

  void weaveClasses(rk::zero::meta::MetaRegistry& registry);
  void weaveProperty(rk::zero::meta::MetaRegistry& registry, const rk::zero::meta::Class& owner,
                     const schema::PropertyRow& row);
  void weaveOperation(rk::zero::meta::MetaRegistry& registry, const rk::zero::meta::Class& owner,
                      const schema::OperationRow& row);
  void weaveEnumerations(rk::zero::meta::MetaRegistry& registry,
                         rk::zero::meta::PropertySerializerRegistry& serializers);

  /// Destroyed from the last position to the first.
  std::array<MetaHandle, metaPositionCount> handles_;
};

}  // namespace compTestModel

// The process-wide registry of meta elements: the model that holds them, the root packages, the types by
// name, and the factories through which the framework makes collections and builders of a type.
//
// It is made on first use and never destroyed. Its tables are read from any thread; they change only under
// its mutex, which its holder may lock again, and while its model is thawed.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Model.h"
#include "framework/meta/MetaElements.h"

namespace rk::zero::meta {

class MetaRegistry {
 public:
  using CollectionFactory = AbstractOwnedCollection* (*)(const ModelElement& owner, const Property& property);
  using BuilderFactory = std::unique_ptr<ElementBuilder> (*)(const Model& model);

  /// The namespace URI of the framework's own root package, which holds the standard types and the
  /// packages "rk.zero" and "rk.zero.meta".
  static constexpr std::u16string_view FRAMEWORK_URI = u"http://rk0.tvtz.invalid/rk0/meta/19700101";

  static MetaRegistry* getInstance();

  const Model& getModel() const;
  Model::Freezer& getFreezer();
  std::recursive_mutex& getMutex();

  /// By qualified name ("compTestModel.Block", "rk.zero.ModelElement") or by a name registered for the type;
  /// an empty handle if there is none.
  Type getType(const std::u16string& name) const;
  Type getType(const std::string& name) const;
  /// An empty handle if the registry has no primitive type of that name ("Boolean", "VaArray", ...).
  PrimitiveType getPrimitiveType(const std::u16string& name) const;

  /// Whether `type` stands for the C++ type whose run-time name is `typeIdName`.
  bool isCorrectTypeForTypeId(const Type& type, const std::string& typeIdName) const;

  void registerType(const Type& type, CollectionFactory collectionFactory, BuilderFactory builderFactory);
  /// Empty names are ignored.
  void registerTypeNames(const Type& type, const std::string& first, const std::string& second,
                         const std::string& third);
  /// Null where none was registered.
  CollectionFactory getCollectionFactory(const Type& type) const;
  BuilderFactory getBuilderFactory(const Type& type) const;

  void registerRootPackage(const Package& package);
  void unregisterRootPackage(const std::u16string& uri);
  /// An empty handle where no root package has that namespace URI.
  Package getRootPackage(const std::u16string& uri) const;
  std::vector<Package> getRootPackages() const;

  /// Grows with every change of the tables or of a meta element, so that a caller may keep what it looked
  /// up until then.
  std::uint64_t getGeneration() const;

 private:
  MetaRegistry();
  struct Tables;
  std::unique_ptr<Tables> tables_;
};

}  // namespace rk::zero::meta

#include "framework/meta/MetaRegistry.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cxxabi.h>
#include <unordered_map>
#include <unordered_set>

#include "foundation/TextConversion.h"
#include "framework/meta/FrameworkMetaModel.h"

namespace rk::zero::meta {
namespace {

struct Factories {
  MetaRegistry::CollectionFactory collection = nullptr;
  MetaRegistry::BuilderFactory builder = nullptr;
};

/// What readers consult without a lock. It is made from the tables under the mutex and never changes;
/// it is kept as long as the registry, since a reader on another thread may still be using it.
struct Index {
  std::uint64_t generation = 0;
  /// By qualified name, and by registered name over those.
  std::unordered_map<std::u16string, Type> types;
  std::unordered_map<const TypeImpl*, Factories> factories;
  std::unordered_map<const TypeImpl*, std::vector<std::string>> names;
  std::unordered_map<const TypeImpl*, std::string> typeIds;
  /// The newest live one of each URI, in the order of registration.
  std::vector<Package> roots;
};

/// Whether what a lookup found holds an element that has died since the index was made: the index is then
/// out of date.
template <class Found>
bool isStale(const Found& found) {
  if constexpr (requires { found.getImpl()->isAlive(); }) {
    return found.getImpl() && !found.getImpl()->isAlive();
  } else if constexpr (std::ranges::range<Found>) {
    return std::ranges::any_of(found, [](const auto& element) { return isStale(element); });
  } else {
    return false;
  }
}

/// The C++ name that the run-time name `typeIdName` stands for; the name itself if it stands for none.
std::string demangle(const std::string& typeIdName) {
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> text(
      abi::__cxa_demangle(typeIdName.c_str(), nullptr, nullptr, &status), &std::free);
  return status == 0 && text ? std::string(text.get()) : typeIdName;
}

void indexTypesOf(const PackageImpl& package, Index& index) {
  for (const Type& type : package.getOwnedTypes()) {
    if (type) index.types.emplace(type->getQualifiedName(), type);
  }
  for (const Package& subPackage : package.getSubPackages()) indexTypesOf(*subPackage, index);
}

/// Records, on `element`, a step that undoes a change of the tables; the step takes the mutex.
template <class Undo>
void recordOn(ModelElementImpl* element, std::recursive_mutex& mutex, Undo undo) {
  if (element == nullptr) return;
  element->recordUndo([&mutex, undo = std::move(undo)] {
    const std::lock_guard lock(mutex);
    undo();
    internal::metaModelChanged();
  });
}

}  // namespace

// Writers change the tables under the mutex and move the meta generation on; readers use the newest index
// while its generation is the current one, and otherwise have it rebuilt.
struct MetaRegistry::Tables {
  struct TypeEntry {
    Type type;
    Factories factories;
  };

  std::recursive_mutex mutex;
  Model model;

  // In the order of registration; where two entries disagree, the newest live one counts. Dead ones stay,
  // since a transaction that ends without commit may bring their elements back.
  std::vector<TypeEntry> types;
  std::vector<std::pair<std::string, Type>> names;
  std::vector<std::pair<Type, std::string>> typeIds;
  std::vector<Package> roots;

  std::atomic<const Index*> published{nullptr};
  std::vector<std::unique_ptr<const Index>> everPublished;

  std::unique_ptr<Index> build() const;

  /// What `find` answers from an index that is up to date.
  template <class Find>
  auto lookUp(Find find);
};

std::unique_ptr<Index> MetaRegistry::Tables::build() const {
  auto index = std::make_unique<Index>();
  index->generation = internal::metaGeneration();

  std::unordered_set<std::u16string> urisSeen;
  for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
    if (*root && urisSeen.insert((*root)->getUri()).second) index->roots.push_back(*root);
  }
  std::ranges::reverse(index->roots);

  // The newest root package first, so that its types take a qualified name that an older one has too.
  for (auto root = index->roots.rbegin(); root != index->roots.rend(); ++root) indexTypesOf(**root, *index);
  for (const TypeEntry& entry : types) {
    if (!entry.type) continue;
    index->types.emplace(entry.type->getQualifiedName(), entry.type);
    index->factories[entry.type.getImpl()] = entry.factories;
  }
  for (const auto& [name, type] : names) {
    if (!type) continue;
    index->types.insert_or_assign(fl::i18n::to_ustring(name), type);
    index->names[type.getImpl()].push_back(name);
  }
  for (const auto& [type, typeId] : typeIds) {
    if (type) index->typeIds[type.getImpl()] = typeId;
  }
  return index;
}

template <class Find>
auto MetaRegistry::Tables::lookUp(Find find) {
  if (const Index* index = published.load(std::memory_order_acquire);
      index && index->generation == internal::metaGeneration()) {
    auto found = find(*index);
    if (!isStale(found)) return found;
  }
  const std::lock_guard lock(mutex);
  // A thawed model is one whose package is being registered: every lookup may see another meta model, so
  // the index is made for that lookup alone.
  if (!model->isFrozen()) return find(*build());
  if (const Index* index = published.load(std::memory_order_relaxed);
      index && index->generation == internal::metaGeneration()) {
    auto found = find(*index);
    if (!isStale(found)) return found;
  }
  everPublished.push_back(build());
  published.store(everPublished.back().get(), std::memory_order_release);
  return find(*everPublished.back());
}

MetaRegistry::MetaRegistry() : tables_(std::make_unique<Tables>()) {
  Tables& tables = *tables_;
  tables.model = Model::create();
  internal::FrameworkRegistrations registrations = internal::buildFrameworkMetaModel(tables.model);
  for (auto& [type, name] : registrations.names) tables.names.emplace_back(std::move(name), type);
  tables.typeIds = std::move(registrations.typeIds);
  tables.roots.push_back(internal::framework().root);
  tables.model->getFreezer().freeze();
}

MetaRegistry* MetaRegistry::getInstance() {
  // Never destroyed, so that static destructors anywhere may still use it.
  union Storage {
    Storage() : registry() {}
    ~Storage() {}
    MetaRegistry registry;
  };
  static Storage storage;
  return &storage.registry;
}

const Model& MetaRegistry::getModel() const { return tables_->model; }
Model::Freezer& MetaRegistry::getFreezer() { return tables_->model->getFreezer(); }
std::recursive_mutex& MetaRegistry::getMutex() { return tables_->mutex; }

Type MetaRegistry::getType(const std::u16string& name) const {
  return tables_->lookUp([&name](const Index& index) {
    const auto found = index.types.find(name);
    return found != index.types.end() ? found->second : Type();
  });
}

Type MetaRegistry::getType(const std::string& name) const { return getType(fl::i18n::to_ustring(name)); }

PrimitiveType MetaRegistry::getPrimitiveType(const std::u16string& name) const {
  const Type type = getType(name);
  return PrimitiveType(Counted<PrimitiveTypeImpl>(dynamic_cast<PrimitiveTypeImpl*>(type.getImpl())));
}

bool MetaRegistry::isCorrectTypeForTypeId(const Type& type, const std::string& typeIdName) const {
  return tables_->lookUp([&](const Index& index) {
    if (const auto found = index.typeIds.find(type.getImpl()); found != index.typeIds.end()) {
      if (found->second == typeIdName) return true;
    }
    const auto names = index.names.find(type.getImpl());
    return names != index.names.end() &&
           std::ranges::find(names->second, demangle(typeIdName)) != names->second.end();
  });
}

void MetaRegistry::registerType(const Type& type, CollectionFactory collectionFactory,
                                BuilderFactory builderFactory) {
  if (!type.getImpl()) return;
  const std::lock_guard lock(tables_->mutex);
  auto& types = tables_->types;
  types.push_back({type, {collectionFactory, builderFactory}});
  recordOn(type.getImpl(), tables_->mutex, [&types, impl = type.getImpl()] {
    const auto found =
        std::ranges::find_if(types.rbegin(), types.rend(),
                             [impl](const Tables::TypeEntry& entry) { return entry.type.getImpl() == impl; });
    if (found != types.rend()) types.erase(std::next(found).base());
  });
  internal::metaModelChanged();
}

void MetaRegistry::registerTypeNames(const Type& type, const std::string& first, const std::string& second,
                                     const std::string& third) {
  if (!type.getImpl()) return;
  const std::lock_guard lock(tables_->mutex);
  auto& names = tables_->names;
  for (const std::string* name : {&first, &second, &third}) {
    if (name->empty()) continue;
    names.emplace_back(*name, type);
    recordOn(type.getImpl(), tables_->mutex, [&names, entry = names.back()] {
      const auto found = std::ranges::find(names.rbegin(), names.rend(), entry);
      if (found != names.rend()) names.erase(std::next(found).base());
    });
  }
  internal::metaModelChanged();
}

MetaRegistry::CollectionFactory MetaRegistry::getCollectionFactory(const Type& type) const {
  return tables_->lookUp([&type](const Index& index) {
    const auto found = index.factories.find(type.getImpl());
    return found != index.factories.end() ? found->second.collection : nullptr;
  });
}

MetaRegistry::BuilderFactory MetaRegistry::getBuilderFactory(const Type& type) const {
  return tables_->lookUp([&type](const Index& index) {
    const auto found = index.factories.find(type.getImpl());
    return found != index.factories.end() ? found->second.builder : nullptr;
  });
}

void MetaRegistry::registerRootPackage(const Package& package) {
  if (!package.getImpl()) return;
  const std::lock_guard lock(tables_->mutex);
  auto& roots = tables_->roots;
  if (std::ranges::find(roots, package) != roots.end()) return;
  roots.push_back(package);
  recordOn(package.getImpl(), tables_->mutex, [&roots, package] {
    if (const auto found = std::ranges::find(roots, package); found != roots.end()) roots.erase(found);
  });
  internal::metaModelChanged();
}

void MetaRegistry::unregisterRootPackage(const std::u16string& uri) {
  const std::lock_guard lock(tables_->mutex);
  auto& roots = tables_->roots;
  for (std::size_t position = roots.size(); position-- > 0;) {
    const Package package = roots[position];
    if (package->getUri() != uri) continue;
    roots.erase(roots.begin() + static_cast<std::ptrdiff_t>(position));
    recordOn(package.getImpl(), tables_->mutex, [&roots, package, position] {
      roots.insert(roots.begin() + static_cast<std::ptrdiff_t>(std::min(position, roots.size())), package);
    });
  }
  internal::metaModelChanged();
}

Package MetaRegistry::getRootPackage(const std::u16string& uri) const {
  return tables_->lookUp([&uri](const Index& index) {
    const auto found =
        std::ranges::find_if(index.roots, [&uri](const Package& root) { return root->getUri() == uri; });
    return found != index.roots.end() ? *found : Package();
  });
}

std::vector<Package> MetaRegistry::getRootPackages() const {
  return tables_->lookUp([](const Index& index) { return index.roots; });
}

std::uint64_t MetaRegistry::getGeneration() const { return internal::metaGeneration(); }

}  // namespace rk::zero::meta

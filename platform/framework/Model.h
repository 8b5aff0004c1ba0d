// Models, the constellations that hold them, and the transactions that change them.
//
// A model owns its elements: when its last handle goes, its elements die and their references to each other
// are cut. Models of one constellation may refer to each other's elements; when one of them goes, the ends
// that pointed into it become proxies. A transaction covers every model of its constellation, nests, and
// undoes all that it changed unless it is committed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <boost/optional.hpp>
#include <boost/uuid/uuid.hpp>

#include "framework/Handle.h"
#include "framework/ModelElement.h"

namespace rk::zero {

class ConstellationImpl;
class TransactionLog;

/// A counted handle of a model. It tests true while the model lives.
class Model : public Handle<ModelImpl> {
 public:
  using Impl = ModelImpl;
  class Freezer;
  class Thawer;

  using Handle::Handle;
  Model(const Counted<ModelImpl>& other) noexcept : Handle(other) {}

  /// A new model, alone in a constellation of its own.
  static Model create();

  /// A new model of `constellation`, under a name that no live model of it has yet.
  static Model create(const ModelConstellation& constellation, std::u16string name);
};

/// Models that may refer to each other. The handle is shared; the constellation lives while a handle or one
/// of its models does.
class ModelConstellation {
 public:
  ModelConstellation();

  /// The live model of that name; an empty handle if there is none.
  Model findModel(const std::u16string& name) const;
  std::vector<Model> getModels() const;

  bool operator==(const ModelConstellation&) const = default;

 private:
  friend class Model;
  friend class ModelImpl;
  explicit ModelConstellation(std::shared_ptr<ConstellationImpl> impl) : impl_(std::move(impl)) {}

  std::shared_ptr<ConstellationImpl> impl_;
};

/// Told of what the outermost transaction changed, once it commits.
class ModelObserver {
 public:
  enum class ChangeKind { Created, Modified, Destroyed };

  struct Change {
    ModelElement element;
    ChangeKind kind;
    /// For a modified element, the old values of the properties whose bit is set; else what it was.
    std::unique_ptr<ModelElementImpl::Changes> record;
  };

  virtual ~ModelObserver() = default;
  virtual void modelChanged(const Model& model, const std::vector<Change>& changes) = 0;
};

/// An open transaction. Ending it without `commit` undoes what was changed since it began, in all models of
/// the constellation: values, members and their order, proxies, containers, opposite ends, created and
/// destroyed elements.
class Transaction {
 public:
  Transaction(Transaction&& other) noexcept;
  Transaction& operator=(Transaction&&) = delete;
  ~Transaction();

  /// Only the innermost open transaction can commit (`TransactionOutOfOrder`). The value is what the
  /// transaction produced, for whoever asks; nothing here reads it.
  void commit();
  void commit(const boost::optional<Value>& result);

  bool isOpen() const { return log_ != nullptr; }

 private:
  friend class ModelImpl;
  Transaction(std::shared_ptr<ConstellationImpl> constellation, std::uint64_t serial);

  std::shared_ptr<ConstellationImpl> constellation_;
  TransactionLog* log_;
  std::uint64_t serial_;
};

class Model::Freezer {
 public:
  /// While a thawer lives, the model accepts changes; thaws nest.
  Thawer thaw();
  void freeze() { frozen_ = true; }
  bool isFrozen() const { return frozen_ && thaws_ == 0; }

 private:
  friend class Thawer;
  bool frozen_ = false;
  int thaws_ = 0;
};

class Model::Thawer {
 public:
  explicit Thawer(Freezer& freezer) : freezer_(&freezer) { ++freezer_->thaws_; }
  Thawer(Thawer&& other) noexcept : freezer_(std::exchange(other.freezer_, nullptr)) {}
  Thawer& operator=(Thawer&&) = delete;
  ~Thawer() {
    if (freezer_) --freezer_->thaws_;
  }

 private:
  Freezer* freezer_;
};

inline Model::Thawer Model::Freezer::thaw() { return Thawer(*this); }

class ModelImpl : public ElementImpl {
 public:
  bool isAlive() const { return alive_; }
  const std::u16string& getName() const { return name_; }
  ModelConstellation getConstellation() const { return ModelConstellation(constellation_); }

  /// `lockDuringChange` is accepted for the callers' sake; a constellation serves one thread at a time.
  Transaction beginTransaction(bool lockDuringChange = false);
  bool isInTransaction() const;
  /// Marks the open `transaction`, or unmarks it, as one that nothing inside goes on past a failure in:
  /// a failure leaves it, and it rolls back whole. The transactions inside it then keep nothing to undo
  /// for the elements made since it began. Does nothing to a closed transaction.
  void setAllOrNothing(const Transaction& transaction, bool allOrNothing);

  /// The live or proxy-free element with that uuid; an empty handle if there is none. Constant time.
  ModelElement findElement(const boost::uuids::uuid& uuid, int lookupBehaviour = 1) const;
  /// A hint, for a caller that calls `findElement` with `uuid` soon: the lookup's first place in memory is
  /// fetched meanwhile. Changes nothing.
  void prefetchElement(const boost::uuids::uuid& uuid) const;

  /// In the order of their creation.
  std::vector<ModelElement> getTopLevelElements() const;
  /// The first of them, without listing the others; an empty handle where there is none.
  ModelElement getFirstTopLevelElement() const;
  std::size_t getElementCount() const;

  /// The element that a proxy stands for, once its model and it are in the constellation and of the
  /// proxy's class; else the proxy. Nothing is loaded for it. `peekResolveProxy` is the same.
  ModelElement resolveProxy(const ModelElementImpl* requester, const ModelElement& proxy) const;
  ModelElement peekResolveProxy(const ModelElementImpl* requester, const ModelElement& proxy) const;
  /// The element that `proxy`, filed under `id`, stands for, as `resolveProxy` finds it; an empty handle
  /// where it stands for none yet. `proxy` is read only once an element is found, for its class.
  ModelElement findProxied(const ModelElementImpl* requester, const ProxyId& id,
                           const ModelElementImpl& proxy) const;

  /// How many elements the constellation has gained since it was made, in any of its models: it grows as an
  /// element or a proxy is made or a destroyed element comes back, and never shrinks. A proxy that could
  /// not be resolved may resolve only once it has grown.
  std::uint64_t getConstellationGrowth() const;

  /// A proxy of this model for `id`, of class `metaClass` or below it: the same object for the same id and
  /// class, and another one for a class that the first does not conform to. Empty where the class has no
  /// builder.
  ModelElement getProxy(const ProxyId& id, const meta::Class& metaClass);

  /// While above 0, getters resolve no proxies.
  int getResolutionSuspension() const { return resolutionSuspension_; }
  void suspendResolution() { ++resolutionSuspension_; }
  void resumeResolution() { --resolutionSuspension_; }

  Model::Freezer& getFreezer() { return freezer_; }
  bool isFrozen() const { return freezer_.isFrozen(); }

  /// Not owned. Null for none.
  void setObserver(ModelObserver* observer) { observer_ = observer; }
  ModelObserver* getObserver() const { return observer_; }

 protected:
  ~ModelImpl() override;

 private:
  friend class Model;
  friend class ModelElementImpl;
  friend class TransactionLog;
  struct Elements;

  ModelImpl(std::shared_ptr<ConstellationImpl> constellation, std::u16string name);

  void adopt(ModelElementImpl& element, const boost::uuids::uuid& uuid);
  void enterTopLevel(ModelElementImpl& element);
  void leaveTopLevel(ModelElementImpl& element) noexcept;
  /// Takes the table's entry of an element that dies while the model lives.
  void unlistTopLevel(ModelElementImpl& element) noexcept;
  /// Takes an element out of the model for good: the undoing of its creation.
  void forget(ModelElementImpl& element) noexcept;
  /// Takes an element out of the model, so that `restore` can bring it back.
  void retire(ModelElementImpl& element);
  void restore(ModelElementImpl& element) noexcept;
  /// Forgets an element whose construction failed, without touching its count.
  void abandon(ModelElementImpl& element) noexcept;
  TransactionLog& log() const;

  std::shared_ptr<ConstellationImpl> constellation_;
  std::u16string name_;
  std::unique_ptr<Elements> elements_;
  Model::Freezer freezer_;
  ModelObserver* observer_ = nullptr;
  const ProxyId* proxyUnderConstruction_ = nullptr;
  std::uint64_t token_;
  int resolutionSuspension_ = 0;
  bool alive_ = true;
  bool releasing_ = false;  ///< while the last handle goes: the elements change without any check
};

/// Suspends proxy resolution for its lifetime.
class ResolutionSuspender {
 public:
  explicit ResolutionSuspender(ModelImpl& model) : model_(&model) { model_->suspendResolution(); }
  ResolutionSuspender(const ResolutionSuspender&) = delete;
  ResolutionSuspender& operator=(const ResolutionSuspender&) = delete;
  ~ResolutionSuspender() { model_->resumeResolution(); }

 private:
  ModelImpl* model_;
};

}  // namespace rk::zero

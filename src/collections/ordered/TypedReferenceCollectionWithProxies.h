// The layer of the keyed maps and the element sets that keeps unresolved references apart from the stored
// elements: a proxy carries no key and no identity worth hashing, so it waits in a table under its
// `ProxyId` until the element it stands for can be found, and then enters the storage through `resolveAdd`.
//
// The table exists from the first proxy on, with what the tries need; a collection that never meets one
// carries a null pointer.
// Proxies count for neither `empty` nor `getAllValues`. Every change to the table is recorded, so that a
// transaction that ends without commit brings back the proxies too.
//
// The owners' getters call `resolveAll` on every read. It tries the table again only once the constellation
// has gained elements since the last try, or the table has gained proxies: until then a proxy that did not
// resolve cannot, so a read past proxies that stay unresolved costs nothing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "collections/ordered/TypedReferenceCollection.h"
#include "framework/Messages.h"

namespace rk::zero {

template <class T, class Container>
class TypedReferenceCollectionWithProxies : public TypedReferenceCollection<T, Container> {
  using Base = TypedReferenceCollection<T, Container>;

 public:
  using ProxyTable = std::unordered_map<ProxyId, T>;

  /// Stores a resolved element without an `Operation`, an announcement or any upkeep of the other end;
  /// false where it is not stored (it stood there already, or its key is taken).
  virtual bool resolveAdd(const ModelElement& element) = 0;

  /// Files `proxy` under its identifier; one filed before under an equal identifier stays. A containment
  /// refuses a proxy into another model with `CannotCreateCrossModelAssociation`, before anything changes;
  /// a snapshot checks nothing.
  void addProxy(const T& proxy) {
    if (!proxy || !proxy->isProxy()) return;
    const ProxyId& id = *proxy->getProxyId();
    if (this->getOwner() != nullptr && this->isComposite() && id.model)
      reportException(rk0::messages::CannotCreateCrossModelAssociation());
    // An empty table stands for none, so making one needs no undoing.
    if (!proxies_) proxies_ = std::make_unique<Proxies>();
    this->bracketed([&] { this->recordedInsert(proxies_->table, {id, proxy}); });
    proxies_->triedAt.reset();
  }

  /// Drops the entry under `proxy`'s identifier. Announces nothing where no proxy ever came.
  void removeProxy(const T& proxy) {
    if (!proxies_ || !proxy || !proxy->isProxy()) return;
    this->bracketed([&] {
      ProxyTable& table = proxies_->table;
      const auto found = table.find(*proxy->getProxyId());
      if (found != table.end()) this->recordedErase(table, found);
    });
  }

  /// Drops every proxy, announcing nothing; the table stays.
  void dropProxies() {
    if (proxies_) this->recordedClear(proxies_->table);
  }

  std::size_t proxyCount() const { return proxies_ ? proxies_->table.size() : 0; }

  /// The stored elements, then the proxies.
  std::vector<ModelElement> getAllValuesAndProxies() const override {
    std::vector<ModelElement> values = this->getAllValues();
    if (proxies_) {
      values.reserve(values.size() + proxies_->table.size());
      for (const auto& [id, proxy] : proxies_->table) values.push_back(internal::elementOf(proxy));
    }
    return values;
  }

  /// `loaded` takes the place of the proxy filed under its persistent identifier, and is attached; the
  /// index means nothing here. An element that is dead, a proxy or of another class is not taken.
  void replaceProxy(const ModelElement& loaded, std::uint64_t /*index*/) override {
    if (!proxies_ || !internal::isLoadedOf<T>(loaded)) return;
    const auto found = proxies_->table.find(loaded->getPersistentProxyId());
    if (found == proxies_->table.end()) return;
    // Not announced, but undone as a whole if attaching fails.
    AbstractOwnedCollection::Operation operation(*this);
    const ProxyId id = found->first;
    if (!resolveAdd(loaded)) return;
    eraseProxy(id);
    this->attach(*loaded);
    operation.commit();
  }

  /// Where the owner's end is one of a pair, an element is taken only if its own end names the owner.
  void resolveAll() override {
    ModelElementImpl* owner = this->getOwner();
    if (owner == nullptr || !proxies_ || proxies_->table.empty()) return;
    const ModelImpl* model = owner->getModelImpl();
    const std::uint64_t growth = model != nullptr ? model->getConstellationGrowth() : 0;
    if (proxies_->triedAt == growth) return;
    resolveProxies(false);
    // Resolution runs the elements' own code, which may have let every entry go.
    if (proxies_) proxies_->triedAt = growth;
  }

  void resolveLocal() override { resolveProxies(true); }

  void basicAddWithProxy(const ModelElement& element) override {
    if (element && element->isProxy()) {
      addProxy(internal::handleOf<T>(element));
    } else {
      this->basicAdd(element);
    }
  }

  bool basicContainsProxyTo(const ModelElement& element) override {
    if (!proxies_ || proxies_->table.empty() || !internal::isLoadedOf<T>(element)) return false;
    // As in `resolveProxies`: the walk on a copy starts at the first proxy that stands for `element`.
    const auto first = firstProxyWhere([&](const ProxyId& id, const T& proxy) {
      return this->findProxied(id, *proxy.getImpl()).getImpl() == element.getImpl();
    });
    if (first == proxies_->table.end()) return false;
    for (const auto& [id, proxy] : Filed(first, proxies_->table.cend())) {
      if (this->peekResolveProxy(internal::elementOf(proxy)).getImpl() != element.getImpl()) continue;
      if (resolveAdd(element)) {
        eraseProxy(id);
        return true;
      }
    }
    return false;
  }

  void basicDisassociateAll() override {
    Base::basicDisassociateAll();
    proxies_.reset();
  }

 protected:
  using Base::Base;

  /// The proxy half of `basicCopyValues`: the table becomes a copy of `other`'s, or none.
  void copyProxies(const TypedReferenceCollectionWithProxies& other) {
    if (proxies_) proxies_->triedAt.reset();
    if (other.proxies_) {
      if (!proxies_) proxies_ = std::make_unique<Proxies>();
      this->recordedAssign(proxies_->table, ProxyTable(other.proxies_->table));
    } else if (proxies_) {
      if (this->recordsUndo()) {
        this->recordedClear(proxies_->table);
      } else {
        proxies_.reset();
      }
    }
  }

 private:
  /// A copy of entries of the table, to walk while resolution changes it.
  using Filed = std::vector<std::pair<ProxyId, T>>;

  /// The first entry of the table for which `wanted(id, proxy)` holds, found in place.
  template <class Wanted>
  typename ProxyTable::const_iterator firstProxyWhere(Wanted&& wanted) const {
    const ProxyTable& table = proxies_->table;
    return std::find_if(table.cbegin(), table.cend(),
                        [&](const auto& entry) { return wanted(entry.first, entry.second); });
  }

  void eraseProxy(const ProxyId& id) {
    ProxyTable& table = proxies_->table;
    const auto found = table.find(id);
    if (found == table.end()) return;
    // A rollback brings the proxy back, and with it the element that it resolved to, perhaps: worth a try.
    if (this->recordsUndo())
      this->recordUndo([this] {
        if (proxies_) proxies_->triedAt.reset();
      });
    this->recordedErase(table, found);
  }

  void resolveProxies(bool localOnly) {
    if (!proxies_ || proxies_->table.empty()) return;
    // Until one proxy resolves, nothing changes, so those before it in the table stay as they are. Finding
    // it reads the table alone, which at a read past proxies that do not resolve is all that happens.
    const auto first = firstProxyWhere([&](const ProxyId& id, const T& proxy) {
      if (localOnly && id.model) return false;
      return internal::isLoadedOf<T>(this->findProxied(id, *proxy.getImpl()));
    });
    if (first == proxies_->table.end()) return;
    ModelElementImpl* owner = this->getOwner();
    const meta::Property opposite = internal::countedProperty(this->getOppositeProperty());
    for (const auto& [id, proxy] : Filed(first, proxies_->table.cend())) {
      if (localOnly && id.model) continue;
      const ModelElement resolved = this->resolveProxy(internal::elementOf(proxy));
      if (!internal::isLoadedOf<T>(resolved)) continue;
      if (!localOnly && opposite.getImpl() != nullptr &&
          !owner->_inverseContainsThis(resolved.getImpl(), opposite)) {
        continue;
      }
      if (resolveAdd(resolved)) eraseProxy(id);
    }
  }

  /// What few collections need, kept out of line: the table and the last try at it.
  struct Proxies {
    ProxyTable table;
    /// The constellation's growth at the last try of `resolveAll`; none where the table has gained proxies
    /// since, or a rollback may have brought back one that had resolved.
    std::optional<std::uint64_t> triedAt;
  };

  std::unique_ptr<Proxies> proxies_;
};

}  // namespace rk::zero

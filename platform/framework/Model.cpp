#include "framework/Model.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <unordered_map>

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include "foundation/TextConversion.h"
#include "framework/ElementBuilder.h"
#include "framework/Messages.h"
#include "framework/TransactionLog.h"
#include "framework/UuidIndex.h"
#include "framework/meta/MetaElements.h"

namespace rk::zero {
namespace {

std::atomic<std::uint64_t> nextModelToken{1};

/// The uuid that a proxy's identifier gives, in any form that boost's string generator reads: 32 digits,
/// with all four dashes or none, in braces or not. A text of another length or beyond ASCII is none, told
/// without the generator's exception, since a model may file a great many proxies under other names.
std::optional<boost::uuids::uuid> uuidNamedBy(const std::u16string& identifier) {
  constexpr std::size_t DIGITS = 32;
  constexpr std::size_t DASHES = 4;
  constexpr std::size_t BRACES = 2;
  const std::size_t length = identifier.size();
  if (length != DIGITS && length != DIGITS + DASHES && length != DIGITS + BRACES &&
      length != DIGITS + DASHES + BRACES) {
    return std::nullopt;
  }
  constexpr char16_t LAST_ASCII = 0x7F;
  if (std::any_of(identifier.begin(), identifier.end(), [](char16_t unit) { return unit > LAST_ASCII; }))
    return std::nullopt;
  try {
    return boost::uuids::string_generator()(fl::i18n::ustring_to_utf8(identifier));
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

}  // namespace

struct ModelImpl::Elements {
  /// An entry of the table of top-level elements; its element is null once it has died.
  struct Listed {
    std::uint64_t serial;
    ModelElementImpl* element;
  };

  /// The entry of `element`, which has one.
  Listed& entryOf(const ModelElementImpl& element) {
    putInOrder();
    return *std::lower_bound(topLevel.begin(), topLevel.end(), element.creationSerial_,
                             [](const Listed& entry, std::uint64_t serial) { return entry.serial < serial; });
  }

  /// Gives `element` an entry, in its place by creation; drops the outdated entries first where they are
  /// half of the table, rather than let it grow.
  void list(ModelElementImpl& element) {
    if (topLevel.size() == topLevel.capacity() && 2 * topLevelCount <= topLevel.size()) {
      putInOrder();
      std::erase_if(topLevel, [](const Listed& entry) {
        if (entry.element == nullptr) return true;
        // A destroyed element keeps its entry, so that its coming back in a rollback allocates nothing.
        if (entry.element->topLevel_ || !entry.element->alive_) return false;
        entry.element->listedTopLevel_ = false;
        return true;
      });
      ordered = topLevel.size();
    }
    const Listed entry{element.creationSerial_, &element};
    const bool inOrder =
        ordered == topLevel.size() && (topLevel.empty() || topLevel.back().serial < entry.serial);
    topLevel.push_back(entry);
    if (inOrder) ordered = topLevel.size();
    element.listedTopLevel_ = true;
  }

  /// Puts the entries that came back out of order in their places: elements that leave their containers
  /// one by one from the back would otherwise each move all the entries after them.
  void putInOrder() noexcept {
    if (ordered == topLevel.size()) return;
    const auto bySerial = [](const Listed& left, const Listed& right) { return left.serial < right.serial; };
    const auto firstLate = topLevel.begin() + static_cast<std::ptrdiff_t>(ordered);
    std::sort(firstLate, topLevel.end(), bySerial);
    std::inplace_merge(topLevel.begin(), firstLate, topLevel.end(), bySerial);
    ordered = topLevel.size();
  }

  /// Each holds one reference.
  internal::UuidIndex byUuid;
  /// An id whose element came back of another class has a proxy of each class that was asked for.
  std::unordered_multimap<ProxyId, ModelElementImpl*> proxies;
  /// The top-level elements in the order of their creation, among entries of elements that have left the
  /// top level since, or died. So leaving it costs nothing, no element carries a link for it, and one that
  /// comes back most often finds its entry still there.
  std::vector<Listed> topLevel;
  /// How many entries, from the front, are in the order of creation.
  std::size_t ordered = 0;
  std::size_t topLevelCount = 0;
};

// --- Model and its constellation

Model Model::create() { return create(ModelConstellation(), u""); }

Model Model::create(const ModelConstellation& constellation, std::u16string name) {
  if (!name.empty() && constellation.findModel(name)) reportException(rk0::messages::InvalidValue());
  return Model(Counted<ModelImpl>(new ModelImpl(constellation.impl_, std::move(name))));
}

ModelConstellation::ModelConstellation() : impl_(std::make_shared<ConstellationImpl>()) {}

Model ModelConstellation::findModel(const std::u16string& name) const {
  const auto& models = impl_->models;
  const auto found = std::find_if(models.begin(), models.end(), [&](ModelImpl* model) {
    return model->isAlive() && model->getName() == name;
  });
  return found == models.end() ? Model() : Model(Counted<ModelImpl>(*found));
}

std::vector<Model> ModelConstellation::getModels() const {
  std::vector<Model> models;
  for (ModelImpl* model : impl_->models) {
    if (model->isAlive()) models.emplace_back(Counted<ModelImpl>(model));
  }
  return models;
}

ModelImpl::ModelImpl(std::shared_ptr<ConstellationImpl> constellation, std::u16string name)
    : constellation_(std::move(constellation)),
      name_(std::move(name)),
      elements_(std::make_unique<Elements>()),
      token_(nextModelToken.fetch_add(1, std::memory_order_relaxed)) {
  // A proxy names its element's model; a model without a name gets one that no other model has.
  if (name_.empty()) name_ = u"#" + fl::i18n::to_ustring(std::to_string(token_));
  constellation_->models.push_back(this);
}

ModelImpl::~ModelImpl() {
  markDeleting();
  releasing_ = true;
  // No element looks at the table again: the elements that die from here on need not leave it.
  for (const Elements::Listed& entry : elements_->topLevel) {
    if (entry.element == nullptr) continue;
    entry.element->topLevel_ = false;
    entry.element->listedTopLevel_ = false;
  }
  elements_->topLevel.clear();
  elements_->ordered = 0;
  auto& models = constellation_->models;
  models.erase(std::remove(models.begin(), models.end(), this), models.end());

  // Each element keeps the reference that the table held until the last loop. Nothing looks an element of
  // a dying model up, so the table can hand its elements over, in the order of their addresses.
  const std::vector<internal::UuidIndex::Slot> slots = elements_->byUuid.takeAllInAddressOrder();

  // Ends in other models that name these elements turn into proxies of them, also inside a transaction that
  // is then rolled back: the ends that it would bring back name elements that have gone for good.
  const bool othersRemain = !models.empty();
  {
    const TransactionLog::Unrecorded permanent(log());
    for (const internal::UuidIndex::Slot& slot : slots) {
      boost::optional<ProxyId> id;
      try {
        slot.element()->convertReferencesToProxies(othersRemain, id);
      } catch (...) {
        // A model that cannot take a proxy (a frozen one) keeps an end that names a dead element, which
        // its getter forgets; a destructor must not throw.
      }
    }
  }
  // Cut every reference, so that elements that name each other do not keep each other.
  for (const internal::UuidIndex::Slot& slot : slots) slot.element()->basicDisassociateAll();
  for (const auto& [id, proxy] : elements_->proxies) proxy->basicDisassociateAll();

  alive_ = false;
  for (const internal::UuidIndex::Slot& slot : slots) {
    ModelElementImpl* element = slot.element();
    element->alive_ = false;
    element->model_ = nullptr;
    element->container_ = nullptr;
    element->containmentProperty_.reset();
    element->invalidate();
  }
  for (const internal::UuidIndex::Slot& slot : slots) slot.element()->removeRef();
  for (const auto& [id, proxy] : elements_->proxies) {
    proxy->alive_ = false;
    proxy->model_ = nullptr;
    proxy->removeRef();
  }
  elements_->proxies.clear();
}

TransactionLog& ModelImpl::log() const { return constellation_->log; }

Transaction ModelImpl::beginTransaction(bool /*lockDuringChange*/) {
  return Transaction(constellation_, constellation_->log.open());
}

bool ModelImpl::isInTransaction() const { return constellation_->log.isOpen(); }

void ModelImpl::prefetchElement(const boost::uuids::uuid& uuid) const {
  if (const void* place = elements_->byUuid.firstPlaceOf(uuid)) __builtin_prefetch(place);
}

void ModelImpl::setAllOrNothing(const Transaction& transaction, bool allOrNothing) {
  if (transaction.log_ != nullptr) transaction.log_->setAllOrNothing(transaction.serial_, allOrNothing);
}

ModelElement ModelImpl::findElement(const boost::uuids::uuid& uuid, int /*lookupBehaviour*/) const {
  ModelElementImpl* found = elements_->byUuid.find(uuid);
  return found == nullptr ? ModelElement() : ModelElement(Counted<ModelElementImpl>(found));
}

std::vector<ModelElement> ModelImpl::getTopLevelElements() const {
  std::vector<ModelElement> elements;
  elements.reserve(elements_->topLevelCount);
  elements_->putInOrder();
  for (const Elements::Listed& entry : elements_->topLevel) {
    if (entry.element && entry.element->topLevel_)
      elements.emplace_back(Counted<ModelElementImpl>(entry.element));
  }
  return elements;
}

ModelElement ModelImpl::getFirstTopLevelElement() const {
  elements_->putInOrder();
  for (const Elements::Listed& entry : elements_->topLevel) {
    if (entry.element && entry.element->topLevel_)
      return ModelElement(Counted<ModelElementImpl>(entry.element));
  }
  return ModelElement();
}

std::size_t ModelImpl::getElementCount() const { return elements_->byUuid.size(); }

std::uint64_t ModelImpl::getConstellationGrowth() const { return constellation_->elementsGained; }

void ModelImpl::adopt(ModelElementImpl& element, const boost::uuids::uuid& uuid) {
  if (!alive_) reportException(rk0::messages::CannotModifyDeadElement());
  if (isFrozen()) reportException(rk0::messages::CannotModifyFrozenModel());
  element.model_ = this;
  element.modelToken_ = token_;
  ++constellation_->elementsGained;
  if (proxyUnderConstruction_) {
    element.proxyId_ = std::make_unique<ProxyId>(*proxyUnderConstruction_);
    element.uuid_ = uuid;
    element.alive_ = true;
    return;
  }
  thread_local boost::uuids::random_generator fresh;
  element.uuid_ = uuid.is_nil() ? fresh() : uuid;
  if (!elements_->byUuid.insert(element)) {
    reportException(
        rk0::messages::DuplicateUuid(fl::i18n::to_ustring(boost::uuids::to_string(element.uuid_))));
  }
  element.addRef();
  element.creationSerial_ = log().takeCreationSerial();
  element.alive_ = true;
  try {
    enterTopLevel(element);
    log().recordCreation(element);
  } catch (...) {
    // The element's constructor fails with this, so no destructor of the element takes it out again.
    abandon(element);
    element.alive_ = false;
    throw;
  }
}

void ModelImpl::enterTopLevel(ModelElementImpl& element) {
  if (element.topLevel_ || releasing_) return;
  if (!element.listedTopLevel_) elements_->list(element);
  element.topLevel_ = true;
  ++elements_->topLevelCount;
}

void ModelImpl::leaveTopLevel(ModelElementImpl& element) noexcept {
  if (!element.topLevel_) return;
  element.topLevel_ = false;
  --elements_->topLevelCount;
}

void ModelImpl::unlistTopLevel(ModelElementImpl& element) noexcept {
  if (!element.listedTopLevel_) return;
  leaveTopLevel(element);
  elements_->entryOf(element).element = nullptr;
  element.listedTopLevel_ = false;
}

void ModelImpl::forget(ModelElementImpl& element) noexcept {
  leaveTopLevel(element);
  const bool registered = elements_->byUuid.erase(element);
  element.alive_ = false;
  element.creationRecorded_ = false;
  element.container_ = nullptr;
  element.containmentProperty_.reset();
  element.basicDisassociateAll();
  element.invalidate();
  if (registered) element.removeRef();
}

void ModelImpl::retire(ModelElementImpl& element) {
  leaveTopLevel(element);
  if (elements_->byUuid.erase(element)) element.removeRef();
  element.alive_ = false;
}

void ModelImpl::restore(ModelElementImpl& element) noexcept {
  if (element.alive_) return;
  elements_->byUuid.insert(element);
  element.addRef();
  element.alive_ = true;
  ++constellation_->elementsGained;
  if (!element.container_) enterTopLevel(element);
}

void ModelImpl::abandon(ModelElementImpl& element) noexcept {
  unlistTopLevel(element);
  elements_->byUuid.erase(element);
  log().cancelCreation(element);
}

// --- proxies

ModelElement ModelImpl::getProxy(const ProxyId& id, const meta::Class& metaClass) {
  // A typed end takes the proxy as one of its own class, so a proxy of another class must not answer.
  const auto [first, last] = elements_->proxies.equal_range(id);
  for (auto found = first; found != last; ++found) {
    if (found->second->getMetaClass()->conformsTo(metaClass)) {
      return ModelElement(Counted<ModelElementImpl>(found->second));
    }
  }

  const auto builder = metaClass->instantiateBuilder(Model(Counted<ModelImpl>(this)));
  if (!builder) return {};
  // An identifier that is no uuid still names its proxy; the proxy itself has none.
  const boost::uuids::uuid uuid = uuidNamedBy(id.first).value_or(boost::uuids::uuid{});
  proxyUnderConstruction_ = &id;
  ModelElement proxy;
  try {
    proxy = builder->create(uuid);
  } catch (...) {
    proxyUnderConstruction_ = nullptr;
    throw;
  }
  proxyUnderConstruction_ = nullptr;
  proxy->addRef();
  elements_->proxies.emplace(id, proxy.getImpl());
  return proxy;
}

ModelElement ModelImpl::resolveProxy(const ModelElementImpl* requester, const ModelElement& proxy) const {
  const ProxyId* id = proxy ? proxy->getProxyId() : nullptr;
  if (!id) return proxy;
  ModelElement element = findProxied(requester, *id, *proxy.getImpl());
  return element ? element : proxy;
}

ModelElement ModelImpl::findProxied(const ModelElementImpl* requester, const ProxyId& id,
                                    const ModelElementImpl& proxy) const {
  const Model named = id.model ? getConstellation().findModel(*id.model) : Model();
  const ModelImpl* target = id.model ? named.getImpl() : requester->getModelImpl();
  if (target == nullptr) return {};
  const std::optional<boost::uuids::uuid> uuid = uuidNamedBy(id.first);
  if (!uuid) return {};
  ModelElement element = target->findElement(*uuid);
  if (!element || element->isProxy()) return {};
  if (!element->getMetaClass()->conformsTo(proxy.getMetaClass())) return {};
  return element;
}

ModelElement ModelImpl::peekResolveProxy(const ModelElementImpl* requester, const ModelElement& proxy) const {
  return resolveProxy(requester, proxy);
}

// --- transactions

Transaction::Transaction(std::shared_ptr<ConstellationImpl> constellation, std::uint64_t serial)
    : constellation_(std::move(constellation)), log_(&constellation_->log), serial_(serial) {}

Transaction::Transaction(Transaction&& other) noexcept
    : constellation_(std::move(other.constellation_)),
      log_(std::exchange(other.log_, nullptr)),
      serial_(other.serial_) {}

Transaction::~Transaction() {
  if (log_) log_->rollback(serial_);
}

void Transaction::commit() {
  if (!log_) reportException(rk0::messages::TransactionOutOfOrder());
  log_->commit(serial_);
  log_ = nullptr;
}

void Transaction::commit(const boost::optional<Value>& /*result*/) { commit(); }

}  // namespace rk::zero

// One level of a class of compTestModel: what the class adds to its base, made from the list of property
// descriptors that the class gives in `properties()` (see Properties.h).
//
//     class ReferenceImpl : public pattern::ClassLevel<Reference, Element> {
//      public:
//       using ClassLevel::ClassLevel;
//       std::u16string getURL() const { return url_.str(); }
//       void setURL(std::u16string url) { setAttribute<&ReferenceImpl::url_>(rk::zero::CompactText(url)); }
//       static constexpr auto properties() {
//         return std::tuple{pattern::attribute<&ReferenceImpl::url_,
//         &ReferenceImpl::setURL>(MetaPosition::ReferenceURL)};
//       }
//      private:
//       rk::zero::CompactText url_;  // held in 16 bytes, seen as a std::u16string
//     };
//
// From the list come reflection, change storage, the builder's level, the upkeep of the other end of each
// reference, destruction and the cutting of associations. Each virtual operation answers for the level's own
// properties and passes every other one, unchanged, to the base class's, and finally to the framework. A
// property is the level's when its meta handle is the one at the descriptor's position.
//
// The stored properties are numbered from 1, the base's first, in the order of the lists: that index is
// the change bit, the storage slot and the builder's bit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>

#include "framework/ChangeRecord.h"
#include "framework/ElementBuilder.h"
#include "framework/Messages.h"
#include "framework/Model.h"
#include "framework/query/Constrainables.h"
#include "model/pattern/Properties.h"

namespace compTestModel::pattern {

/// The number of stored properties of a level and its bases; 0 below the package's classes.
template <class Level>
constexpr std::uint32_t propertyCountOf() {
  if constexpr (requires { Level::propertyCount(); }) {
    return Level::propertyCount();
  } else {
    return 0;
  }
}

template <class Descriptors>
struct SlotsOf;
template <class... D>
struct SlotsOf<std::tuple<D...>> {
  using Slots = std::tuple<typename D::Slot...>;
  using Holders = std::tuple<typename D::Holder...>;
};

/// Whether a descriptor's property has query terms.
template <class Descriptor>
concept Queried = requires {
  typename Descriptor::template Term<rk::zero::query::InstanceAttachment>;
};

template <class Descriptor>
struct InstanceTermOf {
  using Type = std::monostate;
};
template <Queried Descriptor>
struct InstanceTermOf<Descriptor> {
  using Type = std::unique_ptr<typename Descriptor::template Term<rk::zero::query::InstanceAttachment>>;
};

template <class Descriptors>
struct InstanceTermsOf;
template <class... D>
struct InstanceTermsOf<std::tuple<D...>> {
  using Type = std::tuple<typename InstanceTermOf<D>::Type...>;
};

/// The `Constrainables` that a level's own derive from.
template <class Level>
struct ConstrainablesBaseOf {
  using Type = rk::zero::ModelElement::Constrainables;
};
template <class Level>
requires requires { typename Level::Constrainables; }
struct ConstrainablesBaseOf<Level> {
  using Type = typename Level::Constrainables;
};

/// The query terms of one query over the class `Class`: one per stored property that has terms, the bases'
/// first. The class's handle and its implementation both name it `Constrainables`.
template <class Class>
class Constrainables;

template <class Self, class BaseHandle>
class ClassLevel : public BaseHandle::Impl {
 public:
  using LevelBase = typename BaseHandle::Impl;
  using Property = rk::zero::meta::Property;

  using LevelBase::LevelBase;

  /// The old values of the level's stored properties, after those of its bases.
  class Storage;
  /// What a builder gathers for the level's own properties.
  struct BuilderState;
  /// The query terms of one query: one per stored property that has terms, the bases' first.
  using Constrainables = pattern::Constrainables<Self>;

  /// The class-wide query term of the property at `Position`, of this level or a base's, attached to
  /// `Class`: made once, on the first call, and kept until the process ends.
  template <MetaPosition Position, class Class>
  static const auto& termAt() {
    constexpr std::size_t slot = slotOfPosition<Position>(std::make_index_sequence<descriptorCount()>{});
    if constexpr (slot < descriptorCount()) {
      using Descriptor = std::tuple_element_t<slot, decltype(Impl::properties())>;
      using Term = typename Descriptor::template Term<rk::zero::query::MetaclassAttachment<Class>>;
      static const Term term(rk::zero::query::MetaclassAttachment<Class>{}, metaPropertyAt(Position));
      return term;
    } else {
      return LevelBase::template termAt<Position, Class>();
    }
  }

  /// The number of stored properties, the bases' included: the highest index.
  static constexpr std::uint32_t propertyCount() {
    return propertyCountOf<LevelBase>() + storedCount(std::make_index_sequence<descriptorCount()>{});
  }

  /// A handle of the class to this element.
  Self This() const { return Self(rk::zero::Counted<Impl>(const_cast<Impl*>(&self()))); }

  rk::zero::meta::Class getMetaClass() const override { return Self::metaClass(); }

  bool hasPropertyValue(const Property& property, const Tag& tag) const override {
    if constexpr (descriptorCount() > 0) {
      const std::size_t slot = ownSlot(property);
      if (slot != descriptorCount())
        return visitSlot(slot, [&](auto descriptor, auto) { return descriptor.has(self()); });
    }
    return LevelBase::hasPropertyValue(property, tag);
  }

  /// The value is made once, by the level that has the property, and handed back without a copy.
  Value getPropertyValue(const Property& property, const Tag& tag) const override {
    if constexpr (descriptorCount() > 0) {
      const std::size_t slot = ownSlot(property);
      if (slot != descriptorCount()) {
        return visitSlot(slot, [&](auto descriptor, auto) { return descriptor.get(self(), property, tag); });
      }
    }
    return LevelBase::getPropertyValue(property, tag);
  }

  Value lendPropertyValue(const Property& property, const Tag& tag) const override {
    if constexpr (descriptorCount() > 0) {
      const std::size_t slot = ownSlot(property);
      if (slot != descriptorCount()) {
        return visitSlot(slot, [&](auto descriptor, auto) {
          if constexpr (requires { descriptor.lend(self(), property, tag); }) {
            return descriptor.lend(self(), property, tag);
          } else {
            return descriptor.get(self(), property, tag);
          }
        });
      }
    }
    return LevelBase::lendPropertyValue(property, tag);
  }

  /// Only an element of the very same class is read here: its fields are this level's too.
  bool hasEqualPropertyValues(const Property& property, const ModelElementImpl& other,
                              const Tag& tag) const override {
    if constexpr (descriptorCount() > 0) {
      const std::size_t slot = ownSlot(property);
      if (slot != descriptorCount()) {
        if (typeid(other) != typeid(self())) return false;
        const auto& that = static_cast<const Impl&>(other);
        return visitSlot(slot, [&](auto descriptor, auto) {
          if constexpr (requires { descriptor.equal(self(), that, property, tag); }) {
            return descriptor.equal(self(), that, property, tag);
          } else {
            return false;
          }
        });
      }
    }
    return LevelBase::hasEqualPropertyValues(property, other, tag);
  }

  void setPropertyValue(const Property& property, const Value& value, const Tag& tag) override {
    const bool own = visitProperty(property, [&](auto descriptor, auto) {
      if constexpr (requires { descriptor.set(self(), value, tag, property); }) {
        descriptor.set(self(), value, tag, property);
      } else {
        descriptor.set(self(), value, tag);
      }
    });
    if (!own) LevelBase::setPropertyValue(property, value, tag);
  }

  void doDestroy(bool notify, bool recurse) override {
    visitAll([&](auto descriptor, auto index) {
      if constexpr (requires { descriptor.doDestroy(self(), notify, recurse, index()); }) {
        descriptor.doDestroy(self(), notify, recurse, index());
      }
    });
    LevelBase::doDestroy(notify, recurse);
  }

  void inverseAdd(const ModelElement& other, const Property& property) override {
    const bool own = visitProperty(property, [&](auto descriptor, auto index) {
      if constexpr (requires { descriptor.inverseAdd(self(), other, index()); }) {
        descriptor.inverseAdd(self(), other, index());
      } else {
        LevelBase::inverseAdd(other, property);
      }
    });
    if (!own) LevelBase::inverseAdd(other, property);
  }

  void inverseRemove(const ModelElement& other, const Property& property) override {
    const bool own = visitProperty(property, [&](auto descriptor, auto index) {
      if constexpr (requires { descriptor.inverseRemove(self(), other, index()); }) {
        descriptor.inverseRemove(self(), other, index());
      } else {
        LevelBase::inverseRemove(other, property);
      }
    });
    if (!own) LevelBase::inverseRemove(other, property);
  }

  bool inverseContainsProxyTo(const ModelElement& other, const Property& property) override {
    bool result = false;
    const bool own = visitProperty(property, [&](auto descriptor, auto) {
      if constexpr (requires { descriptor.inverseContainsProxyTo(self(), other); }) {
        result = descriptor.inverseContainsProxyTo(self(), other);
      } else {
        result = LevelBase::inverseContainsProxyTo(other, property);
      }
    });
    return own ? result : LevelBase::inverseContainsProxyTo(other, property);
  }

  void disassociateIncoming() override {
    visitAll([&](auto descriptor, auto) {
      if constexpr (requires { descriptor.disassociateIncoming(self()); })
        descriptor.disassociateIncoming(self());
    });
    LevelBase::disassociateIncoming();
  }

  void convertReferencesToProxies(bool keep, boost::optional<rk::zero::ProxyId>& id) override {
    visitAll([&](auto descriptor, auto) {
      if constexpr (requires { descriptor.convertReferencesToProxies(self(), keep, id); }) {
        descriptor.convertReferencesToProxies(self(), keep, id);
      }
    });
    LevelBase::convertReferencesToProxies(keep, id);
  }

  void invalidate() override {
    visitAll([&](auto descriptor, auto) {
      if constexpr (requires { descriptor.invalidate(self()); }) descriptor.invalidate(self());
    });
    LevelBase::invalidate();
  }

  void basicDisassociateAll() override {
    visitAll([&](auto descriptor, auto) {
      if constexpr (requires { descriptor.basicDisassociateAll(self()); })
        descriptor.basicDisassociateAll(self());
    });
    LevelBase::basicDisassociateAll();
  }

  std::unique_ptr<ModelElementImpl::Changes> createChanges() const override {
    static_assert(propertyCount() < ModelElementImpl::Changes::INDEX_LIMIT,
                  "a change record has no bit for the highest property index");
    return std::make_unique<ModelElementImpl::Changes>(this->getUuid(), this->getModel(), getMetaClass());
  }

  std::unique_ptr<ModelElementImpl::Storage> createStorage() const override {
    return std::make_unique<typename Impl::Storage>(this->getUuid(), this->getModel(), getMetaClass());
  }

  void copyValue(ModelElementImpl::Storage& storage, std::uint32_t index) const override {
    const bool own = visitIndex(index, [&](auto descriptor, auto slot) {
      descriptor.save(self(), std::get<slot()>(static_cast<Storage&>(storage).slots));
    });
    if (!own) LevelBase::copyValue(storage, index);
  }

  void copyStateFromStorage(const ModelElementImpl::Storage& storage) override {
    const rk::zero::Model keep = this->getModel();
    const auto& old = static_cast<const Storage&>(storage);
    visitStored([&](auto descriptor, auto index, auto slot) {
      if (old.isChanged(index())) descriptor.restore(self(), std::get<slot()>(old.slots));
    });
    LevelBase::copyStateFromStorage(storage);
  }

  Property getPropertyByIndex(std::uint32_t index) const override {
    Property result;
    if (visitIndex(index, [&](auto descriptor, auto) { result = metaPropertyAt(descriptor.position); }))
      return result;
    return LevelBase::getPropertyByIndex(index);
  }

  /// The builder's steps for this level: take the gathered values (moved out of a `spent` builder's
  /// state), create the owned children, and, once all elements of the creation exist, set the references.
  void takeGathered(BuilderState& state, bool spent) {
    visitStored([&](auto descriptor, auto, auto slot) {
      if constexpr (requires { descriptor.take(self(), std::get<decltype(slot)::value>(state.holders)); }) {
        auto& holder = std::get<slot()>(state.holders);
        if (spent) {
          descriptor.take(self(), std::move(holder));
        } else {
          descriptor.take(self(), holder);
        }
      }
    });
  }
  /// The single owned children come first, then those of the collections, each in the order of the list.
  void cascadeCreation(BuilderState& state, rk::zero::ElementBuilder::Orchestrator& orchestrator) {
    cascadeOf<true>(state, orchestrator);
    cascadeOf<false>(state, orchestrator);
  }
  /// Whether `applyGathered` can have anything to do: a stored property whose gathered value waits for
  /// the whole creation. A builder of a class without one defers nothing.
  static constexpr bool appliesGathered() {
    return []<std::size_t... I>(std::index_sequence<I...>) {
      return (appliesLater<std::tuple_element_t<I, decltype(Impl::properties())>>() || ...);
    }
    (std::make_index_sequence<descriptorCount()>{});
  }
  /// Whether `applyGathered` has something to set of what `state` gathered.
  static bool hasGathered(const BuilderState& state) {
    bool found = false;
    visitStored([&](auto descriptor, auto, auto slot) {
      if constexpr (appliesLater<decltype(descriptor)>()) {
        found = found || descriptor.pending(std::get<slot()>(state.holders));
      }
    });
    return found;
  }
  void applyGathered(const BuilderState& state) {
    visitStored([&](auto descriptor, auto, auto slot) {
      if constexpr (requires { descriptor.apply(self(), std::get<decltype(slot)::value>(state.holders)); }) {
        descriptor.apply(self(), std::get<slot()>(state.holders));
      }
    });
  }

  /// The property index that `Member` is stored at.
  template <auto Member>
  static constexpr std::uint32_t indexOf() {
    return indexOfMember<Member>(std::make_index_sequence<descriptorCount()>{});
  }

  /// The single reference `Member`, a proxy resolved where it can be. An element that died is kept while it
  /// was of this element's model, and forgotten otherwise.
  template <auto Member>
  typename MemberOf<Member>::Field heldReference() const {
    using Field = typename MemberOf<Member>::Field;
    Field& field = const_cast<Impl&>(self()).*Member;
    if (!field.getImpl()) return Field();
    if (!field->isAlive()) {
      if (field->getModelToken() == this->getModelToken()) return field;
      field = Field();
      return Field();
    }
    if (field->isProxy() && this->getModelImpl()) {
      const ModelElement resolved = this->getModelImpl()->resolveProxy(this, field);
      if (resolved && !resolved->isProxy() && resolved.getImpl() != field.getImpl() &&
          otherEndNames<Member>(resolved))
        field = handleOf<Field>(resolved);
    }
    return field;
  }

 protected:
  using Impl = typename Self::Impl;

  /// The setter of an attribute: nothing when the value is the same; else, in a transaction, the change is
  /// announced and made. `before` may refuse the new value before anything happens; `after` sees the old
  /// value inside the transaction.
  template <auto Member, class Before = std::nullptr_t, class After = std::nullptr_t>
  void setAttribute(typename MemberOf<Member>::Field value, Before before = nullptr, After after = nullptr) {
    if (this->isProxy()) rk::zero::reportException(rk0::messages::CannotModifyProxy());
    auto& field = self().*Member;
    if (field == value) return;
    if constexpr (!std::is_null_pointer_v<Before>) (self().*before)(value);
    rk::zero::Transaction transaction = this->beginChange();
    this->notifyModifying(indexOf<Member>());
    auto old = std::exchange(field, std::move(value));
    if constexpr (!std::is_null_pointer_v<After>) (self().*after)(old);
    transaction.commit();
  }

  /// A new child of class `T` or one below it, made by `builder` in this element's model and handed to
  /// `attach`, which stores it, all in one transaction; a builder of another class is refused first.
  template <class T, class Attach>
  T createChild(rk::zero::ElementBuilder& builder, const boost::uuids::uuid& uuid, Attach&& attach) {
    if (!builder.getMetaClass()->conformsTo(T::metaClass()))
      rk::zero::reportException(rk0::messages::InvalidValue());
    builder.setModel(this->getModel());
    rk::zero::Transaction transaction = this->beginChange();
    const T child(builder.create(uuid));
    attach(child);
    transaction.commit();
    return child;
  }

  /// The setter of a host array: nothing when it is the stored array itself; else the element keeps a copy.
  template <auto Member>
  void setHostArray(const vaArray_tag* array) {
    if (this->isProxy()) rk::zero::reportException(rk0::messages::CannotModifyProxy());
    auto& field = self().*Member;
    if (field.get() == array) return;
    rk::zero::Transaction transaction = this->beginChange();
    this->notifyModifying(indexOf<Member>());
    field.reset(omCopyArrayForPropertyContainment(array));
    transaction.commit();
  }

  /// Whether setting the single reference `Member` to `element` changes anything; refuses, before
  /// anything changes, a proxy owner, a dead element (also the one held) and one of an incompatible model.
  template <auto Member>
  bool changesReference(const typename MemberOf<Member>::Field& element, const Property& property) {
    if (this->isProxy()) rk::zero::reportException(rk0::messages::CannotModifyProxy());
    refuseDead(element.getImpl(), property);
    if (heldReference<Member>().getImpl() == element.getImpl()) return false;
    this->checkCompatibleModel(element.getImpl(), property);
    return true;
  }

  /// The setter of a single reference: its old partner lets go of this element and the new one takes it.
  /// A dead element is refused, also where it is the one held.
  template <auto Member>
  void setReference(const typename MemberOf<Member>::Field& element) {
    constexpr std::uint32_t index = indexOf<Member>();
    if (!changesReference<Member>(element, propertyAt(index))) return;
    rk::zero::Transaction transaction = this->beginChange();
    this->notifyModifying(index);
    auto& field = self().*Member;
    using Descriptor = std::remove_cvref_t<decltype(descriptorOf<Member>())>;
    if constexpr (Descriptor::hasOpposite) {
      this->_inverseRemoveThis(field.getImpl(), Descriptor::opposite());
      field = element;
      this->_inverseAddThis(element.getImpl(), Descriptor::opposite(), true);
    } else {
      field = element;
    }
    transaction.commit();
  }

  /// The basic setter of a single reference: the field takes `element`, and that is all. Nothing is
  /// refused or announced, and neither the other end nor the containment follows: for callers that keep
  /// those in step themselves.
  template <auto Member>
  void basicSetReference(const typename MemberOf<Member>::Field& element) {
    self().*Member = element;
  }

  /// The setter of a single containment: the old child becomes top-level, the new one leaves its container.
  /// A proxy into another model is refused, as the owned collections refuse it: no model contains across.
  template <auto Member>
  void setOwnedReference(const typename MemberOf<Member>::Field& element) {
    constexpr std::uint32_t index = indexOf<Member>();
    const Property& property = propertyAt(index);
    if (!changesReference<Member>(element, property)) return;
    if (element && element->isProxy() && element->getProxyId()->model) {
      rk::zero::reportException(rk0::messages::CannotCreateCrossModelAssociation());
    }
    rk::zero::Transaction transaction = this->beginChange();
    this->notifyModifying(index);
    auto& field = self().*Member;
    if (element) this->_setContainedByThis(element.getImpl(), property);
    if (field) this->_basicSetUncontained(field.getImpl());
    field = element;
    transaction.commit();
  }

 private:
  /// The builder's children of the single owned references (`Single`), or of the collections.
  template <bool Single>
  void cascadeOf(BuilderState& state, rk::zero::ElementBuilder::Orchestrator& orchestrator) {
    visitStored([&](auto descriptor, auto, auto slot) {
      using Holder = typename decltype(descriptor)::Holder;
      if constexpr (std::is_same_v<Holder, std::unique_ptr<rk::zero::ElementBuilder>> == Single) {
        if constexpr (requires {
                        descriptor.cascade(self(), std::get<decltype(slot)::value>(state.holders),
                                           orchestrator);
                      }) {
          descriptor.cascade(self(), std::get<slot()>(state.holders), orchestrator);
        }
      }
    });
  }

  /// Whether `resolved`, which a proxy held by `Member` stands for, names this element at its end of the
  /// association, where the association has two ends; a resolution that the other end does not confirm
  /// would leave the two out of step.
  template <auto Member>
  bool otherEndNames(const ModelElement& resolved) const {
    using Descriptor = std::remove_cvref_t<decltype(descriptorOf<Member>())>;
    if constexpr (requires { Descriptor::hasOpposite; }) {
      if constexpr (Descriptor::hasOpposite) {
        return const_cast<Impl&>(self())._inverseContainsThis(resolved.getImpl(), Descriptor::opposite());
      }
    }
    return true;
  }

  /// A dead element held by a field still reads as held, so the test of sameness must not let it pass.
  void refuseDead(const ModelElementImpl* element, const Property& property) const {
    if (element && !element->isAlive()) this->checkCompatibleModel(element, property);
  }

  Impl& self() { return static_cast<Impl&>(*this); }
  const Impl& self() const { return static_cast<const Impl&>(*this); }

  static constexpr std::size_t descriptorCount() { return std::tuple_size_v<decltype(Impl::properties())>; }

  template <std::size_t... I>
  static constexpr std::uint32_t storedCount(std::index_sequence<I...>) {
    return (0 + ... + (std::tuple_element_t<I, decltype(Impl::properties())>::stored ? 1U : 0U));
  }

  /// The index of the descriptor at `Slot`: after the bases' and the stored ones before it.
  template <std::size_t Slot>
  static constexpr std::uint32_t indexAt() {
    return propertyCountOf<LevelBase>() + storedCount(std::make_index_sequence<Slot>{}) + 1;
  }

  template <auto Member, std::size_t... I>
  static constexpr std::uint32_t indexOfMember(std::index_sequence<I...>) {
    std::uint32_t index = 0;
    ((index = isMember<Member, I>() ? indexAt<I>() : index), ...);
    return index;
  }

  template <auto Member, std::size_t I>
  static constexpr bool isMember() {
    using Descriptor = std::tuple_element_t<I, decltype(Impl::properties())>;
    if constexpr (std::is_same_v<std::remove_cv_t<decltype(Descriptor::member)>, decltype(Member)>) {
      return Descriptor::member == Member;
    } else {
      return false;
    }
  }

  template <auto Member>
  static constexpr auto descriptorOf() {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
      return std::get<slotOf<Member>(std::index_sequence<I...>{})>(Impl::properties());
    }
    (std::make_index_sequence<descriptorCount()>{});
  }

  /// The slot of the descriptor of `Position`; the count of descriptors where the level has none.
  template <MetaPosition Position, std::size_t... I>
  static constexpr std::size_t slotOfPosition(std::index_sequence<I...>) {
    [[maybe_unused]] constexpr auto descriptors = Impl::properties();
    std::size_t slot = descriptorCount();
    ((slot = std::get<I>(descriptors).position == Position ? I : slot), ...);
    return slot;
  }

  template <auto Member, std::size_t... I>
  static constexpr std::size_t slotOf(std::index_sequence<I...>) {
    std::size_t slot = 0;
    ((slot = isMember<Member, I>() ? I : slot), ...);
    return slot;
  }

  static const Property& propertyAt(std::uint32_t index) {
    const Property* result = nullptr;
    visitIndex(index, [&](auto descriptor, auto) { result = &metaPropertyAt(descriptor.position); });
    return *result;
  }

  /// Calls `visit(descriptor, index)` for every descriptor; `index` is a constant, `NO_INDEX` for a derived
  /// property.
  template <class Visit>
  static void visitAll(Visit&& visit) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      [[maybe_unused]] constexpr auto descriptors = Impl::properties();
      (visit(std::get<I>(descriptors), indexConstant<I>()), ...);
    }
    (std::make_index_sequence<descriptorCount()>{});
  }

  /// Calls `visit(descriptor, index, slot)` for every stored descriptor, in the order of the list. Inside a
  /// requires-expression a visitor names the slot `decltype(slot)::value`: clang 14 takes `slot()` there for
  /// no constant, and the requirement then fails without a word.
  template <class Visit>
  static void visitStored(Visit&& visit) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      [[maybe_unused]] constexpr auto descriptors = Impl::properties();
      (
          [&] {
            if constexpr (std::tuple_element_t<I, decltype(descriptors)>::stored) {
              visit(std::get<I>(descriptors), indexConstant<I>(), std::integral_constant<std::size_t, I>());
            }
          }(),
          ...);
    }
    (std::make_index_sequence<descriptorCount()>{});
  }

  /// Calls `visit(descriptor, index)` for the descriptor of `property`; false if the level has none.
  template <class Visit>
  static bool visitProperty(const Property& property, Visit&& visit) {
    if constexpr (descriptorCount() > 0) {
      const std::size_t slot = ownSlot(property);
      if (slot == descriptorCount()) return false;
      visitSlot(slot, visit);
      return true;
    } else {
      return false;
    }
  }

  /// `visit(descriptor, index)` of the descriptor at `slot`, which must be one of the level's.
  template <std::size_t I = 0, class Visit>
  static decltype(auto) visitSlot(std::size_t slot, Visit&& visit) {
    if constexpr (I + 1 < descriptorCount()) {
      if (slot != I) return visitSlot<I + 1>(slot, std::forward<Visit>(visit));
    }
    return visit(std::get<I>(Impl::properties()), indexConstant<I>());
  }

  /// The slot of the level's descriptor of `property`; the count of descriptors where it has none. The
  /// handle decides; a stored index names the one slot that can be it, so that a property of another level
  /// costs one comparison here, and only a derived property is compared with the level's derived ones.
  static std::size_t ownSlot(const Property& property) {
    constexpr std::size_t none = descriptorCount();
    // Tables of constants, made by the compiler rather than on each call.
    static constexpr auto stored = storedSlots();
    static constexpr auto derived = derivedSlots();
    const rk::zero::meta::PropertyImpl* impl = property.getImpl();
    if (impl == nullptr) return none;
    const auto& own = ownProperties();
    if (const boost::optional<std::uint32_t>& index = impl->getPropertyIndex()) {
      constexpr std::uint32_t first = propertyCountOf<LevelBase>() + 1;
      if (*index < first || *index > propertyCount()) return none;
      const std::size_t slot = stored[*index - first];
      return own[slot] == impl ? slot : none;
    }
    for (const std::size_t slot : derived) {
      if (own[slot] == impl) return slot;
    }
    return none;
  }

  /// The meta property of each descriptor, in the order of the list: found in the meta table on the first
  /// call, whose handles live as long as the process, and only read afterwards.
  static const auto& ownProperties() {
    static const auto properties = []<std::size_t... I>(std::index_sequence<I...>) {
      [[maybe_unused]] constexpr auto descriptors = Impl::properties();
      return std::array<const rk::zero::meta::PropertyImpl*, sizeof...(I)>{
          metaPropertyAt(std::get<I>(descriptors).position).getImpl()...};
    }
    (std::make_index_sequence<descriptorCount()>{});
    return properties;
  }

  /// The slots of the stored descriptors, by their index after the bases'; and the slots of the derived ones.
  static constexpr auto storedSlots() { return slotsWhere<true>(); }
  static constexpr auto derivedSlots() { return slotsWhere<false>(); }
  template <bool Stored>
  static constexpr auto slotsWhere() {
    constexpr std::size_t stored = storedCount(std::make_index_sequence<descriptorCount()>{});
    std::array<std::size_t, Stored ? stored : descriptorCount() - stored> slots{};
    std::size_t next = 0;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      ((std::tuple_element_t<I, decltype(Impl::properties())>::stored == Stored ? (slots[next++] = I) : 0),
       ...);
    }
    (std::make_index_sequence<descriptorCount()>{});
    return slots;
  }

  /// Calls `visit(descriptor, slot)` for the stored descriptor of `index`; false if the level has none.
  template <class Visit>
  static bool visitIndex(std::uint32_t index, Visit&& visit) {
    bool found = false;
    visitStored([&](auto descriptor, auto own, auto slot) {
      if (!found && own() == index) {
        found = true;
        visit(descriptor, slot);
      }
    });
    return found;
  }

  template <class Descriptor>
  static constexpr bool appliesLater() {
    if constexpr (Descriptor::stored) {
      return requires(Impl & element, const typename Descriptor::Holder& holder) {
        Descriptor::apply(element, holder);
      };
    } else {
      return false;
    }
  }

  template <std::size_t I>
  static constexpr auto indexConstant() {
    if constexpr (std::tuple_element_t<I, decltype(Impl::properties())>::stored) {
      return std::integral_constant<std::uint32_t, indexAt<I>()>();
    } else {
      return std::integral_constant<std::uint32_t, ModelElementImpl::NO_INDEX>();
    }
  }
};

template <class Self, class BaseHandle>
class ClassLevel<Self, BaseHandle>::Storage : public LevelBase::Storage {
 public:
  using LevelBase::Storage::Storage;

  void revertUnchanged(const ModelElementImpl& element) override {
    const auto& current = static_cast<const Impl&>(element);
    visitStored([&](auto descriptor, auto index, auto slot) {
      if (this->isChanged(index()) && descriptor.unchanged(current, std::get<slot()>(slots))) {
        this->setChanged(index(), false);
      }
    });
    LevelBase::Storage::revertUnchanged(element);
  }

  Value getOldValue(const Property& property, const Tag& tag) const override {
    boost::optional<Value> result;
    visitStored([&](auto descriptor, auto index, auto slot) {
      if (!result && this->isChanged(index()) && metaPropertyAt(descriptor.position) == property) {
        result = descriptor.old(std::get<slot()>(slots), property);
      }
    });
    return result ? std::move(*result) : LevelBase::Storage::getOldValue(property, tag);
  }

  /// An old value may be made when it is first read: an empty snapshot of a collection.
  mutable typename SlotsOf<decltype(Impl::properties())>::Slots slots;
};

template <class Self, class BaseHandle>
struct ClassLevel<Self, BaseHandle>::BuilderState {
  /// The index of the level's own property that takes `value`; 0 if it has none that does. A `Value`
  /// given as an rvalue is one that the caller gives up, whose payload the property's holder may take.
  template <class Given>
  requires std::is_same_v<std::remove_cvref_t<Given>, Value> std::uint32_t gather(const Property& property,
                                                                                  Given&& value) {
    if constexpr (descriptorCount() == 0) return 0;
    const std::size_t own = ClassLevel::ownSlot(property);
    std::uint32_t taken = 0;
    visitStored([&](auto descriptor, auto index, auto slot) {
      if (slot() != own) return;
      if constexpr (requires { descriptor.gather(std::get<decltype(slot)::value>(holders), value); }) {
        descriptor.gather(std::get<slot()>(holders), std::forward<Given>(value));
        taken = index();
      } else if constexpr (requires {
                             descriptor.gather(std::get<decltype(slot)::value>(holders), value, property);
                           }) {
        if (descriptor.gather(std::get<slot()>(holders), value, property)) taken = index();
      }
    });
    return taken;
  }

  /// The same for the nested builder of an owned child, which is taken only where it fits.
  std::uint32_t gather(const Property& property, std::unique_ptr<rk::zero::ElementBuilder>& builder) {
    if constexpr (descriptorCount() == 0) return 0;
    const std::size_t own = ClassLevel::ownSlot(property);
    std::uint32_t taken = 0;
    visitStored([&](auto descriptor, auto index, auto slot) {
      if constexpr (requires {
                      descriptor.gather(std::get<decltype(slot)::value>(holders), builder, property);
                    }) {
        if (slot() == own && descriptor.gather(std::get<slot()>(holders), builder, property)) {
          taken = index();
        }
      }
    });
    return taken;
  }

  typename SlotsOf<decltype(Impl::properties())>::Holders holders;
};

template <class Class>
class Constrainables : public ConstrainablesBaseOf<typename Class::Impl::LevelBase>::Type {
  using Base = typename ConstrainablesBaseOf<typename Class::Impl::LevelBase>::Type;
  using Descriptors = decltype(Class::Impl::properties());
  static constexpr std::size_t descriptorCount = std::tuple_size_v<Descriptors>;

 public:
  Constrainables(rk::zero::query::AbstractQuery& query, rk::zero::meta::Class metaClass,
                 rk::zero::query::SearchClassMatchMode mode)
      : Base(query, std::move(metaClass), mode) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      [[maybe_unused]] constexpr auto descriptors = Class::Impl::properties();
      (make<I>(std::get<I>(descriptors)), ...);
    }
    (std::make_index_sequence<descriptorCount>{});
  }
  explicit Constrainables(
      std::pair<rk::zero::query::AbstractQuery&, rk::zero::query::SearchClassMatchMode> query)
      : Constrainables(query.first, Class::metaClass(), query.second) {}

  /// The level's own terms, in the order of its list; an empty place for a property without terms.
  const typename InstanceTermsOf<Descriptors>::Type& getTerms() const { return terms_; }

 private:
  template <std::size_t I, class Descriptor>
  void make(const Descriptor& descriptor) {
    if constexpr (Queried<Descriptor>) {
      using Term = typename Descriptor::template Term<rk::zero::query::InstanceAttachment>;
      std::get<I>(terms_) = std::make_unique<Term>(rk::zero::query::InstanceAttachment(*this),
                                                   metaPropertyAt(descriptor.position));
    }
  }

  typename InstanceTermsOf<Descriptors>::Type terms_;
};

}  // namespace compTestModel::pattern

// The builder of a concrete class of compTestModel: one state per level of the class, from the root down,
// each gathering the values of that level's own properties.
#pragma once

#include <concepts>
#include <memory>
#include <tuple>
#include <utility>

#include "framework/ElementBuilder.h"
#include "model/pattern/ClassLevel.h"

namespace compTestModel::pattern {

/// The levels of a class, the root's first: the `Impl` of the class and of each of its bases.
template <class Level>
struct LevelsOf {
  using Type = std::tuple<>;
};
template <class Level>
requires requires { typename Level::BuilderState; }
struct LevelsOf<Level> {
  using Type = decltype(std::tuple_cat(std::declval<typename LevelsOf<typename Level::LevelBase>::Type>(),
                                       std::declval<std::tuple<Level>>()));
};

template <class Levels>
struct StatesOf;
template <class... Level>
struct StatesOf<std::tuple<Level...>> {
  using Type = std::tuple<typename Level::BuilderState...>;
};

template <class Leaf>
class Builder : public rk::zero::ElementBuilder {
  using LeafImpl = typename Leaf::Impl;
  using Levels = typename LevelsOf<LeafImpl>::Type;
  static constexpr std::size_t levelCount = std::tuple_size_v<Levels>;
  /// Whether a level sets something once every element of the creation exists.
  static constexpr bool appliesLater() {
    return []<std::size_t... I>(std::index_sequence<I...>) {
      return (std::tuple_element_t<I, Levels>::appliesGathered() || ...);
    }
    (std::make_index_sequence<levelCount>{});
  }

 public:
  explicit Builder(const rk::zero::Model& model) : ElementBuilder(model, LeafImpl::propertyCount() + 1) {}
  Builder() : ElementBuilder(LeafImpl::propertyCount() + 1) {}

  rk::zero::meta::Class getMetaClass() const override { return Leaf::metaClass(); }

  /// The most derived level that has the property takes the value; the framework answers for the others.
  void setOrAdd(const rk::zero::meta::Property& property, const Value& value) override {
    if (!gatherFromLeaf(property, value)) ElementBuilder::setOrAdd(property, value);
  }
  /// A level takes what it can of the value's payload: a text, rather than a copy of it.
  void takeValue(const rk::zero::meta::Property& property, Value&& value) override {
    if (!gatherFromLeaf(property, value)) ElementBuilder::setOrAdd(property, std::as_const(value));
  }
  void setOrAdd(const rk::zero::meta::Property& property, std::unique_ptr<ElementBuilder>& builder) override {
    if (!gatherFromLeaf(property, builder)) ElementBuilder::setOrAdd(property, builder);
  }

  /// The element, of the leaf class.
  Leaf build(const boost::uuids::uuid& uuid = {}) { return Leaf(create(uuid)); }

 protected:
  ModelElement doCreate(bool suppress, const boost::uuids::uuid& uuid) override {
    Orchestrator& orchestrator = *getOrchestrator();
    const rk::zero::Counted<LeafImpl> element(new LeafImpl(*this, uuid));
    // A builder that its creation consumes makes no other element, so its values move.
    const bool spent = orchestrator.consumesBuilders();
    forEachLevel([&](auto level, auto& state) { levelOf(level, *element).takeGathered(state, spent); });
    if (suppress) return ModelElement(element);
    element->notifyCreated();
    forEachLevelFromLeaf(
        [&](auto level, auto& state) { levelOf(level, *element).cascadeCreation(state, orchestrator); });
    // References may name elements of this creation that are not built yet. A builder that gathered none
    // defers nothing, so that a creation which consumes its builders may let it go at once.
    if constexpr (appliesLater()) {
      if (hasGathered()) {
        defer([this, element] {
          forEachLevel([&](auto level, auto& state) { levelOf(level, *element).applyGathered(state); });
        });
      }
    }
    return ModelElement(element);
  }

 private:
  /// The element as its level `Level`, whose steps then run.
  template <class Level>
  static Level& levelOf(std::type_identity<Level>, LeafImpl& element) {
    return element;
  }

  bool hasGathered() {
    bool found = false;
    forEachLevel([&](auto level, auto& state) {
      using Level = typename decltype(level)::type;
      found = found || Level::hasGathered(state);
    });
    return found;
  }

  /// A `Value` that is not const is one that the caller gives up: the level that has the property may
  /// take its payload.
  template <class Given>
  bool gatherFromLeaf(const rk::zero::meta::Property& property, Given& given) {
    std::uint32_t taken = 0;
    forEachLevelFromLeaf([&](auto, auto& state) {
      if (taken) return;
      if constexpr (std::is_same_v<Given, Value>) {
        taken = state.gather(property, std::move(given));
      } else {
        taken = state.gather(property, given);
      }
    });
    if (taken) markSet(taken);
    return taken != 0;
  }

  /// Calls `visit(level, state)` for each level, the root's first; `level` names the level's type.
  template <class Visit>
  void forEachLevel(Visit&& visit) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      (visit(std::type_identity<std::tuple_element_t<I, Levels>>(), std::get<I>(states_)), ...);
    }
    (std::make_index_sequence<levelCount>{});
  }
  template <class Visit>
  void forEachLevelFromLeaf(Visit&& visit) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      (visit(std::type_identity<std::tuple_element_t<levelCount - 1 - I, Levels>>(),
             std::get<levelCount - 1 - I>(states_)),
       ...);
    }
    (std::make_index_sequence<levelCount>{});
  }

  typename StatesOf<Levels>::Type states_;
};

/// Whether the builder of `Leaf` makes elements of `Class`: `Leaf` is `Class` or a class below it.
template <class Leaf, class Class>
concept Makes = std::derived_from<typename Leaf::Impl, typename Class::Impl>;

/// The argument of a `createInto...` member whose property holds elements of `Class`: a builder that makes
/// an element of `Class` or of a class below it, handed over by value. It refers to the builder and owns
/// nothing; the member gives the builder the owner's model and creates the child with it.
template <class Class>
class BuilderWrapper {
 public:
  /// The builder of a class below `Class`, or of `Class` itself; a builder of any other class is refused
  /// here, at compile time.
  template <Makes<Class> Leaf>
  BuilderWrapper(Builder<Leaf>& builder) noexcept : builder_(&builder) {}
  template <class Leaf>
  BuilderWrapper(Builder<Leaf>& builder) = delete;
  /// A builder whose class is known only when it runs: the member refuses one that makes no `Class` with
  /// `InvalidValue`, before anything changes.
  BuilderWrapper(rk::zero::ElementBuilder& builder) noexcept : builder_(&builder) {}

  rk::zero::ElementBuilder& get() const noexcept { return *builder_; }

 private:
  rk::zero::ElementBuilder* builder_;
};

}  // namespace compTestModel::pattern

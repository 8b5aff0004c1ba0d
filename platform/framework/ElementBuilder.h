// Gathers the initial values of a new element before the element exists, then creates it with its owned
// children in one step: `ModelElement::Builder`.
//
// A class's builder is made of one level per class of its inheritance chain; each level takes the values of
// its own properties (`setOrAdd`), sets the property's bit, and passes the others on to the level above, the
// last of them to this base. `create` runs the whole creation, the nested builders' elements included, as
// one `Orchestrator`: a transaction that commits only once every element is built and every deferred step
// has run, and otherwise leaves nothing behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <boost/dynamic_bitset.hpp>
#include <boost/uuid/uuid.hpp>

#include "framework/Model.h"
#include "framework/meta/MetaElements.h"

namespace rk::zero {

class ElementBuilder {
 public:
  class Orchestrator;

  /// `propertyBitCount` is the class's number of stored properties plus one: bit i stands for property index
  /// i, and bit 0 for none.
  ElementBuilder(const Model& model, std::size_t propertyBitCount);
  /// Without a model: `setModel`, or joining an orchestrated creation, gives it one before it creates.
  explicit ElementBuilder(std::size_t propertyBitCount);
  ElementBuilder(const ElementBuilder&) = delete;
  ElementBuilder& operator=(const ElementBuilder&) = delete;
  virtual ~ElementBuilder();

  const Model& getModel() const { return model_; }
  void setModel(const Model& model) { model_ = model; }

  /// The class of the element that the builder makes.
  virtual meta::Class getMetaClass() const = 0;

  /// Where no level takes the value: refuses a property that the class has not with `NoSuchProperty`, and
  /// one that it has but cannot be given so (no level stores it) with `CannotInitializeProperty`.
  virtual void setOrAdd(const meta::Property& property, const Value& value);
  /// `setOrAdd` of a value that the caller gives up, whose payload a level may then take rather than copy.
  /// This base hands it on to `setOrAdd` as a value that it keeps.
  virtual void takeValue(const meta::Property& property, Value&& value);
  /// The same for a nested builder of an owned child, which is left with the caller.
  virtual void setOrAdd(const meta::Property& property, std::unique_ptr<ElementBuilder>& builder);

  /// The new element; the nil uuid asks for a fresh one. Inside an orchestrated creation that already made
  /// this builder's element, that element. Refuses, with `CannotCreateWithoutModel`, a builder whose model
  /// is missing or gone.
  ModelElement create(const boost::uuids::uuid& uuid = {});

  const boost::dynamic_bitset<>& getSetPropertyBits() const { return setProperties_; }
  bool isSet(std::uint32_t index) const {
    return index < setProperties_.size() && setProperties_.test(index);
  }
  /// For a level that took the value of property `index`.
  void markSet(std::uint32_t index) { setProperties_.set(index); }

  /// The running creation that this builder belongs to; null outside one.
  Orchestrator* getOrchestrator() const { return orchestrator_; }

  /// Runs `step` once every element of the running creation is built, before its transaction commits: for
  /// the references that a builder gathered, whose targets may be built after the element that names them.
  /// Outside a creation, `step` runs at once.
  void defer(std::function<void()> step);
  /// Whether this builder has deferred a step that the running creation has still to run.
  bool hasDeferred() const { return hasDeferred_; }

 protected:
  /// Constructs the element of the most derived class, and unless `suppress`, announces it
  /// (`notifyCreated`) and creates its owned children. `create` calls it inside an orchestrated creation
  /// only.
  virtual ModelElement doCreate(bool suppress, const boost::uuids::uuid& uuid) = 0;

 private:
  friend class Orchestrator;

  /// The class's own or inherited property that `property` is; refuses any other with `NoSuchProperty`.
  void checkOwnProperty(const meta::Property& property) const;
  ModelElement createWithin(Orchestrator& orchestrator, const boost::uuids::uuid& uuid);

  Model model_;
  boost::dynamic_bitset<> setProperties_;
  Orchestrator* orchestrator_ = nullptr;
  std::size_t orchestratorSlot_ = 0;  ///< where the running creation lists this builder
  ModelElement created_;              ///< what this builder made in the running creation
  bool hasDeferred_ = false;
};

/// One creation, with its nested builders, as one transaction on the model of the builder that it starts
/// with. Destroyed without `commit`, it rolls the transaction back: no element of the creation is left.
class ElementBuilder::Orchestrator {
 public:
  /// Opens the transaction; `root` belongs to the creation from now on. Refuses a builder without a live
  /// model with `CannotCreateWithoutModel`.
  explicit Orchestrator(ElementBuilder& root);
  Orchestrator(const Orchestrator&) = delete;
  Orchestrator& operator=(const Orchestrator&) = delete;
  ~Orchestrator();

  /// `builder`, of a nested child, belongs to the creation; it takes the creation's model if it has none.
  void addBuilder(ElementBuilder& builder);

  /// The element already created from `builder` in this creation; an empty handle if there is none.
  ModelElement getCreatedElement(const ElementBuilder& builder) const;

  /// Runs `step` at `commit`, after the steps deferred before it; a step may defer more.
  void defer(std::function<void()> step);

  /// Lets the creation destroy each nested builder once that builder's element is made and its container's
  /// builder has taken it, unless the builder still waits for a deferred step. For a caller that never
  /// uses the builders again, such as a reader of a whole file: their memory is then free for the
  /// elements that follow, rather than held until the whole tree exists.
  void consumeBuilders() { consumes_ = true; }
  /// Whether the creation consumes its builders: a builder may then move its values into its element.
  bool consumesBuilders() const { return consumes_; }
  /// Tells the creation that its caller goes on past no failure inside it, up to `commit`: a failure leaves
  /// the creation, which then rolls back whole. Until `commit` runs the deferred steps, the transactions
  /// inside it keep nothing to undo for the elements that it made.
  void allOrNothing();
  /// Where the creation consumes its builders: destroys `nested`, a builder of this creation whose element
  /// its container has taken, unless it waits for a deferred step.
  void release(std::unique_ptr<ElementBuilder>& nested) const {
    if (consumes_ && nested && nested->orchestrator_ == this && !nested->hasDeferred_) nested.reset();
  }

  /// Runs the deferred steps, then commits the transaction. An exception on the way leaves the transaction
  /// to roll back when the orchestrator goes.
  void commit();

 private:
  friend class ElementBuilder;
  void forget(const ElementBuilder& builder);

  Model model_;
  Transaction transaction_;
  /// Each refers back here until the creation ends; one destroyed before leaves an empty place.
  std::vector<ElementBuilder*> builders_;
  std::vector<std::function<void()>> deferred_;
  bool consumes_ = false;
  bool allOrNothing_ = false;
};

}  // namespace rk::zero

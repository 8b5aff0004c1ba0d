// Ends whose other end is a proxy: what an element keeps of a reference into a model of its constellation
// that has gone, or of an element that a collection could not resolve yet. A proxy takes no change itself;
// the element at the other end must still be free to change, move and go.
#include <functional>
#include <string>

#include <boost/uuid/uuid_io.hpp>
#include <gtest/gtest.h>

#include "ModelTesting.h"
#include "support/Raises.h"

namespace compTestModel {
namespace {

using namespace test;
using rk::zero::Model;
using rk::zero::ModelConstellation;
using rk::zero::ModelElement;
using rk::zero::ModelElementImpl;
using rk::zero::ReferenceCollection;
using rk::zero::Value;
using P = MetaPosition;

ReferenceCollection& collectionOf(const ModelElement& owner, MetaPosition position) {
  return collectionIn(owner->getPropertyValue(property(position), ModelElementImpl::IN_MEMORY_ONLY));
}

bool holds(const ModelElement& owner, MetaPosition position, const ModelElement& element) {
  return collectionOf(owner, position).getGenericInterface()->genericContains(element);
}

/// A new element of `T` inside `system`, named so that a map by Name takes it.
template <class T, auto CreateInto>
ModelElement createdIn(const System& system) {
  typename T::Builder builder(system->getModel());
  name(builder, std::string("member"), "member");
  return ModelElement(((*system).*CreateInto)(builder, {}));
}

/// A class whose elements name one Interface, which lists them in one of its sets.
struct Member {
  const char* what;
  MetaPosition end;  ///< the member's reference to its Interface
  MetaPosition set;  ///< the Interface's set of such members
  std::function<ModelElement(const System&)> createIn;
  std::function<void(const ModelElement&, const Interface&)> setInterface;
};

template <class T, auto SetInterface>
void setInterfaceOf(const ModelElement& member, const Interface& interface) {
  ((*T(member)).*SetInterface)(interface);
}

const Member members[] = {
    {"Signal", P::VariableInterface, P::InterfaceVariable, createdIn<Signal, &SystemImpl::createIntoVariable>,
     setInterfaceOf<Variable, &VariableImpl::setInterface>},
    {"Parameter", P::AbstractParameterInterface, P::InterfaceParameter,
     createdIn<Parameter, &SystemImpl::createIntoParameter>,
     setInterfaceOf<AbstractParameter, &AbstractParameterImpl::setInterface>},
    {"Function", P::FunctionInterface, P::InterfaceFunction,
     createdIn<Function, &SystemImpl::createIntoFunction>,
     setInterfaceOf<Function, &FunctionImpl::setInterface>},
};

/// A member of a System of the model "right" that named an Interface of the model "left", which has gone:
/// the member holds a proxy of that Interface. The model "right" has an Interface of its own.
struct LeftBehind {
  explicit LeftBehind(const Member& kind) : kind(kind), member(kind.createIn(system)) {
    {
      const Model left = Model::create(constellation, u"left");
      kind.setInterface(member, Interface::create(left));
    }
    proxy = held();
  }

  /// What the member holds, unresolved.
  Interface held() const {
    return member->getPropertyValue(property(kind.end), ModelElementImpl::NO_PROXY_RESOLVE)
        .getValue<Interface>();
  }
  void write(const Interface& interface) const {
    member->setPropertyValue(property(kind.end), Value::createElementValue(property(kind.end), interface),
                             PUBLIC);
  }

  const Member& kind;
  ModelConstellation constellation;
  Model right = Model::create(constellation, u"right");
  System system = System::create(right);
  Interface local = Interface::create(right);
  ModelElement member;
  Interface proxy;
};

TEST(ProxyEnd, LetsTheElementThatHoldsItChangeMoveAndGo) {
  enum class After { Local, None, Gone };
  const struct {
    const char* what;
    std::function<void(LeftBehind&)> step;
    After after;
  } steps[] = {
      {"set to a loaded Interface", [](LeftBehind& s) { s.kind.setInterface(s.member, s.local); },
       After::Local},
      {"set to none", [](LeftBehind& s) { s.kind.setInterface(s.member, Interface()); }, After::None},
      {"written a loaded Interface", [](LeftBehind& s) { s.write(s.local); }, After::Local},
      {"written none", [](LeftBehind& s) { s.write(Interface()); }, After::None},
      {"taken by a loaded Interface's set",
       [](LeftBehind& s) { collectionOf(s.local, s.kind.set).genericAdd(s.member); }, After::Local},
      {"destroyed", [](LeftBehind& s) { s.member->destroy(); }, After::Gone},
      {"destroyed with its System", [](LeftBehind& s) { s.system->destroy(); }, After::Gone},
  };
  for (const Member& kind : members) {
    for (const auto& each : steps) {
      const std::string what = std::string(kind.what) + " " + each.what;
      {
        // Left without commit, the member holds the proxy again, and the loaded Interface lists nothing.
        LeftBehind s(kind);
        ASSERT_TRUE(s.proxy.getImpl() && s.proxy->isProxy()) << what;
        {
          auto transaction = s.right->beginTransaction();
          EXPECT_EQ(support::raisedBy([&] { each.step(s); }), "nothing") << what;
        }
        EXPECT_TRUE(s.member) << what;
        EXPECT_EQ(s.held().getImpl(), s.proxy.getImpl()) << what;
        EXPECT_FALSE(holds(s.local, kind.set, s.member)) << what;
      }
      LeftBehind s(kind);
      EXPECT_EQ(support::raisedBy([&] { each.step(s); }), "nothing") << what;
      EXPECT_EQ(bool(s.member), each.after != After::Gone) << what;
      if (each.after == After::Gone) continue;
      const bool local = each.after == After::Local;
      EXPECT_EQ(s.held().getImpl(), local ? s.local.getImpl() : nullptr) << what;
      EXPECT_EQ(holds(s.local, kind.set, s.member), local) << what;
    }
  }
}

/// A collection of the metamodel, and an element that it takes.
struct Holder {
  const char* what;
  MetaPosition collection;
  std::function<ModelElement(const Model&)> owner;
  std::function<ModelElement(const Model&)> element;
  bool keepsProxy;  ///< whether a proxy of a loaded element that does not name the owner stays one
};

template <class T>
ModelElement created(const Model& model) {
  return ModelElement(T::create(model));
}

/// A loaded element of `T` whose key a map by Name or by Identifier takes, and no other takes.
template <class T>
ModelElement keyed(const Model& model) {
  const T element = T::create(model);
  element->setIdentifier(boost::uuids::to_string(element->getUuid()));
  element->setName(element->getIdentifier());
  return ModelElement(element);
}

ModelElement zoned(const Model& model) {
  const Block block = Block::create(model);
  block->setZid(boost::uuids::to_string(block->getUuid()));
  return ModelElement(block);
}

const Holder holders[] = {
    {"Interface.Parameter", P::InterfaceParameter, created<Interface>, keyed<Parameter>, true},
    {"Interface.Variable", P::InterfaceVariable, created<Interface>, keyed<Signal>, true},
    {"Interface.Function", P::InterfaceFunction, created<Interface>, keyed<Function>, true},
    {"System.Block", P::SystemBlock, created<System>, zoned, true},
    {"System.Parameter", P::SystemParameter, created<System>, keyed<LookupTable>, false},
    {"System.Function", P::SystemFunction, created<System>, keyed<Function>, false},
    {"System.Variable", P::SystemVariable, created<System>, keyed<State>, false},
    {"System.Reference", P::SystemReference, created<System>, created<Reference>, false},
    {"Dictionary.Reference", P::DictionaryReference, created<Dictionary>, created<Reference>, false},
    {"Block.Signal", P::BlockSignal, created<Block>, keyed<Signal>, false},
    {"Block.State", P::BlockState, created<Block>, keyed<State>, false},
    {"Block.Parameter", P::BlockParameter, created<Block>, keyed<Breakpoint>, false},
    {"Function.Argument", P::FunctionArgument, created<Function>, keyed<Signal>, false},
    {"CompositeService.OwnedElement", P::CompositeServiceOwnedElement, created<CompositeService>,
     keyed<DataStore>, false},
};

/// A proxy, of `model` itself, of a new loaded element that `make` makes.
ModelElement proxyOfNew(const std::function<ModelElement(const Model&)>& make, const Model& model) {
  const ModelElement element = make(model);
  rk::zero::ProxyId id = element->getPersistentProxyId();
  id.model = boost::none;
  return model->getProxy(id, element->getMetaClass());
}

TEST(ProxyEnd, LeavesEachCollectionOfTheMetamodelReadableChangeableAndDestructible) {
  for (const Holder& holder : holders) {
    const Model model = Model::create();
    const ModelElement owner = holder.owner(model);
    const ModelElement proxy = proxyOfNew(holder.element, model);
    ASSERT_TRUE(proxy.getImpl() && proxy->isProxy()) << holder.what;
    ReferenceCollection& collection = collectionOf(owner, holder.collection);
    {
      rk::zero::ResolutionSuspender suspended(*model.getImpl());
      collection.genericAdd(proxy);
    }
    const auto proxies = [&] {
      std::size_t count = 0;
      for (const ModelElement& entry : collection.getAllValuesAndProxies()) count += entry->isProxy() ? 1 : 0;
      return count;
    };
    ASSERT_EQ(proxies(), 1u) << holder.what;

    // A read that resolves keeps a proxy whose element does not name the owner back.
    EXPECT_EQ(support::raisedBy([&] { owner->getPropertyValue(property(holder.collection), PUBLIC); }),
              "nothing")
        << holder.what;
    if (holder.keepsProxy) {
      EXPECT_EQ(proxies(), 1u) << holder.what;
    }
    const std::size_t entries = collection.getAllValuesAndProxies().size();
    {
      auto transaction = model->beginTransaction();
      EXPECT_EQ(support::raisedBy([&] { collection.genericAdd(holder.element(model)); }), "nothing")
          << holder.what;
      EXPECT_EQ(collection.getAllValuesAndProxies().size(), entries + 1) << holder.what;
    }
    EXPECT_EQ(collection.getAllValuesAndProxies().size(), entries) << holder.what;
    EXPECT_EQ(support::raisedBy([&] { collection.genericAdd(holder.element(model)); }), "nothing")
        << holder.what;
    EXPECT_EQ(support::raisedBy([&] { owner->destroy(); }), "nothing") << holder.what;
    EXPECT_FALSE(owner) << holder.what;
    // A proxy that a sequence resolved, or that the owner dropped as it went, names no container.
    EXPECT_EQ(proxy->container(), nullptr) << holder.what;
  }
}

/// A proxy, of `model` itself, of an element that `make` makes and that has gone since: it resolves to
/// nothing.
ModelElement proxyOfGone(const std::function<ModelElement(const Model&)>& make, const Model& model) {
  const ModelElement element = make(model);
  rk::zero::ProxyId id = element->getPersistentProxyId();
  id.model = boost::none;
  element->destroy();
  return model->getProxy(id, element->getMetaClass());
}

TEST(ProxyEnd, OfAnOwnedChildIsLetGoAndNotDestroyedWithItsOwner) {
  const struct {
    const char* what;
    MetaPosition property;
    std::function<ModelElement(const Model&)> owner;
    std::function<ModelElement(const Model&)> child;
  } owners[] = {
      {"System.Interface", P::SystemInterface, created<System>, created<Interface>},
      {"Block.Function", P::BlockFunction, created<Block>, created<Function>},
      {"Data.Type", P::DataTypeProperty, created<State>, created<DataType>},
      {"Function.Argument", P::FunctionArgument, created<Function>, created<Signal>},
      {"CompositeService.OwnedElement", P::CompositeServiceOwnedElement, created<CompositeService>,
       created<Signal>},
  };
  for (const auto& each : owners) {
    const Model model = Model::create();
    const ModelElement owner = each.owner(model);
    const ModelElement proxy = proxyOfGone(each.child, model);
    ASSERT_TRUE(proxy.getImpl() && proxy->isProxy()) << each.what;
    const auto& held = property(each.property);
    if (held->isMany()) {
      collectionOf(owner, each.property).genericAdd(proxy);
    } else {
      owner->setPropertyValue(held, Value::createElementValue(held, proxy), PUBLIC);
    }
    ASSERT_EQ(proxy->container(), owner.getImpl()) << each.what;
    {
      auto transaction = model->beginTransaction();
      EXPECT_EQ(support::raisedBy([&] { owner->destroy(); }), "nothing") << each.what;
    }
    EXPECT_TRUE(owner) << each.what;
    EXPECT_EQ(proxy->container(), owner.getImpl()) << each.what;

    EXPECT_EQ(support::raisedBy([&] { owner->destroy(); }), "nothing") << each.what;
    EXPECT_TRUE(proxy->isAlive()) << each.what;
    EXPECT_EQ(proxy->container(), nullptr) << each.what;
    // The model keeps the proxy, which a new owner can take.
    const ModelElement next = each.owner(model);
    if (held->isMany()) {
      collectionOf(next, each.property).genericAdd(proxy);
    } else {
      next->setPropertyValue(held, Value::createElementValue(held, proxy), PUBLIC);
    }
    EXPECT_EQ(proxy->container(), next.getImpl()) << each.what;
  }
}

TEST(ProxyEnd, OfABlockInItsSystemStaysUntilTheBlockNamesTheSystem) {
  const Model model = Model::create();
  const System system = System::create(model);
  const Block block = Block::create(model);
  block->setZid("z");
  rk::zero::ProxyId id = block->getPersistentProxyId();
  id.model = boost::none;
  const Block proxy(model->getProxy(id, Block::metaClass()));
  {
    rk::zero::ResolutionSuspender suspended(*model.getImpl());
    system->getBlock().insert(proxy, rk::zero::CollisionResolution::THROW_ON_COLLISION);
  }

  // Everything that reads the map resolves it first, and finds a Block that names no System.
  const Block other = Block::create(model);
  other->setZid("y");
  Block created;
  const struct {
    const char* what;
    std::function<void()> step;
  } steps[] = {
      {"getBlock", [&] { system->getBlock(); }},
      {"a reflective read", [&] { system->getPropertyValue(property(P::SystemBlock), PUBLIC); }},
      {"setSystem into it", [&] { other->setSystem(system); }},
      {"setZid of a Block in it", [&] { other->setZid("x"); }},
      {"createIntoBlock",
       [&] {
         Block::Builder builder(model);
         created = system->createIntoBlock(builder);
       }},
      {"setSystem out of it", [&] { other->setSystem(System()); }},
  };
  for (const auto& each : steps) {
    EXPECT_EQ(support::raisedBy(each.step), "nothing") << each.what;
    EXPECT_EQ(system->getBlock().proxyCount(), 1u) << each.what;
  }
  EXPECT_EQ(entriesOf(system->getBlock()), (Entries{{"", created.getImpl()}}));

  // Named as its container, though not yet in the map, the Block takes the proxy's place at the map's next
  // try, which comes once the constellation has gained an element.
  block->basicSetContainer(system.getImpl(), property(P::SystemBlock), ModelElementImpl::NO_INDEX);
  Block::create(model);
  EXPECT_EQ(system->getBlock()["z"], block);
  EXPECT_EQ(system->getBlock().proxyCount(), 0u);
}

TEST(ProxyEnd, StaysWhereAModelWentInsideATransactionThatIsRolledBack) {
  const ModelConstellation constellation;
  const Model right = Model::create(constellation, u"right");
  const Signal signal = Signal::create(right);
  const Interface interface = Interface::create(right);
  boost::optional<Model> left = Model::create(constellation, u"left");
  signal->setInterface(Interface::create(*left));
  Signal::create(*left)->setInterface(interface);
  {
    auto transaction = right->beginTransaction();
    left.reset();
  }
  // What named the elements of the model that went names proxies of them, and no element that has gone.
  const Interface held =
      signal->getPropertyValue(property(P::VariableInterface), ModelElementImpl::NO_PROXY_RESOLVE)
          .getValue<Interface>();
  ASSERT_TRUE(held.getImpl());
  EXPECT_TRUE(held->isProxy());
  EXPECT_TRUE(interface->getVariable().empty());
  EXPECT_EQ(interface->getVariable().proxyCount(), 1u);
}

}  // namespace
}  // namespace compTestModel

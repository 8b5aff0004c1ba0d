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
using rk::zero::ElementBuilder;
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

}  // namespace
}  // namespace compTestModel

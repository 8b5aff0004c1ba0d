// What the tests of the parameters share: a model with one parameter in each kind of place a parameter can
// stand, a text that shows a parameter's stored state at a glance, and a host hook that records each call it
// gets, with the state of the watched parameter at that moment, and can be told to fail at a given call.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/uuid/uuid_io.hpp>

#include "array/Array.h"
#include "model/CompTestModel.h"
#include "model/HostSystemHook.h"

namespace compTestModel::test {

/// Where a parameter stands.
enum class Place { System, SystemWithoutInterface, Block, TopLevel, Composite };

/// The Handle by which the host knows the fixture's Systems.
constexpr double systemHandle = 7.0;
constexpr double bareSystemHandle = 8.0;

inline AbstractParameter asParameter(const rk::zero::ModelElement& element) {
  return AbstractParameter(element);
}

/// "InstanceSpecific Access Hierarchical CoderGroup Interface Name": 0 or 1, PRIVATE or PUBLIC, - 0 or 1,
/// - or the quoted text, I or - (I? when the two ends of the membership disagree), - or the name.
inline std::string describe(const AbstractParameter& parameter) {
  std::string text = parameter->getInstanceSpecific() ? "1 " : "0 ";
  text += parameter->getAccess() == Access::PUBLIC ? "PUBLIC " : "PRIVATE ";
  const auto& hierarchical = parameter->getHierarchical();
  text += !hierarchical ? "- " : *hierarchical ? "1 " : "0 ";
  const auto& group = parameter->getCoderGroup();
  text += group ? "\"" + *group + "\" " : "- ";
  if (const Interface interface = parameter->getInterface()) {
    text += interface->getParameter().contains(parameter) ? "I " : "I? ";
  } else {
    text += "- ";
  }
  text += parameter->getName().value_or("-");
  return text;
}

/// Records each call as "<operation> <System handle> | <state of the watched parameter>"; the call numbered
/// `failAt` (from 0) raises instead.
class RecordingHook : public HostSystemHook {
 public:
  std::vector<std::string> heard;
  AbstractParameter watched;
  bool withState = true;
  int failAt = -1;
  bool claims = false;
  std::u16string path = u"/systems/seven.sys";
  vaArray* mapping = nullptr;

  void setSystemDirty(double system) override { hear("setSystemDirty", system); }
  std::u16string getSystemPath(double system) override {
    hear("getSystemPath", system);
    return path;
  }
  void instanceSpecificChanged(double system) override { hear("instanceSpecificChanged", system); }
  bool findHostObject(const boost::uuids::uuid& parameter, xobs::XobInterfacePtr& object,
                      double system) override {
    const bool own = watched && parameter == watched->getUuid();
    hear(
        std::string("findHostObject ") + (own ? "watched" : to_string(parameter)) + (object ? " filled" : ""),
        system);
    return claims;
  }
  vaArray_tag* getCodeMapping(const std::string& category, const std::string& parameter,
                              double system) override {
    hear("getCodeMapping " + category + " " + parameter, system);
    return mapping;
  }

 private:
  void hear(const std::string& what, double system) {
    if (static_cast<int>(heard.size()) == failAt) {
      heard.push_back("failed");
      throw std::runtime_error("the host failed");
    }
    std::string entry = what + " " + std::to_string(static_cast<int>(system));
    if (watched && withState) entry += " | " + describe(watched);
    heard.push_back(entry);
  }
};

/// A System (with an Interface) holding a Block, a System without one, and a CompositeService. A parameter
/// placed in a System is named "p"; one placed in the Block is named "n" and keyed "k". Any installed hook
/// is removed at the end.
struct Places {
  Places() {
    system->setHandle(systemHandle);
    system->setInterface(interface);
    bareSystem->setHandle(bareSystemHandle);
    block->setSystem(system);
  }
  ~Places() { installHostSystemHook(nullptr); }
  Places(const Places&) = delete;
  Places& operator=(const Places&) = delete;

  /// A hook that records, installed; it stays the holder's.
  RecordingHook& installRecorder() {
    auto hook = std::make_unique<RecordingHook>();
    RecordingHook& recorder = *hook;
    installHostSystemHook(std::move(hook));
    return recorder;
  }

  template <class Leaf = Parameter>
  AbstractParameter place(Place where) {
    const AbstractParameter parameter = asParameter(Leaf::create(model));
    switch (where) {
      case Place::System:
      case Place::SystemWithoutInterface:
        parameter->setName(std::string("p"));
        (where == Place::System ? system : bareSystem)
            ->getParameterMutable()
            .insert(parameter, rk::zero::CollisionResolution::THROW_ON_COLLISION);
        break;
      case Place::Block:
        parameter->setName(std::string("n"));
        parameter->setIdentifier("k");
        block->getParameterMutable().insert(parameter, rk::zero::CollisionResolution::THROW_ON_COLLISION);
        break;
      case Place::TopLevel:
        break;
      case Place::Composite:
        composite->getOwnedElementMutable().push_back(parameter);
        break;
    }
    return parameter;
  }

  const rk::zero::Model model = rk::zero::Model::create();
  const System system = System::create(model);
  const Interface interface = Interface::create(model);
  const System bareSystem = System::create(model);
  const Block block = Block::create(model);
  const CompositeService composite = CompositeService::create(model);
};

}  // namespace compTestModel::test

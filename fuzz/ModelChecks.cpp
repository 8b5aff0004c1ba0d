#include "ModelChecks.h"

#include <algorithm>
#include <functional>
#include <unordered_set>
#include <vector>

#include <boost/uuid/uuid_io.hpp>

#include "foundation/TextConversion.h"
#include "framework/ReferenceCollection.h"
#include "framework/Value.h"
#include "framework/meta/PropertySerializer.h"
#include "framework/meta/StandardTypes.h"
#include "model/CompTestModel.h"

namespace fuzzing {
namespace {

using rk::zero::ModelElement;
using rk::zero::ModelElementImpl;
using rk::zero::Value;
namespace meta = rk::zero::meta;

constexpr std::size_t INDENT = 2;

const ModelElementImpl::ReflectionPrivateTag& PUBLIC = ModelElementImpl::PUBLIC_ACCESS;

std::string utf8(const std::u16string& text) { return fl::i18n::ustring_to_utf8(text); }
std::string uuidOf(const ModelElementImpl* element) { return boost::uuids::to_string(element->getUuid()); }
std::string nameOf(const meta::Property& property) { return utf8(property->getName()); }

bool isElementType(const meta::Property& property) {
  return dynamic_cast<const meta::ClassImpl*>(property->getType().getImpl()) != nullptr;
}

/// A stored property of the element: one with a slot, computed by no getter.
bool isStored(const meta::Property& property) {
  return !property->isDerived() && property->getPropertyIndex();
}

/// The end of a container: the opposite of a containment.
bool isContainerEnd(const meta::Property& property) {
  const meta::Property opposite = property->getOpposite();
  return opposite.getImpl() != nullptr && opposite->isComposite();
}

std::vector<ModelElement> membersOf(const ModelElement& element, const meta::Property& property) {
  const Value value = element->getPropertyValue(property, PUBLIC);
  if (value.isCollection()) return value.getValue<rk::zero::ReferenceCollection&>().getAllValuesAndProxies();
  const auto member = value.getValue<ModelElement>();
  return member ? std::vector<ModelElement>{member} : std::vector<ModelElement>{};
}

/// The members as the dump lists them: sorted by uuid where the property has no order.
std::vector<ModelElement> listedMembersOf(const ModelElement& element, const meta::Property& property) {
  std::vector<ModelElement> members = membersOf(element, property);
  if (!property->isOrdered()) {
    std::sort(members.begin(), members.end(), [](const ModelElement& left, const ModelElement& right) {
      return left->getUuid() < right->getUuid();
    });
  }
  return members;
}

std::string valueText(const meta::Property& property, const Value& value) {
  if (value.getMultiplicityKind() == rk::zero::MultiplicityKind::Optional) return "unset";
  const meta::PropertySerializer* serializer =
      meta::PropertySerializerRegistry::getInstance()->getPropertySerializer(property->getType(), "");
  if (serializer == nullptr) return "?";
  return utf8(serializer->serializeValue(value));
}

void dumpElement(std::string& out, const ModelElement& element, const std::string& label, std::size_t depth) {
  out.append(depth * INDENT, ' ');
  if (!label.empty()) out += label + ": ";
  const meta::Class metaClass = element->getMetaClass();
  out += utf8(metaClass->getName()) + ' ' + uuidOf(element.getImpl());

  std::vector<std::pair<std::string, std::vector<ModelElement>>> children;
  for (const meta::Property& property : metaClass->getAllProperties()) {
    if (!isStored(property) || isContainerEnd(property)) continue;
    if (property->getType() == meta::StandardTypes::vaArray()) continue;
    const std::string name = nameOf(property);
    if (property->isComposite()) {
      children.emplace_back(name, listedMembersOf(element, property));
    } else if (isElementType(property)) {
      out += ' ' + name + "=[";
      const std::vector<ModelElement> targets = listedMembersOf(element, property);
      for (std::size_t i = 0; i < targets.size(); ++i)
        out += (i == 0 ? "" : ",") + uuidOf(targets[i].getImpl());
      out += ']';
    } else {
      out += ' ' + name + '=' + valueText(property, element->getPropertyValue(property, PUBLIC));
    }
  }
  out += '\n';
  for (const auto& [name, members] : children) {
    for (const ModelElement& member : members) dumpElement(out, member, name, depth + 1);
  }
}

/// Walks the containment from the top level and answers the first fault it meets.
class Walk {
 public:
  Walk(const rk::zero::Model& model, const std::set<boost::uuids::uuid>& proxied)
      : model_(model), proxied_(proxied) {}

  std::string run() {
    for (const ModelElement& element : model_->getTopLevelElements()) {
      if (element->container() != nullptr)
        return "the top-level element " + describe(element) + " has a container";
      if (std::string fault = visit(element); !fault.empty()) return fault;
    }
    // Each element that a containment resolved to without holding it is reached through its own container
    // or the top level, unless it is of another model or has died since: dying, it left its own container
    // but not the containment that resolved to it.
    for (const ModelElement& standIn : standIns_) {
      const bool here = standIn->isAlive() && standIn->getModelImpl() == model_.getImpl();
      if (here && visited_.count(standIn.getImpl()) == 0)
        return describe(standIn) + " stands in a containment that does not hold it, and nothing holds it";
    }
    if (visited_.size() != model_->getElementCount()) {
      return "the model holds " + std::to_string(model_->getElementCount()) +
             " elements, the containment reaches " + std::to_string(visited_.size());
    }
    for (const ModelElement& element : order_) {
      if (std::string fault = checkEnds(element); !fault.empty()) return fault;
      if (std::string fault = checkKeys(element); !fault.empty()) return fault;
    }
    return {};
  }

 private:
  static std::string describe(const ModelElement& element) {
    return utf8(element->getMetaClass()->getName()) + ' ' + uuidOf(element.getImpl());
  }

  std::string visit(const ModelElement& element) {
    if (!element->isAlive()) return "the dead element " + uuidOf(element.getImpl()) + " is reachable";
    if (element->getModelImpl() != model_.getImpl()) return describe(element) + " is of another model";
    if (!visited_.insert(element.getImpl()).second) return describe(element) + " is reached twice";
    order_.push_back(element);
    for (const meta::Property& property : element->getMetaClass()->getAllProperties()) {
      if (!property->isComposite() || !isStored(property)) continue;
      std::unordered_set<const ModelElementImpl*> members;
      for (const ModelElement& child : membersOf(element, property)) {
        // A proxy is kept apart until it resolves: no member yet, and contained by nothing.
        if (child->isProxy()) continue;
        // A containment that is not unique may list its member more than once.
        if (!members.insert(child.getImpl()).second && !property->isUnique()) continue;
        if (child->container() != element.getImpl() || child->containmentFeature() != property) {
          // A proxy of it was resolved here in place: it is reached through its own container.
          if (proxied_.count(child->getUuid()) != 0) {
            standIns_.push_back(child);
            continue;
          }
          return describe(child) + ", held by " + nameOf(property) + " of " + describe(element) +
                 ", names another container";
        }
        if (std::string fault = visit(child); !fault.empty()) return fault;
      }
    }
    return {};
  }

  /// Each target of a property with an opposite names this element back through the opposite.
  std::string checkEnds(const ModelElement& element) {
    for (const meta::Property& property : element->getMetaClass()->getAllProperties()) {
      if (!isStored(property) || !isElementType(property)) continue;
      const meta::Property opposite = property->getOpposite();
      if (opposite.getImpl() == nullptr) continue;
      for (const ModelElement& target : membersOf(element, property)) {
        // A proxy stands for an element that is not loaded, and names nothing back.
        if (target->isProxy()) continue;
        // A reference that is no containment may name an element of another model of the constellation.
        if (visited_.count(target.getImpl()) == 0 &&
            (!target->isAlive() || target->getModelImpl() == nullptr ||
             target->getModelImpl()->getConstellation() != model_->getConstellation())) {
          return nameOf(property) + " of " + describe(element) + " names " + uuidOf(target.getImpl()) +
                 ", which no model of the constellation holds";
        }
        const std::vector<ModelElement> back = membersOf(target, opposite);
        if (std::find(back.begin(), back.end(), element) == back.end()) {
          return nameOf(property) + " of " + describe(element) + " names " + describe(target) + ", whose " +
                 nameOf(opposite) + " does not name it back";
        }
      }
    }
    return {};
  }

  template <class Map, class Key>
  static std::string checkMap(const ModelElement& owner, const char* name, const Map& map, Key keyOf) {
    for (const Value& key : map.getAllKeys()) {
      const auto text = key.getValue<std::string>();
      const auto member = map[text];
      if (!member)
        return std::string(name) + " of " + describe(owner) + " holds nothing under \"" + text + '"';
      if (keyOf(member) != text) {
        return std::string(name) + " of " + describe(owner) + " holds " + describe(member) + " under \"" +
               text + "\", but its key is \"" + keyOf(member) + '"';
      }
    }
    return {};
  }

  static std::string checkKeys(const ModelElement& element) {
    using namespace compTestModel;
    const auto name = [](const auto& service) { return service->getName().value_or(""); };
    const auto identifier = [](const Data& data) { return data->getIdentifier(); };
    if (const System system(element); system) {
      for (std::string fault : {
               checkMap(element, "Block", system->getBlock(),
                        [](const Block& block) { return block->getZid(); }),
               checkMap(element, "Parameter", system->getParameter(), name),
               checkMap(element, "Function", system->getFunction(), name),
               checkMap(element, "Variable", system->getVariable(), name),
           }) {
        if (!fault.empty()) return fault;
      }
    } else if (const Block block(element); block) {
      for (std::string fault : {
               checkMap(element, "Signal", block->getSignal(), identifier),
               checkMap(element, "State", block->getState(), identifier),
               checkMap(element, "Parameter", block->getParameter(), identifier),
           }) {
        if (!fault.empty()) return fault;
      }
    }
    return {};
  }

  const rk::zero::Model& model_;
  const std::set<boost::uuids::uuid>& proxied_;
  std::unordered_set<const ModelElementImpl*> visited_;
  /// The elements that a containment resolved a proxy to without holding them: each must be reached too.
  std::vector<ModelElement> standIns_;
  std::vector<ModelElement> order_;
};

}  // namespace

std::string dump(const rk::zero::Model& model) {
  std::string out;
  for (const ModelElement& element : model->getTopLevelElements()) dumpElement(out, element, "", 0);
  return out;
}

std::string brokenInvariant(const rk::zero::Model& model, const std::set<boost::uuids::uuid>& proxied) {
  return Walk(model, proxied).run();
}

}  // namespace fuzzing

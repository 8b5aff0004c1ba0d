/*
 * Turns a model into indented text by walking each top-level element and its containments depth
 * first. dump starts the walk, and dumpElement appends to one shared string: first the element's
 * own line, then, one level deeper, the members it collected while writing that line. isShown
 * picks the properties, and membersOf gives single and many-valued references the same list form,
 * so that an unset reference is just an empty list.
 */
#include "support/ModelDump.h"

#include <boost/uuid/uuid_io.hpp>

#include "foundation/TextConversion.h"
#include "framework/ReferenceCollection.h"
#include "framework/Value.h"
#include "framework/meta/PropertySerializer.h"
#include "framework/meta/StandardTypes.h"

namespace support {
namespace {

using rk::zero::ModelElement;
using rk::zero::ModelElementImpl;
using rk::zero::Value;
namespace meta = rk::zero::meta;

constexpr std::size_t ID_DIGITS = 4;
constexpr std::size_t INDENT = 2;

std::string idOf(const ModelElement& element) {
  const std::string text = boost::uuids::to_string(element->getUuid());
  // A uuid's text is 36 characters long, so the subtraction cannot wrap. Elements whose uuids end
  // alike print the same ID.
  return text.substr(text.size() - ID_DIGITS);
}

std::string utf8(const std::u16string& text) { return fl::i18n::ustring_to_utf8(text); }

std::vector<ModelElement> membersOf(const Value& value) {
  if (value.isCollection()) return value.getValue<rk::zero::ReferenceCollection&>().getAllValues();
  const auto element = value.getValue<ModelElement>();
  return element ? std::vector<ModelElement>{element} : std::vector<ModelElement>{};
}

bool isShown(const meta::Property& property) {
  // The opposite may be an empty handle, so its getImpl() is tested before isComposite() is called
  // through it.
  const meta::Property opposite = property->getOpposite();
  // A property without an index is one that no element keeps.
  return !property->isDerived() && property->getPropertyIndex() &&
         property->getType() != meta::StandardTypes::vaArray() &&
         !(opposite.getImpl() != nullptr && opposite->isComposite());
}

void dumpElement(std::string& out, const ModelElement& element, const std::string& label, std::size_t depth) {
  out.append(depth * INDENT, ' ');
  if (!label.empty()) out += label + ": ";
  const meta::Class metaClass = element->getMetaClass();
  out += utf8(metaClass->getName()) + ' ' + idOf(element);

  // Children wait here because the loop is still adding to the parent's line; writing them at once
  // would split it.
  std::vector<std::pair<std::string, std::vector<ModelElement>>> children;
  for (const meta::Property& property : metaClass->getAllProperties()) {
    if (!isShown(property)) continue;
    const std::string name = utf8(property->getName());
    const Value value = element->getPropertyValue(property, ModelElementImpl::PUBLIC_ACCESS);
    if (property->isComposite()) {
      children.emplace_back(name, membersOf(value));
    } else if (dynamic_cast<const meta::ClassImpl*>(property->getType().getImpl()) != nullptr) {
      const std::vector<ModelElement> targets = membersOf(value);
      // A single reference that is unset is left out, while a many-valued one prints its brackets
      // even when empty, as in Wires=[].
      if (!property->isMany()) {
        if (!targets.empty()) out += ' ' + name + '=' + idOf(targets.front());
        continue;
      }
      out += ' ' + name + "=[";
      for (std::size_t i = 0; i < targets.size(); ++i) out += (i == 0 ? "" : ",") + idOf(targets[i]);
      out += ']';
    } else if (value.getMultiplicityKind() != rk::zero::MultiplicityKind::Optional) {
      const meta::PropertySerializer* serializer =
          meta::PropertySerializerRegistry::getInstance()->getPropertySerializer(property->getType(), "");
      out += ' ' + name + '=' + utf8(serializer->serializeValue(value));
    }
  }
  out += '\n';
  for (const auto& [name, members] : children) {
    for (const ModelElement& member : members) dumpElement(out, member, name, depth + 1);
  }
}

}  // namespace

std::string dump(const rk::zero::Model& model) {
  std::string out;
  for (const ModelElement& element : model->getTopLevelElements()) dumpElement(out, element, "", 0);
  return out;
}

}  // namespace support

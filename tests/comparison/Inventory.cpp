/*
 * Builds a small metamodel at run time, supplies the one element class that stores values for it,
 * and parses text into models made of such elements. `Meta::get` builds and registers the package
 * on first use, and the constructor of `ItemImpl` depends on it. The property index ties the parts
 * together: registration puts it on each property, `ItemImpl` uses it to find the storage, and
 * `Reader` uses it to choose the setter. `Reader` stores values and containment as it goes but
 * holds references back until the whole text is read, so that a reference may name an item written
 * later.
 */
#include "Inventory.h"

#include <cctype>
#include <charconv>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

#include "foundation/TextConversion.h"
#include "framework/Value.h"
#include "framework/meta/AbstractMetaPackage.h"
#include "framework/meta/StandardTypes.h"
#include "support/RegistrationScope.h"
#include "support/TestElements.h"

namespace inventory {

using rk::zero::Model;
using rk::zero::ModelElement;
using rk::zero::ModelElementImpl;
using rk::zero::Value;
using rk::zero::ValueFlags;
namespace meta = rk::zero::meta;

namespace {

// Derives from `AbstractMetaPackage` for its create and register functions. It has no state of its
// own; all it makes goes into the returned `Meta`.
class Registration : public meta::AbstractMetaPackage {
 public:
  // The order matters: the package comes before the classes that are put in it, `Item` before its
  // subclasses, and the classes before their properties.
  Meta build() const {
    // Declared first so that it is held during the whole build, registration included.
    const support::RegistrationScope scope;

    Meta m;
    m.package = createPackage(u"inventoryTest", u"urn:test:inventory");
    m.item = makeClass(m, u"Item", 1, ModelElement::metaClass());
    m.tool = makeClass(m, u"Tool", 2, m.item);
    m.box = makeClass(m, u"Box", 3, m.item);

    const meta::Type text = meta::StandardTypes::string();
    m.key = makeProperty(m.item, u"key", KEY, ValueFlags::Optional, false, text);
    m.label = makeProperty(m.item, u"label", LABEL, ValueFlags::Optional, false, text);
    m.weight =
        makeProperty(m.item, u"weight", WEIGHT, ValueFlags::Optional, false, meta::StandardTypes::real());
    // `note` is marked hidden and `scratch` transient. The comparison tests expect the engine to
    // leave out both when it ignores hidden properties, so each mark needs a property of its own.
    m.note = makeProperty(m.item, u"note", NOTE, ValueFlags::Optional, false, text);
    m.note->setIsXobsHidden(true);
    m.scratch = makeProperty(m.item, u"scratch", SCRATCH, ValueFlags::Optional, false, text);
    m.scratch->setIsTransient(true);
    // Typed as `Item`, which lets tools and boxes be parts as well, since both are subclasses.
    // `parts`, `body` and `draft` are composite; `link` and `refs` only refer.
    m.parts = makeProperty(m.item, u"parts", PARTS, ValueFlags::Sequence, true, m.item);
    m.parts->setIsOrdered(true);
    m.body = makeProperty(m.item, u"body", BODY, ValueFlags::Optional, true, m.item);
    m.draft = makeProperty(m.item, u"draft", DRAFT, ValueFlags::Optional, true, m.item);
    m.draft->setIsXobsHidden(true);
    m.link = makeProperty(m.item, u"link", LINK, ValueFlags::Optional, false, m.item);
    m.refs = makeProperty(m.item, u"refs", REFS, ValueFlags::Sequence, false, m.item);
    m.refs->setIsOrdered(true);
    m.unit = makeProperty(m.tool, u"unit", UNIT, ValueFlags::Optional, false, text);
    m.volume =
        makeProperty(m.box, u"volume", VOLUME, ValueFlags::Optional, false, meta::StandardTypes::real());
    // Takes number 4, the next after the three classes.
    m.grades = createEnum(u"Grade", uuidOf(4));
    m.grades->setOwningPackage(m.package);
    m.grade = makeProperty(m.box, u"grade", GRADE, ValueFlags::Optional, false, m.grades);

    // Comes last, when the classes, the enumeration and all properties are in place.
    registerRootPackage(m.package);
    return m;
  }

 private:
  // Every number may be used once: 1 to 4 belong to the classes and the enumeration, 11 to 23 to
  // the properties.
  static std::string uuidOf(unsigned number) {
    return support::fixedUuid("7c3d2a10-4b5e-4f60-8a71-", number);
  }

  // Reads only `package` from `m`, which must therefore be set before the first call.
  meta::Class makeClass(const Meta& m, const std::u16string& name, unsigned number,
                        const meta::Class& superclass) const {
    meta::Class metaClass =
        createClass(name, "inventoryTest." + fl::i18n::ustring_to_utf8(name), false, uuidOf(number));
    metaClass->setOwningPackage(m.package);
    metaClass->setSuperclass(superclass);
    return metaClass;
  }

  // Stores `index` on the property, where `ItemImpl::indexOf` and the reader later get it back, so
  // it has to be the constant from `Index` for that property.
  meta::Property makeProperty(const meta::Class& owner, const std::u16string& name, std::uint32_t index,
                              ValueFlags kind, bool composite, const meta::Type& type) const {
    // A property's uuid is its index after 10, clear of the classes' and the enumeration's.
    constexpr unsigned PROPERTY_UUID_OFFSET = 10;
    // For example, `LABEL` is 2 and gets number 12.
    meta::Property property = createProperty(name, kind, composite, uuidOf(PROPERTY_UUID_OFFSET + index));
    property->setType(type);
    property->setOwningType(owner);
    setPropertyIndex(property, static_cast<int>(index));
    return property;
  }
};

}  // namespace

// The local static is built once, by the first caller, while other threads wait, so the package is
// registered a single time. The build must not create items, because their constructor calls back
// into this function.
const Meta& Meta::get() {
  static const Meta meta = Registration().build();
  return meta;
}

// The position in the table is the property's index, with a null filler at 0, so the table and the
// `Index` enumeration have to change together. `byIndex(2)` gives `label`; 0 or anything above
// `GRADE` gives an empty property.
meta::Property Meta::byIndex(std::uint32_t index) const {
  const meta::Property* const properties[] = {nullptr, &key,   &label, &weight, &note, &scratch, &parts,
                                              &body,   &draft, &link,  &refs,   &unit, &volume,  &grade};
  return index >= 1 && index <= GRADE ? *properties[index] : meta::Property();
}

// One C++ class serves items, tools and boxes; `metaClass_` alone tells them apart.
ItemImpl::ItemImpl(const Model& model, const boost::uuids::uuid& uuid, meta::Class metaClass)
    : ModelElementImpl(model, uuid),
      metaClass_(std::move(metaClass)),
      parts_(this, Meta::get().parts, nullptr, Meta::get().item),
      refs_(this, Meta::get().refs, nullptr, Meta::get().item) {}

// Notifies before storing, so the old text is still in place during the notification; the other
// setters do the same. `index` must be that of a text property, as it goes straight into the
// array. An empty optional unsets the text, which is not the same as an empty string.
void ItemImpl::setText(std::uint32_t index, boost::optional<std::u16string> text) {
  notifyModifying(index);
  texts_[index] = std::move(text);
}

void ItemImpl::setWeight(boost::optional<double> weight) {
  notifyModifying(WEIGHT);
  weight_ = weight;
}

void ItemImpl::setGrade(unsigned long grade) {
  notifyModifying(GRADE);
  grade_ = grade;
}

// `index` must be `BODY`, `DRAFT` or `LINK`, the three that have a slot. A link only refers to its
// target, so the target's container is left as it is.
void ItemImpl::setElement(std::uint32_t index, const ModelElement& element) {
  notifyModifying(index);
  if (index != LINK) _setContainedByThis(element.getImpl(), Meta::get().byIndex(index));
  *slotOf(index) = element;
}

// Decides which properties this element answers for. `unit` counts only on a tool and `grade` only
// on a box; the 0 given for the rest sends the callers to the base class.
std::uint32_t ItemImpl::indexOf(const meta::Property& property) const {
  const Meta& m = Meta::get();
  if (!property || property == m.volume) return 0;
  if (property->getOwningType() == m.tool && metaClass_ != m.tool) return 0;
  if (property->getOwningType() == m.box && metaClass_ != m.box) return 0;
  const std::uint32_t index = property->getPropertyIndex().value_or(0);
  // An index alone proves nothing, since a property from elsewhere may carry the same number. With
  // index 2, only the inventory's own `label` passes.
  return m.byIndex(index) == property ? index : 0;
}

// `std::as_const` selects the const overload; without it this function would call itself forever.
ModelElement* ItemImpl::slotOf(std::uint32_t index) {
  return const_cast<ModelElement*>(std::as_const(*this).slotOf(index));
}

const ModelElement* ItemImpl::slotOf(std::uint32_t index) const {
  switch (index) {
    case BODY:
      return &body_;
    case DRAFT:
      return &draft_;
    case LINK:
      return &link_;
    default:
      return nullptr;
  }
}

// An empty list counts as no value, while a text that is set but empty counts as one.
bool ItemImpl::hasPropertyValue(const meta::Property& property, const ReflectionPrivateTag& tag) const {
  switch (const std::uint32_t index = indexOf(property)) {
    case 0:
      return ModelElementImpl::hasPropertyValue(property, tag);
    case WEIGHT:
      return weight_.has_value();
    case GRADE:
      return grade_.has_value();
    case PARTS:
      return !parts_.empty();
    case REFS:
      return !refs_.empty();
    case BODY:
    case DRAFT:
    case LINK:
      return static_cast<bool>(*slotOf(index));
    // Only text indices arrive here. `VOLUME` would lie just past the end of `texts_`, but
    // `indexOf` has already turned it into 0.
    default:
      return texts_[index].has_value();
  }
}

Value ItemImpl::getPropertyValue(const meta::Property& property, const ReflectionPrivateTag& tag) const {
  switch (const std::uint32_t index = indexOf(property)) {
    case 0:
      return ModelElementImpl::getPropertyValue(property, tag);
    case WEIGHT:
      return Value::createValue(meta::StandardTypes::real(), weight_);
    case GRADE:
      return Value::createValue(Meta::get().grades, grade_);
    case PARTS:
      // Hands over the address of the member list from a const method, which is why both lists are
      // declared mutable.
      return Value(rk::zero::ValueMeta(property), static_cast<rk::zero::ReferenceCollection*>(&parts_), {});
    case REFS:
      return Value(rk::zero::ValueMeta(property), static_cast<rk::zero::ReferenceCollection*>(&refs_), {});
    case BODY:
    case DRAFT:
    case LINK:
      return Value::createElementValue(property, *slotOf(index));
    default:
      return Value::createValue(meta::StandardTypes::string(), texts_[index]);
  }
}

meta::Property ItemImpl::getPropertyByIndex(std::uint32_t index) const {
  const meta::Property property = Meta::get().byIndex(index);
  return property ? property : ModelElementImpl::getPropertyByIndex(index);
}

// Destroys the contained children first, while the lists and slots still lead to them. Targets of
// `link` and `refs` belong elsewhere and are only let go.
void ItemImpl::doDestroy(bool notify, bool recurse) {
  for (const ModelElement& child : parts_.getAllValues()) child->destroyRecursively(notify, false, recurse);
  // The braces copy the two handles, so the loop does not depend on the slots keeping their
  // values.
  for (const ModelElement& child : {body_, draft_}) {
    if (child) child->destroyRecursively(notify, false, recurse);
  }
  _basicClear(parts_);
  _basicClear(refs_);
  basicDisassociateAll();
}

// Lets go of children and references without notifying or destroying; texts, weight and grade
// stay.
void ItemImpl::basicDisassociateAll() {
  parts_.forgetAll();
  refs_.forgetAll();
  body_.reset();
  draft_.reset();
  link_.reset();
}

ModelElement makeItem(const Model& model, const meta::Class& metaClass) {
  return ModelElement(support::announced<ItemImpl>(model, boost::uuids::uuid{}, metaClass));
}

// The cast is unchecked: the element must be set and come from `makeItem`.
ItemImpl& itemOf(const ModelElement& element) { return static_cast<ItemImpl&>(*element); }

// ---------------------------------------------------------------------------------------------------------
// The text form of models.

namespace {

// A recursive descent parser for a single pass, in which all methods advance the shared
// `position_`.
class Reader {
 public:
  Reader(const Model& model, const std::string& text) : model_(model), text_(text) {}

  std::vector<ModelElement> read() {
    std::vector<ModelElement> items;
    while (skipSpace(), position_ < text_.size()) items.push_back(readItem());
    // Runs after the last item, when every key can be found. Going in written order keeps the
    // targets in `refs` in that order too.
    for (const auto& [item, index, keys] : references_) resolve(item, index, keys);
    return items;
  }

 private:
  // `keys` is the value as written, with its signs, such as `@b,@c`.
  struct Reference {
    ModelElement item;
    std::uint32_t index;
    std::string keys;
  };

  [[noreturn]] void fail(const std::string& what) const {
    throw std::invalid_argument(what + " at " + std::to_string(position_) + " of: " + text_);
  }

  void skipSpace() {
    while (position_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[position_])))
      ++position_;
  }

  // Moves past the character only on a match, so callers can try one token after another. At the
  // end of the text it returns false.
  bool accept(char expected) {
    skipSpace();
    if (position_ >= text_.size() || text_[position_] != expected) return false;
    ++position_;
    return true;
  }

  // Returns an empty word, without an error, when no word character follows; callers that need a
  // name check for that. `@` and `,` are word characters so that `@b,@c` is read in one go.
  std::string readWord() {
    skipSpace();
    const std::size_t start = position_;
    while (position_ < text_.size() &&
           (std::isalnum(static_cast<unsigned char>(text_[position_])) ||
            std::string_view("_.,@-'+").find(text_[position_]) != std::string_view::npos)) {
      ++position_;
    }
    return text_.substr(start, position_ - start);
  }

  // A quoted text runs to the next quote and has no escapes. `""` yields a text that is set but
  // empty.
  std::string readValue() {
    skipSpace();
    if (!accept('"')) return readWord();
    const std::size_t end = text_.find('"', position_);
    if (end == std::string::npos) fail("an unclosed text");
    std::string value = text_.substr(position_, end - position_);
    position_ = end + 1;
    return value;
  }

  // Looks in the item's own class and what it inherits, so `unit` on a box fails.
  meta::Property propertyOf(const ModelElement& item, const std::string& name) const {
    const meta::Property property = item->getMetaClass()->findProperty(fl::i18n::to_ustring(name));
    if (!property) fail("no property " + name);
    return property;
  }

  ModelElement readItem() {
    const Meta& m = Meta::get();
    const std::string className = readWord();
    // An unknown name falls to `Item` for a moment, but the next line rejects it before an item is
    // made.
    const meta::Class metaClass = className == "Tool" ? m.tool : className == "Box" ? m.box : m.item;
    if (className != "Item" && className != "Tool" && className != "Box") fail("no class " + className);
    ModelElement item = makeItem(model_, metaClass);
    // The brackets are optional: a bare `Item` is an item with nothing set.
    if (!accept('(')) return item;
    while (!accept(')')) readProperty(item);
    return item;
  }

  void readProperty(const ModelElement& item) {
    const std::string name = readWord();
    // Also ends the loop in `readItem` when the closing bracket is missing, as no name can be read
    // at the end of the text.
    if (name.empty()) fail("a property name expected");
    const meta::Property property = propertyOf(item, name);
    const std::uint32_t index = *property->getPropertyIndex();
    if (accept('[')) {
      while (!accept(']')) {
        const ModelElement child = readItem();
        if (index == PARTS) {
          itemOf(item).parts().push_back(child);
        } else {
          itemOf(item).setElement(index, child);
        }
      }
      return;
    }
    if (!accept('=')) fail("'=' or '[' expected");
    const std::string value = readValue();
    // Tested before the index, on the value without its quotes, so no text can begin with `@`.
    if (!value.empty() && value.front() == '@') {
      references_.push_back({item, index, value});
    } else if (index == VOLUME) {
      fail("no item answers for its volume");
    } else if (index == GRADE) {
      itemOf(item).setGrade(std::stoul(value));
    } else if (index == WEIGHT) {
      double weight = 0;
      std::from_chars(value.data(), value.data() + value.size(), weight);
      itemOf(item).setWeight(weight);
    } else {
      itemOf(item).setText(index, fl::i18n::to_ustring(value));
    }
  }

  // Searches level by level through containment only, so among equal keys the one nearest the top
  // wins. In `Item(key=r parts[Item(key=a parts[Item(key=x)]) Item(key=x)])`, `x` is the one
  // directly under `r`.
  ModelElement findByKey(const std::u16string& key) const {
    std::vector<ModelElement> pending = model_->getTopLevelElements();
    while (!pending.empty()) {
      const ModelElement item = pending.front();
      pending.erase(pending.begin());
      if (item->identifier() == key) return item;
      ItemImpl& impl = itemOf(item);
      std::vector<ModelElement> children = impl.parts().getAllValues();
      for (const std::uint32_t index : {BODY, DRAFT}) {
        if (const ModelElement child = impl.elementAt(index)) children.push_back(child);
      }
      pending.insert(pending.end(), children.begin(), children.end());
    }
    fail("no item with key " + fl::i18n::ustring_to_utf8(key));
  }

  // With `@b,@c`, `start` is 1 and the comma at 2 gives `b`; from 3 comes `@c`, which loses its
  // sign; then `start` is 6, beyond the length of 5, and the loop ends. For a single-valued
  // property the last key wins.
  void resolve(const ModelElement& item, std::uint32_t index, const std::string& keys) {
    std::size_t start = 1;
    while (start <= keys.size()) {
      std::size_t end = keys.find(',', start);
      if (end == std::string::npos) end = keys.size();
      std::string key = keys.substr(start, end - start);
      if (!key.empty() && key.front() == '@') key.erase(0, 1);
      const ModelElement target = findByKey(fl::i18n::to_ustring(key));
      if (index == REFS) {
        itemOf(item).refs().push_back(target);
      } else {
        itemOf(item).setElement(index, target);
      }
      start = end + 1;
    }
  }

  Model model_;
  // Only a reference, so the caller's string has to outlive the reader.
  const std::string& text_;
  std::size_t position_ = 0;
  std::vector<Reference> references_;
};

}  // namespace

// Items enter the model while the text is read, so after an exception those read so far remain in
// it.
std::vector<ModelElement> addItems(const Model& model, const std::string& text) {
  return Reader(model, text).read();
}

Model modelFrom(const std::string& text) {
  Model model = Model::create();
  addItems(model, text);
  return model;
}

}  // namespace inventory

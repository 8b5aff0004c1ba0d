/*
 * Turns a parser's start tags, texts and end tags into elements of the model, inside one
 * transaction. The open tags form a stack of frames: level 1 is the root, which fixes the package
 * and namespace, level 2 holds top-level elements, and deeper levels hold children whose builders
 * pass to their parents' builders. A start tag makes and fills a builder, and the end tag creates
 * the element, so children are created before their container. References are only gathered on the
 * way, since a target may stand further down. `finish` must follow the last end tag: it links
 * them, then commits.
 */
#include "xml/ModelFileReader.h"

#include <algorithm>
#include <new>

#include <boost/uuid/name_generator_sha1.hpp>

#include "foundation/Exception.h"
#include "foundation/TextConversion.h"
#include "framework/Value.h"
#include "framework/meta/MetaRegistry.h"
#include "framework/meta/StandardTypes.h"
#include "xml/ReportedText.h"
#include "xml/UuidText.h"

namespace rk::zero::io {
namespace {

using internal::nameOf;
using internal::quoted;

constexpr std::string_view ROOT_TAG = "model";
constexpr std::string_view UUID_ATTRIBUTE = "uuid";
constexpr std::string_view CLASS_ATTRIBUTE = "class";
/// What XML counts as white space.
constexpr std::string_view WHITE_SPACE = " \t\r\n";
/// The level of the tags of top-level elements, below the root.
constexpr std::size_t TOP_LEVEL_DEPTH = 2;

bool isWhiteSpaceCharacter(char character) {
  return character == ' ' || character == '\n' || character == '\t' || character == '\r';
}

struct SplitName {
  std::string_view uri;
  std::string_view local;
};

SplitName split(std::string_view name) {
  const std::size_t separator = name.find(ModelFileReader::NAMESPACE_SEPARATOR);
  if (separator == std::string_view::npos) return {{}, name};
  return {name.substr(0, separator), name.substr(separator + 1)};
}

/// Whether the C text `text` is `name`, found without measuring `text` first. A name holds no NUL, so
/// the comparison stops at the end of a shorter text.
bool isNamed(const char* text, std::string_view name) {
  for (const char character : name) {
    if (*text++ != character) return false;
  }
  // A longer text gets through the loop: "classes" matches all five characters of "class" and is
  // refused here, at its "e".
  return *text == '\0';
}

/// The value of the attribute `name`; null where there is none.
const char* findAttribute(const char** attributes, std::string_view name) {
  for (const char** attribute = attributes; *attribute != nullptr; attribute += 2) {
    if (isNamed(*attribute, name)) return attribute[1];
  }
  return nullptr;
}

/// Null for a type that describes no elements.
meta::ClassImpl* asClass(const meta::Type& type) {
  return rk::zero::internal::isClassType(type) ? static_cast<meta::ClassImpl*>(type.getImpl()) : nullptr;
}

/// The end of a property whose other end contains: its value is the element's container.
bool isContainerEnd(const meta::Property& property) {
  const meta::Property opposite = property->getOpposite();
  return opposite.getImpl() != nullptr && opposite->isComposite();
}

meta::Class counted(meta::ClassImpl* metaClass) { return meta::Class(Counted<meta::ClassImpl>(metaClass)); }

bool isKeyRequired(const meta::Property& key) { return key->getValueFlags() == ValueFlags::Required; }

/// Moves `position`, the place where `text` begins, on to the place of its byte `offset`. Columns count
/// characters, as the XML parser's do.
TextPosition advance(TextPosition position, std::string_view text, std::size_t offset) {
  constexpr unsigned char CONTINUATION_MASK = 0xC0;
  constexpr unsigned char CONTINUATION = 0x80;
  for (std::size_t i = 0; i < offset; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (text[i] == '\n') {
      ++position.line;
      position.column = 1;
    } else if ((byte & CONTINUATION_MASK) != CONTINUATION) {
      ++position.column;
    }
  }
  return position;
}

}  // namespace

// Entries from `childrenInUse` on are left over from earlier elements on this level. They are
// taken again with count and keys reset, so that a key set's memory serves the next element.
ModelFileReader::Children& ModelFileReader::Frame::childrenOf(const meta::PropertyImpl* property) {
  for (std::size_t index = 0; index < childrenInUse; ++index) {
    if (children[index].property == property) return children[index];
  }
  if (childrenInUse == children.size()) children.emplace_back();
  Children& entry = children[childrenInUse++];
  entry.property = property;
  entry.count = 0;
  entry.keys.clear();
  return entry;
}

// All MAX_DEPTH frames are made here and used again level by level, so a reference to a parent's
// frame holds while its children are opened. The transaction begins here too, and only `finish`
// commits it.
ModelFileReader::ModelFileReader(const Model& model, std::string path)
    : model_(model),
      path_(std::move(path)),
      suspender_(*model_),
      transaction_(model_->beginTransaction()),
      frames_(MAX_DEPTH) {}

ModelFileReader::~ModelFileReader() = default;

void ModelFileReader::fail(TextPosition position, std::string reason) const {
  throw ParseError(path_, position, std::move(reason));
}

// Puts the file position and the property's name in front of a framework error's text. Other
// exceptions, such as std::bad_alloc, pass through unchanged.
template <class Action>
void ModelFileReader::guard(TextPosition position, const meta::Property& property, Action&& action) const {
  try {
    action();
  } catch (const foundation::core::except::IMsgIDException& error) {
    fail(position, nameOf(property) + ": " + error.what());
  }
}

// --- tags

void ModelFileReader::startElement(const char* name, const char** attributes, TextPosition position) {
  const auto [uri, local] = split(name);
  if (depth_ == MAX_DEPTH) {
    fail(position,
         "the tag " + quoted(local) + " is nested more than " + std::to_string(MAX_DEPTH) + " deep");
  }
  // From here on `depth_` is the level of this tag, whose frame is `frames_[depth_ - 1]`. An
  // earlier tag may have used the frame, hence the resets; `uuid` and `position` keep their old
  // values until `openElement` sets them.
  Frame& frame = frames_[depth_++];
  frame.info = nullptr;
  frame.builder = nullptr;
  frame.childrenInUse = 0;
  if (depth_ == 1) return openRoot(uri, local, attributes, position);
  if (uri.empty()) fail(position, "the tag " + quoted(local) + " has no namespace");
  if (uri != namespace_) {
    fail(position,
         "the tag " + quoted(local) + " is in the namespace " + quoted(uri) + ", not in the model's");
  }
  if (depth_ == TOP_LEVEL_DEPTH) return openTopLevel(frame, local, attributes, position);
  openChild(frames_[depth_ - 2], frame, local, attributes, position);
}

void ModelFileReader::endElement() {
  // The element is created before the level is given up, because `create` tells a top-level
  // element by `depth_`. The root, on level 1, has no builder and is only popped.
  if (depth_ >= TOP_LEVEL_DEPTH) create(frames_[depth_ - 1]);
  --depth_;
}

bool ModelFileReader::isWhiteSpace(std::string_view text) {
  return std::all_of(text.begin(), text.end(), isWhiteSpaceCharacter);
}

void ModelFileReader::text(std::string_view text, TextPosition position) {
  // Indentation between tags is let through. Past this line the text has some other character, so
  // neither search below gives npos.
  if (isWhiteSpace(text)) return;
  const std::size_t first = text.find_first_not_of(WHITE_SPACE);
  const std::size_t last = text.find_last_not_of(WHITE_SPACE);
  fail(advance(position, text, first),
       "text is not accepted here: " + quoted(text.substr(first, last - first + 1)));
}

void ModelFileReader::openRoot(std::string_view uri, std::string_view local, const char** attributes,
                               TextPosition position) {
  if (local != ROOT_TAG) fail(position, "the root tag is " + quoted(local) + ", not " + quoted(ROOT_TAG));
  if (uri.empty()) fail(position, "the root tag has no namespace");
  package_ = meta::MetaRegistry::getInstance()->getRootPackage(fl::i18n::to_ustring(uri));
  if (package_.getImpl() == nullptr) fail(position, "no registered package has the namespace " + quoted(uri));
  if (attributes[0] != nullptr) fail(position, "the root tag has no attribute " + quoted(attributes[0]));
  namespace_ = uri;
  // A name-based uuid is the same for the same namespace on each read. It takes the container's
  // part when the uuid of a top-level element is derived.
  namespaceUuid_ = boost::uuids::name_generator_sha1(boost::uuids::ns::url())(namespace_);
}

void ModelFileReader::openTopLevel(Frame& frame, std::string_view local, const char** attributes,
                                   TextPosition position) {
  ClassInfo& info = classNamed(local, position);
  topBuilder_ = builderOf(info, position);
  // The count also goes up for a top-level element that gives its own uuid: the third tag, if it
  // gives none, is derived from "2" whatever the first two gave.
  const boost::uuids::uuid uuid =
      uuidOf(givenUuid(attributes), namespaceUuid_, local, std::to_string(topLevelCount_++), position);
  openElement(frame, info, *topBuilder_, uuid, attributes, position);
  creation_.emplace(*topBuilder_);
  creation_->consumeBuilders();  // the reader hands no builder out
  creation_->allOrNothing();     // a fault of the file ends the read, which then rolls back whole
}

void ModelFileReader::openChild(Frame& parent, Frame& frame, std::string_view local, const char** attributes,
                                TextPosition position) {
  // Looked up in the model only further down, once the child's builder is made.
  const GivenUuid given = givenUuid(attributes);
  const Feature& feature = childFeature(*parent.info, local);
  const meta::Property& property = feature.property;
  switch (feature.use) {
    case Feature::Use::Containment:
      break;
    case Feature::Use::Unknown:
      fail(position, "the class " + nameOf(parent.info->metaClass) + " has no property " + quoted(local));
    case Feature::Use::Derived:
      fail(position, nameOf(property) + " is derived");
    default:
      fail(position, nameOf(property) + " is no containment, so it is written as an attribute");
  }

  ClassInfo* info = nullptr;
  // Without the attribute the property's declared type is used, which `builderOf` refuses if it is
  // abstract. A class that is named must conform to the declared type, or the check below refuses
  // it.
  if (const char* className = findAttribute(attributes, CLASS_ATTRIBUTE)) {
    info = &classNamed(className, position);
  } else if (meta::ClassImpl* type = asClass(property->getType())) {
    info = &infoOf(counted(type));
  } else {
    fail(position, nameOf(property) + " holds no elements");
  }
  if (!info->metaClass->conformsTo(property->getType())) {
    fail(position, "the class " + nameOf(info->metaClass) + " does not fit " + nameOf(property));
  }
  std::unique_ptr<ElementBuilder> builder = builderOf(*info, position);

  Children& children = parent.childrenOf(property.getImpl());
  if (!property->isMany() && children.count > 0) {
    fail(position, "a second child in the single-valued " + nameOf(property));
  }
  std::string keyOrPosition;
  if (!feature.keyName.empty()) {
    if (const char* key = findAttribute(attributes, feature.keyName)) {
      keyOrPosition = key;
    } else if (!feature.keyRequired) {
      // A key that may be unset is no key at all when it is.
      fail(position, "a member of " + nameOf(property) + " needs its key " + quoted(feature.keyName));
    }
    if (!children.keys.insert(keyOrPosition)) {
      fail(position, "the key " + quoted(keyOrPosition) + " of " + nameOf(property) + " is taken");
    }
  } else {
    // Members without a key are told apart by their place in this property, counted from 0: the
    // second gets "1", even if the first gave its own uuid. Children in other properties do not
    // count.
    keyOrPosition = std::to_string(children.count);
  }
  ++children.count;

  const boost::uuids::uuid uuid = uuidOf(given, parent.uuid, local, keyOrPosition, position);
  openElement(frame, *info, *builder, uuid, attributes, position);
  // Only the ownership passes to the parent, so `frame.builder` still points to the same builder.
  // If the parent left it here, it would be destroyed when this method returns and the frame's
  // pointer would dangle, hence the check that follows.
  guard(position, property, [&] { parent.builder->setOrAdd(property, builder); });
  if (builder) fail(position, nameOf(property) + " does not take the element");
}

void ModelFileReader::openElement(Frame& frame, ClassInfo& info, ElementBuilder& builder,
                                  const boost::uuids::uuid& uuid, const char** attributes,
                                  TextPosition position) {
  // The frame is filled in before the attributes are applied, as they read the class, builder and
  // uuid from it. The position is kept for errors that show only at the end tag.
  claimUuid(uuid, position);
  frame.info = &info;
  frame.builder = &builder;
  frame.uuid = uuid;
  frame.position = position;
  std::size_t place = 0;
  for (const char** attribute = attributes; *attribute != nullptr; attribute += 2) {
    applyAttribute(frame, Attribute{attribute[0], attribute[1]}, place++, position);
  }
}

// Each element joins the creation that its top-level ancestor opened. The commit waits for the
// top-level end tag, by which time the descendants have gone through here.
void ModelFileReader::create(const Frame& frame) {
  const bool topLevel = depth_ == TOP_LEVEL_DEPTH;
  try {
    creation_->addBuilder(*frame.builder);
    frame.builder->create(frame.uuid);
    if (topLevel) creation_->commit();
  } catch (const foundation::core::except::IMsgIDException& error) {
    fail(frame.position, "this " + nameOf(frame.info->metaClass) + " cannot be created: " + error.what());
  }
  if (topLevel) {
    creation_.reset();
    topBuilder_.reset();
  }
}

// --- attributes

void ModelFileReader::applyAttribute(Frame& frame, const Attribute& attribute, std::size_t place,
                                     TextPosition position) {
  if (attribute.name == UUID_ATTRIBUTE) return;
  // `openChild` has read the class of a nested tag. A top-level tag gives its class by its own
  // name, so there "class" is looked up like any other property.
  if (attribute.name == CLASS_ATTRIBUTE && depth_ > TOP_LEVEL_DEPTH) return;
  const Feature& feature = attributeFeature(*frame.info, attribute.name, place, position);
  const meta::Property& property = feature.property;
  switch (feature.use) {
    case Feature::Use::Value:
      return applyValue(frame, feature, attribute.value, position);
    case Feature::Use::Reference:
      return gatherReference(frame, feature, attribute.value, position);
    case Feature::Use::Unknown:
      fail(position,
           "the class " + nameOf(frame.info->metaClass) + " has no property " + quoted(attribute.name));
    case Feature::Use::Containment:
      fail(position, nameOf(property) + " is a containment, so it is written as a tag");
    case Feature::Use::Derived:
      fail(position, nameOf(property) + " is derived");
    case Feature::Use::HostArray:
      fail(position, nameOf(property) + " holds a host array, which a file cannot give");
    case Feature::Use::ContainerEnd:
      fail(position, nameOf(property) + " names the container, which the nesting of the tags gives");
    case Feature::Use::ManyValues:
      fail(position, nameOf(property) + " holds several values, which an attribute cannot give");
    case Feature::Use::NoTextForm:
      fail(position, "the type of " + nameOf(property) + " has no text form");
  }
}

void ModelFileReader::applyValue(Frame& frame, const Feature& feature, std::string_view text,
                                 TextPosition position) {
  const meta::Property& property = feature.property;
  Value& value = feature.value;
  try {
    feature.serializer->parseUtf8ValueInto(text, property->getType(), value);
  } catch (const std::bad_alloc&) {
    // std::bad_alloc is a std::exception too; without this clause, running out of memory would be
    // reported as a bad text.
    throw;
  } catch (const std::exception&) {
    // Serializers tell a text that is no value in ways of their own: a framework message, a failed cast.
    fail(position, "the text " + quoted(text) + " is no value of " + nameOf(property));
  }
  guard(position, property, [&] { frame.builder->takeValue(property, std::move(value)); });
}

void ModelFileReader::gatherReference(const Frame& frame, const Feature& feature, std::string_view text,
                                      TextPosition position) {
  const meta::Property& property = feature.property;
  internal::ReferenceTable::Targets targets;
  // Two words of 36 characters with a space between are cut at 0 to 36 and 37 to 73. No white
  // space follows the second, so min turns npos into the size, 73; the search from there finds
  // nothing and ends the loop.
  for (std::size_t begin = text.find_first_not_of(WHITE_SPACE); begin != std::string_view::npos;) {
    const std::size_t end = std::min(text.find_first_of(WHITE_SPACE, begin), text.size());
    const std::string_view word = text.substr(begin, end - begin);
    const boost::optional<boost::uuids::uuid> target = internal::parseUuid(word);
    if (!target) fail(position, "the uuid " + quoted(word) + " in " + nameOf(property) + " is malformed");
    if (target->is_nil()) fail(position, nameOf(property) + " names the nil uuid");
    targets.push_back(*target);
    begin = text.find_first_not_of(WHITE_SPACE, end);
  }
  if (!property->isMany() && targets.size() > 1) {
    fail(position, nameOf(property) + " holds one reference, not " + std::to_string(targets.size()));
  }
  // The element is noted by its uuid, as it is created only at its end tag. An empty or blank
  // attribute records nothing.
  if (!targets.empty()) references_.add(frame.uuid, property, std::move(targets), position);
}

// --- uuids

ModelFileReader::GivenUuid ModelFileReader::givenUuid(const char** attributes) const {
  GivenUuid given;
  // No text means no attribute, and a text without a uuid means a malformed one. That is reported
  // only in `uuidOf`, after faults of the class. The text points into the parser's attributes and
  // must not be kept beyond the tag.
  given.text = findAttribute(attributes, UUID_ATTRIBUTE);
  if (given.text != nullptr) given.uuid = internal::parseUuid(given.text);
  if (given.uuid) model_->prefetchElement(*given.uuid);
  return given;
}

boost::uuids::uuid ModelFileReader::uuidOf(const GivenUuid& given, const boost::uuids::uuid& container,
                                           std::string_view tag, std::string_view keyOrPosition,
                                           TextPosition position) const {
  if (given.text == nullptr) return internal::derivedUuid(container, tag, keyOrPosition);
  if (!given.uuid) fail(position, "the uuid " + quoted(given.text) + " is malformed");
  if (given.uuid->is_nil()) fail(position, "the uuid of the tag " + quoted(tag) + " is nil");
  return *given.uuid;
}

void ModelFileReader::claimUuid(const boost::uuids::uuid& uuid, TextPosition position) const {
  // The elements whose end tags have been read are in the model; the others are the open ones above.
  bool taken = static_cast<bool>(model_->findElement(uuid));
  // For a tag on level 4 this compares `frames_[1]` and `frames_[2]`. The root's frame has no
  // uuid, and the tag's own, `frames_[3]`, may still hold that of an earlier element, which would
  // give a false match.
  for (std::size_t level = TOP_LEVEL_DEPTH - 1; !taken && level + 1 < depth_; ++level) {
    taken = frames_[level].uuid == uuid;
  }
  if (taken) fail(position, "the uuid " + quoted(internal::textOf(uuid)) + " is taken");
}

// --- what the names mean

ModelFileReader::ClassInfo& ModelFileReader::infoOf(const meta::Class& metaClass) {
  // Frames and `classesByName_` keep pointers to these entries, so `classes_` must leave its
  // entries in place as it grows.
  const auto [entry, isNew] = classes_.try_emplace(metaClass.getImpl());
  if (isNew) entry->second.metaClass = metaClass;
  return entry->second;
}

ModelFileReader::ClassInfo& ModelFileReader::classNamed(std::string_view name, TextPosition position) {
  if (lastClass_.second != nullptr && lastClass_.first == name) return *lastClass_.second;
  auto found = classesByName_.find(name);
  if (found == classesByName_.end()) {
    meta::ClassImpl* metaClass = asClass(package_->findType(fl::i18n::to_ustring(name)));
    found = classesByName_.emplace(name, metaClass ? &infoOf(counted(metaClass)) : nullptr).first;
  }
  if (found->second == nullptr) fail(position, "unknown class " + quoted(name));
  // The name remembered is the table's own key, because `name` may view the parser's text, which
  // need not last beyond this tag.
  lastClass_ = {found->first, found->second};
  return *found->second;
}

const ModelFileReader::Feature& ModelFileReader::attributeFeature(ClassInfo& info, std::string_view name,
                                                                  std::size_t place, TextPosition position) {
  // Where elements of a class list their attributes in the same order, one comparison finds the
  // feature. Places passed over by the resize, such as that of the uuid, hold an empty name, which
  // no XML attribute has, so their null is not followed.
  auto& atPlace = info.featureAtPlace;
  // A name found before has been found in no namespace.
  if (place < atPlace.size() && atPlace[place].first == name) return *atPlace[place].second;
  if (const auto [uri, local] = split(name); !uri.empty()) {
    fail(position,
         "the attribute " + quoted(local) + " in the namespace " + quoted(uri) + " is not accepted");
  }
  // The entry's key and value stay where they are while the table grows.
  const auto& [key, feature] = featureEntry(info, name);
  if (place >= atPlace.size()) atPlace.resize(place + 1);
  atPlace[place] = {key, &feature};
  return feature;
}

const ModelFileReader::Feature& ModelFileReader::childFeature(ClassInfo& info, std::string_view name) {
  if (info.lastChild.second != nullptr && info.lastChild.first == name) return *info.lastChild.second;
  const auto& [key, feature] = featureEntry(info, name);
  info.lastChild = {key, &feature};
  return feature;
}

const ModelFileReader::ByText<ModelFileReader::Feature>::value_type& ModelFileReader::featureEntry(
    ClassInfo& info, std::string_view name) {
  if (const auto found = info.features.find(name); found != info.features.end()) return *found;

  // The order of the tests decides where several hold: a derived containment is Derived, and a
  // many-valued host array is HostArray, not ManyValues. A serializer is asked for only in the
  // last branch. Unknown names are entered as well.
  Feature feature;
  feature.property = info.metaClass->findProperty(fl::i18n::to_ustring(name));
  const meta::Property& property = feature.property;
  if (property.getImpl() == nullptr) {
    feature.use = Feature::Use::Unknown;
  } else if (property->isDerived()) {
    feature.use = Feature::Use::Derived;
  } else if (property->isComposite()) {
    feature.use = Feature::Use::Containment;
    if (const meta::Property key = property->getQualifiedBy(); key.getImpl() != nullptr) {
      feature.keyName = fl::i18n::ustring_to_utf8(key->getName());
      feature.keyRequired = isKeyRequired(key);
    }
  } else if (rk::zero::internal::isClassType(property->getType())) {
    feature.use = isContainerEnd(property) ? Feature::Use::ContainerEnd : Feature::Use::Reference;
  } else if (property->getType() == meta::StandardTypes::vaArray()) {
    feature.use = Feature::Use::HostArray;
  } else if (property->isMany()) {
    feature.use = Feature::Use::ManyValues;
  } else {
    feature.serializer =
        meta::PropertySerializerRegistry::getInstance()->getPropertySerializer(property->getType(), "");
    feature.use = feature.serializer != nullptr ? Feature::Use::Value : Feature::Use::NoTextForm;
  }
  return *info.features.emplace(name, std::move(feature)).first;
}

std::unique_ptr<ElementBuilder> ModelFileReader::builderOf(ClassInfo& info, TextPosition position) const {
  if (info.metaClass->isAbstract()) fail(position, "the class " + nameOf(info.metaClass) + " is abstract");
  // What the class's `instantiateBuilder` calls, found once per read like the meanings of its names.
  if (!info.builderFactory) {
    // There are two levels of emptiness: an unset `builderFactory` has not been looked up yet,
    // while a set one may hold an empty function, for a class without a factory. The second is not
    // looked up again.
    info.builderFactory = meta::MetaRegistry::getInstance()->getBuilderFactory(info.metaClass);
  }
  std::unique_ptr<ElementBuilder> builder = *info.builderFactory ? (*info.builderFactory)(model_) : nullptr;
  if (!builder) fail(position, "the class " + nameOf(info.metaClass) + " has no builder");
  return builder;
}

// --- the end

void ModelFileReader::finish() {
  // Linking waits until the elements of the file have been created, so a reference may point
  // forward or back. It comes before the commit, so that an exception from it leaves the
  // transaction uncommitted.
  references_.link(*model_, path_);
  transaction_.commit();
}

}  // namespace rk::zero::io

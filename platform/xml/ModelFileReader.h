// Turns the tags of one model file, as an XML parser reports them, into elements of a target model. It works
// by reflection alone: classes are found in the root package that the root tag's namespace names (and in
// the packages below it), properties by name, values through their type's serializer of the format "",
// and builders through the class.
//
// Each element gets a builder; a child's builder is handed to its parent's. A top-level element's start tag
// opens one orchestrated creation, and each element of its tree is created by its own builder at its end tag,
// after its children and before its container's builder asks for it: so each takes the uuid that the file
// gives or that is derived for it, a failure is told at the tag of the element that failed, and a builder
// lives only until its container's element is made. The top-level element's end tag commits the creation.
// References are set when the file has ended. All of it is one transaction, which rolls back unless
// `finish` commits it, and the model resolves no proxies while the reader lives.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <boost/optional.hpp>
#include <boost/uuid/uuid.hpp>

#include "framework/ElementBuilder.h"
#include "framework/Model.h"
#include "framework/Value.h"
#include "framework/meta/MetaElements.h"
#include "framework/meta/MetaRegistry.h"
#include "framework/meta/PropertySerializer.h"
#include "xml/KeySet.h"
#include "xml/ParseError.h"
#include "xml/ReferenceTable.h"

namespace rk::zero::io {

class ModelFileReader {
 public:
  /// Stands between a namespace URI and a local name in the names that the XML parser reports. No URI
  /// holds a space.
  static constexpr char NAMESPACE_SEPARATOR = ' ';

  /// Tags nested deeper than this, the root counted, are refused.
  static constexpr std::size_t MAX_DEPTH = 256;

  /// `path` is the file's name as errors show it.
  ModelFileReader(const Model& model, std::string path);
  ModelFileReader(const ModelFileReader&) = delete;
  ModelFileReader& operator=(const ModelFileReader&) = delete;
  ~ModelFileReader();

  /// `name` is "URI LOCAL", or "LOCAL" outside a namespace; `attributes` alternate names and values and end
  /// with a null. `position` is that of the start tag.
  void startElement(const char* name, const char** attributes, TextPosition position);
  void endElement();
  /// Refuses a text other than white space; `position` is where `text` begins.
  void text(std::string_view text, TextPosition position);
  /// Whether `text` is white space alone, which `text` accepts: the text between the tags, which a
  /// caller may thus pass over without finding its position.
  static bool isWhiteSpace(std::string_view text);
  /// Once the file has ended: sets the references and commits.
  void finish();

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  template <class T>
  using ByText = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;

  /// What a name means on one class. Found once per read, so that most tags and attributes cost a lookup
  /// in a hash table and no conversion of their name.
  struct Feature {
    enum class Use : std::uint8_t {
      Unknown,
      Containment,
      Value,
      Reference,
      Derived,
      HostArray,
      ContainerEnd,
      ManyValues,
      NoTextForm,
    };

    meta::Property property;
    Use use = Use::Unknown;
    const meta::PropertySerializer* serializer = nullptr;  ///< for a value
    /// What the feature's texts are read into. It is kept from one text to the next, so that the serializer
    /// may refill the payload whose item the builder took.
    mutable Value value;
    std::string keyName;  ///< for a keyed containment, in UTF-8
    bool keyRequired = false;
  };

  struct ClassInfo {
    meta::Class metaClass;
    ByText<Feature> features;
    /// The feature last found for each place in an element's attributes, with its name. The elements of
    /// a class mostly give their attributes in one order, so most are found by one comparison of names.
    std::vector<std::pair<std::string_view, const Feature*>> featureAtPlace;
    /// The feature of the child tag last found, with its name: the children of an element mostly come in
    /// runs of one tag.
    std::pair<std::string_view, const Feature*> lastChild{};
    /// The class's builder factory, once a builder was asked for; it may be null.
    std::optional<meta::MetaRegistry::BuilderFactory> builderFactory;
  };

  /// The children that one element has had so far under one containment property.
  struct Children {
    const meta::PropertyImpl* property = nullptr;
    std::uint64_t count = 0;
    internal::KeySet keys;  ///< for a keyed containment
  };

  /// An open tag. The frames are kept from one element to the next, and with them their memory.
  struct Frame {
    ClassInfo* info = nullptr;  ///< null for the root
    ElementBuilder* builder = nullptr;
    boost::uuids::uuid uuid{};
    TextPosition position{};
    /// The first `childrenInUse` are the open element's; those past them keep their memory for the next.
    std::vector<Children> children;
    std::size_t childrenInUse = 0;

    Children& childrenOf(const meta::PropertyImpl* property);
  };

  struct Attribute {
    std::string_view name;
    std::string_view value;
  };

  void openRoot(std::string_view uri, std::string_view local, const char** attributes, TextPosition position);
  void openTopLevel(Frame& frame, std::string_view local, const char** attributes, TextPosition position);
  void openChild(Frame& parent, Frame& frame, std::string_view local, const char** attributes,
                 TextPosition position);
  /// What the elements of every level share, once the element's class, builder and uuid are known.
  void openElement(Frame& frame, ClassInfo& info, ElementBuilder& builder, const boost::uuids::uuid& uuid,
                   const char** attributes, TextPosition position);
  /// `place` is the attribute's place among the tag's.
  void applyAttribute(Frame& frame, const Attribute& attribute, std::size_t place, TextPosition position);
  void applyValue(Frame& frame, const Feature& feature, std::string_view text, TextPosition position);
  void gatherReference(const Frame& frame, const Feature& feature, std::string_view text,
                       TextPosition position);
  /// Creates the element of the closing tag, its tree being made; commits the creation at a top-level one.
  void create(const Frame& frame);

  /// The attribute `uuid` of a tag, read once: its text, null where the tag has none, and the uuid that the
  /// text is, where it is one.
  struct GivenUuid {
    const char* text = nullptr;
    boost::optional<boost::uuids::uuid> uuid;
  };
  /// The tag's `uuid`; the model begins to fetch the place where `claimUuid` looks it up.
  GivenUuid givenUuid(const char** attributes) const;
  /// The uuid that the tag gives, else the one derived from the container's; refuses a malformed or nil one.
  boost::uuids::uuid uuidOf(const GivenUuid& given, const boost::uuids::uuid& container, std::string_view tag,
                            std::string_view keyOrPosition, TextPosition position) const;
  /// Refuses a uuid that the file or the model has already.
  void claimUuid(const boost::uuids::uuid& uuid, TextPosition position) const;

  ClassInfo& infoOf(const meta::Class& metaClass);
  ClassInfo& classNamed(std::string_view name, TextPosition position);
  /// The entry of `info.features` for `name`, made on first use.
  const ByText<Feature>::value_type& featureEntry(ClassInfo& info, std::string_view name);
  /// The same for a child tag.
  const Feature& childFeature(ClassInfo& info, std::string_view name);
  /// The same for the attribute at `place` in its tag, which refuses a name in a namespace.
  const Feature& attributeFeature(ClassInfo& info, std::string_view name, std::size_t place,
                                  TextPosition position);
  std::unique_ptr<ElementBuilder> builderOf(ClassInfo& info, TextPosition position) const;

  [[noreturn]] void fail(TextPosition position, std::string reason) const;
  /// Runs `action`, and tells a framework message that it raises as a fault of the file at `position`,
  /// about `property`.
  template <class Action>
  void guard(TextPosition position, const meta::Property& property, Action&& action) const;

  Model model_;
  std::string path_;
  ResolutionSuspender suspender_;
  Transaction transaction_;  ///< after the suspender, so that it rolls back while resolution is suspended

  meta::Package package_;
  std::string namespace_;
  boost::uuids::uuid namespaceUuid_{};  ///< what stands for the container of the top-level elements

  std::unordered_map<const meta::ClassImpl*, ClassInfo> classes_;
  ByText<ClassInfo*> classesByName_;  ///< null for a name that is no class
  /// The class last found by name, with its name: the members of a collection mostly come in runs of one
  /// class.
  std::pair<std::string_view, ClassInfo*> lastClass_{};

  std::vector<Frame> frames_;
  std::size_t depth_ = 0;
  std::uint64_t topLevelCount_ = 0;

  std::unique_ptr<ElementBuilder> topBuilder_;
  /// The open top-level element's creation; after its builder, so that it ends first.
  std::optional<ElementBuilder::Orchestrator> creation_;

  internal::ReferenceTable references_;
};

}  // namespace rk::zero::io

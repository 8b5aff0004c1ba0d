// The schema of the metamodel compTestModel, as tables that read like it: the package, its classes with
// their properties, operations and arguments, the primitive types that it takes from the registry, and its
// enumerations with their literals. Each row names its position in the meta package's table; the start-up
// walks the tables in position order, so the order of the rows is the order of creation.
//
// What a row says is passed to the framework as it stands. The checks at the end of this file hold the
// tables to the positions and to the form of the identifiers at compile time.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "framework/meta/MetaElements.h"
#include "metapackage/MetaPositions.h"

namespace compTestModel::schema {

using P = MetaPosition;

// ---------------------------------------------------------------------------------------------------------
// The package

/// The fixed identifier of the root package, which holds the package compTestModel.
inline constexpr std::string_view rootIdentifier = "b26ead15-f48f-3d03-8eb0-b660be2a4897";

// The three URIs share one scheme and host.
inline constexpr std::u16string_view rootUri = u"https://vemora.example/rk0/compTestModel/20171023";
// After the start-up this is the root package's only import, since `importOnly` clears the list
// before adding it.
inline constexpr std::u16string_view importedUri = u"https://vemora.example/rk0/meta/19700101";
// This is `rootUri` followed by a slash and `packageName`, written out in full, so a change to
// either of them has to be repeated here.
inline constexpr std::u16string_view packageUri =
    u"https://vemora.example/rk0/compTestModel/20171023/compTestModel";

// The two name prefixes below repeat this text; nothing derives them from it.
inline constexpr std::u16string_view packageName = u"compTestModel";

/// What a host name and the registered type names put before a type's name.
inline constexpr std::string_view hostNamePrefix = "compTestModel.";
// Used for the first of the two registered names, so Block is known as `compTestModel::Block`
// beside the host's `compTestModel.Block`.
inline constexpr std::string_view cppNamePrefix = "compTestModel::";

// ---------------------------------------------------------------------------------------------------------
// The words of the tables

/// Where weaving finds a type: at a position of the table, or in the registry by its name, anew at each use.
struct TypeRef {
  // If this is set, `typeOf` takes the handle stored there and does not look at the name.
  std::optional<MetaPosition> position;
  // Read only when there is no position.
  std::u16string_view registryName;
};

// For types that the package holds itself. A row may point to a class further down the tables,
// because positions are resolved while weaving, when all handles are in place.
constexpr TypeRef at(MetaPosition position) { return {position, {}}; }

// With no position, this and the next four constants send `typeOf` to the registry by name, so
// these types have to be known there when the package is woven.
inline constexpr TypeRef Boolean{std::nullopt, u"Boolean"};
inline constexpr TypeRef String{std::nullopt, u"String"};
// The table of primitive types also has a position for StdString, but rows that use this word go
// through the registry's lookup by name instead.
inline constexpr TypeRef StdString{std::nullopt, u"StdString"};
// Used by one property, System's Handle.
inline constexpr TypeRef Real{std::nullopt, u"Real"};
// Unlike its neighbours, this one is registered under a qualified name. Its one use is the
// argument of `clone`.
inline constexpr TypeRef RKModel{std::nullopt, u"rk.zero.RKModel"};

// These aliases keep the kind column of the property tables to single words; the value goes
// unchanged into `createProperty`.
inline constexpr auto Optional = rk::zero::ValueFlags::Optional;
inline constexpr auto Required = rk::zero::ValueFlags::Required;
inline constexpr auto Sequence = rk::zero::ValueFlags::Sequence;
inline constexpr auto Set = rk::zero::ValueFlags::Set;
// Each Map row below names a key property in its link, and no row of another kind does. Keep to
// this when adding one, as the compile-time checks do not look at links.
inline constexpr auto Map = rk::zero::ValueFlags::Map;

// Words for the composite column, which would otherwise be a bare `true` or `false` among many
// columns.
inline constexpr bool composite = true;
inline constexpr bool plain = false;

// Shared by the class rows and the operation rows.
inline constexpr bool abstract = true;
inline constexpr bool concrete = false;

/// The setters that a property's flags call, each with `true`; a flag that is not listed is not set at all.
struct PropertyFlags {
  // A new flag needs three entries: a member here, its letter in `flagOfLetter` below, and its
  // setter in `flagSetters` of the start-up. Without the last one the letter would be accepted but
  // have no effect.
  bool derived = false;
  bool readOnly = false;
  bool hidden = false;  ///< in the host's object display
  bool ordered = false;
  bool unique = false;
  bool transient = false;

  /// From the letters of the schema, separated by blanks: D derived, R read-only, H hidden, O ordered,
  /// U unique, T transient. In a table, another letter does not compile.
  constexpr PropertyFlags(const char* letters) {
    // Ties each letter to a member, so the loop below needs no branch per flag.
    constexpr std::pair<char, bool PropertyFlags::*> flagOfLetter[] = {
        {'D', &PropertyFlags::derived}, {'R', &PropertyFlags::readOnly}, {'H', &PropertyFlags::hidden},
        {'O', &PropertyFlags::ordered}, {'U', &PropertyFlags::unique},   {'T', &PropertyFlags::transient},
    };
    // Letters may come in any order, and a repeated one changes nothing. For example, `D R O U T`
    // sets derived, readOnly, ordered, unique and transient, and leaves hidden false.
    for (; *letters != '\0'; ++letters) {
      if (*letters == ' ') continue;
      const auto* found =
          std::ranges::find(flagOfLetter, *letters, &std::pair<char, bool PropertyFlags::*>::first);
      // A throw that is reached during constant evaluation makes the expression non-constant,
      // which stops the build. If the constructor ran at run time, the same line would throw an
      // ordinary exception.
      if (found == std::end(flagOfLetter)) throw std::invalid_argument("not a property flag");
      // `->` binds before `->*`, so this sets the member of this object that the found pair points
      // to.
      this->*found->second = true;
    }
  }
};

/// Whether `setDefaultValue` is called, and with what.
struct DefaultValue {
  // The kind is kept apart from the text because "no call" and "call with no value" would
  // otherwise look the same.
  enum class Kind { NotGiven, Unset, Text };
  Kind kind;
  // Meaningful for the kind Text only; the start-up does not read it for the others.
  std::u16string_view text;
};

/// `setDefaultValue` is not called.
inline constexpr DefaultValue withoutDefault{DefaultValue::Kind::NotGiven, {}};
/// `setDefaultValue` with an empty optional: "no value", which is not the same as no default.
inline constexpr DefaultValue defaultNone{DefaultValue::Kind::Unset, {}};
// For a property of an enumeration type the text is the name of a literal: `PRIVATE` is in
// `accessLiterals` and `INPUT` in `directionLiterals`. No compile-time check compares them, so
// renaming a literal means changing the default as well.
constexpr DefaultValue defaultText(std::u16string_view text) { return {DefaultValue::Kind::Text, text}; }

// The start-up then makes no call to `setPropertyIndex`. In the tables exactly the derived
// properties, those with the letter D, have no index.
inline constexpr std::optional<std::uint32_t> noIndex = std::nullopt;

/// How the host's object display shows a property: in a category, and whether an empty collection is left
/// out.
struct Display {
  // If this is empty, no category is set.
  std::string_view category;
  // Leads to a call only when true.
  bool skipEmpty = false;
};

// Neither display setter is called for such a row.
inline constexpr Display noDisplay{};
// Bears the name of the member that it sets and leaves the category empty, so only
// `setXobsDispSkipEmpty` is called.
inline constexpr Display skipEmpty{{}, true};
// The categories used in the tables are the three listed in `displayCategories`; a misspelt one
// would still compile.
constexpr Display shownIn(std::string_view category) { return {category, false}; }

/// The other end of an association, and the key property of a map; weaving sets both.
struct Link {
  // Both rows of an association state this, each naming the other: BlockSystem points to
  // SystemBlock, and SystemBlock back to BlockSystem.
  std::optional<MetaPosition> opposite;
  // The key is a property of the class that the map holds, or of one of its superclasses. Block's
  // maps of Data use ServiceIdentifier, which Data inherits from Service.
  std::optional<MetaPosition> key;

  // Returns a copy that keeps the opposite end and adds the key, for a map that is also one end of
  // an association: `oppositeEnd(P::BlockSystem).keyedBy(P::BlockZid)`.
  constexpr Link keyedBy(MetaPosition keyProperty) const { return {opposite, keyProperty}; }
};

// Weaving then calls neither `setOpposite` nor `setQualifiedBy`.
inline constexpr Link unlinked{};
// For an association without a key; chain the member function `keyedBy` to add one.
constexpr Link oppositeEnd(MetaPosition opposite) { return {opposite, std::nullopt}; }
// The free function is for a map that has no opposite end.
constexpr Link keyedBy(MetaPosition key) { return {std::nullopt, key}; }

/// The superclass of a class that derives from the framework's root class, `rk::zero::ModelElement`.
inline constexpr std::optional<MetaPosition> frameworkRoot = std::nullopt;

/// The ordered display categories that some classes declare right after their creation.
inline constexpr std::array<std::string_view, 3> displayCategories{"Main", "Design", "Code"};
// Has the start-up pass the whole of `displayCategories`, in its order, right after creating the
// class and before creating its properties.
inline constexpr bool withCategories = true;
inline constexpr bool noCategories = false;

// Words for the public column of the operation tables.
inline constexpr bool isPublic = true;
inline constexpr bool notPublic = false;

// Weaving then sets neither a result type nor the bounds of a result.
inline constexpr std::optional<TypeRef> noResult = std::nullopt;

// ---------------------------------------------------------------------------------------------------------
// The rows

struct PropertyRow {
  // The index of the property's handle in the meta package's table. It has to equal the row's
  // place in the walk over all tables, so a row that is inserted here shifts the positions of
  // everything after it.
  MetaPosition position;
  std::u16string_view name;
  // Resolved while weaving and not at creation, so the row of the type may come later.
  TypeRef type;
  // Given to the framework when the property is created, unlike the type, which is set during
  // weaving.
  rk::zero::ValueFlags kind;
  bool isComposite;
  // Written in the tables as a string literal, which the implicit constructor turns into flags at
  // compile time.
  PropertyFlags flags;
  DefaultValue defaultValue;
  // Numbering goes on from the superclass: Service uses 1 and 2, Data 3 to 6, Variable 7 and
  // Signal 8. An indexed property added to Service would thus collide with the numbers of its
  // subclasses unless these move up.
  std::optional<std::uint32_t> index;
  Display display;
  // Read only while weaving, since the other property may not exist when this one is created.
  Link link;
  // Passed on as text. It must differ from the identifiers of all other rows, of whatever kind,
  // which is checked at compile time.
  std::string_view identifier;
};

/// Every argument is an input, with exactly one value.
struct ArgumentRow {
  // Comes directly after the position of its operation or of the preceding argument.
  MetaPosition position;
  std::u16string_view name;
  // Always set, together with a lower and an upper bound of one.
  TypeRef type;
  // Turned into a uuid before the argument is created, in contrast to the identifiers of
  // properties and classes.
  std::string_view identifier;
};

/// Every operation is neither static nor an event. One with a result has exactly one value.
struct OperationRow {
  // Also the key under which weaving looks for the operation's invoker, so a new row needs a
  // binding as well.
  MetaPosition position;
  std::u16string_view name;
  bool isAbstract;
  bool isPublic;
  // Empty for an operation that returns nothing.
  std::optional<TypeRef> result;
  std::string_view identifier;
  // A span does not own its rows. It refers to one of the argument arrays at namespace scope,
  // which last as long as the program.
  std::span<const ArgumentRow> arguments;
};

/// A class with its own properties and operations, each in position order.
struct ClassRow {
  // Also the key for the class's collection and builder in `classBindings`; weaving throws if no
  // row is found there.
  MetaPosition position;
  std::u16string_view name;
  bool isAbstract;
  // May refer to a class further down, as AbstractParameter does with Data, because superclasses
  // are set only after all classes have been created.
  std::optional<MetaPosition> superclass;
  bool declaresDisplayCategories;
  std::string_view identifier;
  // Only what the class declares itself; inherited properties are found in the rows of its
  // superclasses.
  std::span<const PropertyRow> properties;
  // Created after all properties of the class, each followed at once by its arguments, so
  // positions have to be assigned in that order.
  std::span<const OperationRow> operations;
};

/// A primitive type that the package takes from the registry.
struct PrimitiveRow {
  MetaPosition position;
  // The name for the lookup. The type belongs to the registry, so the row carries no identifier
  // and is left out of `identifiers`.
  std::u16string_view name;
};

/// No literal has a public identifier.
struct LiteralRow {
  MetaPosition position;
  std::u16string_view name;
  // Handed to `createEnumLiteral` unchanged; the enumeration's underlying type is set to integer
  // during weaving.
  int value;
  std::string_view identifier;
};

/// An enumeration with its literals in value order.
struct EnumerationRow {
  // Used as the key in two binding tables: one for the collection, one for the serializers.
  MetaPosition position;
  std::u16string_view name;
  std::string_view identifier;
  // Each literal is created right after its enumeration and attached to it during weaving.
  std::span<const LiteralRow> literals;
};

// clang-format off

// Properties, per class. Columns: position, name, type, kind, composite, flags, default, index, display, the
// opposite end and the key, identifier.

inline constexpr PropertyRow abstractParameterProperties[] = {
    {P::AbstractParameterInterface,         u"Interface",         at(P::Interface), Required, plain, "H O U T",   withoutDefault, 7,       noDisplay,       oppositeEnd(P::InterfaceParameter), "c1700fee-8137-3f21-af06-96ee34c830b8"},
    {P::AbstractParameterHierarchical,      u"Hierarchical",      Boolean,          Optional, plain, "H O U T",   defaultNone,    8,       noDisplay,       unlinked,                           "42eb1e2c-5717-304c-a11e-2ae8857b7986"},
    {P::AbstractParameterArgument,          u"Argument",          Boolean,          Required, plain, "D O U",     withoutDefault, noIndex, shownIn("Main"), unlinked,                           "cb54ac2e-4899-32ea-a67b-36192e6fbb8a"},
    {P::AbstractParameterValueSource,       u"ValueSource",       String,           Optional, plain, "D H O U",   withoutDefault, noIndex, noDisplay,       unlinked,                           "63fe035e-86fa-3197-bfd6-91b03b1b28b6"},
    {P::AbstractParameterCoderGroup,        u"CoderGroup",        StdString,        Optional, plain, "H O U",     defaultNone,    9,       noDisplay,       unlinked,                           "117ce3cf-3861-34e1-a560-ab7e089a401b"},
    {P::AbstractParameterStorageClass,      u"StorageClass",      StdString,        Optional, plain, "D O U",     withoutDefault, noIndex, shownIn("Code"), unlinked,                           "f4bf649a-6d6b-3db8-9eb0-52ea88d032f6"},
    {P::AbstractParameterActiveCodeMapping, u"ActiveCodeMapping", at(P::VaArray),   Required, plain, "D R O U T", withoutDefault, noIndex, noDisplay,       unlinked,                           "8c3b2e61-c21c-3a46-918b-3933acc80708"},
};

// Signal, State and Parameter all hold Data under ServiceIdentifier and differ only in position,
// name, index and identifier. Zid is itself a key: System's Block map is keyed by it.
inline constexpr PropertyRow blockProperties[] = {
    {P::BlockSystem,    u"System",    at(P::System),   Required, plain,     "H O U",     withoutDefault, 1,       noDisplay, oppositeEnd(P::SystemBlock),   "bc800d50-23c3-3b94-8b9c-9b5730518f07"},
    {P::BlockZid,       u"Zid",       StdString,       Required, plain,     "H O U",     defaultNone,    2,       noDisplay, unlinked,                      "ef0abf19-f9db-3303-86e4-ec68fbde53c1"},
    {P::BlockSignal,    u"Signal",    at(P::Data),     Map,      composite, "",          withoutDefault, 3,       skipEmpty, keyedBy(P::ServiceIdentifier), "aa2b83c5-22e5-3108-9f3f-49af5e96dd60"},
    {P::BlockState,     u"State",     at(P::Data),     Map,      composite, "",          withoutDefault, 4,       skipEmpty, keyedBy(P::ServiceIdentifier), "25cb5013-bfd1-35cf-a83c-c2cd310ac019"},
    {P::BlockParameter, u"Parameter", at(P::Data),     Map,      composite, "",          withoutDefault, 5,       skipEmpty, keyedBy(P::ServiceIdentifier), "14fca5f6-69d1-3791-81ef-ab2db989d303"},
    {P::BlockFunction,  u"Function",  at(P::Function), Required, composite, "O U",       withoutDefault, 6,       skipEmpty, unlinked,                      "d37dc11c-1f68-3b9e-943c-4cdb2ec69692"},
    {P::BlockPath,      u"Path",      String,          Required, plain,     "D R O U T", withoutDefault, noIndex, noDisplay, unlinked,                      "1e6b0f5e-2d89-3a79-b027-4df604a1abae"},
};

// The indices start at 3 because the superclass Service uses 1 and 2.
inline constexpr PropertyRow compositeServiceProperties[] = {
    {P::CompositeServiceDescription,  u"Description",  String,         Optional, plain,     "O U", defaultNone,    3, noDisplay, unlinked, "744fb915-edd2-3ab3-a809-13800bbc4dbe"},
    {P::CompositeServiceOwnedElement, u"OwnedElement", at(P::Service), Sequence, composite, "O",   withoutDefault, 4, noDisplay, unlinked, "5a5fae22-5920-323e-af5f-8456071c9fc2"},
};

// The names of two positions differ from those of their properties: DataTypeProperty stands for
// Type, and DataDataType for DataType. Only four of the twelve rows are not derived, and these
// carry the indices 3 to 6.
inline constexpr PropertyRow dataProperties[] = {
    {P::DataTypeProperty,     u"Type",             at(P::DataType), Required, composite, "H O U",       withoutDefault,          3,       noDisplay,         unlinked, "5316fb3f-854b-37b4-8cc5-3c879b7d6a63"},
    {P::DataInstanceSpecific, u"InstanceSpecific", Boolean,         Required, plain,     "H O U",       defaultNone,             4,       noDisplay,         unlinked, "7eb1c4a9-c783-3f59-999e-7546fc18b770"},
    {P::DataDescription,      u"Description",      String,          Optional, plain,     "D O U",       withoutDefault,          noIndex, shownIn("Main"),   unlinked, "b2a3a586-69cf-31a4-a265-87b95c05fbd1"},
    {P::DataAccess,           u"Access",           at(P::Access),   Required, plain,     "H O U T",     defaultText(u"PRIVATE"), 5,       shownIn("Design"), unlinked, "9905c3e3-ad37-3f18-a388-80623c8961d0"},
    {P::DataDataType,         u"DataType",         String,          Optional, plain,     "D O U",       withoutDefault,          noIndex, shownIn("Design"), unlinked, "2be3b46d-e17e-3f55-b572-456a88c0af8e"},
    {P::DataMinimum,          u"Minimum",          at(P::VaArray),  Required, plain,     "D O U",       withoutDefault,          noIndex, shownIn("Design"), unlinked, "8ec7352b-3ec0-3e64-b0db-b3bdfff9364d"},
    {P::DataMaximum,          u"Maximum",          at(P::VaArray),  Required, plain,     "D O U",       withoutDefault,          noIndex, shownIn("Design"), unlinked, "4019eff6-0efa-3354-9f50-169d0994d4a7"},
    {P::DataUnit,             u"Unit",             String,          Optional, plain,     "D O U",       withoutDefault,          noIndex, shownIn("Design"), unlinked, "08d01a08-9354-380c-b661-99614182a689"},
    {P::DataComplexity,       u"Complexity",       String,          Optional, plain,     "D R O U T",   withoutDefault,          noIndex, shownIn("Design"), unlinked, "55006e6d-8d1e-34a8-a54f-12c2c5a7df74"},
    {P::DataDimensions,       u"Dimensions",       at(P::VaArray),  Required, plain,     "D O U",       withoutDefault,          noIndex, shownIn("Design"), unlinked, "5c434444-bf9d-3bfb-91d0-f701f51608be"},
    {P::DataUserData,         u"UserData",         at(P::VaArray),  Required, plain,     "H O U T",     defaultNone,             6,       noDisplay,         unlinked, "41925265-4916-3b23-9423-893d255c865c"},
    {P::DataObject,           u"Object",           at(P::VaArray),  Required, plain,     "D R H O U T", withoutDefault,          noIndex, noDisplay,         unlinked, "a162b289-a613-3980-842a-43250e17ff3d"},
};

// The single property is derived, so DataStore adds no index to those of Variable.
inline constexpr PropertyRow dataStoreProperties[] = {
    {P::DataStoreShared, u"Shared", Boolean, Required, plain, "D O U", withoutDefault, noIndex, noDisplay, unlinked, "a367a42d-8daa-3fd5-90eb-635435ecb7d2"},
};

// Element, the superclass, declares no properties, so the numbering starts at 1.
inline constexpr PropertyRow dataTypeProperties[] = {
    {P::DataTypeDesignMinimum, u"DesignMinimum", String, Required, plain, "O U", defaultNone, 1, noDisplay, unlinked, "5b2bb782-577f-3ef5-a4f4-39eb26f9df82"},
    {P::DataTypeDesignMaximum, u"DesignMaximum", String, Required, plain, "O U", defaultNone, 2, noDisplay, unlinked, "84e6971c-05af-33f3-8fc8-752b189de976"},
    {P::DataTypeNumericType,   u"NumericType",   String, Required, plain, "O U", defaultNone, 3, noDisplay, unlinked, "30f4dc71-f3f2-3d3a-8794-8bac3af70350"},
    {P::DataTypeUnit,          u"Unit",          String, Required, plain, "O U", defaultNone, 4, noDisplay, unlinked, "15aa5829-477a-3db2-ab58-267146a94fdc"},
    {P::DataTypeDimensions,    u"Dimensions",    String, Required, plain, "O U", defaultNone, 5, noDisplay, unlinked, "ff517153-e6b8-3924-8a57-baf0f5a60f8c"},
    {P::DataTypeComplexity,    u"Complexity",    String, Required, plain, "O U", defaultNone, 6, noDisplay, unlinked, "85770882-8e5c-31bc-ab6a-b8813a4327c9"},
};

// Dictionary derives from the framework's root class and not from Element, so it has none of
// Element's operations.
inline constexpr PropertyRow dictionaryProperties[] = {
    {P::DictionaryPath,      u"Path",      String,           Required, plain,     "O U", defaultNone,    1, noDisplay, unlinked, "101af9b2-818b-39ad-99d1-3976cabfd386"},
    {P::DictionaryReference, u"Reference", at(P::Reference), Set,      composite, "U",   withoutDefault, 2, noDisplay, unlinked, "92923691-09bc-37bd-a3b2-974810d9de56"},
};

// Function derives from Service directly, hence the indices from 3. Argument is a Sequence and
// carries the letter for ordered but not the one for unique.
inline constexpr PropertyRow functionProperties[] = {
    {P::FunctionInterface,  u"Interface",  at(P::Interface), Required, plain,     "H O U T",   withoutDefault, 3,       noDisplay, oppositeEnd(P::InterfaceFunction), "d91f2d6b-0cc3-3dba-93b2-cf25a2c355bb"},
    {P::FunctionArgument,   u"Argument",   at(P::Signal),    Sequence, composite, "O",         withoutDefault, 4,       noDisplay, unlinked,                          "879857ac-d470-34e0-a865-56807db34504"},
    {P::FunctionPrototype,  u"Prototype",  StdString,        Required, plain,     "D R O U T", withoutDefault, noIndex, noDisplay, unlinked,                          "446a5e4f-ebab-30a1-8dce-d3a57b24dd7e"},
    {P::FunctionVisibility, u"Visibility", StdString,        Required, plain,     "O U",       defaultNone,    5,       noDisplay, unlinked,                          "4b394398-b37e-3477-9213-37f9b77acddb"},
};

// Each row is the many-valued end of an association whose other end is a Required property called
// Interface. The rows are plain, whereas System's properties for the same three classes are
// composite.
inline constexpr PropertyRow interfaceProperties[] = {
    {P::InterfaceParameter, u"Parameter", at(P::AbstractParameter), Set, plain, "U", withoutDefault, 1, noDisplay, oppositeEnd(P::AbstractParameterInterface), "301b944f-114c-3195-ba8d-fafc8850d486"},
    {P::InterfaceVariable,  u"Variable",  at(P::Variable),          Set, plain, "U", withoutDefault, 2, noDisplay, oppositeEnd(P::VariableInterface),          "b39c211a-8de4-379d-80cb-f5096ee9305d"},
    {P::InterfaceFunction,  u"Function",  at(P::Function),          Set, plain, "U", withoutDefault, 3, noDisplay, oppositeEnd(P::FunctionInterface),          "d18a0ec1-0b8f-3460-834d-92434e7e2eeb"},
};

// Derived and without index, so Parameter takes up none of the numbers after AbstractParameter's
// 9.
inline constexpr PropertyRow parameterProperties[] = {
    {P::ParameterValue, u"Value", at(P::VaArray), Required, plain, "D O U", withoutDefault, noIndex, shownIn("Main"), unlinked, "a7c47b43-ac48-3c65-ab8e-33607b5b2450"},
};

inline constexpr PropertyRow referenceProperties[] = {
    {P::ReferenceURL, u"URL", String, Required, plain, "O U", defaultNone, 1, noDisplay, unlinked, "ebaca95f-7ebc-3e25-b6d7-faa02ea7cc28"},
};

// Name and Identifier serve as keys elsewhere: Name for System's maps of parameters, functions and
// variables, Identifier for the maps of Block. Removing or moving either one affects those rows
// too.
inline constexpr PropertyRow serviceProperties[] = {
    {P::ServiceName,                u"Name",                StdString,     Optional, plain, "O U",         defaultNone,    1,       shownIn("Main"), unlinked, "4a161f7d-a9fb-3998-b652-892c36ea6801"},
    {P::ServiceIdentifier,          u"Identifier",          StdString,     Required, plain, "H O U",       defaultNone,    2,       noDisplay,       unlinked, "87900c3d-743d-3285-888f-fc9bbadd0c7d"},
    {P::ServiceQualifiedIdentifier, u"QualifiedIdentifier", StdString,     Required, plain, "D R H O U T", withoutDefault, noIndex, noDisplay,       unlinked, "2fae3d51-3c23-3f01-9fc4-2cd9a4782e3c"},
    {P::ServiceSystem,              u"System",              at(P::System), Required, plain, "D R H O U T", withoutDefault, noIndex, noDisplay,       unlinked, "56183fb5-e492-38dd-aff6-c5f3283dcb02"},
    {P::ServiceBlock,               u"Block",               at(P::Block),  Required, plain, "D R H O U T", withoutDefault, noIndex, noDisplay,       unlinked, "7d0214f5-3f31-3d58-aca6-6fe124964dcd"},
};

// Index 8 follows Variable's 7, the last one used along the chain Service, Data, Variable.
inline constexpr PropertyRow signalProperties[] = {
    {P::SignalDirection, u"Direction", at(P::Direction), Required, plain, "O U", defaultText(u"INPUT"), 8, noDisplay, unlinked, "a9f2bc28-4198-36e7-a60d-38e2e3529511"},
};

// Block is the one row in the tables with both an opposite end and a key. Of the eight properties,
// Path is the only derived one, so the indices run from 1 to 7 around it.
inline constexpr PropertyRow systemProperties[] = {
    {P::SystemInterface, u"Interface", at(P::Interface),         Required, composite, "H O U",     withoutDefault, 1,       noDisplay, unlinked,                                         "b0453ad8-d2bb-399b-9bb3-a7714b2420ab"},
    {P::SystemBlock,     u"Block",     at(P::Block),             Map,      composite, "H U",       withoutDefault, 2,       noDisplay, oppositeEnd(P::BlockSystem).keyedBy(P::BlockZid), "8175a6a1-a97d-357e-a4f0-85c1f0e7fefb"},
    {P::SystemParameter, u"Parameter", at(P::AbstractParameter), Map,      composite, "",          withoutDefault, 3,       skipEmpty, keyedBy(P::ServiceName),                          "e7027ea6-e4cd-3070-be96-7e8755c05c43"},
    {P::SystemFunction,  u"Function",  at(P::Function),          Map,      composite, "",          withoutDefault, 4,       skipEmpty, keyedBy(P::ServiceName),                          "930a7e2e-a7e2-35d0-ab58-f5ad5fbb6acf"},
    {P::SystemVariable,  u"Variable",  at(P::Variable),          Map,      composite, "",          withoutDefault, 5,       skipEmpty, keyedBy(P::ServiceName),                          "b7473b16-99ab-335d-8a98-edb7096f94c6"},
    {P::SystemHandle,    u"Handle",    Real,                     Required, plain,     "H O U T",   defaultNone,    6,       noDisplay, unlinked,                                         "37be6139-709d-3372-8189-988cdb00e111"},
    {P::SystemPath,      u"Path",      String,                   Required, plain,     "D R O U T", withoutDefault, noIndex, noDisplay, unlinked,                                         "3f30ab16-4cb6-3c37-a942-06fcdeaf27ea"},
    {P::SystemReference, u"Reference", at(P::Reference),         Set,      composite, "H U",       withoutDefault, 7,       noDisplay, unlinked,                                         "4ef8a9d1-df92-380e-8f69-825e9bbec99a"},
};

// AbstractParameter also has a CoderGroup, but as a separate property: there it carries index 9,
// here it is derived and read-only. The two classes are sibling branches under Data, so no class
// gets both.
inline constexpr PropertyRow variableProperties[] = {
    {P::VariableCoderGroup, u"CoderGroup", StdString,        Optional, plain, "D R O U T", withoutDefault, noIndex, noDisplay, unlinked,                          "64ea61a9-1f4f-35d5-95d2-7014652040ea"},
    {P::VariableInterface,  u"Interface",  at(P::Interface), Required, plain, "O U T",     withoutDefault, 7,       noDisplay, oppositeEnd(P::InterfaceVariable), "ca2504ce-eef2-3fce-a3b4-2e5c137cf94f"},
};

// Operations and their arguments, per class.

inline constexpr ArgumentRow copyArguments[] = {
    // position            name      type              identifier
    {P::ElementCopyOther, u"other", at(P::Element), "0afd7177-663a-3521-8851-5af5fd8edcd3"},
};

// The argument's type is found in the registry by name, while that of `copy` is a class of this
// package.
inline constexpr ArgumentRow cloneArguments[] = {
    {P::ElementCloneOtherModel, u"otherModel", RKModel, "465d9d86-11b3-33fa-b827-6c0a1d3d507f"},
};

inline constexpr ArgumentRow setURLInGenericFormArguments[] = {
    {P::ReferenceSetURLInGenericFormValue, u"value", String, "83721838-2498-3a3d-8017-6304f26330b4"},
};

// Neither operation takes arguments, so their positions follow each other directly.
inline constexpr OperationRow dataOperations[] = {
    // position                name                  abstract  public     result           identifier                              arguments
    {P::DataHasUserData,       u"hasUserData",       concrete, isPublic, Boolean,         "469ccb75-e819-3e15-8bdc-61a07476846a", {}},
    {P::DataExportToWorkspace, u"exportToWorkspace", abstract, isPublic, at(P::VaArray), "ae30c8a4-8ec3-36c4-9fe4-a84f40a54c6e", {}},
};

// With the arguments in between, the order of positions is ElementCopy, ElementCopyOther,
// ElementClone, ElementCloneOtherModel. `copy` is the one operation in the tables that is not
// public.
inline constexpr OperationRow elementOperations[] = {
    {P::ElementCopy,  u"copy",  concrete, notPublic, noResult,       "82c4539d-e4b6-335a-bd29-5bcd078871d4", copyArguments},
    {P::ElementClone, u"clone", abstract, isPublic,  at(P::Element), "c7a6e879-8cbb-385d-9b30-19174d8df63c", cloneArguments},
};

// The setter has one argument and no result, the getter a result and no argument.
inline constexpr OperationRow referenceOperations[] = {
    {P::ReferenceSetURLInGenericForm, u"setURLInGenericForm", concrete, isPublic, noResult, "8258d4e2-627a-3fb2-9376-32df7c0a2bb0", setURLInGenericFormArguments},
    {P::ReferenceGetURLInNativeForm,  u"getURLInNativeForm",  concrete, isPublic, String,   "69624295-3a36-3fe0-a5b4-25ebe12101dd", {}},
};

inline constexpr OperationRow systemOperations[] = {
    {P::SystemSetDirty, u"setDirty", concrete, isPublic, noResult, "ab8c958b-8b37-3b85-bb4b-0e0d9cd167ce", {}},
};

// The classes, in alphabetical order.

inline constexpr ClassRow classes[] = {
    // position            name                  abstract  superclass           categories      identifier                              properties                   operations
    {P::AbstractParameter, u"AbstractParameter", abstract, P::Data,              withCategories, "7dfbcabc-1ad0-38a1-8d16-8a8d218a4845", abstractParameterProperties, {}},
    {P::Block,             u"Block",             concrete, P::Element,           noCategories,   "d72ed23a-77cc-3a5c-a4db-cc0bcaf68ac8", blockProperties,             {}},
    {P::Breakpoint,        u"Breakpoint",        concrete, P::AbstractParameter, noCategories,   "08979e6c-8c58-33da-927d-62f2b6124b74", {},                          {}},
    {P::CompositeService,  u"CompositeService",  concrete, P::Service,           noCategories,   "7744739e-35f7-35d3-88a5-bba3c7617ad9", compositeServiceProperties,  {}},
    {P::Data,              u"Data",              abstract, P::Service,           noCategories,   "f2de3735-7c60-3c12-bec3-b27c452e5e90", dataProperties,              dataOperations},
    {P::DataStore,         u"DataStore",         concrete, P::Variable,          noCategories,   "6a94df72-39cb-334a-854e-5dc93574e206", dataStoreProperties,         {}},
    {P::DataType,          u"DataType",          concrete, P::Element,           noCategories,   "bc529419-d2be-3262-a075-ab2d22e69c09", dataTypeProperties,          {}},
    {P::Dictionary,        u"Dictionary",        concrete, frameworkRoot,        noCategories,   "6563d737-30f3-3ee0-b5b8-236066945c4e", dictionaryProperties,        {}},
    {P::Element,           u"Element",           abstract, frameworkRoot,        noCategories,   "87517cb9-de53-3f6e-885f-36303621cf8e", {},                          elementOperations},
    {P::Function,          u"Function",          concrete, P::Service,           noCategories,   "5ca324c6-d700-3358-9830-155057975554", functionProperties,          {}},
    {P::Interface,         u"Interface",         concrete, P::Element,           noCategories,   "f079109b-7dff-32e5-993a-2f13b26f9970", interfaceProperties,         {}},
    {P::LookupTable,       u"LookupTable",       concrete, P::AbstractParameter, noCategories,   "296893f1-17e3-3afe-a8fe-28f00d9ea3fd", {},                          {}},
    {P::Parameter,         u"Parameter",         concrete, P::AbstractParameter, withCategories, "9d304843-baa0-3be0-995c-2676aff320a2", parameterProperties,         {}},
    {P::Reference,         u"Reference",         concrete, P::Element,           noCategories,   "b23639e6-7904-3b2b-943e-3165d0a943f9", referenceProperties,         referenceOperations},
    {P::Service,           u"Service",           abstract, P::Element,           withCategories, "907f9d6d-ddee-3ffe-96cd-7c7da77a92de", serviceProperties,           {}},
    {P::Signal,            u"Signal",            concrete, P::Variable,          noCategories,   "4af1cd34-1b2e-3977-a9ad-f01d018150c8", signalProperties,            {}},
    {P::State,             u"State",             concrete, P::Variable,          noCategories,   "303d0a6c-4c89-3eaf-b520-d4b0aa02fc10", {},                          {}},
    {P::System,            u"System",            concrete, P::Element,           noCategories,   "f0ddc2d0-1705-3000-ab77-aa057da5fcd2", systemProperties,            systemOperations},
    {P::Variable,          u"Variable",          abstract, P::Data,              noCategories,   "0e72aee5-6edc-3ef3-8ba0-860d530df963", variableProperties,          {}},
};

// The primitive types, looked up in the registry by name after the last class.

inline constexpr PrimitiveRow primitiveTypes[] = {
    {P::VaArray,   u"VaArray"},
    {P::StdString, u"StdString"},
};

// The enumerations and their literals.

inline constexpr LiteralRow accessLiterals[] = {
    // position          name        value  identifier
    {P::AccessPRIVATE, u"PRIVATE", 0,     "5030f5da-e54e-3d41-8cf7-463f270e6624"},
    {P::AccessPUBLIC,  u"PUBLIC",  1,     "0511b3bd-95c0-3d94-a0a7-0ca88cb6833c"},
};

// The literal `INPUT` is named as the default of Signal's Direction.
inline constexpr LiteralRow directionLiterals[] = {
    {P::DirectionINPUT,  u"INPUT",  0, "98a4964c-6bbf-334b-9ce8-1a33e860e065"},
    {P::DirectionOUTPUT, u"OUTPUT", 1, "4547b29b-925a-3046-b956-bcfe638124d0"},
};

// A further enumeration needs its row here and an entry in both `enumerationBindings` and
// `serializerBindings`.
inline constexpr EnumerationRow enumerations[] = {
    // position     name          identifier                              literals
    {P::Access,    u"Access",    "37be492a-a749-3d92-b930-9cf95721aa4a", accessLiterals},
    {P::Direction, u"Direction", "f053d3b3-db34-3704-90bb-afb899e757f5", directionLiterals},
};

// clang-format on

// ---------------------------------------------------------------------------------------------------------
// What the tables promise

namespace internal {

/// Every position of the table in the order of creation.
constexpr std::array<MetaPosition, metaPositionCount> creationOrder() {
  // Writing past the end of this array is not allowed in constant evaluation, so tables with too
  // many rows already fail to compile in the walk below.
  std::array<MetaPosition, metaPositionCount> order{};
  std::size_t next = 0;
  // The root package and the package have no table rows of their own; the start-up stores them in
  // this order before it creates the first class.
  order[next++] = P::RootPackage;
  order[next++] = P::Package;
  // Follows `instantiateClasses` step by step: the class, its properties, then each operation with
  // its arguments.
  for (const ClassRow& row : classes) {
    order[next++] = row.position;
    for (const PropertyRow& property : row.properties) order[next++] = property.position;
    for (const OperationRow& operation : row.operations) {
      order[next++] = operation.position;
      for (const ArgumentRow& argument : operation.arguments) order[next++] = argument.position;
    }
  }
  // Primitive types come between the classes and the enumerations, as in the start-up.
  for (const PrimitiveRow& row : primitiveTypes) order[next++] = row.position;
  for (const EnumerationRow& row : enumerations) {
    order[next++] = row.position;
    for (const LiteralRow& literal : row.literals) order[next++] = literal.position;
  }
  // Catches too few rows. The tables give 2 packages, 19 classes, 62 properties, 7 operations, 3
  // arguments, 2 primitive types, 2 enumerations and 4 literals, 101 positions in all.
  if (next != metaPositionCount) throw std::logic_error("the tables do not fill the table of positions");
  return order;
}

// Since the walk has as many steps as there are positions, and step n must yield position n, a
// true result also means that no position is left out or used twice.
constexpr bool createdInPositionOrder() {
  const auto order = creationOrder();
  for (std::size_t position = 0; position < order.size(); ++position) {
    if (static_cast<std::size_t>(order[position]) != position) return false;
  }
  return true;
}

/// The fixed identifiers: the root package's and those of every row.
inline constexpr std::size_t identifierCount = 98;

// The count is made up of the root package, 19 classes, 62 properties, 7 operations, 3 arguments,
// 2 enumerations and 4 literals, which makes 98. Adding a row of one of these kinds means raising
// `identifierCount` too.
constexpr std::array<std::string_view, identifierCount> identifiers() {
  std::array<std::string_view, identifierCount> all{};
  std::size_t next = 0;
  all[next++] = rootIdentifier;
  for (const ClassRow& row : classes) {
    all[next++] = row.identifier;
    for (const PropertyRow& property : row.properties) all[next++] = property.identifier;
    for (const OperationRow& operation : row.operations) {
      all[next++] = operation.identifier;
      for (const ArgumentRow& argument : operation.arguments) all[next++] = argument.identifier;
    }
  }
  // Goes straight from the classes to the enumerations, because the primitive types have no
  // identifiers.
  for (const EnumerationRow& row : enumerations) {
    all[next++] = row.identifier;
    for (const LiteralRow& literal : row.literals) all[next++] = literal.identifier;
  }
  // Too few identifiers would leave empty entries at the end of the array; too many would fail
  // earlier, at the write past its end.
  if (next != identifierCount) throw std::logic_error("the tables hold another number of identifiers");
  return all;
}

// Upper-case digits are refused, so each uuid has a single spelling and comparing two texts is the
// same as comparing two uuids.
constexpr bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

/// The standard text of a version-3 uuid of the standard variant, in lower case.
constexpr bool isVersion3Uuid(std::string_view text) {
  constexpr std::size_t length = 36;
  // These are the places of the dashes in the grouping 8-4-4-4-12, counted from zero.
  constexpr std::size_t dashes[] = {8, 13, 18, 23};
  // The first characters of the third and the fourth group.
  constexpr std::size_t versionDigit = 14, variantDigit = 19;
  // Checked before any character is read, which keeps all the indices below within the text.
  if (text.size() != length) return false;
  for (std::size_t at = 0; at < length; ++at) {
    const bool dash = std::ranges::find(dashes, at) != std::end(dashes);
    // A dash is required at its four places and refused at all others, as it is no hexadecimal
    // digit.
    if (dash ? text[at] != '-' : !isHexDigit(text[at])) return false;
  }
  // The variant digit must be 8, 9, a or b, whose upper two bits are 10. In the root identifier
  // the third group, `3d03`, starts with the version 3 and the fourth, `8eb0`, with a permitted 8.
  return text[versionDigit] == '3' &&
         std::string_view("89ab").find(text[variantDigit]) != std::string_view::npos;
}

constexpr bool identifiersAreDistinctVersion3Uuids() {
  const auto all = identifiers();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (!isVersion3Uuid(all[i])) return false;
    // Starting at i + 1 compares each pair once and no identifier with itself: 98 * 97 / 2 = 4753
    // comparisons, all made by the compiler.
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      if (all[i] == all[j]) return false;
    }
  }
  return true;
}

}  // namespace internal

// A row in the wrong place stops the build here, before its handle could be stored out of order.
static_assert(internal::createdInPositionOrder(), "the rows are not in the order of their positions");
// Covers the form and the uniqueness of the identifiers only; links, display categories and
// default texts are not examined.
static_assert(internal::identifiersAreDistinctVersion3Uuids(), "an identifier is no distinct version-3 uuid");

}  // namespace compTestModel::schema

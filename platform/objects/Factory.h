// Ready-made descriptions of classes, properties and methods, for a library that exposes C++ objects.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "objects/Descriptions.h"
#include "objects/Messages.h"

namespace xobs::factory {

/// The bits of a property's attribute word.
struct PropertyAttribute {
  static constexpr std::uint32_t None = 0;
  static constexpr std::uint32_t Hidden = 0x800;
  static constexpr std::uint32_t Derived = 0x2000;

  /// The property has a way to be written, which refuses every value with an error of its own.
  static constexpr std::uint32_t Immutable = 0x800000;
};

/// The bits of a method's flag word.
struct MethodAttributes {
  static constexpr std::uint32_t None = 0;
  static constexpr std::uint32_t Hidden = 0x2;
  static constexpr std::uint32_t Sealed = 0x4;
  static constexpr std::uint32_t Static = 0x8;
  static constexpr std::uint32_t Destructible = 0x20;
  static constexpr std::uint32_t OverridesAllSignatures = 0x200;
  static constexpr std::uint32_t Instance = 0x1000;
};

class XobsFactoryClassInfo : public XobClassInfo {
 public:
  explicit XobsFactoryClassInfo(std::string fullName);

  const std::string& getName() const override { return name_; }
  const std::string& getFullName() const { return fullName_; }
  const char* getDescription() const override { return fullName_.c_str(); }

 private:
  std::string name_;
  std::string fullName_;
};

class XobsMethod : public XobMethodInfo {
 public:
  using Body = std::function<void(XobCall&)>;

  XobsMethod(std::string name, std::uint32_t attributes, XobMethodSignature signature, Body body);

  const std::string& getName() const override { return name_; }
  const char* getDescription() const override { return ""; }
  const XobMethodSignature& getMethodSignature() const override { return signature_; }
  void invoke(XobCall& call) const override { body_(call); }

  std::uint32_t getAttributes() const { return attributes_; }
  bool isStatic() const override { return attributes_ & MethodAttributes::Static; }
  bool isVisible() const override { return !(attributes_ & MethodAttributes::Hidden); }
  bool isDestructible() const override { return attributes_ & MethodAttributes::Destructible; }

 private:
  std::string name_;
  std::uint32_t attributes_;
  XobMethodSignature signature_;
  Body body_;
};

/// The text of a row of characters or of a single string. Raises `CannotConvert` for any other array that is
/// not empty.
std::u16string extractString(const vaArray& value);

namespace detail {

/// Adds the types "XobsFactoryString scalar", one text, and "XobsFactoryString vector", any number of them.
void initStringDataTypes();

}  // namespace detail

namespace impl {

class PropertyImplBase : public XobPropInfo {
 public:
  PropertyImplBase(std::string name, std::uint32_t attributes);

  const std::string& getName() const override { return name_; }
  const char* getDescription() const override { return ""; }

  std::uint32_t getAttributes() const { return attributes_; }
  bool isVisible() const override { return !(attributes_ & PropertyAttribute::Hidden); }

 private:
  std::string name_;
  std::uint32_t attributes_;
};

/// A property that is read by one function and written by another.
class PropertyImpl final : public PropertyImplBase {
 public:
  struct Adapters {
    std::string dataType;
    vaArray (*getter)(const XobInterface& object);
    void (*setter)(const XobInterface& object, const vaArray& value) = nullptr;  ///< Null makes it read-only.
  };

  PropertyImpl(std::string name, std::uint32_t attributes, Adapters adapters);

  std::string getDataType() const override { return adapters_.dataType; }
  bool isReadOnly() const override { return !adapters_.setter; }
  vaArray getValue(const XobInterface& object) const override { return adapters_.getter(object); }
  void setValue(const XobInterface& object, const vaArray& value) const override;

 private:
  Adapters adapters_;
};

/// Raises `InvalidHandle` unless `self`, the receiver of a call, tests true.
template <class Handle>
void validateSelfPointer(const Handle& self) {
  if (!self) vaErrMsgId(messages::key_InvalidHandle());
}

}  // namespace impl
}  // namespace xobs::factory

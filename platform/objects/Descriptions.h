// What a library hands to the host to describe its packages, its classes and their members. The host owns a
// description from then on.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "array/Array.h"

namespace xobs {

class XobClass;
class XobPackage;

class Description {
 public:
  Description() = default;
  Description(const Description&) = delete;
  Description& operator=(const Description&) = delete;
  virtual ~Description() = default;

  /// Descriptions live in the host's memory. Throws the foundation's `bad_alloc` when there is none.
  static void* operator new(std::size_t size);
  static void operator delete(void* storage) noexcept;

  /// The name within the package or class, without dots.
  virtual const std::string& getName() const = 0;

  /// Null for none.
  virtual const char* getDescription() const { return nullptr; }

  virtual bool isDestructible() const { return true; }
};

class XobPackageInfo : public Description {
 public:
  /// Adds the package's classes. The host calls it when it first looks for one.
  virtual void initializePackage(XobPackage&) {}

  virtual bool isLocked() const { return true; }
  virtual const char* getH1Line() const { return nullptr; }
  virtual const char* getHelpText() const { return nullptr; }
};

class XobClassInfo : public Description {
 public:
  /// Gives the class its superclass and its members. The host calls it when it first needs one.
  virtual void defineMembers(XobClass& definition) = 0;

  virtual bool isAbstract() const { return false; }
  virtual bool isEnumeration() const { return false; }

  /// Whether what an object of the class is bound to can still be used.
  virtual bool isInstanceValid(void* /*bound*/) const { return true; }

  /// What tells an object of the class from the others; empty leaves that to the host.
  virtual std::string getInstanceIdentity(void* /*bound*/) const { return {}; }

  /// Called when an object of the class goes away while it is bound. The default ends the binding.
  virtual void tearDownInstance(void* bound) const;
};

class XobPropInfo : public Description {
 public:
  /// A type text, as `XobTypeRepository` reads them.
  virtual std::string getDataType() const = 0;

  virtual bool isVisible() const = 0;
  virtual bool isReadOnly() const = 0;
  virtual vaArray getValue(const XobInterface& object) const = 0;

  /// The host converts `value` to the data type first.
  virtual void setValue(const XobInterface& object, const vaArray& value) const = 0;
};

/// The host enforces the number of inputs. Their types are for the method to check, so that it can raise its
/// own errors.
struct XobMethodSignature {
  std::string argumentNames{};
  std::string output{};
  std::vector<std::string> inputs{};
  std::size_t numberOfOptionalInputs = 0;
};

/// One call of a method.
struct XobCall {
  /// Raises `NotEnoughInputs` if there is no such input.
  const vaArray& input(std::size_t index) const;

  void setResult(const vaArray& result);

  /// The receiver of an instance method comes first.
  std::span<const vaArray> inputs;

  /// Null if the caller takes no result. A constructor finds the object under construction here.
  vaArray* output = nullptr;

  /// How many results the method has given.
  unsigned outputCount = 0;
};

/// A method that bears the name of its class is the class's constructor.
class XobMethodInfo : public Description {
 public:
  virtual const XobMethodSignature& getMethodSignature() const = 0;
  virtual void invoke(XobCall& call) const = 0;

  virtual bool isStatic() const { return false; }
  virtual bool isVisible() const { return true; }
};

/// A literal of an enumeration class.
class XobEnumInfo : public Description {
 public:
  virtual const vaArray& getValue() const = 0;
};

}  // namespace xobs

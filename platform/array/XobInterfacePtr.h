// A host object, as far as arrays need to know it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace xobs {

class XobInterface {
 public:
  virtual ~XobInterface() = default;

  /// The full name, such as "rk.zero.Model".
  virtual const std::string& getClassName() const = 0;

  /// The C++ object that this one stands for. Null if there is none, or if this object is not of the class
  /// `className` or one below it.
  virtual void* getBoundObject(std::string_view className) const = 0;

  /// A text that tells this object from the others of its class.
  virtual std::string getIdentity() const = 0;
};

/// A host object lives until its last pointer goes.
using XobInterfacePtr = std::shared_ptr<XobInterface>;

}  // namespace xobs

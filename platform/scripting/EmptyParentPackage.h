// A host package with a dotted name, placed under its parent packages; parents that the host lacks are made
// as empty packages.
#pragma once

#include <memory>
#include <string>

#include "framework/meta/MetaElements.h"
#include "objects/Descriptions.h"
#include "objects/XobPackage.h"

namespace rk::zero::hv {

class ValueMarshaler;

class EmptyParentPackage : public xobs::XobPackageInfo {
 public:
  /// "a.b.c" gives the name "c" under the parent "a.b"; a name without a dot has no parent.
  explicit EmptyParentPackage(const std::string& dottedName);

  const std::string& getName() const override { return name_; }
  const std::string& getParentName() const { return parentName_; }

  /// Hands the package, which must have been made with `new` and be owned by nobody, to the host, which
  /// owns it from then on; if this raises, the package is deleted. Parents made before stay registered.
  /// Answers the host's package.
  xobs::XobPackage& registerPackage();

  /// The marshalers of the meta types, which the host's properties and the structure builders use.
  struct Registrar {
    /// Takes ownership of `marshaler`, in place of the type's marshaler if it had one.
    static void registerTypeMarshaler(const meta::Type& type, std::unique_ptr<ValueMarshaler> marshaler);
    static void unregisterTypeMarshaler(const meta::Type& type);
  };

 private:
  std::string name_;
  std::string parentName_;
};

}  // namespace rk::zero::hv

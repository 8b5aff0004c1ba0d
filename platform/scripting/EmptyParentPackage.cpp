/*
 * Splits a dotted package name at its last dot and registers the package under its parent, after
 * making the parents that the host lacks.
 */
#include "scripting/EmptyParentPackage.h"

#include "scripting/ValueMarshaler.h"

namespace rk::zero::hv {

EmptyParentPackage::EmptyParentPackage(const std::string& dottedName) {
  const std::string::size_type dot = dottedName.rfind('.');
  if (dot == std::string::npos) {
    name_ = dottedName;
  } else {
    name_ = dottedName.substr(dot + 1);
    parentName_ = dottedName.substr(0, dot);
  }
}

xobs::XobPackage& EmptyParentPackage::registerPackage() {
  // Takes ownership before anything can raise.
  std::unique_ptr<xobs::XobPackageInfo> self(this);
  if (parentName_.empty()) return xobs::XobPackage::addPackage(std::move(self));
  xobs::XobPackage* parent = xobs::XobPackage::getPackage(parentName_);
  // For "a.b.c" in an empty tree this makes "a.b", which in turn makes "a"; the recursion ends at
  // a name without a dot.
  if (parent == nullptr) parent = &(new EmptyParentPackage(parentName_))->registerPackage();
  return parent->addSubPackage(std::move(self));
}

void EmptyParentPackage::Registrar::registerTypeMarshaler(const meta::Type& type,
                                                          std::unique_ptr<ValueMarshaler> marshaler) {
  MetaMarshalerRegistry::registerMarshaler(type, std::move(marshaler));
}

void EmptyParentPackage::Registrar::unregisterTypeMarshaler(const meta::Type& type) {
  MetaMarshalerRegistry::unregisterMarshaler(type);
}

}  // namespace rk::zero::hv

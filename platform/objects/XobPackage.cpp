#include "objects/XobPackage.h"

#include <algorithm>
#include <utility>

#include "objects/BuiltinPackage.h"

namespace xobs {

DottedName::DottedName(std::string_view fullName) : name(fullName) {
  if (const auto dot = fullName.rfind('.'); dot != std::string_view::npos) {
    parent = fullName.substr(0, dot);
    name = fullName.substr(dot + 1);
  }
}

XobPackage::XobPackage(std::string fullName, std::unique_ptr<XobPackageInfo> info)
    : fullName_(std::move(fullName)), info_(std::move(info)) {}

XobPackage& XobPackage::root() {
  static XobPackage* const package = std::make_unique<XobPackage>("", describeBuiltinPackage()).release();
  return *package;
}

XobPackage* XobPackage::getPackage(std::string_view fullName) {
  XobPackage* package = &root();
  for (std::string_view rest = fullName; !rest.empty();) {
    const std::string_view name = rest.substr(0, rest.find('.'));
    const auto found = package->subPackages_.find(name);
    if (found == package->subPackages_.end()) return nullptr;
    package = found->second.get();
    rest.remove_prefix(std::min(rest.size(), name.size() + 1));
  }
  return package->fullName_ == fullName ? package : nullptr;  // they differ by a trailing dot
}

XobPackage& XobPackage::addPackage(std::unique_ptr<XobPackageInfo> info) {
  return root().addSubPackage(std::move(info));
}

XobPackage& XobPackage::addSubPackage(std::unique_ptr<XobPackageInfo> info) {
  const std::string name = info->getName();
  if (const auto found = subPackages_.find(name); found != subPackages_.end()) {
    XobPackage& package = *found->second;
    package.info_ = std::move(info);
    package.initialized_ = false;
    return package;
  }
  return *subPackages_.emplace(name, std::make_unique<XobPackage>(qualified(name), std::move(info)))
              .first->second;
}

XobClass& XobPackage::addClassInfo(std::unique_ptr<XobClassInfo> info) {
  if (XobClass* existing = findAddedClass(info->getName())) return *existing;
  std::string fullName = qualified(info->getName());
  return *classes_.emplace_back(std::make_unique<XobClass>(std::move(fullName), std::move(info)));
}

const std::vector<std::unique_ptr<XobClass>>& XobPackage::getClasses() {
  initializeOnce();
  return classes_;
}

XobClass* XobPackage::findClass(std::string_view name) {
  initializeOnce();
  return findAddedClass(name);
}

void XobPackage::initializeOnce() {
  // Marked first, so that the description may look up the classes that it has added.
  if (std::exchange(initialized_, true)) return;
  try {
    info_->initializePackage(*this);
  } catch (...) {
    initialized_ = false;
    throw;
  }
}

XobClass* XobPackage::findAddedClass(std::string_view name) const {
  const auto found = std::ranges::find(classes_, name, &XobClass::getName);
  return found == classes_.end() ? nullptr : found->get();
}

std::string XobPackage::qualified(const std::string& name) const {
  return fullName_.empty() ? name : fullName_ + '.' + name;
}

}  // namespace xobs

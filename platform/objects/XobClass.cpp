#include "objects/XobClass.h"

#include <algorithm>
#include <utility>

#include "objects/Messages.h"
#include "objects/XobPackage.h"

namespace xobs {
namespace {

template <class Member>
const Member* findNamed(const std::vector<std::unique_ptr<Member>>& members, std::string_view name) {
  const auto found = std::ranges::find(members, name, &Member::getName);
  return found == members.end() ? nullptr : found->get();
}

}  // namespace

XobClass::XobClass(std::string fullName, std::unique_ptr<XobClassInfo> info)
    : fullName_(std::move(fullName)), info_(std::move(info)) {}

XobClass* XobClass::findClass(std::string_view fullName) {
  const DottedName dotted(fullName);
  XobPackage* package = XobPackage::getPackage(dotted.parent);
  return package ? package->findClass(dotted.name) : nullptr;
}

XobClass& XobClass::getClass(std::string_view fullName) {
  XobClass* found = findClass(fullName);
  if (!found) vaErrMsgId(messages::key_NoSuchClass(std::string(fullName)));
  return *found;
}

const XobClass::Members& XobClass::getMembers() {
  if (std::exchange(defined_, true)) return members_;
  try {
    info_->defineMembers(*this);
  } catch (...) {
    // Half a class is no use to anyone: the next request starts again.
    members_ = {};
    defined_ = false;
    throw;
  }
  return members_;
}

bool XobClass::isA(std::string_view fullName) {
  if (fullName == fullName_) return true;
  XobClass* superclass = getMembers().superclass;
  return superclass && superclass->isA(fullName);
}

const XobPropInfo* XobClass::findProperty(std::string_view name) {
  const Members& members = getMembers();
  if (const auto* own = findNamed(members.properties, name)) return own;
  return members.superclass ? members.superclass->findProperty(name) : nullptr;
}

const XobMethodInfo* XobClass::findMethod(std::string_view name) {
  const Members& members = getMembers();
  if (const auto* own = findNamed(members.methods, name); own && name != getName()) return own;
  return members.superclass ? members.superclass->findMethod(name) : nullptr;
}

const XobMethodInfo* XobClass::findConstructor() { return findNamed(getMembers().methods, getName()); }

const XobEnumInfo* XobClass::findLiteral(std::string_view name) {
  return findNamed(getMembers().literals, name);
}

void XobClass::defineSuperclass(std::string_view fullName) { members_.superclass = &getClass(fullName); }

void XobClass::addProperty(std::unique_ptr<XobPropInfo> property) {
  members_.properties.push_back(std::move(property));
}

void XobClass::addMethod(std::unique_ptr<XobMethodInfo> method) {
  members_.methods.push_back(std::move(method));
}

void XobClass::addLiteral(std::unique_ptr<XobEnumInfo> literal) {
  members_.literals.push_back(std::move(literal));
}

}  // namespace xobs

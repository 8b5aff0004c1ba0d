// A class of the host. Its description defines its members when they are first needed.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "objects/Descriptions.h"

namespace xobs {

class XobClass {
 public:
  /// What the class itself defines, each kind in the order of definition.
  struct Members {
    XobClass* superclass = nullptr;
    std::vector<std::unique_ptr<XobPropInfo>> properties;
    std::vector<std::unique_ptr<XobMethodInfo>> methods;
    std::vector<std::unique_ptr<XobEnumInfo>> literals;
  };

  XobClass(std::string fullName, std::unique_ptr<XobClassInfo> info);

  /// Null if no class has this dotted name.
  static XobClass* findClass(std::string_view fullName);

  /// Raises `NoSuchClass` if no class has this dotted name.
  static XobClass& getClass(std::string_view fullName);

  const std::string& getName() const { return info_->getName(); }
  const std::string& getFullName() const { return fullName_; }
  const XobClassInfo& getInfo() const { return *info_; }
  const Members& getMembers();

  /// Whether this is the class `fullName` or one below it.
  bool isA(std::string_view fullName);

  // These answer null for none. Properties and methods are inherited; constructors and literals are not.
  const XobPropInfo* findProperty(std::string_view name);
  const XobMethodInfo* findMethod(std::string_view name);
  const XobMethodInfo* findConstructor();
  const XobEnumInfo* findLiteral(std::string_view name);

  // For `XobClassInfo::defineMembers`.
  void defineSuperclass(std::string_view fullName);
  void addProperty(std::unique_ptr<XobPropInfo> property);
  void addMethod(std::unique_ptr<XobMethodInfo> method);
  void addLiteral(std::unique_ptr<XobEnumInfo> literal);

 private:
  std::string fullName_;
  std::unique_ptr<XobClassInfo> info_;
  bool defined_ = false;
  Members members_;
};

}  // namespace xobs

// The host's tree of packages. Packages and their classes are never removed, so pointers to them stay good.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "objects/Descriptions.h"
#include "objects/XobClass.h"

namespace xobs {

class XobPackage {
 public:
  XobPackage(std::string fullName, std::unique_ptr<XobPackageInfo> info);

  /// Null if no package has this dotted name. The empty name is that of the root, which holds the top-level
  /// packages and the built-in classes.
  static XobPackage* getPackage(std::string_view fullName);

  /// Adds a top-level package, as `addSubPackage` does.
  static XobPackage& addPackage(std::unique_ptr<XobPackageInfo> info);

  /// A package that is there already keeps its content, takes `info` for its description and is initialised
  /// anew.
  XobPackage& addSubPackage(std::unique_ptr<XobPackageInfo> info);

  /// A class that is there already stays as it is, since objects of it may exist.
  XobClass& addClassInfo(std::unique_ptr<XobClassInfo> info);

  const std::string& getFullName() const { return fullName_; }
  const XobPackageInfo& getInfo() const { return *info_; }

  /// In the order in which they were added.
  const std::vector<std::unique_ptr<XobClass>>& getClasses();

  /// By its name within the package; null if there is none.
  XobClass* findClass(std::string_view name);

 private:
  static XobPackage& root();

  void initializeOnce();
  XobClass* findAddedClass(std::string_view name) const;
  std::string qualified(const std::string& name) const;

  std::string fullName_;
  std::unique_ptr<XobPackageInfo> info_;
  bool initialized_ = false;
  std::map<std::string, std::unique_ptr<XobPackage>, std::less<>> subPackages_;
  std::vector<std::unique_ptr<XobClass>> classes_;
};

/// A dotted name, cut at its last dot.
struct DottedName {
  explicit DottedName(std::string_view fullName);

  std::string_view parent;  ///< Empty if there is no dot.
  std::string_view name;
};

}  // namespace xobs

// The base of a metamodel's registration: it creates and decorates the package's meta elements in the
// registry's model, and registers the package as a root package.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <boost/uuid/uuid.hpp>

#include "framework/meta/MetaElements.h"

namespace rk::zero::meta {

/// Calls an operation on its target element.
class AbstractMethodInvoker {
 public:
  virtual ~AbstractMethodInvoker() = default;
  /// None for an operation without a result. `target` may be empty; an invoker refuses what it cannot call.
  virtual boost::optional<Value> invoke(const ModelElement& target,
                                        const std::vector<Value>& arguments) const = 0;
};

/// Every create operation makes a new element in the registry's model, which must be thawed; identifiers
/// given as text are a uuid's standard text.
class AbstractMetaPackage {
 public:
  Package createPackage(const std::u16string& name, const std::u16string& uri) const;
  Class createClass(const std::u16string& name, const std::string& hostName, bool isAbstract,
                    const std::string& identifier) const;
  Property createProperty(const std::u16string& name, ValueFlags kind, bool composite,
                          const std::string& identifier) const;
  Operation createOperation(const std::u16string& name, const boost::uuids::uuid& identifier) const;
  Argument createArgument(const std::u16string& name, const boost::uuids::uuid& identifier) const;
  Enum createEnum(const std::u16string& name, const std::string& identifier) const;
  EnumLiteral createEnumLiteral(const std::u16string& name, int value, const std::string& identifier) const;

  void setOrderedXobsDispCategories(const Class& metaClass, std::vector<std::string> categories) const;
  void setXobsDispCategory(const Property& property, std::string category) const;
  void setXobsDispSkipEmpty(const Property& property) const;
  /// `index` counts from 1.
  void setPropertyIndex(const Property& property, int index) const;
  void setInvoker(const Operation& operation, std::unique_ptr<AbstractMethodInvoker> invoker) const;

  void registerRootPackage(const Package& package) const;
  void unregisterRootPackage(const std::u16string& uri) const;

 protected:
  AbstractMetaPackage() = default;
  ~AbstractMetaPackage() = default;
};

}  // namespace rk::zero::meta

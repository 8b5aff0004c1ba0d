#include "framework/meta/AbstractMetaPackage.h"

#include <boost/uuid/string_generator.hpp>

#include "framework/meta/FrameworkMetaModel.h"
#include "framework/meta/MetaRegistry.h"

namespace rk::zero::meta {
namespace {

const Model& registryModel() { return MetaRegistry::getInstance()->getModel(); }

boost::uuids::uuid uuidOf(const std::string& identifier) {
  return boost::uuids::string_generator()(identifier);
}

}  // namespace

Package AbstractMetaPackage::createPackage(const std::u16string& name, const std::u16string& uri) const {
  Package package = Package::create(registryModel(), boost::uuids::uuid());
  package->setName(name);
  package->setUri(uri);
  return package;
}

Class AbstractMetaPackage::createClass(const std::u16string& name, const std::string& hostName,
                                       bool isAbstract, const std::string& identifier) const {
  Class metaClass(internal::createElement<ClassImpl>(registryModel(), uuidOf(identifier)));
  metaClass->setName(name);
  metaClass->setHostName(hostName);
  metaClass->setIsAbstract(isAbstract);
  return metaClass;
}

Property AbstractMetaPackage::createProperty(const std::u16string& name, ValueFlags kind, bool composite,
                                             const std::string& identifier) const {
  return Property(
      internal::createElement<PropertyImpl>(registryModel(), uuidOf(identifier), name, kind, composite));
}

Operation AbstractMetaPackage::createOperation(const std::u16string& name,
                                               const boost::uuids::uuid& identifier) const {
  Operation operation(internal::createElement<OperationImpl>(registryModel(), identifier));
  operation->setName(name);
  return operation;
}

Argument AbstractMetaPackage::createArgument(const std::u16string& name,
                                             const boost::uuids::uuid& identifier) const {
  Argument argument(internal::createElement<ArgumentImpl>(registryModel(), identifier));
  argument->setName(name);
  return argument;
}

Enum AbstractMetaPackage::createEnum(const std::u16string& name, const std::string& identifier) const {
  Enum enumeration(internal::createElement<EnumImpl>(registryModel(), uuidOf(identifier)));
  enumeration->setName(name);
  return enumeration;
}

EnumLiteral AbstractMetaPackage::createEnumLiteral(const std::u16string& name, int value,
                                                   const std::string& identifier) const {
  EnumLiteral literal(internal::createElement<EnumLiteralImpl>(registryModel(), uuidOf(identifier)));
  literal->setName(name);
  literal->setValue(value);
  return literal;
}

void AbstractMetaPackage::setOrderedXobsDispCategories(const Class& metaClass,
                                                       std::vector<std::string> categories) const {
  metaClass->setOrderedXobsDispCategories(std::move(categories));
}

void AbstractMetaPackage::setXobsDispCategory(const Property& property, std::string category) const {
  property->setXobsDispCategory(std::move(category));
}

void AbstractMetaPackage::setXobsDispSkipEmpty(const Property& property) const {
  property->setXobsDispSkipEmpty(true);
}

void AbstractMetaPackage::setPropertyIndex(const Property& property, int index) const {
  property->setPropertyIndex(static_cast<std::uint32_t>(index));
}

void AbstractMetaPackage::setInvoker(const Operation& operation,
                                     std::unique_ptr<AbstractMethodInvoker> invoker) const {
  operation->setInvoker(std::move(invoker));
}

void AbstractMetaPackage::registerRootPackage(const Package& package) const {
  MetaRegistry::getInstance()->registerRootPackage(package);
}

void AbstractMetaPackage::unregisterRootPackage(const std::u16string& uri) const {
  MetaRegistry::getInstance()->unregisterRootPackage(uri);
}

}  // namespace rk::zero::meta

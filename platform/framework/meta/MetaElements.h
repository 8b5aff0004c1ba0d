// The meta layer: the elements that describe a metamodel. They are elements of the registry's model, which
// is frozen except while a package registers, so they can be read from any thread without a lock.
//
// Each meta element has a handle class (`Class`, `Property`, ...) and an implementation (`Class::Impl`). An
// owner contains what it owns (a package its types, a class its properties and operations, an operation
// its arguments, an enumeration its literals), so destroying a package destroys all of it.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <boost/optional.hpp>

#include "framework/ModelElement.h"

namespace rk::zero {

/// The kind of a property's value.
enum class ValueFlags : std::uint32_t {
  Optional = 0,  ///< at most one value
  Required = 1,  ///< exactly one value
  Sequence = 2,  ///< ordered values
  Set = 4,       ///< unordered values
  Map = 6,       ///< values keyed by the property's qualifier
};

namespace meta {

class AbstractMethodInvoker;

/// `Handle` for a meta element, with the framework's meta class of that kind of element.
template <class ImplT>
class MetaHandle : public Handle<ImplT> {
 public:
  using Impl = ImplT;
  using Handle<ImplT>::Handle;
  MetaHandle(const Counted<ImplT>& other) noexcept : Handle<ImplT>(other) {}

  /// This handle's element as a handle of a base kind, such as a `Class` as a `Type`.
  template <class Base>
  Base as() const {
    return Base(Counted<typename Base::Impl>(this->getImpl()));
  }
};

class NamedElementImpl : public ModelElementImpl {
 public:
  using ModelElementImpl::ModelElementImpl;

  const std::u16string& getName() const { return name_; }
  void setName(std::u16string name);

  /// The names of the owners and this one's, joined by dots; empty names are left out.
  virtual std::u16string getQualifiedName() const;

  /// Leaves the owner before the framework takes the element out of its container.
  void aboutToDestroy() override;

 protected:
  /// The name of an element under construction, which nothing owns yet: no check, no record.
  void initName(std::u16string name) { name_ = std::move(name); }

  /// `ownerName` and this element's name joined by a dot, leaving out an empty one.
  std::u16string qualify(std::u16string ownerName) const;

 private:
  std::u16string name_;
};

class TypeImpl : public NamedElementImpl {
 public:
  using NamedElementImpl::NamedElementImpl;

  /// Empty where no package owns the type.
  Package getOwningPackage() const;
  void setOwningPackage(const Package& package);

  /// Whether a value of this type is one of `other`: the same type, or for a class a subclass.
  virtual bool conformsTo(const Type& other) const;

  /// Whether this is a class, whose values are elements. Asked for every property that a comparison reads,
  /// so it is a virtual call rather than a cast down a deep hierarchy.
  virtual bool isClass() const { return false; }

  std::u16string getQualifiedName() const override;

 protected:
  PackageImpl* owningPackage() const;
};

class Type : public MetaHandle<TypeImpl> {
 public:
  using MetaHandle::MetaHandle;
  static const Class& metaClass();
};

class PrimitiveTypeImpl : public TypeImpl {
 public:
  using TypeImpl::TypeImpl;
  Class getMetaClass() const override;
};

class PrimitiveType : public MetaHandle<PrimitiveTypeImpl> {
 public:
  using MetaHandle::MetaHandle;
  static const Class& metaClass();
  operator Type() const { return as<Type>(); }
};

class EnumLiteralImpl : public NamedElementImpl {
 public:
  using NamedElementImpl::NamedElementImpl;
  Class getMetaClass() const override;

  int getValue() const { return value_; }
  void setValue(int value);
  Enum getParentEnum() const;
  void setParentEnum(const Enum& parent);
  /// None unless one was given.
  const boost::optional<std::u16string>& getPublicIdentifier() const { return publicIdentifier_; }
  void setPublicIdentifier(boost::optional<std::u16string> identifier);

 private:
  int value_ = 0;
  boost::optional<std::u16string> publicIdentifier_;
};

class EnumLiteral : public MetaHandle<EnumLiteralImpl> {
 public:
  using MetaHandle::MetaHandle;
  static const Class& metaClass();
};

class EnumImpl : public PrimitiveTypeImpl {
 public:
  using PrimitiveTypeImpl::PrimitiveTypeImpl;
  Class getMetaClass() const override;

  PrimitiveType getUnderlyingType() const;
  void setUnderlyingType(const PrimitiveType& type);

  /// In ascending order of their names (by UTF-16 code units).
  std::vector<EnumLiteral> getLiterals() const;
  /// Empty handles where there is none. Where two literals share a value, the first by name.
  EnumLiteral findLiteral(const std::u16string& name) const;
  EnumLiteral findLiteral(int value) const;
  /// The literal whose public identifier is `identifier`; one without a public identifier answers to none.
  EnumLiteral findLiteralByPublicIdentifier(const std::u16string& identifier) const;

  void doDestroy(bool notify, bool recurse) override;
  void inverseAdd(const ModelElement& other, const meta::Property& property) override;
  void inverseRemove(const ModelElement& other, const meta::Property& property) override;
  void basicDisassociateAll() override;

 private:
  Counted<PrimitiveTypeImpl> underlyingType_;
  std::vector<EnumLiteral> literals_;
};

class Enum : public MetaHandle<EnumImpl> {
 public:
  using MetaHandle::MetaHandle;
  static const Class& metaClass();
  operator Type() const { return as<Type>(); }
  operator PrimitiveType() const { return as<PrimitiveType>(); }
};

class TypedElementImpl : public NamedElementImpl {
 public:
  /// The upper bound of a many-valued element.
  static constexpr std::uint32_t UNBOUNDED = std::numeric_limits<std::uint32_t>::max();

  using NamedElementImpl::NamedElementImpl;

  /// Read often, for every value of the element: handed out without a count, as the element keeps it.
  const Type& getType() const { return type_; }
  void setType(const Type& type);
  int getLower() const { return lower_; }
  void setLower(int lower);
  std::uint32_t getUpper() const { return upper_; }
  void setUpper(std::uint32_t upper);

  void basicDisassociateAll() override;

 protected:
  /// The bounds of an element under construction: no check, no record.
  void initBounds(int lower, std::uint32_t upper) {
    lower_ = lower;
    upper_ = upper;
  }

 private:
  Type type_;
  int lower_ = 0;
  std::uint32_t upper_ = 1;
};

class TypedElement : public MetaHandle<TypedElementImpl> {
 public:
  using MetaHandle::MetaHandle;
  static const Class& metaClass();
};

class PropertyImpl : public TypedElementImpl {
 public:
  /// Sets the bounds from the kind: optional 0..1, required 1..1, many 0..unbounded.
  PropertyImpl(const Model& model, const boost::uuids::uuid& uuid, std::u16string name, ValueFlags kind,
               bool composite);
  Class getMetaClass() const override;

  ValueFlags getValueFlags() const { return kind_; }
  bool isMany() const { return kind_ >= ValueFlags::Sequence; }
  bool isComposite() const { return composite_; }

  bool isDerived() const { return derived_; }
  bool isReadOnly() const { return readOnly_; }
  bool isXobsHidden() const { return xobsHidden_; }
  bool isOrdered() const { return ordered_; }
  bool isUnique() const { return unique_; }
  bool isTransient() const { return transient_; }
  bool isQualificationUnique() const { return qualificationUnique_; }
  void setIsDerived(bool value);
  void setIsReadOnly(bool value);
  void setIsXobsHidden(bool value);
  void setIsOrdered(bool value);
  void setIsUnique(bool value);
  void setIsTransient(bool value);
  void setIsQualificationUnique(bool value);

  /// None where no default was given; an empty optional text where the default is "no value".
  const boost::optional<boost::optional<std::u16string>>& getDefaultValue() const { return default_; }
  void setDefaultValue(boost::optional<std::u16string> value);

  /// The index of a stored property within its class, from 1; none for a derived one.
  const boost::optional<std::uint32_t>& getPropertyIndex() const { return index_; }
  void setPropertyIndex(std::uint32_t index);

  const std::string& getXobsDispCategory() const { return displayCategory_; }
  void setXobsDispCategory(std::string category);
  bool isXobsDispSkipEmpty() const { return skipEmpty_; }
  void setXobsDispSkipEmpty(bool value);

  StructuredType getOwningType() const;
  void setOwningType(const StructuredType& owner);
  /// Empty where the association has one end only.
  Property getOpposite() const;
  void setOpposite(const Property& opposite);
  /// The key of a map; empty for any other property.
  Property getQualifiedBy() const;
  void setQualifiedBy(const Property& key);

  std::u16string getQualifiedName() const override;
  void basicDisassociateAll() override;

 private:
  StructuredTypeImpl* owningType() const;

  ValueFlags kind_;
  bool composite_;
  bool derived_ = false, readOnly_ = false, xobsHidden_ = false, ordered_ = false, unique_ = false,
       transient_ = false, qualificationUnique_ = false, skipEmpty_ = false;
  boost::optional<boost::optional<std::u16string>> default_;
  boost::optional<std::uint32_t> index_;
  std::string displayCategory_;
  Counted<PropertyImpl> opposite_;
  Counted<PropertyImpl> qualifiedBy_;
};

class Property : public MetaHandle<PropertyImpl> {
 public:
  using MetaHandle::MetaHandle;
  static const Class& metaClass();
  operator TypedElement() const { return as<TypedElement>(); }
};

class ArgumentImpl : public TypedElementImpl {
 public:
  using TypedElementImpl::TypedElementImpl;
  Class getMetaClass() const override;

  bool isInput() const { return input_; }
  void setIsInput(bool value);
  Operation getOperation() const;
  void setOperation(const Operation& operation);

 private:
  bool input_ = false;
};

class Argument : public MetaHandle<ArgumentImpl> {
 public:
  using MetaHandle::MetaHandle;
  static const Class& metaClass();
};

class OperationImpl : public TypedElementImpl {
 public:
  using TypedElementImpl::TypedElementImpl;
  ~OperationImpl() override;
  Class getMetaClass() const override;

  bool isAbstract() const { return abstract_; }
  bool isStatic() const { return static_; }
  bool isPublic() const { return public_; }
  bool isEvent() const { return event_; }
  void setIsAbstract(bool value);
  void setIsStatic(bool value);
  void setIsPublic(bool value);
  void setIsEvent(bool value);

  StructuredType getOwningType() const;
  void setOwningType(const StructuredType& owner);
  /// In the order in which they joined.
  std::vector<Argument> getArguments() const;

  /// Null until one is set.
  const AbstractMethodInvoker* getInvoker() const { return invoker_.get(); }
  void setInvoker(std::unique_ptr<AbstractMethodInvoker> invoker);

  void doDestroy(bool notify, bool recurse) override;
  void inverseAdd(const ModelElement& other, const meta::Property& property) override;
  void inverseRemove(const ModelElement& other, const meta::Property& property) override;
  void basicDisassociateAll() override;

 private:
  bool abstract_ = false, static_ = false, public_ = false, event_ = false;
  /// Shared so that a step that undoes a replacement can hold the one replaced.
  std::shared_ptr<AbstractMethodInvoker> invoker_;
  std::vector<Argument> arguments_;
};

class Operation : public MetaHandle<OperationImpl> {
 public:
  using MetaHandle::MetaHandle;
  static const Class& metaClass();
};

class StructuredTypeImpl : public TypeImpl {
 public:
  using TypeImpl::TypeImpl;

  /// The type's own properties, by name.
  const std::map<std::u16string, Property>& getOwnedAttributes() const { return ownedAttributes_; }
  /// In the order in which they joined.
  std::vector<Operation> getOwnedOperations() const;

  void doDestroy(bool notify, bool recurse) override;
  void inverseAdd(const ModelElement& other, const meta::Property& property) override;
  void inverseRemove(const ModelElement& other, const meta::Property& property) override;
  void basicDisassociateAll() override;

 private:
  friend class ClassImpl;
  friend class NamedElementImpl;
  friend class PropertyImpl;

  /// Refuses, with `UniquenessConstraint`, a name that another of the type's properties has.
  void checkAttributeNameFree(const std::u16string& name, const PropertyImpl& property) const;
  void addAttribute(PropertyImpl& property);
  void removeAttribute(const std::u16string& name);

  std::map<std::u16string, Property> ownedAttributes_;
  std::vector<Operation> ownedOperations_;
};

class StructuredType : public MetaHandle<StructuredTypeImpl> {
 public:
  using MetaHandle::MetaHandle;
  static const Class& metaClass();
  operator Type() const { return as<Type>(); }
};

class ClassImpl : public StructuredTypeImpl {
 public:
  using StructuredTypeImpl::StructuredTypeImpl;
  Class getMetaClass() const override;
  bool isClass() const final { return true; }

  /// The name under which the host knows the class, such as "compTestModel.Block".
  const std::string& getHostName() const { return hostName_; }
  void setHostName(std::string name);
  bool isAbstract() const { return abstract_; }
  void setIsAbstract(bool value);

  /// Empty for the root class.
  Class getSuperclass() const;
  void setSuperclass(const Class& superclass);
  bool conformsTo(const Type& other) const final { return isOrDerivesFrom(other.getImpl()); }
  /// Whether `other` is this class or one above it: `conformsTo`, for a caller that holds no handle of it.
  bool isOrDerivesFrom(const TypeImpl* other) const;

  const std::vector<std::string>& getOrderedXobsDispCategories() const { return displayCategories_; }
  void setOrderedXobsDispCategories(std::vector<std::string> categories);

  /// Own and inherited, the root's first, each class's by name.
  std::vector<Property> getAllProperties() const;
  /// Own or inherited; empty if there is none.
  Property findProperty(const std::u16string& name) const;
  Operation findOperation(const std::u16string& name) const;

  /// A builder of the class for `model`, from its registered factory; null for an abstract class or one
  /// without a factory.
  std::unique_ptr<ElementBuilder> instantiateBuilder(const Model& model) const;

  void basicDisassociateAll() override;

 private:
  std::string hostName_;
  bool abstract_ = false;
  std::vector<std::string> displayCategories_;
  Counted<ClassImpl> superclass_;
};

class Class : public MetaHandle<ClassImpl> {
 public:
  using MetaHandle::MetaHandle;
  static const Class& metaClass();
  operator Type() const { return as<Type>(); }
  operator StructuredType() const { return as<StructuredType>(); }
};

class PackageImpl : public NamedElementImpl {
 public:
  using NamedElementImpl::NamedElementImpl;
  ~PackageImpl() override;
  Class getMetaClass() const override;

  /// The namespace URI.
  const std::u16string& getUri() const { return uri_; }
  void setUri(std::u16string uri);
  /// The one operation that a package adds to those of an element: a note on where it came from.
  virtual void setOrigin(std::u16string origin);

  Package getParentPackage() const;
  void setParentPackage(const Package& parent);
  std::vector<Package> getSubPackages() const;
  std::vector<Type> getOwnedTypes() const;

  /// A type of this package or of one below it, by simple name; empty if there is none.
  Type findType(const std::u16string& name) const;

  /// The URIs of the packages that this one builds on, as an owned collection of texts.
  AbstractOwnedCollection& getImportedPackageURIsMutable();
  std::vector<std::u16string> getImportedPackageURIs() const;

  void doDestroy(bool notify, bool recurse) override;
  void inverseAdd(const ModelElement& other, const meta::Property& property) override;
  void inverseRemove(const ModelElement& other, const meta::Property& property) override;
  void basicDisassociateAll() override;

 private:
  std::u16string uri_;
  std::u16string origin_;
  std::unique_ptr<AbstractOwnedCollection> importedPackageURIs_;
  std::vector<Counted<PackageImpl>> subPackages_;
  std::vector<Type> ownedTypes_;
};

class Package : public MetaHandle<PackageImpl> {
 public:
  using MetaHandle::MetaHandle;
  static const Class& metaClass();

  /// A new package in `model`, which must accept changes.
  static Package create(const Model& model, const boost::uuids::uuid& identifier);
};

}  // namespace meta
}  // namespace rk::zero

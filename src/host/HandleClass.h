// The host handle class of an element class T of compTestModel, written once. A class's source gives only the
// table of its own members, in order, to `HandleClass<T>::registerClass`:
//
//   HandleClass<Block>::registerClass(package, [](Members<Block>& m) {
//     m.property<&BlockImpl::getZid, &BlockImpl::setZid>("Zid", Attribute::Hidden);
//     m.collection<&BlockImpl::getSignal>("Signal");
//     m.createInto<Data, &BlockImpl::getSignalMutable>("Signal");
//   });
//
// From the table come the members in the host's order: superclass, constructor (concrete classes only),
// properties, "createInto..." methods, "StaticMetaClass", then the class-specific methods. A getter or setter
// is a member function of the class's implementation or a plain function of it; the type of its value gives
// the host type text and the conversion. Each template only fills a record or converts one value; the work
// is done by the compiled functions of HandleClass.cpp.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <boost/optional.hpp>

#include "array/Array.h"
#include "collections/ordered/ElementMap.h"
#include "framework/Model.h"
#include "framework/ModelElement.h"
#include "host/Enumerations.h"
#include "host/HostClasses.h"
#include "model/Handles.h"
#include "objects/Factory.h"
#include "objects/XobClass.h"
#include "objects/XobPackage.h"
#include "scripting/ElementBinding.h"
#include "scripting/FrameworkClasses.h"

namespace compTestModel::hv {

using Attribute = xobs::factory::PropertyAttribute;
using MethodFlags = xobs::factory::MethodAttributes;

/// How a property's setter runs: on its own (it keeps the setter protocol of the model), or inside a model
/// transaction that the adapter opens and commits, as the derived properties want.
enum class Write { Direct, InTransaction };

/// A handle of an element class of the package.
template <class D>
concept ElementHandle = requires {
  typename D::Impl;
  { D::metaClass() } -> std::same_as<const rk::zero::meta::Class&>;
};

namespace detail {

[[noreturn]] void raiseInvalidHandle();

/// The constructor of the class `metaClass`: the model, then at most one 1 x 1 structure of initial values
/// and at most one identifier, in either order. Binds the new element to the object under construction.
void construct(xobs::XobCall& call, const rk::zero::meta::Class& metaClass);

/// The element that a "createInto..." method makes in `model`: of `metaClass`, or of the class that its
/// structure of initial values names; everything is checked before the element is created.
rk::zero::ModelElement createElement(const xobs::XobCall& call, const rk::zero::Model& model,
                                     const rk::zero::meta::Class& metaClass);

/// What "exportToWorkspace" hands out for the element's array: the empty 0 x 0 cell array for none.
vaArray exported(const vaArray_tag* array);

/// Reports one output, and makes it only where the caller takes it.
template <class Make>
void giveResult(xobs::XobCall& call, Make&& make) {
  call.outputCount = 1;
  if (call.output) *call.output = std::forward<Make>(make)();
}

/// The part of a class's members that does not depend on T.
class MemberList {
 public:
  /// Declares the superclass and, for a concrete class, the constructor.
  explicit MemberList(xobs::XobClass& definition, const rk::zero::meta::Class& metaClass);

  xobs::XobClass& definition() { return definition_; }
  const std::string& hostName() const { return metaClass_->getHostName(); }

  void addCreateInto(std::string name, std::string output, xobs::factory::XobsMethod::Body body);
  void addMethod(std::unique_ptr<xobs::XobMethodInfo> method);
  void addPrimitive(MetaPosition position, std::string name, std::uint32_t attributes);
  /// Adds what the table has gathered, after the properties: "createInto..." methods, "StaticMetaClass",
  /// the class-specific methods.
  void finish();

 private:
  xobs::XobClass& definition_;
  rk::zero::meta::Class metaClass_;
  std::vector<std::unique_ptr<xobs::XobMethodInfo>> createIntos_;
  std::vector<std::unique_ptr<xobs::XobMethodInfo>> methods_;
};

}  // namespace detail

/// How a value of type V crosses to the host: its host type text, and the conversions both ways. The host
/// has converted an assigned value to the type text before `fromHost` sees it; an array of another kind
/// reads as the type's empty value.
template <class V>
struct HostValue;

template <>
struct HostValue<std::string> {
  static std::string type() { return "char"; }
  static vaArray toHost(const std::string& value);
  static std::string fromHost(const vaArray& array);
};

/// An unset text reads as the empty text; a write always sets one.
template <>
struct HostValue<boost::optional<std::string>> {
  static std::string type() { return "char"; }
  static vaArray toHost(const boost::optional<std::string>& value);
  static boost::optional<std::string> fromHost(const vaArray& array);
};

template <>
struct HostValue<std::u16string> {
  static std::string type() { return "XobsFactoryString scalar"; }
  static vaArray toHost(const std::u16string& value);
  static std::u16string fromHost(const vaArray& array);
};

template <>
struct HostValue<boost::optional<std::u16string>> {
  static std::string type() { return "XobsFactoryString scalar"; }
  static vaArray toHost(const boost::optional<std::u16string>& value);
  static boost::optional<std::u16string> fromHost(const vaArray& array);
};

template <>
struct HostValue<bool> {
  static std::string type() { return "logical scalar"; }
  static vaArray toHost(bool value);
  static bool fromHost(const vaArray& array);
};

template <>
struct HostValue<double> {
  static std::string type() { return "double scalar"; }
  static vaArray toHost(double value);
  static double fromHost(const vaArray& array);
};

/// Unset reads as the 0 x 0 logical array, and the empty array writes it; otherwise the first truth value.
template <>
struct HostValue<boost::optional<bool>> {
  static std::string type() { return "logical"; }
  static vaArray toHost(const boost::optional<bool>& value);
  static boost::optional<bool> fromHost(const vaArray& array);
};

/// An object of the enumeration's host class; anything but an object of that class writes the literal 0.
template <HostEnumeration E>
struct HostValue<E> {
  static std::string type() { return EnumHost<E>::className; }
  static vaArray toHost(E value) {
    return enumerationToHost(EnumHost<E>::className, static_cast<std::int32_t>(value));
  }
  static E fromHost(const vaArray& array) {
    return static_cast<E>(enumerationFromHost(EnumHost<E>::className, array));
  }
};

/// The host object of the element, the class's empty array for none; an object bound to no element of D
/// writes none.
template <ElementHandle D>
struct HostValue<D> {
  static std::string type() { return D::metaClass()->getHostName(); }
  static vaArray toHost(const D& element) { return rk::zero::hv::announceElement(element, type()); }
  static D fromHost(const vaArray& array) { return D(rk::zero::hv::elementFromHostArray(array)); }
};

namespace detail {

template <class Accessor>
struct SetterTraits;

template <class C, class A>
struct SetterTraits<void (C::*)(A)> {
  using Value = std::remove_cvref_t<A>;
};

template <class C, class A>
struct SetterTraits<void (*)(C&, A)> {
  using Value = std::remove_cvref_t<A>;
};

/// The element that `object` is bound to, as a T; raises `InvalidHandle` for none, or a dead one.
template <ElementHandle T>
T receiver(const xobs::XobInterface& object) {
  const T self(rk::zero::hv::elementFromHostObject(object));
  xobs::factory::impl::validateSelfPointer(self);
  return self;
}

/// The receiver of a method, its first input.
template <ElementHandle T>
T methodReceiver(const xobs::XobCall& call) {
  const T self(rk::zero::hv::elementFromHostArray(call.input(0)));
  if (!self) raiseInvalidHandle();
  return self;
}

template <ElementHandle T, auto Getter>
using GetterValue = std::remove_cvref_t<std::invoke_result_t<decltype(Getter), typename T::Impl&>>;

template <ElementHandle T, auto Getter>
vaArray read(const xobs::XobInterface& object) {
  const T self = receiver<T>(object);
  return HostValue<GetterValue<T, Getter>>::toHost(std::invoke(Getter, *self.getImpl()));
}

template <ElementHandle T, auto Setter, Write How>
void write(const xobs::XobInterface& object, const vaArray& array) {
  const T self = receiver<T>(object);
  auto value = HostValue<typename SetterTraits<decltype(Setter)>::Value>::fromHost(array);
  if constexpr (How == Write::InTransaction) {
    rk::zero::Transaction transaction = self->getModel()->beginTransaction(true);
    std::invoke(Setter, *self.getImpl(), std::move(value));
    transaction.commit();
  } else {
    std::invoke(Setter, *self.getImpl(), std::move(value));
  }
}

/// Stores a new element in the owner's composite property: through its setter, or in its collection,
/// whose keyed insertion refuses a key that another element holds.
template <auto Store, class OwnerImpl, class D>
void store(OwnerImpl& owner, const D& element) {
  if constexpr (std::is_invocable_v<decltype(Store), OwnerImpl&, const D&>) {
    std::invoke(Store, owner, element);
  } else {
    auto& collection = std::invoke(Store, owner);
    if constexpr (requires { collection.push_back(element); }) {
      collection.push_back(element);
    } else if constexpr (requires { collection.insert(element, rk::zero::CollisionResolution{}); }) {
      collection.insert(element, rk::zero::CollisionResolution::THROW_ON_COLLISION);
    } else {
      collection.insert(element);
    }
  }
}

}  // namespace detail

/// The table of the members of T's host class.
template <ElementHandle T>
class Members {
 public:
  using Impl = typename T::Impl;

  explicit Members(xobs::XobClass& definition) : list_(definition, T::metaClass()) {}

  /// A property read by `Getter` and, unless it is null, written by `Setter`.
  template <auto Getter, auto Setter = nullptr, Write How = Write::Direct>
  void property(std::string name, std::uint32_t attributes = Attribute::None) {
    using V = detail::GetterValue<T, Getter>;
    xobs::factory::impl::PropertyImpl::Adapters adapters{HostValue<V>::type(), &detail::read<T, Getter>};
    if constexpr (!std::is_null_pointer_v<decltype(Setter)>) adapters.setter = &detail::write<T, Setter, How>;
    list_.definition().addProperty(std::make_unique<xobs::factory::impl::PropertyImpl>(
        std::move(name), attributes, std::move(adapters)));
  }

  /// A derived property, whose setter runs in a transaction of the adapter's own.
  template <auto Getter, auto Setter>
  void derived(std::string name, std::uint32_t attributes = Attribute::None) {
    property<Getter, Setter, Write::InTransaction>(std::move(name), attributes);
  }

  /// A read-only property that hands out the collection that `Getter` gives, bound to a host object.
  template <auto Getter>
  void collection(std::string name, std::uint32_t attributes = Attribute::None) {
    rk::zero::hv::addCollectionProperty(
        list_.definition(), std::move(name),
        [](const rk::zero::ModelElement& element) -> rk::zero::ReferenceCollection* {
          const T self(element);
          return self ? &std::invoke(Getter, *self.getImpl()) : nullptr;
        },
        attributes);
  }

  /// A property of a host-array type, read and written by reflection through its type's marshaler.
  void primitive(MetaPosition position, std::string name, std::uint32_t attributes) {
    list_.addPrimitive(position, std::move(name), attributes);
  }

  /// "createInto<property>": a new element of D, or of the class that its initial values name, stored by
  /// `Store` (the owner's setter, or its collection).
  template <ElementHandle D, auto Store>
  void createInto(const std::string& property) {
    list_.addCreateInto("createInto" + property, D::metaClass()->getHostName(), [](xobs::XobCall& call) {
      const T owner = detail::methodReceiver<T>(call);
      const D element(detail::createElement(call, owner->getModel(), D::metaClass()));
      detail::store<Store>(*owner.getImpl(), element);
      detail::giveResult(call, [&] { return HostValue<D>::toHost(element); });
    });
  }

  /// "exportToWorkspace" of a data class: the element's array, an empty cell array for none.
  void exportToWorkspace() {
    method("exportToWorkspace", MethodFlags::None, "any", {}, [](xobs::XobCall& call) {
      const T self = detail::methodReceiver<T>(call);
      detail::giveResult(call, [&] { return detail::exported(self->exportToWorkspace()); });
    });
  }

  /// A class-specific instance method: its receiver, of T, comes before `inputs`.
  void method(std::string name, std::uint32_t flags, std::string output, std::vector<std::string> inputs,
              xobs::factory::XobsMethod::Body body) {
    inputs.insert(inputs.begin(), list_.hostName());
    list_.addMethod(std::make_unique<xobs::factory::XobsMethod>(
        std::move(name), flags,
        xobs::XobMethodSignature{.output = std::move(output), .inputs = std::move(inputs)}, std::move(body)));
  }

  void finish() { list_.finish(); }

 private:
  detail::MemberList list_;
};

/// The description of T's host class, which defines its members from the table when the host asks.
template <ElementHandle T>
class HandleClass final : public rk::zero::hv::RK0WrapperInfo<T> {
 public:
  using Table = void (*)(Members<T>& members);

  explicit HandleClass(Table table) : table_(table) {}

  void defineMembers(xobs::XobClass& definition) override {
    Members<T> members(definition);
    table_(members);
    members.finish();
  }

  /// Adds the class to the package, which owns it from then on.
  static void registerClass(xobs::XobPackage& package, Table table) {
    package.addClassInfo(std::make_unique<HandleClass>(table));
  }

 private:
  Table table_;
};

}  // namespace compTestModel::hv

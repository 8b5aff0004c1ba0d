// The descriptors from which a class level is made: one per property that the level declares, listed by the
// class in `properties()`. A descriptor names the field (a member pointer), the typed setter that writes it
// and the property's place in the meta table; what reflection, change storage, builders and the upkeep of
// the other end do with a property of its kind is written here once.
//
// Every descriptor has:
//   `position`, and `stored` (whether it has an index, a field and a change bit);
//   `Slot`, the old value that change storage keeps, and `Holder`, what a builder gathers;
//   has / get / set for reflection; save / restore / unchanged / old for change storage;
//   gather / take for builders.
// References also answer the inverse operations and the cutting of associations.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include <boost/optional.hpp>

#include "array/Array.h"
#include "framework/CompactText.h"
#include "framework/ElementBuilder.h"
#include "framework/Messages.h"
#include "framework/Value.h"
#include "framework/query/Attachment.h"
#include "framework/query/Constrainable.h"
#include "model/pattern/MetaTable.h"

namespace compTestModel::pattern {

using rk::zero::ModelElement;
using rk::zero::ModelElementImpl;
using rk::zero::Value;
using Tag = ModelElementImpl::ReflectionPrivateTag;

template <auto Member>
struct MemberOf;
template <class C, class F, F C::*Member>
struct MemberOf<Member> {
  using Class = C;
  using Field = F;
};

template <class T>
inline constexpr bool isOptional = false;
template <class T>
inline constexpr bool isOptional<boost::optional<T>> = true;

/// What a field holds, as Values, query terms, change storage and builders see it: the field itself, but a
/// compact text as its `std::basic_string`, an optional one as a `boost::optional` of it.
template <class Field>
struct FieldTraits {
  using Type = Field;
  static const Field& read(const Field& field) { return field; }
  static void write(Field& field, const Field& value) { field = value; }
  static void write(Field& field, Field&& value) { field = std::move(value); }
  static bool same(const Field& field, const Field& value) { return field == value; }
};
template <class Char>
struct FieldTraits<rk::zero::BasicCompactText<Char>> {
  using Field = rk::zero::BasicCompactText<Char>;
  using Type = std::basic_string<Char>;
  static Type read(const Field& field) { return field.str(); }
  static void write(Field& field, std::basic_string_view<Char> value) { field = Field(value); }
  static bool same(const Field& field, std::basic_string_view<Char> value) { return field == value; }
};
template <class Char>
struct FieldTraits<rk::zero::OptionalCompactText<Char>> {
  using Field = rk::zero::OptionalCompactText<Char>;
  using Type = boost::optional<std::basic_string<Char>>;
  static Type read(const Field& field) { return field ? Type(std::basic_string<Char>(*field)) : Type(); }
  /// The field that holds `value`, for a setter to hand to `setAttribute`.
  static Field made(const Type& value) { return value ? Field(*value) : Field(); }
  static void write(Field& field, const Type& value) { field = made(value); }
  static bool same(const Field& field, const Type& value) {
    return value ? field && *field == *value : !field;
  }
};

template <class T>
inline constexpr bool isCompactText = false;
template <class Char>
inline constexpr bool isCompactText<rk::zero::BasicCompactText<Char>> = true;
template <class Char>
inline constexpr bool isCompactText<rk::zero::OptionalCompactText<Char>> = true;
template <class Char>
inline constexpr bool isOptional<rk::zero::OptionalCompactText<Char>> = true;

/// The value type of a field, optional or not.
template <class Field>
struct ValueOf {
  using Type = typename FieldTraits<Field>::Type;
};
template <class T>
struct ValueOf<boost::optional<T>> {
  using Type = T;
};
template <class Char>
struct ValueOf<rk::zero::OptionalCompactText<Char>> {
  using Type = std::basic_string<Char>;
};

/// An unset optional reads as `InvalidValue` where the property asks for a value, else as an empty Value.
template <class Field>
Value attributeValue(const rk::zero::meta::Property& property, const Field& field) {
  if constexpr (isOptional<Field>) {
    if (!field && property->getLower() != 0) rk::zero::reportException(rk0::messages::InvalidValue());
  }
  Value value = Value::createValue(property->getType(), field);
  if constexpr (isOptional<Field>) {
    if (field) value.checkCompatible<typename Field::value_type>();
  } else {
    value.checkCompatible<Field>();
  }
  return value;
}

/// What `attributeValue` gives, without a copy where it can: an empty host array comes without a payload
/// and, where `Lendable`, a value that a Value holds as itself is lent from `field`, which then must outlive
/// the Value (`Value::lendValue`).
template <bool Lendable, class Field>
Value lentAttributeValue(const rk::zero::meta::Property& property, const Field& field) {
  using Type = typename ValueOf<Field>::Type;
  if constexpr (std::is_same_v<Field, vaArray_tag*>) {
    if (field == nullptr) {
      Value value = Value::createEmptyValue<vaArray_tag*>(property->getType());
      value.checkCompatible<vaArray_tag*>();
      return value;
    }
  }
  if constexpr (isCompactText<Field>) {
    // A compact text is no `std::basic_string` to lend: the Value holds one made of it.
    return attributeValue(property, FieldTraits<Field>::read(field));
  } else if constexpr (Lendable && std::is_same_v<typename rk::zero::ValueTraits<Type>::Payload, Type>) {
    if constexpr (isOptional<Field>) {
      if (!field) return attributeValue(property, field);
      Value value = Value::lendValue(property->getType(), *field);
      value.checkCompatible<Type>();
      return value;
    } else {
      Value value = Value::lendValue(property->getType(), field);
      value.checkCompatible<Field>();
      return value;
    }
  } else {
    return attributeValue(property, field);
  }
}

/// Whether the Values that `attributeValue` makes of two fields compare equal; false also where either
/// read would raise, so that the read that follows raises as it would have.
template <class Field>
bool equalAttributes(const rk::zero::meta::Property& property, const Field& left, const Field& right) {
  using Type = typename ValueOf<Field>::Type;
  using Traits = rk::zero::ValueTraits<Type>;
  if constexpr (isOptional<Field>) {
    // Two unset optionals read as equal empty Values, where they read at all.
    if (!left && !right) return property->getLower() == 0;
    if (!left || !right) return false;
    if constexpr (isCompactText<Field>) {
      return Traits::hasType(property->getType()) && *left == *right;
    } else {
      return Traits::hasType(property->getType()) && rk::zero::PayloadTraits<typename Traits::Payload>::equal(
                                                         Traits::toPayload(*left), Traits::toPayload(*right));
    }
  } else if constexpr (isCompactText<Field>) {
    // Texts are equal by their units, which two compact texts compare in place.
    return Traits::hasType(property->getType()) && left == right;
  } else {
    return Traits::hasType(property->getType()) && rk::zero::PayloadTraits<typename Traits::Payload>::equal(
                                                       Traits::toPayload(left), Traits::toPayload(right));
  }
}

/// A single Value sets an optional; any other Value unsets it.
template <class Field>
Field readAttribute(const Value& value) {
  if constexpr (isOptional<Field>) {
    if (value.getMultiplicityKind() != rk::zero::MultiplicityKind::Single) {
      value.checkCompatible<Field>();
      return Field();
    }
    return Field(value.getValue<typename Field::value_type>());
  } else {
    return value.getValue<Field>();
  }
}

/// `readAttribute` of a Value that its caller gives up: a text that the Value owns is moved out of it.
template <class Field>
Field takeAttribute(Value&& value) {
  using Item = typename ValueOf<Field>::Type;
  if constexpr (std::is_same_v<Item, std::u16string> || std::is_same_v<Item, std::string>) {
    const bool single = value.getMultiplicityKind() == rk::zero::MultiplicityKind::Single;
    if ((single || !isOptional<Field>)&&value.getOperations().deleter != nullptr) {
      value.checkCompatible<Item>();
      auto* payload = static_cast<Item*>(value.getPayload());
      return Field(payload ? std::move(*payload) : Item());
    }
  }
  return readAttribute<Field>(value);
}

/// A stored attribute: a text, a truth value, a number or an enumerator, optional or not.
template <auto Member, auto Setter>
struct Attribute {
  using Impl = typename MemberOf<Member>::Class;
  using Field = typename MemberOf<Member>::Field;
  using Type = typename FieldTraits<Field>::Type;
  /// The query term of the property, attached to `A`.
  template <class A>
  using Term =
      rk::zero::query::ConstrainableWithAttachment<typename ValueOf<Field>::Type, A, isOptional<Field>>;
  using Slot = Type;
  using Holder = Type;
  static constexpr bool stored = true;
  static constexpr auto member = Member;
  MetaPosition position;

  static bool has(const Impl& element) {
    if constexpr (isOptional<Field>) {
      return bool(element.*Member);
    } else {
      return true;
    }
  }
  static Value get(const Impl& element, const rk::zero::meta::Property& property, const Tag&) {
    return attributeValue(property, FieldTraits<Field>::read(element.*Member));
  }
  static Value lend(const Impl& element, const rk::zero::meta::Property& property, const Tag&) {
    return lentAttributeValue<true>(property, element.*Member);
  }
  static bool equal(const Impl& left, const Impl& right, const rk::zero::meta::Property& property,
                    const Tag&) {
    return equalAttributes(property, left.*Member, right.*Member);
  }
  static void set(Impl& element, const Value& value, const Tag&) {
    (element.*Setter)(readAttribute<Type>(value));
  }

  static void save(const Impl& element, Slot& slot) { slot = FieldTraits<Field>::read(element.*Member); }
  static void restore(Impl& element, const Slot& slot) { FieldTraits<Field>::write(element.*Member, slot); }
  static bool unchanged(const Impl& element, const Slot& slot) {
    return FieldTraits<Field>::same(element.*Member, slot);
  }
  static Value old(const Slot& slot, const rk::zero::meta::Property& property) {
    return attributeValue(property, slot);
  }

  static void gather(Holder& holder, const Value& value) { holder = readAttribute<Type>(value); }
  static void gather(Holder& holder, Value&& value) { holder = takeAttribute<Type>(std::move(value)); }
  /// A copy, so that the builder can make another element with the same values; or the value itself,
  /// from a builder that makes no other.
  static void take(Impl& element, const Holder& holder) {
    FieldTraits<Field>::write(element.*Member, holder);
  }
  static void take(Impl& element, Holder&& holder) {
    FieldTraits<Field>::write(element.*Member, std::move(holder));
  }
};

template <auto Member, auto Setter>
constexpr Attribute<Member, Setter> attribute(MetaPosition position) {
  return {position};
}

/// The field of a stored host array: the element's own copy, or null for none.
using HostArrayField = std::unique_ptr<vaArray_tag, xobs::property_array_deleter>;

/// A stored host array. Reads hand out the stored pointer, which stays the element's; every write, old
/// value and builder keeps a copy of its own. Two arrays are the same only by address, so an old copy never
/// equals the current array.
template <auto Member, auto Setter>
struct HostArray {
  using Impl = typename MemberOf<Member>::Class;
  using Slot = HostArrayField;
  using Holder = HostArrayField;
  static constexpr bool stored = true;
  static constexpr auto member = Member;
  MetaPosition position;

  static bool has(const Impl& element) { return bool(element.*Member); }
  static Value get(const Impl& element, const rk::zero::meta::Property& property, const Tag&) {
    return Value::createValue(property->getType(), (element.*Member).get());
  }
  static Value lend(const Impl& element, const rk::zero::meta::Property& property, const Tag& tag) {
    if (!(element.*Member)) return Value::createEmptyValue<vaArray_tag*>(property->getType());
    return get(element, property, tag);
  }
  /// The same array, or none on both sides.
  static bool equal(const Impl& left, const Impl& right, const rk::zero::meta::Property&, const Tag&) {
    return (left.*Member).get() == (right.*Member).get();
  }
  static void set(Impl& element, const Value& value, const Tag&) {
    (element.*Setter)(value.getValue<vaArray_tag*>());
  }

  static void save(const Impl& element, Slot& slot) {
    slot.reset(omCopyArrayForPropertyContainment((element.*Member).get()));
  }
  static void restore(Impl& element, const Slot& slot) {
    (element.*Member).reset(omCopyArrayForPropertyContainment(slot.get()));
  }
  static bool unchanged(const Impl& element, const Slot& slot) {
    return slot.get() == (element.*Member).get();
  }
  static Value old(const Slot& slot, const rk::zero::meta::Property& property) {
    return Value::createValue(property->getType(), slot.get());
  }

  static void gather(Holder& holder, const Value& value) {
    holder.reset(omCopyArrayForPropertyContainment(value.getValue<vaArray_tag*>()));
  }
  static void take(Impl& element, const Holder& holder) {
    (element.*Member).reset(omCopyArrayForPropertyContainment(holder.get()));
  }
};

template <auto Member, auto Setter>
constexpr HostArray<Member, Setter> hostArray(MetaPosition position) {
  return {position};
}

/// A derived property: no field, no index; it answers through the class's getter, and a write goes to its
/// setter or, for a read-only one (`Setter` is null), is refused with the property's qualified name.
template <auto Getter, auto Setter = nullptr, auto Tester = nullptr>
struct Derived {
  using Slot = std::monostate;
  using Holder = std::monostate;
  static constexpr bool stored = false;
  static constexpr auto member = nullptr;
  MetaPosition position;

  template <class Impl>
  static bool has(const Impl& element) {
    if constexpr (std::is_null_pointer_v<decltype(Tester)>) {
      return true;
    } else {
      return (element.*Tester)();
    }
  }
  /// An element answers as an element value, typed by its own class; anything else as an attribute.
  template <class Impl>
  static Value get(const Impl& element, const rk::zero::meta::Property& property, const Tag&) {
    using Result = std::remove_cvref_t<decltype((element.*Getter)())>;
    if constexpr (rk::zero::ElementHandleClass<Result>) {
      return Value::createElementValue(property, (element.*Getter)());
    } else {
      return attributeValue(property, (element.*Getter)());
    }
  }
  /// An attribute that the getter hands out by reference, the element's own, is lent.
  template <class Impl>
  static Value lend(const Impl& element, const rk::zero::meta::Property& property, const Tag& tag) {
    using Result = decltype((element.*Getter)());
    if constexpr (rk::zero::ElementHandleClass<std::remove_cvref_t<Result>>) {
      return get(element, property, tag);
    } else {
      return lentAttributeValue<std::is_lvalue_reference_v<Result>>(property, (element.*Getter)());
    }
  }
  /// An element is left to its Values.
  template <class Impl>
  static bool equal(const Impl& left, const Impl& right, const rk::zero::meta::Property& property,
                    const Tag&) {
    using Result = std::remove_cvref_t<decltype((left.*Getter)())>;
    if constexpr (rk::zero::ElementHandleClass<Result>) {
      return false;
    } else {
      // Read in the order of the walk's reads, which a getter that raises would show.
      auto&& rightValue = (right.*Getter)();
      auto&& leftValue = (left.*Getter)();
      return equalAttributes(property, leftValue, rightValue);
    }
  }
  template <class Impl>
  static void set(Impl& element, const Value& value, const Tag&, const rk::zero::meta::Property& property) {
    if constexpr (std::is_null_pointer_v<decltype(Setter)>) {
      (void)element;
      (void)value;
      rk::zero::reportException(rk0::messages::CannotSetReadOnlyProperty(property->getQualifiedName()));
    } else {
      using Field = std::remove_cvref_t<decltype((element.*Getter)())>;
      (element.*Setter)(readAttribute<Field>(value));
    }
  }
};

template <auto Getter, auto Setter = nullptr, auto Tester = nullptr>
constexpr Derived<Getter, Setter, Tester> derived(MetaPosition position) {
  return {position};
}

}  // namespace compTestModel::pattern

namespace compTestModel::pattern {

/// A handle of one element, with the empty handle for none.
template <class T>
T handleOf(const ModelElement& element) {
  return T(rk::zero::Counted<typename T::Impl>(static_cast<typename T::Impl*>(element.getImpl())));
}

inline ModelElementImpl* implOf(const auto& handle) { return handle.getImpl(); }

/// A reflective write of a loaded element over a held proxy, with a tag that resolves nothing: the proxy is
/// let go without its other end being asked, so that the setter sees a change. The proxy is dropped inside
/// the setter's transaction, so a setter that refuses the element leaves it held.
template <auto Member, auto Setter, class Impl, class Field>
void setOverProxy(Impl& element, const Field& target, const Tag& tag) {
  Field& field = element.*Member;
  if (ModelElementImpl::resolves(tag) || !target || target->isProxy() || !field || !field->isProxy()) {
    (element.*Setter)(target);
    return;
  }
  rk::zero::Transaction transaction = element.beginChange();
  element.notifyModifying(Impl::template indexOf<Member>());
  field = Field();
  (element.*Setter)(target);
  transaction.commit();
}

/// A proxy among the children of a dying element is no child that can die with it. The element lets it go,
/// so that the proxy, which the model keeps, names no container that has gone.
inline void releaseProxyChild(ModelElementImpl& container, ModelElementImpl& proxy) {
  if (proxy.container() == &container) container._basicSetUncontained(&proxy);
}

/// What both kinds of single element property share: a handle field, read with its proxy resolved.
template <auto Member, auto Setter>
struct SingleElement {
  using Impl = typename MemberOf<Member>::Class;
  using Field = typename MemberOf<Member>::Field;
  template <class A>
  using Term = rk::zero::query::ConstrainableRelationWithAttachment<Field, A>;
  using Slot = Field;
  static constexpr bool stored = true;
  static constexpr auto member = Member;
  MetaPosition position;

  static bool has(const Impl& element) { return bool(element.*Member); }
  static Value get(const Impl& element, const rk::zero::meta::Property& property, const Tag& tag) {
    const Field value =
        ModelElementImpl::resolves(tag) ? element.template heldReference<Member>() : element.*Member;
    return Value::createElementValue(property, value);
  }
  static void set(Impl& element, const Value& value, const Tag& tag) {
    setOverProxy<Member, Setter>(element, value.getValue<Field>(), tag);
  }

  static void save(const Impl& element, Slot& slot) { slot = element.*Member; }
  static void restore(Impl& element, const Slot& slot) { element.*Member = slot; }
  static bool unchanged(const Impl& element, const Slot& slot) { return slot == element.*Member; }
  static Value old(const Slot& slot, const rk::zero::meta::Property& property) {
    return Value::createElementValue(property, slot);
  }
  static void basicDisassociateAll(Impl& element) { element.*Member = Field(); }
};

/// A single reference that is no containment, with the other end `Opposite` where the association has
/// two.
template <auto Member, auto Setter, MetaPosition Opposite = NO_OPPOSITE>
struct Reference : SingleElement<Member, Setter> {
  using typename SingleElement<Member, Setter>::Impl;
  using typename SingleElement<Member, Setter>::Field;
  using Holder = Field;
  static constexpr bool hasOpposite = Opposite != NO_OPPOSITE;

  static const rk::zero::meta::Property& opposite() { return metaPropertyAt(Opposite); }

  static void gather(Holder& holder, const Value& value) { holder = value.getValue<Field>(); }
  /// A dead element is pending too: the setter refuses it, and with it the whole creation.
  static bool pending(const Holder& holder) { return holder.getImpl() != nullptr; }
  /// Applied once every element of the creation exists, through the setter, so that the other end follows.
  static void apply(Impl& element, const Holder& holder) {
    if (holder.getImpl() != nullptr) (element.*Setter)(holder);
  }

  static void inverseAdd(Impl& element, const ModelElement& other, std::uint32_t index) {
    element.notifyModifying(index);
    if constexpr (hasOpposite) element._inverseRemoveThis(implOf(element.*Member), opposite());
    element.*Member = handleOf<Field>(other);
  }
  static void inverseRemove(Impl& element, const ModelElement&, std::uint32_t index) {
    element.notifyModifying(index);
    element.*Member = Field();
  }
  static bool inverseContainsProxyTo(Impl& element, const ModelElement& other) {
    Field& field = element.*Member;
    if (field.getImpl() == other.getImpl()) return true;
    if (!field || !field->isProxy()) return false;
    const ModelElement resolved = element.getModelImpl()->peekResolveProxy(&element, field);
    if (resolved.getImpl() != other.getImpl()) return false;
    field = handleOf<Field>(other);
    return true;
  }
  static void disassociateIncoming(Impl& element) {
    if constexpr (hasOpposite) (element.*Setter)(Field());
  }
  static void convertReferencesToProxies(Impl& element, bool keep, boost::optional<rk::zero::ProxyId>& id) {
    Field& field = element.*Member;
    if constexpr (hasOpposite) {
      if (keep && field && !field->isProxy() && field->getModelImpl() != element.getModelImpl()) {
        if (!id) id = element._getPersistentProxyId();
        element._convertToProxy(field.getImpl(), opposite(), *id);
      }
    }
    field = Field();
  }
  static void basicDisassociateAll(Impl& element) { element.*Member = Field(); }
};

template <auto Member, auto Setter, MetaPosition Opposite = NO_OPPOSITE>
constexpr Reference<Member, Setter, Opposite> reference(MetaPosition position) {
  return {position};
}

/// A single containment: the element owns what it holds, and destroys it with itself. A proxy that it holds
/// is let go instead, as the owned collections let theirs go.
template <auto Member, auto Setter>
struct OwnedReference : SingleElement<Member, Setter> {
  using typename SingleElement<Member, Setter>::Impl;
  using typename SingleElement<Member, Setter>::Field;
  using Holder = std::unique_ptr<rk::zero::ElementBuilder>;

  /// Takes the nested builder where it makes an element of the property's type.
  static bool gather(Holder& holder, std::unique_ptr<rk::zero::ElementBuilder>& builder,
                     const rk::zero::meta::Property& property) {
    if (!builder || !builder->getMetaClass()->conformsTo(property->getType())) return false;
    holder = std::move(builder);
    return true;
  }
  /// The child, created within the running creation.
  static void cascade(Impl& element, Holder& holder, rk::zero::ElementBuilder::Orchestrator& orchestrator) {
    if (!holder) return;
    orchestrator.addBuilder(*holder);
    (element.*Setter)(handleOf<Field>(holder->create()));
    orchestrator.release(holder);
  }

  static void inverseAdd(Impl& element, const ModelElement& other, std::uint32_t index) {
    element.notifyModifying(index);
    element.*Member = handleOf<Field>(other);
  }
  static void inverseRemove(Impl& element, const ModelElement&, std::uint32_t index) {
    element.notifyModifying(index);
    element.*Member = Field();
  }
  static void doDestroy(Impl& element, bool notify, bool recurse, std::uint32_t index) {
    Field& field = element.*Member;
    if (!field) return;
    element.notifyModifying(index);
    if (field->isProxy()) {
      releaseProxyChild(element, *field.getImpl());
    } else {
      field->destroyRecursively(notify, false, recurse);
    }
    field = Field();
  }
  static void basicDisassociateAll(Impl& element) { element.*Member = Field(); }
};

template <auto Member, auto Setter>
constexpr OwnedReference<Member, Setter> ownedReference(MetaPosition position) {
  return {position};
}

/// The class and result of a const getter.
template <auto Getter>
struct GetterOf;
template <class C, class R, R (C::*Getter)() const>
struct GetterOf<Getter> {
  using Class = C;
  using Result = R;
};

/// The element's container, where it is contained through `Opposite`, the many-valued end of the
/// association. The framework's containment holds it, so it has no field: `Getter` reads it and `Setter`
/// moves the element. The framework also puts the old container back on a rollback.
template <auto Getter, auto Setter, MetaPosition Opposite>
struct ContainerReference {
  using Impl = typename GetterOf<Getter>::Class;
  using Field = typename GetterOf<Getter>::Result;
  template <class A>
  using Term = rk::zero::query::ConstrainableRelationWithAttachment<Field, A>;
  /// The container that the element had through `Opposite`, or none.
  using Slot = Field;
  using Holder = std::monostate;
  static constexpr bool stored = true;
  static constexpr auto member = Getter;
  MetaPosition position;

  static const rk::zero::meta::Property& opposite() { return metaPropertyAt(Opposite); }

  static bool has(const Impl& element) { return bool((element.*Getter)()); }
  static Value get(const Impl& element, const rk::zero::meta::Property& property, const Tag&) {
    return Value::createElementValue(property, (element.*Getter)());
  }
  static void set(Impl& element, const Value& value, const Tag&) {
    (element.*Setter)(value.getValue<Field>());
  }

  static Field held(const Impl& element) {
    if (element.containmentFeature() != opposite()) return Field();
    return handleOf<Field>(ModelElement(rk::zero::Counted<ModelElementImpl>(element.basicContainer())));
  }
  static void save(const Impl& element, Slot& slot) { slot = held(element); }
  static void restore(Impl&, const Slot&) {}
  static bool unchanged(const Impl& element, const Slot& slot) { return held(element) == slot; }
  static Value old(const Slot& slot, const rk::zero::meta::Property& property) {
    return Value::createElementValue(property, slot);
  }

  /// The container's collection took the element in, or let it go.
  static void inverseAdd(Impl& element, const ModelElement& other, std::uint32_t index) {
    element.notifyModifying(index);
    if (!element.isTopLevel()) element.makeUncontained();
    element.basicSetContainer(other.getImpl(), opposite(), ModelElementImpl::NO_INDEX);
  }
  static void inverseRemove(Impl& element, const ModelElement&, std::uint32_t index) {
    element.notifyModifying(index);
    element.basicSetContainer(nullptr, rk::zero::meta::Property(), ModelElementImpl::NO_INDEX);
  }
  /// Whether `other` is the container, through `Opposite`: the container's collection asks before it takes
  /// the element in place of a proxy. A container is never a proxy, so there is nothing to resolve.
  static bool inverseContainsProxyTo(Impl& element, const ModelElement& other) {
    return held(element).getImpl() == other.getImpl();
  }
};

template <auto Getter, auto Setter, MetaPosition Opposite>
constexpr ContainerReference<Getter, Setter, Opposite> containerReference(MetaPosition position) {
  return {position};
}

}  // namespace compTestModel::pattern

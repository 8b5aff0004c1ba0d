// The handle of a class of compTestModel: one counted pointer to the element's implementation.
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>

#include "framework/Hashers.h"
#include "framework/Messages.h"
#include "framework/Model.h"
#include "model/pattern/MetaTable.h"

namespace compTestModel::pattern {

template <class Class>
class Constrainables;
template <class Class>
class BuilderWrapper;

/// `Self` is the handle class, `ImplT` its implementation, `Position` the place of its meta class.
template <class Self, class ImplT, MetaPosition Position>
class Handle : public rk::zero::Handle<ImplT> {
 public:
  using Impl = ImplT;
  /// The query terms of one query over the class (see ClassLevel.h).
  using Constrainables = pattern::Constrainables<Self>;
  /// The argument of a `createInto...` member whose property holds elements of this class (see Builder.h).
  using BuilderWrapper = pattern::BuilderWrapper<Self>;
  static constexpr MetaPosition position = Position;

  using rk::zero::Handle<ImplT>::Handle;
  Handle(const rk::zero::Counted<ImplT>& impl) noexcept : rk::zero::Handle<ImplT>(impl) {}

  /// The element of a generic handle, if it is of this class or one below it; else an empty handle.
  explicit Handle(const rk::zero::ModelElement& element) noexcept
      : rk::zero::Handle<ImplT>(rk::zero::Counted<ImplT>(conforming(element))) {}

  operator rk::zero::ModelElement() const noexcept {
    return rk::zero::ModelElement(rk::zero::Counted<rk::zero::ModelElementImpl>(this->getImpl()));
  }

  static const rk::zero::meta::Class& metaClass() { return metaClassAt(Position); }

  /// A new element of `model` with default values, in a transaction of its own; the nil uuid asks for a
  /// fresh one. For concrete classes. Refuses, as a builder does, a model that is missing or gone.
  static Self create(const rk::zero::Model& model, const boost::uuids::uuid& uuid = {}) {
    if (!model) rk::zero::reportException(rk0::messages::CannotCreateWithoutModel());
    rk::zero::Transaction transaction = model->beginTransaction();
    Self element(rk::zero::Counted<ImplT>(new ImplT(model, uuid)));
    element->notifyCreated();
    transaction.commit();
    return element;
  }

  /// The class-wide query term of the property at `Position`, the class's own or inherited.
  template <MetaPosition Of>
  static const auto& term() {
    return ImplT::template termAt<Of, Self>();
  }

  /// An address of the class's own, which tells it from every other class.
  static const void* Uuid() {
    static const char tag = 0;
    return &tag;
  }

 private:
  static ImplT* conforming(const rk::zero::ModelElement& element) noexcept {
    if (!element.getImpl() || !element->getMetaClass()->conformsTo(metaClass())) return nullptr;
    return static_cast<ImplT*>(element.getImpl());
  }
};

}  // namespace compTestModel::pattern

/// The hash of a handle of the package's classes: of its element's uuid, and 0 for an empty handle, as the
/// element sets hash their members. Handles are equal where they hold the same element. Not noexcept, so
/// that the standard tables keep each entry's hash beside it (see `rk::zero::services::hashers`).
template <class T>
requires std::derived_from<T, compTestModel::pattern::Handle<T, typename T::Impl, T::position>>
struct std::hash<T> {
  std::size_t operator()(const T& element) const {
    if (element.getImpl() == nullptr) return 0;
    return rk::zero::services::hashers::RK0Hasher<boost::uuids::uuid>{}(element.getImpl()->getUuid());
  }
};

// What the element classes of the tests' metamodels write alike: the handle of a class, an element class
// that adds nothing but its meta class, the making of an element that its model is told of, alone or by a
// builder, and a builder of one class's elements. A metamodel `M` names its classes as the members of
// `M::get()`.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include <boost/uuid/uuid.hpp>

#include "framework/Counted.h"
#include "framework/ElementBuilder.h"
#include "framework/Model.h"
#include "framework/ModelElement.h"
#include "framework/meta/MetaElements.h"

namespace support {

/// The handle of the elements of `ImplType`, whose meta class is `(M::get().*metaClassOf)`.
template <class ImplType, class M, rk::zero::meta::Class M::*metaClassOf>
class TestHandle : public rk::zero::Handle<ImplType> {
 public:
  using Impl = ImplType;
  using rk::zero::Handle<ImplType>::Handle;
  TestHandle(const rk::zero::Counted<ImplType>& other) noexcept : rk::zero::Handle<ImplType>(other) {}
  static const rk::zero::meta::Class& metaClass() { return M::get().*metaClassOf; }
};

/// An element of the class `(M::get().*metaClassOf)` that stores no property of its own, below `Base`.
template <class M, rk::zero::meta::Class M::*metaClassOf, class Base = rk::zero::ModelElementImpl>
class PlainElement : public Base {
 public:
  using Base::Base;
  rk::zero::meta::Class getMetaClass() const override { return M::get().*metaClassOf; }
};

/// A new element of `Impl`, made of `arguments`, that its model has been told of.
template <class Impl, class... Arguments>
rk::zero::Counted<Impl> announced(Arguments&&... arguments) {
  rk::zero::Counted<Impl> element(std::make_unique<Impl>(std::forward<Arguments>(arguments)...).release());
  element->notifyCreated();
  return element;
}

/// What a builder's creation answers: a new element of `Impl`, made of `builder` and `uuid`, that its model
/// is told of unless the creation is `suppress`ed.
template <class Impl, class Builder>
rk::zero::ModelElement built(Builder& builder, const boost::uuids::uuid& uuid, bool suppress) {
  rk::zero::ModelElement element(
      rk::zero::Counted<rk::zero::ModelElementImpl>(std::make_unique<Impl>(builder, uuid).release()));
  if (!suppress) element->notifyCreated();
  return element;
}

/// Builds the elements of one class, of `Impl` made of the builder and the uuid, and through the model the
/// proxies of its elements. It takes no property values: the elements start empty.
template <class Impl>
class OneClassBuilder : public rk::zero::ElementBuilder {
 public:
  /// `propertyBitCount` is the class's number of stored properties plus one, as for any builder.
  OneClassBuilder(const rk::zero::Model& model, rk::zero::meta::Class metaClass, std::size_t propertyBitCount)
      : ElementBuilder(model, propertyBitCount), metaClass_(std::move(metaClass)) {}

  rk::zero::meta::Class getMetaClass() const override { return metaClass_; }

 protected:
  rk::zero::ModelElement doCreate(bool suppress, const boost::uuids::uuid& uuid) override {
    return built<Impl>(*this, uuid, suppress);
  }

 private:
  rk::zero::meta::Class metaClass_;
};

}  // namespace support

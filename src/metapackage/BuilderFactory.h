// The builder factory that the registry calls to make an empty builder of a concrete class for a model,
// as when a class's meta class is asked for a builder.
#pragma once

#include <concepts>
#include <memory>

#include "framework/ElementBuilder.h"
#include "framework/Model.h"
#include "metapackage/ClassBindings.h"

namespace compTestModel {

/// A class whose elements can be built: a concrete one.
template <class T>
concept Buildable = requires {
  typename T::Builder;
}
&&std::derived_from<typename T::Builder, rk::zero::ElementBuilder>&&
    std::constructible_from<typename T::Builder, const rk::zero::Model&>;

/// A new, empty builder of `T` for `model`; the caller owns it.
template <Buildable T>
std::unique_ptr<rk::zero::ElementBuilder> createBuilder(const rk::zero::Model& model) {
  return std::make_unique<typename T::Builder>(model);
}

/// What a binding registers as `T`'s builder factory: none for a class without a builder.
template <class T>
constexpr BuilderFactory builderFactoryOf() {
  if constexpr (Buildable<T>) {
    return &createBuilder<T>;
  } else {
    return nullptr;
  }
}

}  // namespace compTestModel

// The invokers through which the framework calls an operation of the package on an element: one checks the
// call, converts the arguments from their `Value`s, calls the member of the element's implementation that
// realises the operation, and puts its result in a `Value`.
//
// `makeInvoker<T, &T::Impl::member>` is what a row of the operation bindings names; it picks `Invoker` or
// `ConstInvoker` from the member's type. The member is called through the element's own implementation, so
// a virtual one runs its most derived override.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include <boost/optional.hpp>

#include "framework/Value.h"
#include "framework/meta/AbstractMetaPackage.h"
#include "framework/meta/MetaElements.h"

namespace rk::zero::meta {

namespace internal {

/// Raises `InvalidValue` unless the call passes exactly `expected` arguments.
void checkArgumentCount(const std::vector<Value>& arguments, std::size_t expected);
/// Raises `InvalidValue`: the target is empty, or not a live element of the operation's class.
[[noreturn]] void invalidTarget();

}  // namespace internal

/// `T` is the handle class whose implementation declares, or inherits, the member; the member takes
/// `Args` and answers `R`, or nothing for `void`.
template <class R, ElementHandleClass T, bool IsConst, class... Args>
class InvokerImpl : public AbstractMethodInvoker {
 public:
  using TargetImpl = typename T::Impl;
  using Member = std::conditional_t<IsConst, R (TargetImpl::*)(Args...) const, R (TargetImpl::*)(Args...)>;

  InvokerImpl(Operation operation, Member member) : operation_(std::move(operation)), member_(member) {}

  const Operation& getOperation() const { return operation_; }

  boost::optional<Value> invoke(const ModelElement& target,
                                const std::vector<Value>& arguments) const override {
    internal::checkArgumentCount(arguments, sizeof...(Args));
    const Handle<TargetImpl> self(Counted<TargetImpl>(dynamic_cast<TargetImpl*>(target.getImpl())));
    if (!self) internal::invalidTarget();
    return call(*self, arguments, std::index_sequence_for<Args...>());
  }

 private:
  template <std::size_t... Index>
  boost::optional<Value> call(TargetImpl& self, const std::vector<Value>& arguments,
                              std::index_sequence<Index...>) const {
    if constexpr (std::is_void_v<R>) {
      (self.*member_)(arguments[Index].getValue<std::remove_cvref_t<Args>>()...);
      return boost::none;
    } else {
      return box((self.*member_)(arguments[Index].getValue<std::remove_cvref_t<Args>>()...));
    }
  }

  /// An element is typed by its own class, or by the result class's where the handle tests false; any other
  /// result by the operation's type.
  template <class Result>
  Value box(const Result& result) const {
    Value value;
    if constexpr (ElementHandleClass<Result>) {
      value = Value::createValue(result ? Type(result->getMetaClass()) : Type(Result::metaClass()), result);
    } else {
      value = Value::createValue(operation_->getType(), result);
    }
    value.checkCompatible<Result>();
    return value;
  }

  Operation operation_;
  Member member_;
};

template <class R, ElementHandleClass T, class... Args>
class Invoker : public InvokerImpl<R, T, false, Args...> {
 public:
  using InvokerImpl<R, T, false, Args...>::InvokerImpl;
};

template <class R, ElementHandleClass T, class... Args>
class ConstInvoker : public InvokerImpl<R, T, true, Args...> {
 public:
  using InvokerImpl<R, T, true, Args...>::InvokerImpl;
};

namespace internal {

template <class T, class Member>
struct InvokerFor;

template <class T, class R, class C, class... Args>
struct InvokerFor<T, R (C::*)(Args...)> {
  static_assert(std::is_base_of_v<C, typename T::Impl>, "the member is not one of the class's");
  using type = Invoker<R, T, Args...>;
};

template <class T, class R, class C, class... Args>
struct InvokerFor<T, R (C::*)(Args...) const> {
  static_assert(std::is_base_of_v<C, typename T::Impl>, "the member is not one of the class's");
  using type = ConstInvoker<R, T, Args...>;
};

}  // namespace internal

/// A new invoker of `operation` that calls `Member` on elements of class `T`.
template <ElementHandleClass T, auto Member>
std::unique_ptr<AbstractMethodInvoker> makeInvoker(const Operation& operation) {
  using InvokerType = typename internal::InvokerFor<T, decltype(Member)>::type;
  return std::make_unique<InvokerType>(operation, Member);
}

}  // namespace rk::zero::meta

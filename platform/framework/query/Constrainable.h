// A query term: the description of a constraint on one property, whose values are of type T. A term is made
// once and never changes; what it does in a query is left to whoever evaluates it.
#pragma once

#include <utility>

#include "framework/meta/MetaElements.h"

namespace rk::zero::query {

/// `Optional` is set for an optional property. A term holds a counted handle of its property, which is
/// empty where the class has no meta element for it.
template <class T, class A, bool Optional>
class AbstractConstrainable {
 public:
  using ValueType = T;
  using Attachment = A;
  static constexpr bool IS_OPTIONAL = Optional;

  AbstractConstrainable(A attachment, meta::Property property)
      : attachment_(std::move(attachment)), property_(std::move(property)) {}
  AbstractConstrainable(const AbstractConstrainable&) = delete;
  AbstractConstrainable& operator=(const AbstractConstrainable&) = delete;
  virtual ~AbstractConstrainable() = default;

  const A& getAttachment() const { return attachment_; }
  const meta::Property& getProperty() const { return property_; }

 private:
  A attachment_;
  meta::Property property_;
};

/// A term on an attribute, whose values are of the value type T.
template <class T, class A, bool Optional, class = void>
class ConstrainableWithAttachment : public AbstractConstrainable<T, A, Optional> {
 public:
  using AbstractConstrainable<T, A, Optional>::AbstractConstrainable;
};

/// A term on a reference, single- or many-valued, to elements of the handle class T.
template <class T, class A>
class ConstrainableRelationWithAttachment : public AbstractConstrainable<T, A, false> {
 public:
  using AbstractConstrainable<T, A, false>::AbstractConstrainable;
};

}  // namespace rk::zero::query

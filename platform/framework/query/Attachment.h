// What a query term is attached to: the terms of one query, or a class for the terms that it offers every
// query.
#pragma once

#include "framework/query/Constrainables.h"

namespace rk::zero::query {

/// A term that is a member of a `Constrainables` object, which holds it.
class InstanceAttachment {
 public:
  explicit InstanceAttachment(const ModelElement::Constrainables& owner) : owner_(&owner) {}

  const ModelElement::Constrainables& getOwner() const { return *owner_; }

 private:
  const ModelElement::Constrainables* owner_;
};

/// A term of the class of the element handles `Class`, shared by every query.
template <class Class>
struct MetaclassAttachment {
  static const meta::Class& getMetaClass() { return Class::metaClass(); }
};

}  // namespace rk::zero::query

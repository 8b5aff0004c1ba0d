// The terms of one query, one member per property: the root of every class's `Constrainables`. A class's
// own `Constrainables` derives from its base class's and adds the terms of its own properties, each
// attached to the object that holds it.
#pragma once

#include <utility>

#include "framework/ModelElement.h"
#include "framework/meta/MetaElements.h"
#include "framework/query/AbstractQuery.h"

namespace rk::zero {

/// Holds its terms in place, which point back to it, so it is neither copied nor moved. The query must
/// outlive it.
struct ModelElement::Constrainables {
  Constrainables(query::AbstractQuery& query, meta::Class metaClass, query::SearchClassMatchMode mode)
      : query_(&query), metaClass_(std::move(metaClass)), mode_(mode) {}
  Constrainables(const Constrainables&) = delete;
  Constrainables& operator=(const Constrainables&) = delete;

  query::AbstractQuery& getQuery() const { return *query_; }
  /// The class whose elements the query looks at.
  const meta::Class& getMetaClass() const { return metaClass_; }
  query::SearchClassMatchMode getSearchMode() const { return mode_; }

 private:
  query::AbstractQuery* query_;
  meta::Class metaClass_;
  query::SearchClassMatchMode mode_;
};

}  // namespace rk::zero

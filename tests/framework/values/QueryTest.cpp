/*
 * Checks how the terms of a query are tied together. A struct of terms refers to its query, and a
 * relation term inside it reaches that struct through an attachment and holds a counted reference
 * to its property. A term can also name a class through its attachment, without any query.
 */
#include <gtest/gtest.h>

#include "TestMetamodel.h"
#include "framework/query/Attachment.h"
#include "framework/query/Constrainable.h"
#include "framework/query/Constrainables.h"

namespace values_test {
namespace {

using namespace rk::zero;
using namespace rk::zero::query;

/// A class's terms, as a metamodel class declares them.
struct WidgetConstrainables : ModelElement::Constrainables {
  WidgetConstrainables(AbstractQuery& query, SearchClassMatchMode mode)
      : Constrainables(query, TestMetamodel::get().widget, mode),
        partner(InstanceAttachment(*this), TestMetamodel::get().partner) {}

  ConstrainableRelationWithAttachment<Widget, InstanceAttachment> partner;
};

TEST(QueryTerms, AreAttachedToTheirQueryAndHoldTheirProperty) {
  const meta::Property& property = TestMetamodel::get().partner;
  // Taken before the terms exist, so that the counts below show their share alone.
  const std::int64_t references = property->referenceCount();
  AbstractQuery query(Model::create());
  {
    const WidgetConstrainables terms(query, SearchClassMatchMode::Exact);
    EXPECT_EQ(&terms.getQuery(), &query);
    EXPECT_EQ(terms.getMetaClass(), TestMetamodel::get().widget);
    EXPECT_EQ(terms.getSearchMode(), SearchClassMatchMode::Exact);
    EXPECT_EQ(&terms.partner.getAttachment().getOwner(), &terms);
    EXPECT_EQ(terms.partner.getProperty(), property);
    // The terms hold one reference between them and give it back when the scope ends.
    EXPECT_EQ(property->referenceCount(), references + 1);
  }
  EXPECT_EQ(property->referenceCount(), references);
}

TEST(QueryTerms, OfAClassNameItThroughTheirAttachment) {
  // Built from an empty attachment and an empty property: the class comes from the template
  // argument Gadget.
  static const ConstrainableWithAttachment<std::u16string, MetaclassAttachment<Gadget>, true> name(
      {}, meta::Property());
  EXPECT_FALSE(name.getProperty());
  EXPECT_EQ(name.getAttachment().getMetaClass(), TestMetamodel::get().gadget);
}

}  // namespace
}  // namespace values_test

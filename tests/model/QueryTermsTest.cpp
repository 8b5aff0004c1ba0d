#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "framework/query/AbstractQuery.h"
#include "model/CompTestModel.h"

namespace compTestModel {
namespace {

namespace query = rk::zero::query;

template <class Term>
using ValueOf = typename std::remove_cvref_t<Term>::ValueType;

TEST(QueryTerms, OfAClassAreMadeOnceForEachPropertyItHasOrInherits) {
  const auto& name = Signal::term<MetaPosition::ServiceName>();
  EXPECT_EQ(&name, &Signal::term<MetaPosition::ServiceName>());
  EXPECT_EQ(name.getProperty(), pattern::metaPropertyAt(MetaPosition::ServiceName));
  EXPECT_EQ(&std::remove_cvref_t<decltype(name.getAttachment())>::getMetaClass(), &Signal::metaClass());

  // An optional text, a required one, an enumerator, a reference.
  static_assert(std::is_same_v<ValueOf<decltype(name)>, std::string>);
  static_assert(std::remove_cvref_t<decltype(name)>::IS_OPTIONAL);
  static_assert(!std::remove_cvref_t<decltype(Signal::term<MetaPosition::ServiceIdentifier>())>::IS_OPTIONAL);
  static_assert(std::is_same_v<ValueOf<decltype(Signal::term<MetaPosition::SignalDirection>())>, Direction>);
  static_assert(
      std::is_same_v<ValueOf<decltype(Signal::term<MetaPosition::VariableInterface>())>, Interface>);
  static_assert(
      std::is_same_v<ValueOf<decltype(Reference::term<MetaPosition::ReferenceURL>())>, std::u16string>);
}

TEST(QueryTerms, OfAQueryAreAttachedToTheObjectThatHoldsThem) {
  query::AbstractQuery search(rk::zero::Model::create());
  const SignalImpl::Constrainables terms({search, query::SearchClassMatchMode::Conforming});
  EXPECT_EQ(terms.getMetaClass(), Signal::metaClass());
  const auto& direction = *std::get<0>(terms.getTerms());
  EXPECT_EQ(&direction.getAttachment().getOwner(), &terms);
  EXPECT_EQ(direction.getProperty(), pattern::metaPropertyAt(MetaPosition::SignalDirection));

  // A level without stored properties adds no term (its derived `Shared` has none).
  static_assert(
      std::is_same_v<std::remove_cvref_t<decltype(std::declval<DataStoreImpl::Constrainables>().getTerms())>,
                     std::tuple<std::monostate>>);
  static_assert(std::is_base_of_v<VariableImpl::Constrainables, DataStoreImpl::Constrainables>);
}

}  // namespace
}  // namespace compTestModel

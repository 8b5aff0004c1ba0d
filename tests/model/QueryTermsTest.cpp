/*
 * Checks the query terms that the model's classes offer: typed objects that each stand for one
 * property of one class. A term is reached by position through `term`, by name through accessors
 * such as `name()`, or through a Constrainables object built for a particular query. Terms from
 * the first two ways are attached to a class and shared, so the tests compare their addresses;
 * those of a Constrainables are attached to that object. Much is checked by static_assert, so a
 * wrong value type or a surplus accessor stops the build before any test runs.
 */
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "framework/query/AbstractQuery.h"
#include "model/CompTestModel.h"

namespace compTestModel {
namespace {

namespace query = rk::zero::query;

// The calls below yield references to const, and a reference type has no nested ValueType, so both
// are stripped first.
template <class Term>
using ValueOf = typename std::remove_cvref_t<Term>::ValueType;

// Two calls must answer the same object, not equal copies. ServiceName is inherited by Signal, yet
// the term is attached to Signal, the class it was asked of.
TEST(QueryTerms, OfAClassAreMadeOnceForEachPropertyItHasOrInherits) {
  const auto& name = Signal::term<MetaPosition::ServiceName>();
  EXPECT_EQ(&name, &Signal::term<MetaPosition::ServiceName>());
  EXPECT_EQ(name.getProperty(), pattern::metaPropertyAt(MetaPosition::ServiceName));
  EXPECT_EQ(&std::remove_cvref_t<decltype(name.getAttachment())>::getMetaClass(), &Signal::metaClass());

  // An optional text, a required one, an enumerator, a reference.
  static_assert(std::is_same_v<ValueOf<decltype(name)>, std::string>);
  // Whether a text may be absent is part of the term's type: Name is optional, Identifier is not,
  // though both are texts.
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
  // The terms belong to this object, so their attachment leads back to its address, as the owner
  // check below shows.
  const SignalImpl::Constrainables terms({search, query::SearchClassMatchMode::Conforming});
  EXPECT_EQ(terms.getMetaClass(), Signal::metaClass());
  // Direction is the first term of the tuple, which holds the terms of Signal's own level; those
  // of the bases come from the base classes of Constrainables.
  const auto& direction = *std::get<0>(terms.getTerms());
  EXPECT_EQ(&direction.getAttachment().getOwner(), &terms);
  EXPECT_EQ(direction.getProperty(), pattern::metaPropertyAt(MetaPosition::SignalDirection));

  // A level without stored properties adds no term (its derived `Shared` has none).
  static_assert(
      std::is_same_v<std::remove_cvref_t<decltype(std::declval<DataStoreImpl::Constrainables>().getTerms())>,
                     std::tuple<std::monostate>>);
  // Though its own level is empty, a DataStore can still be constrained by the terms it inherits
  // from Variable.
  static_assert(std::is_base_of_v<VariableImpl::Constrainables, DataStoreImpl::Constrainables>);
}

// A requires expression only asks whether the call would compile. A class without the accessor
// gives false and not a build error, which lets the absence be asserted.
template <class T>
concept HasNameAccessor = requires {
  T::name();
};
template <class T>
concept HasTypeAccessor = requires {
  T::type();
};
template <class T>
concept HasUserDataAccessor = requires {
  T::userData();
};

/// One named accessor: the term it answers, and the term of the class and position that it stands for.
struct Accessor {
  // Terms differ in type from row to row, so their addresses are kept as untyped pointers to fit
  // one table.
  const void* answered;
  const void* expected;
  rk::zero::meta::Property property;
  const rk::zero::meta::Class* attachedTo;
  MetaPosition position;
  const rk::zero::meta::Class* ofClass;
};

// Class and position are given explicitly in each row and Term is deduced. The term must come in
// by reference: with a copy, its address could never equal that of the shared term.
template <class Class, MetaPosition Position, class Term>
Accessor accessor(const Term& term) {
  return {&term,
          &Class::template term<Position>(),
          term.getProperty(),
          &std::remove_cvref_t<decltype(term.getAttachment())>::getMetaClass(),
          Position,
          &Class::metaClass()};
}

// The rows mix properties a class declares with ones it inherits, such as Signal with ServiceName
// or State with DataTypeProperty. An accessor that answered the term of a base would fail on the
// address and on the attached class.
TEST(QueryTerms, HaveNamedAccessorsThatAnswerTheTermOfTheirProperty) {
  using P = MetaPosition;
  const Accessor accessors[] = {
      accessor<Block, P::BlockZid>(Block::zid()),
      accessor<Block, P::BlockSystem>(Block::system()),
      accessor<System, P::SystemHandle>(System::handle()),
      accessor<System, P::SystemInterface>(System::interface_()),
      accessor<System, P::SystemReference>(System::reference()),
      accessor<Reference, P::ReferenceURL>(Reference::uRL()),
      accessor<Signal, P::ServiceName>(Signal::name()),
      accessor<Signal, P::VariableInterface>(Signal::interface_()),
      accessor<Signal, P::SignalDirection>(Signal::direction()),
      accessor<State, P::DataTypeProperty>(State::type()),
      accessor<Breakpoint, P::AbstractParameterInterface>(Breakpoint::interface_()),
      accessor<Parameter, P::AbstractParameterCoderGroup>(Parameter::coderGroup()),
      accessor<Function, P::FunctionInterface>(Function::interface_()),
      accessor<Function, P::FunctionArgument>(Function::argument()),
      accessor<CompositeService, P::CompositeServiceOwnedElement>(CompositeService::ownedElement()),
      accessor<Interface, P::InterfaceFunction>(Interface::function()),
      accessor<Dictionary, P::DictionaryPath>(Dictionary::path()),
      accessor<DataType, P::DataTypeComplexity>(DataType::complexity()),
      accessor<Data, P::DataInstanceSpecific>(Data::instanceSpecific()),
  };
  for (const Accessor& each : accessors) {
    // The number printed on a failure is the property's position in the metamodel, not the row of
    // the table.
    const auto row = static_cast<std::size_t>(each.position);
    EXPECT_EQ(each.answered, each.expected) << row;
    EXPECT_EQ(each.property, pattern::metaPropertyAt(each.position)) << row;
    EXPECT_EQ(each.attachedTo, each.ofClass) << row;
  }

  // The accessors of a class follow its bases; a host array has none, and so has Element.
  static_assert(
      std::is_same_v<decltype(AbstractParameter::name()), decltype(AbstractParameter::coderGroup())>);
  // Name and CoderGroup share one term type while Identifier has another. The type alone thus does
  // not tell the property, which is why the loop above compares addresses and properties.
  static_assert(
      !std::is_same_v<decltype(AbstractParameter::name()), decltype(AbstractParameter::identifier())>);
  static_assert(!HasUserDataAccessor<Data>);
  static_assert(!HasNameAccessor<Element> && HasNameAccessor<Service>);
  static_assert(!HasTypeAccessor<Function> && HasTypeAccessor<Data>);
  // The accessors are static, so they add nothing to a handle, which stays one pointer in size.
  static_assert(sizeof(Signal) == sizeof(void*));
}

}  // namespace
}  // namespace compTestModel

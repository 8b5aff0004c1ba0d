// A small metamodel for the tests of values: a class of elements and a subclass, an enumeration, and a
// property of each kind that the tests need. It is registered once, as the package "valuesTest".
#pragma once

#include <vector>

#include <boost/uuid/uuid.hpp>

#include "framework/Model.h"
#include "framework/ModelElement.h"
#include "framework/Value.h"
#include "framework/meta/MetaElements.h"
#include "support/TestElements.h"

namespace values_test {

enum class Colour : int { Red = 0, Green = 1, Blue = 2 };
enum class Shade : int { Dark = 0 };

struct TestMetamodel {
  rk::zero::meta::Package package;
  rk::zero::meta::Class widget;      ///< "valuesTest.Widget"
  rk::zero::meta::Class gadget;      ///< "valuesTest.Gadget", below Widget
  rk::zero::meta::Enum colour;       ///< "valuesTest.Colour": RED 0, GREEN 1, BLUE 2
  rk::zero::meta::Property partner;  ///< Widget.partner, an optional Widget
  /// Texts of Widget, one property for each kind: optional, required, sequence, set and map.
  std::vector<rk::zero::meta::Property> texts;

  static const TestMetamodel& get();
};

/// A package that is not registered until the test says so, with the enumeration "valuesLate.Shade".
struct LatePackage {
  rk::zero::meta::Package package;
  rk::zero::meta::Enum shade;

  static LatePackage create();
  void registerPackage() const;
};

using WidgetImpl = support::PlainElement<TestMetamodel, &TestMetamodel::widget>;
using GadgetImpl = support::PlainElement<TestMetamodel, &TestMetamodel::gadget, WidgetImpl>;
using Widget = support::TestHandle<WidgetImpl, TestMetamodel, &TestMetamodel::widget>;
using Gadget = support::TestHandle<GadgetImpl, TestMetamodel, &TestMetamodel::gadget>;

/// A new element of `model`; the nil uuid asks for a fresh one.
template <class T>
T create(const rk::zero::Model& model, const boost::uuids::uuid& uuid = {}) {
  return T(support::announced<typename T::Impl>(model, uuid));
}

}  // namespace values_test

template <>
struct rk::zero::ValueTraits<values_test::Colour>
    : rk::zero::EnumerationTraits<values_test::Colour, "valuesTest.Colour"> {};

template <>
struct rk::zero::ValueTraits<values_test::Shade>
    : rk::zero::EnumerationTraits<values_test::Shade, "valuesLate.Shade"> {};

// The scripting tests' own small metamodel, registered as the package "scriptTest": an abstract `Shape`; a
// `Lamp`, which is a shape with a label, a switch, a power, tags, a serial that cannot be written, a colour
// a neighbour, a set of crates, a stack of crates and a shelf of crates keyed by their uuids' texts; a
// `Crate`, which is no shape; and the enumeration `Colour`.
#pragma once

#include <string>

#include <boost/optional.hpp>

#include "collections/ordered/ElementMap.h"
#include "collections/ordered/ElementSequence.h"
#include "collections/unordered/UnorderedElementSet.h"
#include "framework/ElementBuilder.h"
#include "framework/Model.h"
#include "framework/ModelElement.h"
#include "framework/TextSequence.h"
#include "framework/Value.h"
#include "framework/meta/MetaElements.h"
#include "support/TestElements.h"

namespace lamps {

enum class Colour : int { Red = 0, Green = 1 };

struct Meta {
  rk::zero::meta::Class shape, lamp, crate;
  rk::zero::meta::Enum colour;  ///< RED 0, GREEN 1; GREEN's public identifier is "green"
  rk::zero::meta::Property label, lit, power, tags, serial, colourOf, neighbour, crates, stack, shelf;
  rk::zero::meta::Property mark;  ///< a crate's, which keys the shelf

  static const Meta& get();
};

using CrateImpl = support::PlainElement<Meta, &Meta::crate>;
using Crate = support::TestHandle<CrateImpl, Meta, &Meta::crate>;

class LampImpl : public rk::zero::ModelElementImpl {
 public:
  LampImpl(rk::zero::ElementBuilder& builder, const boost::uuids::uuid& uuid);
  ~LampImpl() override;

  rk::zero::meta::Class getMetaClass() const override { return Meta::get().lamp; }
  rk::zero::Value getPropertyValue(const rk::zero::meta::Property& property,
                                   const ReflectionPrivateTag& tag) const override;
  void setPropertyValue(const rk::zero::meta::Property& property, const rk::zero::Value& value,
                        const ReflectionPrivateTag& tag) override;

  std::u16string label;
  boost::optional<bool> lit;
  boost::optional<double> power;
  mutable rk::zero::TextSequence tags{this, Meta::get().tags};
  Colour colour = Colour::Red;
  rk::zero::ModelElement neighbour;
  rk::zero::UnorderedElementSet<Crate> crates;
  rk::zero::ElementSequence<Crate> stack;
  rk::zero::ElementMap<std::string, Crate> shelf;
};

using Lamp = support::TestHandle<LampImpl, Meta, &Meta::lamp>;

/// The lamp that `element` is, null if it is none.
Lamp lampOf(const rk::zero::ModelElement& element);

/// Registers the host package "scriptTest", with the host classes of Shape, Lamp, Crate and Colour, and the
/// class "scriptTest.Plain", whose objects stand for no element, once. A lamp's
/// constructor takes a model and an optional structure of initial values; without a model it makes the lamp
/// in `hostModel()`.
void registerHostPackage();
const rk::zero::Model& hostModel();

}  // namespace lamps

template <>
struct rk::zero::ValueTraits<lamps::Colour>
    : rk::zero::EnumerationTraits<lamps::Colour, "scriptTest.Colour"> {};

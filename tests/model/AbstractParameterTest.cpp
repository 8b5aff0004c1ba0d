// A parameter's derived properties in the host's words, their reflective access, its Name as a key of its
// System, and copy.
#include <string>
#include <vector>

#include <boost/optional/optional_io.hpp>
#include <gtest/gtest.h>

#include "ModelTesting.h"
#include "ParameterPlaces.h"
#include "support/Raises.h"

namespace compTestModel::test {
namespace {

using rk::zero::ModelElement;
using rk::zero::Value;
using P = MetaPosition;
using Text = boost::optional<std::string>;
using Text16 = boost::optional<std::u16string>;

/// The text, or none for null.
Text text(const char* given) { return given ? Text(given) : Text(); }
// An empty literal gives an engaged, empty text and not none, so a row that writes u"" tests
// another case than one that writes null.
Text16 text(const char16_t* given) { return given ? Text16(given) : Text16(); }

// ValueSource has no storage of its own: "TopModel" sets Hierarchical to true and the coder group
// to "<default>", "ParentModel" sets false and clears the group. Text in another letter case
// changes nothing, which only the last row can tell from clearing: after a start at the top,
// "topModel" leaves true and "<default>" in place.
TEST(AbstractParameter, WritesValueSourceOnlyInItsOwnLetterCase) {
  struct Case {
    bool startAtTop;
    const char16_t* written;
    boost::optional<bool> hierarchical;
    const char* group;
  };
  const Case cases[] = {
      {false, nullptr, boost::none, nullptr},
      {false, u"TopModel", true, "<default>"},
      {false, u"ParentModel", false, nullptr},
      {false, u"parentmodel", boost::none, nullptr},
      {false, u"TOPMODEL", boost::none, nullptr},
      {false, u"", boost::none, nullptr},
      // Unsetting Hierarchical leaves the group alone.
      {true, nullptr, boost::none, "<default>"},
      {true, u"ParentModel", false, nullptr},
      {true, u"topModel", true, "<default>"},
  };
  for (const Case& each : cases) {
    // New places for each row, so that no group or flag of one row reaches the next.
    Places places;
    const AbstractParameter parameter = places.place(Place::TopLevel);
    if (each.startAtTop) parameter->setValueSource(Text16(u"TopModel"));
    parameter->setValueSource(text(each.written));
    const std::string row =
        std::string(each.written ? "written" : "unset") + (each.startAtTop ? " from top" : "");
    EXPECT_EQ(parameter->getHierarchical(), each.hierarchical) << row;
    EXPECT_EQ(parameter->getCoderGroup(), text(each.group)) << row;
    // `bool(each.hierarchical)` asks whether the optional is engaged, not what it holds: for
    // "ParentModel" it holds false, and `hasValueSource()` must still be true.
    EXPECT_EQ(parameter->hasValueSource(), bool(each.hierarchical)) << row;
    // Derived from the expected Hierarchical and not from the written text, so the row that writes
    // u"topModel" from the top still expects u"TopModel".
    const Text16 expected =
        !each.hierarchical ? Text16() : Text16(*each.hierarchical ? u"TopModel" : u"ParentModel");
    EXPECT_TRUE(parameter->getValueSource() == expected) << row;
  }
}

// The coder group decides first: empty reads "Auto", "<default>" reads "TarselGlobal", and another
// text reads none, even the text "Auto", because the group is not the storage class itself.
// InstanceSpecific matters only while there is no group: then false reads "Auto" and true reads
// none.
TEST(AbstractParameter, ReadsStorageClassFromTheGroupAndInstanceSpecific) {
  struct Case {
    const char* group;
    bool instanceSpecific;
    const char* storageClass;
  };
  const Case cases[] = {
      {nullptr, false, "Auto"},
      {nullptr, true, nullptr},
      {"", false, "Auto"},
      {"", true, "Auto"},
      {"<default>", false, "TarselGlobal"},
      {"<default>", true, "TarselGlobal"},
      {"Auto", false, nullptr},
      {"g", true, nullptr},
  };
  for (const Case& each : cases) {
    Places places;
    const AbstractParameter parameter = places.place(Place::TopLevel);
    parameter->setInstanceSpecific(each.instanceSpecific);
    parameter->setCoderGroup(text(each.group));
    const std::string row =
        std::string(each.group ? each.group : "unset") + (each.instanceSpecific ? ", instance-specific" : "");
    EXPECT_EQ(parameter->getStorageClass(), text(each.storageClass)) << row;
    // Presence follows the group and not the readable value. With nothing set, StorageClass reads
    // "Auto" yet counts as absent; with the group "g" it reads none yet counts as present.
    EXPECT_EQ(parameter->hasStorageClass(), bool(each.group)) << row;
  }
}

// The reverse of the reading above: "Auto" is stored as an empty group and "TarselGlobal" as
// "<default>", so both read back as written. An empty group and a missing one are different
// results here, which is why the last column holds both "" and null.
TEST(AbstractParameter, WritesStorageClassIntoTheGroup) {
  struct Case {
    const char* group;
    const char* written;
    const char* after;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr},
      {"g", nullptr, nullptr},
      {"g", "", nullptr},
      {nullptr, "Auto", ""},
      {"g", "TarselGlobal", "<default>"},
      {"<default>", "Auto", ""},
      // Any other text clears a group and leaves a missing one missing; letter case matters.
      {"g", "Other", nullptr},
      {nullptr, "Other", nullptr},
      {"<default>", "auto", nullptr},
      {nullptr, "tarselGlobal", nullptr},
  };
  for (const Case& each : cases) {
    Places places;
    const AbstractParameter parameter = places.place(Place::TopLevel);
    parameter->setCoderGroup(text(each.group));
    parameter->setStorageClass(text(each.written));
    EXPECT_EQ(parameter->getCoderGroup(), text(each.after))
        << std::string(each.group ? each.group : "unset") << " <- "
        << (each.written ? each.written : "unset");
  }
}

// One parameter runs through all the steps in order, so each expectation builds on the writes
// before it. A step moved or left out changes what the later `describe` texts must be.
TEST(AbstractParameter, ReflectsItsDerivedProperties) {
  Places places;
  const AbstractParameter parameter = places.place(Place::System);
  const auto has = [&](MetaPosition position) {
    return parameter->hasPropertyValue(property(position), PUBLIC);
  };
  const auto get = [&](MetaPosition position) {
    return parameter->getPropertyValue(property(position), PUBLIC);
  };
  const auto set = [&](MetaPosition position, const Value& value) {
    parameter->setPropertyValue(property(position), value, PUBLIC);
  };

  // Argument and ActiveCodeMapping count as present from the start although they read false and
  // null, whereas ValueSource is absent until Hierarchical has a value.
  EXPECT_TRUE(has(P::AbstractParameterArgument));
  EXPECT_FALSE(get(P::AbstractParameterArgument).getValue<bool>());
  EXPECT_FALSE(has(P::AbstractParameterValueSource));
  EXPECT_EQ(get(P::AbstractParameterValueSource).getPayload(), nullptr);
  // StorageClass reads "Auto" while it has no value of its own.
  EXPECT_FALSE(has(P::AbstractParameterStorageClass));
  EXPECT_EQ(get(P::AbstractParameterStorageClass).getValue<std::string>(), "Auto");
  EXPECT_TRUE(has(P::AbstractParameterActiveCodeMapping));
  EXPECT_EQ(get(P::AbstractParameterActiveCodeMapping).getValue<vaArray_tag*>(), nullptr);

  // A write of Argument runs the whole cascade.
  set(P::AbstractParameterArgument, valueOf(P::AbstractParameterArgument, true));
  // Only Argument was written, yet Access is now PUBLIC and ValueSource reads "ParentModel". The
  // write without payload further down takes the parameter back to PRIVATE and leaves ValueSource
  // unset.
  EXPECT_EQ(describe(parameter), "1 PUBLIC 0 - I p");
  EXPECT_TRUE(get(P::AbstractParameterArgument).getValue<bool>());
  EXPECT_EQ(get(P::AbstractParameterValueSource).getValue<std::u16string>(), u"ParentModel");
  // A Boolean without payload reads as false.
  set(P::AbstractParameterArgument,
      Value(rk::zero::ValueMeta(property(P::AbstractParameterArgument)->getType(),
                                rk::zero::MultiplicityKind::Single)));
  EXPECT_EQ(describe(parameter), "0 PRIVATE - - - p");

  set(P::AbstractParameterValueSource, valueOf(P::AbstractParameterValueSource, std::u16string(u"TopModel")));
  // "TopModel" brings the group "<default>" with it, and from that group StorageClass then reads
  // "TarselGlobal" although nobody wrote it.
  EXPECT_EQ(describe(parameter), "0 PRIVATE 1 \"<default>\" - p");
  EXPECT_TRUE(has(P::AbstractParameterStorageClass));
  EXPECT_EQ(get(P::AbstractParameterStorageClass).getValue<std::string>(), "TarselGlobal");
  set(P::AbstractParameterStorageClass, valueOf(P::AbstractParameterStorageClass, std::string("Auto")));
  // "Auto" leaves an engaged, empty group. The null written next removes the group altogether, so
  // the two checks are not the same.
  EXPECT_EQ(parameter->getCoderGroup(), std::string());
  set(P::AbstractParameterStorageClass, valueOf(P::AbstractParameterStorageClass, Text()));
  EXPECT_FALSE(parameter->getCoderGroup());
  set(P::AbstractParameterValueSource, valueOf(P::AbstractParameterValueSource, Text16()));
  EXPECT_FALSE(parameter->getHierarchical());

  // Taken before the refused writes and compared after the last of them, so a write that throws
  // but still changes something is caught.
  const std::string before = describe(parameter);
  // The value written is the one just read. It is refused all the same, so what counts is the
  // property and not whether the value differs.
  EXPECT_RAISES(CannotSetReadOnlyProperty,
                set(P::AbstractParameterActiveCodeMapping, get(P::AbstractParameterActiveCodeMapping)));
  EXPECT_EQ(std::get<std::u16string>(support::argumentsRaisedBy([&] {
                                       set(P::AbstractParameterActiveCodeMapping,
                                           get(P::AbstractParameterActiveCodeMapping));
                                     }).at(0)),
            u"compTestModel.AbstractParameter.ActiveCodeMapping");
  // Each value is made for another property, so its type is what gets refused. The text "TopModel"
  // would be right for ValueSource, but it comes as a `std::string` made for StorageClass.
  EXPECT_RAISES(CannotCastIncompatibleTypes,
                set(P::AbstractParameterArgument, valueOf(P::ServiceName, std::string("x"))));
  EXPECT_RAISES(CannotCastIncompatibleTypes,
                set(P::AbstractParameterStorageClass, valueOf(P::AbstractParameterArgument, true)));
  EXPECT_RAISES(CannotCastIncompatibleTypes,
                set(P::AbstractParameterValueSource,
                    valueOf(P::AbstractParameterStorageClass, std::string("TopModel"))));
  EXPECT_EQ(describe(parameter), before);
}

// Inside a System a Name must be present and must differ from those of the other parameters; both
// breaches raise the same exception. Writing the present Name "p" is no collision with itself. In
// the other places the same writes pass, even "q" and null.
TEST(AbstractParameter, KeepsItsNameUniqueInItsSystemOnly) {
  struct Case {
    Place where;
    const char* name;
    const char* raises;
  };
  const Case cases[] = {
      {Place::System, "q", "UniquenessConstraint"},
      {Place::System, nullptr, "UniquenessConstraint"},
      {Place::System, "r", "nothing"},
      {Place::System, "p", "nothing"},
      {Place::Block, nullptr, "nothing"},
      {Place::Block, "q", "nothing"},
      {Place::TopLevel, nullptr, "nothing"},
  };
  for (const Case& each : cases) {
    Places places;
    const AbstractParameter other = places.place(Place::System);
    // Renamed before the next parameter is placed: a parameter arrives in the System under the
    // Name "p", and the map can hold that key only once.
    other->setName(std::string("q"));
    const AbstractParameter parameter = places.place(each.where);
    const Text before = parameter->getName();
    const std::string row = each.name ? each.name : "unset";
    const bool refused = std::string(each.raises) != "nothing";

    {
      // This transaction ends without a commit, so the old Name must be back whether the write was
      // accepted or refused. The second attempt, made after it, is the one whose effect stays.
      auto transaction = places.model->beginTransaction();
      EXPECT_EQ(support::raisedBy([&] { parameter->setName(text(each.name)); }), each.raises) << row;
    }
    EXPECT_EQ(parameter->getName(), before) << row;
    support::raisedBy([&] { parameter->setName(text(each.name)); });
    EXPECT_EQ(parameter->getName(), refused ? before : text(each.name)) << row;

    // The System's map finds each of its parameters under its present Name, and nothing else.
    const auto& map = places.system->getParameter();
    EXPECT_EQ(map["q"], other) << row;
    // Only in the System is the Name sure to be there, so only here may it be dereferenced;
    // elsewhere the write may have left none.
    if (each.where == Place::System) {
      EXPECT_EQ(map[*parameter->getName()], parameter) << row;
      EXPECT_EQ(map.size(), 2u) << row;
      // True for "r" alone. The old key "p" must then find nothing, which a map with a stale entry
      // would fail.
      if (parameter->getName() != before) {
        EXPECT_FALSE(map[*before]) << row;
      }
    }
  }
}

// The parameter begins as "p" with the group "mine", next to a "q" in the same System. It ends
// with both the Name and the group of the source or with neither, and only the last row's source
// can give both.
TEST(AbstractParameter, CopiesGroupAndNameOfALiveParameterInOneStep) {
  enum class Source { Empty, Dead, Signal, System, Taken, Unnamed, Free };
  struct Case {
    Source source;
    const char* raises;
    const char* name;
    const char* group;
  };
  const Case cases[] = {
      {Source::Empty, "InvalidValue", "p", "mine"},
      {Source::Dead, "InvalidValue", "p", "mine"},
      {Source::Signal, "InvalidValue", "p", "mine"},
      {Source::System, "InvalidValue", "p", "mine"},
      // The Name is refused in the System, and the group that came first goes with it.
      {Source::Taken, "UniquenessConstraint", "p", "mine"},
      {Source::Unnamed, "UniquenessConstraint", "p", "mine"},
      {Source::Free, "nothing", "r", "theirs"},
  };
  for (const Case& each : cases) {
    Places places;
    places.place(Place::System)->setName(std::string("q"));
    const AbstractParameter parameter = places.place(Place::System);
    parameter->setCoderGroup(std::string("mine"));
    const AbstractParameter source = places.place(Place::TopLevel);
    source->setCoderGroup(std::string("theirs"));
    Element given;
    switch (each.source) {
      case Source::Empty:
        break;
      case Source::Dead:
        // `given` is made while the source still lives and goes on referring to it, so `copy`
        // receives a destroyed element and not an empty one.
        given = Element(ModelElement(source));
        source->destroy();
        break;
      case Source::Signal:
        // A live element, but no parameter; it is refused with the same exception as an empty or a
        // dead one.
        given = Element(ModelElement(Signal::create(places.model)));
        break;
      case Source::System:
        given = Element(ModelElement(places.bareSystem));
        break;
      case Source::Taken:
        source->setName(std::string("q"));
        given = Element(ModelElement(source));
        break;
      // The source has no Name in this row, and taking that over would leave the parameter
      // nameless in its System.
      case Source::Unnamed:
        given = Element(ModelElement(source));
        break;
      case Source::Free:
        source->setName(std::string("r"));
        given = Element(ModelElement(source));
        break;
    }
    EXPECT_EQ(support::raisedBy([&] { parameter->copy(given); }), each.raises)
        << static_cast<int>(each.source);
    EXPECT_EQ(parameter->getName(), text(each.name)) << static_cast<int>(each.source);
    EXPECT_EQ(parameter->getCoderGroup(), text(each.group)) << static_cast<int>(each.source);
  }
}

TEST(AbstractParameter, AProxyRefusesEveryChangeButOneThatChangesNothing) {
  const rk::zero::ModelConstellation constellation;
  const rk::zero::Model left = rk::zero::Model::create(constellation, u"left");
  const Interface interface = Interface::create(left);
  {
    // `right` goes out of scope with this block. What the Interface lists afterwards must be a
    // proxy, and the assertions below make sure of it before any setter is tried.
    const rk::zero::Model right = rk::zero::Model::create(constellation, u"right");
    asParameter(Parameter::create(right))->setInterface(interface);
  }
  const std::vector<ModelElement> held = interface->getParameter().getAllValuesAndProxies();
  ASSERT_EQ(held.size(), 1u);
  const AbstractParameter proxy = asParameter(held.front());
  ASSERT_TRUE(proxy.getImpl() && proxy->isProxy());

  // The proxy already reads false and PRIVATE, so these two writes change nothing and pass, while
  // the same setters with true and PUBLIC are refused. The reads at the end show that no refused
  // write left a trace.
  EXPECT_RAISES(nothing, proxy->setInstanceSpecific(false));
  EXPECT_RAISES(nothing, proxy->setAccess(Access::PRIVATE));
  EXPECT_RAISES(CannotModifyProxy, proxy->setInstanceSpecific(true));
  EXPECT_RAISES(CannotModifyProxy, proxy->setAccess(Access::PUBLIC));
  EXPECT_RAISES(CannotModifyProxy, proxy->setValueSource(Text16(u"TopModel")));
  EXPECT_RAISES(CannotModifyProxy, proxy->setStorageClass(Text("Auto")));
  EXPECT_RAISES(CannotModifyProxy, proxy->setName(Text("n")));
  EXPECT_FALSE(proxy->getInstanceSpecific());
  EXPECT_EQ(proxy->getAccess(), Access::PRIVATE);
  EXPECT_FALSE(proxy->getHierarchical());
  EXPECT_FALSE(proxy->getCoderGroup());
  EXPECT_FALSE(proxy->getName());
}

}  // namespace
}  // namespace compTestModel::test

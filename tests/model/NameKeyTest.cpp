/*
 * Renames services that stand in a System's keyed maps and checks that the map's key follows the
 * Name, that a taken or unset Name is refused, and that an uncommitted transaction restores the
 * old key. A table of callables hides the differences between functions, variables and parameters,
 * so both tests run the same steps on each kind. The second test repeats the refused names on
 * services outside the System, where they are accepted. Every combination builds its own Model, so
 * no name or observer carries over from one to the next.
 */
#include <functional>
#include <string>

#include <boost/optional.hpp>
#include <gtest/gtest.h>

#include "ModelTesting.h"
#include "support/Raises.h"

namespace compTestModel {
namespace {

using namespace test;
using rk::zero::CollisionResolution;
using rk::zero::Model;
using rk::zero::ModelElement;
using rk::zero::ModelElementImpl;
using Name = boost::optional<std::string>;

/// A class of service that a System keeps under its Name, with the map that keeps it and a container
/// elsewhere in which its Name is free.
struct Keyed {
  // Only a label for failure messages.
  const char* what;
  std::function<Service(const Model&)> make;
  // Throws if the key is taken; both tests set the Name before they insert.
  std::function<void(SystemImpl&, const Service&)> insert;
  std::function<void(BlockImpl&, const Service&)> elsewhere;
  // Gives the element's address, so that a test compares identity and not just equal names; null
  // means that the key is absent.
  std::function<const ModelElementImpl*(SystemImpl&, const std::string&)> find;
};
// The callables take the general Service handle, and each row converts it to the handle that its
// map expects. The Variable row creates a State, which goes in as a Variable in the System and as
// Data in the Block.
const Keyed keyed[] = {
    {"Function", [](const Model& m) { return Service(Function::create(m)); },
     [](SystemImpl& s, const Service& e) {
       s.getFunction().insert(Function(e), CollisionResolution::THROW_ON_COLLISION);
     },
     [](BlockImpl& b, const Service& e) { b.setFunction(Function(e)); },
     [](SystemImpl& s, const std::string& key) -> const ModelElementImpl* {
       return s.getFunction()[key].getImpl();
     }},
    {"Variable", [](const Model& m) { return Service(State::create(m)); },
     [](SystemImpl& s, const Service& e) {
       s.getVariable().insert(Variable(e), CollisionResolution::THROW_ON_COLLISION);
     },
     [](BlockImpl& b, const Service& e) {
       b.getState().insert(Data(e), CollisionResolution::THROW_ON_COLLISION);
     },
     [](SystemImpl& s, const std::string& key) -> const ModelElementImpl* {
       return s.getVariable()[key].getImpl();
     }},
    {"Parameter", [](const Model& m) { return Service(Parameter::create(m)); },
     [](SystemImpl& s, const Service& e) {
       s.getParameter().insert(AbstractParameter(e), CollisionResolution::THROW_ON_COLLISION);
     },
     [](BlockImpl& b, const Service& e) {
       b.getParameter().insert(Data(e), CollisionResolution::THROW_ON_COLLISION);
     },
     [](SystemImpl& s, const std::string& key) -> const ModelElementImpl* {
       return s.getParameter()[key].getImpl();
     }},
};

TEST(NameKey, ReKeysAServiceInItsSystemAndRefusesATakenOrUnsetName) {
  struct Case {
    Name to;
    const char* raised;
    std::size_t commits;
  };
  // The renamed service starts as "a" beside a sibling "b". Writing "a" again is accepted but
  // commits nothing, "b" is taken, none would leave no key, and "c" is free and makes exactly one
  // commit.
  const Case cases[] = {
      {std::string("a"), "nothing", 0},
      {std::string("b"), "UniquenessConstraint", 0},
      {boost::none, "UniquenessConstraint", 0},
      {std::string("c"), "nothing", 1},
  };
  for (const Keyed& k : keyed) {
    for (const Case& c : cases) {
      const Model model = Model::create();
      const System system = System::create(model);
      const Service other = k.make(model);
      other->setName(std::string("b"));
      k.insert(*system, other);
      const Service service = k.make(model);
      service->setName(std::string("a"));
      k.insert(*system, service);
      Counter counter;
      {
        // Observing starts after the set-up, so that the inserts and first names are not counted,
        // and ends with this block, before the transaction further down.
        Observing observing(model, counter);
        EXPECT_EQ(support::raisedBy([&] { service->setName(c.to); }), c.raised) << k.what;
      }
      EXPECT_EQ(counter.commits, c.commits) << k.what;
      const bool refused = std::string(c.raised) != "nothing";
      // The optional is read only where the rename was accepted; the row with boost::none is a
      // refused one, so it is never dereferenced.
      const std::string now = refused ? "a" : *c.to;
      EXPECT_EQ(service->getName(), Name(now)) << k.what;
      EXPECT_EQ(service->getQualifiedIdentifier(), now) << k.what;
      // The sibling was not touched, so equal features show that the service still stands in the
      // same map, whether it was renamed or refused.
      EXPECT_EQ(service->containmentFeature(), other->containmentFeature()) << k.what;
      // Run twice, after the rename and again after the abandoned transaction; both times the keys
      // must be the same.
      const auto expectKeys = [&] {
        EXPECT_EQ(k.find(*system, now), service.getImpl()) << k.what << " " << now;
        EXPECT_EQ(k.find(*system, "b"), other.getImpl()) << k.what;
        // After the rename to "c" the old key must be gone. In the other rows "a" is still the
        // current key, so the check would be wrong there.
        if (now != "a") {
          EXPECT_EQ(k.find(*system, "a"), nullptr) << k.what;
        }
      };
      expectKeys();

      // A change left without commit puts the old key back.
      {
        auto transaction = model->beginTransaction();
        service->setName(std::string("d"));
      }
      EXPECT_EQ(service->getName(), Name(now)) << k.what;
      // The identifier is UTF-16; widening char by char is enough because the names used here are
      // ASCII.
      EXPECT_EQ(service->identifier(), std::u16string(now.begin(), now.end())) << k.what;
      expectKeys();
    }
  }
}

TEST(NameKey, LeavesTheNameFreeOutsideASystem) {
  for (const Keyed& k : keyed) {
    for (const bool inBlock : {false, true}) {
      const Model model = Model::create();
      const System system = System::create(model);
      const Service held = k.make(model);
      held->setName(std::string("taken"));
      k.insert(*system, held);
      const Service service = k.make(model);
      // The service enters the Block while it still has no Name; without this step it stays
      // outside any container.
      if (inBlock) k.elsewhere(*Block::create(model), service);
      // Neither write is wrapped in an expectation: if the System's rule applied here, the
      // exception would fail the test.
      service->setName(std::string("taken"));
      service->setName(boost::none);
      EXPECT_FALSE(service->getName()) << k.what << inBlock;
    }
  }
}

}  // namespace
}  // namespace compTestModel

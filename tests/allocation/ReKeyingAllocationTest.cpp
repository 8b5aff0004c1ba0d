// Re-keying setters whose allocations fail one at a time, on an element held in one of a System's maps of
// an observed model: each failure reaches the caller as bad_alloc, leaves the model, its maps and its
// observer as they were, and the same call without a failure then re-keys. This program replaces the global
// operator new.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "model/ModelTesting.h"
#include "support/FailingAllocation.h"
#include "support/ModelDump.h"

namespace compTestModel {
namespace {

using namespace test;
using rk::zero::CollisionResolution;
using rk::zero::Model;
using support::Ending;

/// A System holding the Blocks "1", with the Signal "s" among its signals, and "2", the Parameter "p", the
/// Function "f" and the Signal "v" among its variables, in a model with an observer.
struct Fixture {
  Fixture() {
    block = blockIn("1");
    blockIn("2");
    signal->setIdentifier("s");
    block->getSignal().insert(signal, CollisionResolution::THROW_ON_COLLISION);
    parameter->setName(std::string("p"));
    system->getParameter().insert(parameter, CollisionResolution::THROW_ON_COLLISION);
    function->setName(std::string("f"));
    system->getFunction().insert(function, CollisionResolution::THROW_ON_COLLISION);
    variable->setName(std::string("v"));
    system->getVariable().insert(variable, CollisionResolution::THROW_ON_COLLISION);
    model->setObserver(&counter);
  }
  Fixture(const Fixture&) = delete;
  Fixture& operator=(const Fixture&) = delete;
  ~Fixture() { model->setObserver(nullptr); }

  Block blockIn(const std::string& zid) {
    const Block made = Block::create(model);
    made->setZid(zid);
    made->setSystem(system);
    return made;
  }

  Model model = Model::create();
  System system = System::create(model);
  Block block;
  Signal signal = Signal::create(model);
  Parameter parameter = Parameter::create(model);
  Function function = Function::create(model);
  Signal variable = Signal::create(model);
  Counter counter;
};

/// The keys of the map that the setter changes.
using Keys = std::vector<std::string>;
template <class Map>
Keys keysOf(const Map& map) {
  Keys keys;
  for (const auto& [key, element] : entriesOf(map)) keys.push_back(key);
  return keys;
}

TEST(ReKeyingAllocation, EachFailedAllocationRaisesAndLeavesTheModelAndItsObserverAsTheyWere) {
  struct Case {
    const char* setter;
    std::function<void(Fixture&)> reKey;
    std::function<Keys(Fixture&)> keys;
    Keys after;
  };
  const Case cases[] = {
      {"Block::setZid",
       [](Fixture& f) { f.block->setZid("9"); },
       [](Fixture& f) { return keysOf(f.system->getBlock()); },
       {"2", "9"}},
      {"Parameter::setName",
       [](Fixture& f) { f.parameter->setName(std::string("q")); },
       [](Fixture& f) { return keysOf(f.system->getParameter()); },
       {"q"}},
      {"Function::setName",
       [](Fixture& f) { f.function->setName(std::string("g")); },
       [](Fixture& f) { return keysOf(f.system->getFunction()); },
       {"g"}},
      {"Signal::setName, as a variable",
       [](Fixture& f) { f.variable->setName(std::string("w")); },
       [](Fixture& f) { return keysOf(f.system->getVariable()); },
       {"w"}},
      {"Signal::setIdentifier, in a Block",
       [](Fixture& f) { f.signal->setIdentifier("t"); },
       [](Fixture& f) { return keysOf(f.block->getSignal()); },
       {"t"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setter);
    std::size_t n = 1;
    for (;; ++n) {
      Fixture f;
      const std::string before = support::dump(f.model);
      const Keys keys = c.keys(f);
      const Ending ending = support::runFailingAt(n, [&] { c.reKey(f); });
      if (ending == Ending::Completed) {
        EXPECT_EQ(c.keys(f), c.after);
        EXPECT_EQ(f.counter.commits, 1u);
        break;
      }
      if (ending == Ending::Coped) {
        ASSERT_EQ(c.keys(f), c.after) << "allocation " << n;
        ASSERT_EQ(f.counter.commits, 1u) << "allocation " << n;
        continue;
      }
      ASSERT_EQ(ending, Ending::Raised) << "allocation " << n;
      ASSERT_EQ(support::dump(f.model), before) << "allocation " << n;
      ASSERT_EQ(c.keys(f), keys) << "allocation " << n;
      ASSERT_EQ(f.counter.commits, 0u) << "allocation " << n;
      c.reKey(f);
      ASSERT_EQ(c.keys(f), c.after) << "allocation " << n;
      ASSERT_EQ(f.counter.commits, 1u) << "allocation " << n;
    }
    // Leaving the map, taking the key, coming back and telling the observer all allocate.
    EXPECT_GT(n, 10u);
  }
}

}  // namespace
}  // namespace compTestModel

// Changes of an owned sequence whose allocations fail one at a time, in an observed model: each failure
// reaches the caller as bad_alloc and leaves the sequence, its members' containers and the observer as they
// were, and the same call without a failure then makes its change. This program replaces the global
// operator new.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/ModelTesting.h"
#include "support/FailingAllocation.h"
#include "support/ModelDump.h"

namespace compTestModel {
namespace {

using namespace test;
using rk::zero::Model;
using support::Ending;
using Names = std::vector<std::string>;

/// A CompositeService owning the Functions "a", "b" and "c" in that order, and a Function "d" of its own,
/// in a model with an observer.
struct Fixture {
  Fixture() {
    for (const char* name : {"a", "b", "c"}) composite->getOwnedElement().push_back(functionNamed(name));
    model->setObserver(&counter);
  }
  Fixture(const Fixture&) = delete;
  Fixture& operator=(const Fixture&) = delete;
  ~Fixture() { model->setObserver(nullptr); }

  Function functionNamed(const std::string& name) {
    const Function made = Function::create(model);
    made->setName(name);
    return made;
  }
  Names names() {
    Names all;
    for (const Service& service : composite->getOwnedElement())
      all.push_back(service->getName().value_or(""));
    return all;
  }

  Model model = Model::create();
  CompositeService composite = CompositeService::create(model);
  Function d = functionNamed("d");
  Counter counter;
};

TEST(SequenceAllocation, EachFailedAllocationRaisesAndLeavesTheSequenceAsItWas) {
  struct Case {
    const char* change;
    std::function<void(Fixture&)> run;
    Names after;
  };
  const Case cases[] = {
      {"push_back", [](Fixture& f) { f.composite->getOwnedElement().push_back(f.d); }, {"a", "b", "c", "d"}},
      {"insert",
       [](Fixture& f) {
         auto& sequence = f.composite->getOwnedElement();
         sequence.insert(sequence.begin() + 1, f.d);
       },
       {"a", "d", "b", "c"}},
      {"erase one",
       [](Fixture& f) {
         auto& sequence = f.composite->getOwnedElement();
         sequence.erase(sequence.begin() + 1);
       },
       {"a", "c"}},
      {"erase a range",
       [](Fixture& f) {
         auto& sequence = f.composite->getOwnedElement();
         sequence.erase(sequence.begin(), sequence.begin() + 2);
       },
       {"c"}},
      {"assignAt",
       [](Fixture& f) {
         auto& sequence = f.composite->getOwnedElement();
         sequence.assignAt(sequence.begin() + 2, f.d);
       },
       {"a", "b", "d"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    std::size_t n = 1;
    for (;; ++n) {
      Fixture f;
      const std::string before = support::dump(f.model);
      const Ending ending = support::runFailingAt(n, [&] { c.run(f); });
      if (ending == Ending::Completed || ending == Ending::Coped) {
        ASSERT_EQ(f.names(), c.after) << "allocation " << n;
        EXPECT_EQ(f.counter.commits, 1u) << "allocation " << n;
        if (ending == Ending::Completed) break;
        continue;
      }
      ASSERT_EQ(ending, Ending::Raised) << "allocation " << n;
      ASSERT_EQ(support::dump(f.model), before) << "allocation " << n;
      ASSERT_EQ(f.counter.commits, 0u) << "allocation " << n;
      c.run(f);
      ASSERT_EQ(f.names(), c.after) << "allocation " << n;
      ASSERT_EQ(f.counter.commits, 1u) << "allocation " << n;
    }
    EXPECT_GT(n, 5u);
  }
}

/// A rollback runs where nothing may throw, so undoing the owner's death must take nothing from the
/// allocator: its members come back into their places without passing the top level.
TEST(SequenceAllocation, AFailedDestructionOfTheOwnerComesBackWithoutAllocating) {
  std::size_t n = 1;
  for (;; ++n) {
    Fixture f;
    const std::string before = support::dump(f.model);
    bool raised = false;
    std::size_t counted = 0;
    {
      const support::FailingAllocation failing(n);
      try {
        f.composite->destroy();
      } catch (const std::bad_alloc&) {
        raised = true;
      }
      counted = failing.count();
    }
    if (!raised) break;
    EXPECT_EQ(counted, n) << "allocation " << n;
    ASSERT_EQ(support::dump(f.model), before) << "allocation " << n;
    ASSERT_EQ(f.counter.commits, 0u) << "allocation " << n;
  }
  EXPECT_GT(n, 3u);
}

}  // namespace
}  // namespace compTestModel

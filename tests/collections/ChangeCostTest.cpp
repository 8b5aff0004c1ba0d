// A change costs the same however many elements the collection holds: appending to a sequence that is not
// unique, and inserting into or erasing from a map or a set, copy and scan nothing, also when each change is
// a transaction of its own.
#include <algorithm>
#include <chrono>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "collections/CollectionKinds.h"

namespace collections_test {
namespace {

constexpr std::size_t SMALL = 250;
constexpr std::size_t LARGE = SMALL * 32;
constexpr std::size_t CHANGES = 500;
/// The best of so many runs counts, so that a busy machine does not decide.
constexpr int RUNS = 5;
/// A change that scanned its collection would take about 30 times as long at the larger size.
constexpr double MOST_SLOWER = 4.0;

template <class Kind>
class ChangeCostTest : public ::testing::Test {
 protected:
  /// The shortest time, in seconds, that `CHANGES` changes take on a collection of `size` elements.
  double secondsPerRun(std::size_t size) {
    const Node owner = makeNode(model, "owner");
    auto& collection = Kind::of(owner, Role::Links);
    for (std::size_t i = 0; i < size; ++i) Kind::add(collection, makeNode(model, "n" + std::to_string(i)));
    std::vector<Node> changed;
    for (std::size_t i = 0; i < CHANGES; ++i) changed.push_back(makeNode(model, "c" + std::to_string(i)));

    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < RUNS; ++run) {
      const auto start = std::chrono::steady_clock::now();
      for (const Node& element : changed) {
        Kind::add(collection, element);
        if constexpr (!std::is_same_v<Kind, SequenceKind>) Kind::remove(collection, element);
      }
      best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      if constexpr (std::is_same_v<Kind, SequenceKind>)
        collection.erase(collection.end() - CHANGES, collection.end());
    }
    return best;
  }

  Model model = Model::create();
};

using Kinds = ::testing::Types<SequenceKind, MapKind, SetKind>;
TYPED_TEST_SUITE(ChangeCostTest, Kinds, KindName);

TYPED_TEST(ChangeCostTest, AChangeCostsTheSameHoweverLargeTheCollection) {
  const double small = this->secondsPerRun(SMALL);
  const double large = this->secondsPerRun(LARGE);
  EXPECT_LT(large, small * MOST_SLOWER) << "small " << small << " s, large " << large << " s";
}

}  // namespace
}  // namespace collections_test

// Four threads, each with an engine of its own, compare the example files at once. The package is
// registered by whichever thread comes first, and all of them read the shared registries, standard types
// and serializers while they compare. Built under ThreadSanitizer by `make tsan`.
#include <array>
#include <cstddef>
#include <exception>
#include <latch>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "comparison/RK0Comparison.h"
#include "metapackage/MetaPackageCompTestModel.h"
#include "support/TreeText.h"

namespace {

using rk0Comparison::RK0Comparison;

constexpr int THREADS = 4;
constexpr int ROUNDS = 10;
constexpr int LEVELS = 4;

using LevelCounts = std::array<std::pair<std::size_t, std::size_t>, LEVELS>;

struct Seen {
  LevelCounts counts{};
  tree_text::Lines trees;
  int runs = 0;
  std::string error;
};

TEST(FileComparisonThreads, FourEnginesCompareTheExampleFilesAtOnceAndAgree) {
  const std::u16string left = u"" EXAMPLE_MODELS "/cruise-control-1.xml";
  const std::u16string right = u"" EXAMPLE_MODELS "/cruise-control-2.xml";
  std::latch start(THREADS);
  std::vector<Seen> seen(THREADS);
  {
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < THREADS; ++thread) {
      threads.emplace_back([&, thread] {
        Seen& mine = seen[thread];
        start.arrive_and_wait();
        try {
          compTestModel::MetaPackageCompTestModel::getInstance();
          // The first round fills the engine's cache, the later ones find it filled.
          RK0Comparison engine(false, false);
          for (int round = 0; round < ROUNDS; ++round) {
            engine.runRK0FileComparison(left, right);
            for (int level = 0; level < LEVELS; ++level) {
              mine.counts[level] = engine.getDiffChildrenSizeOfLevel(level);
            }
            const auto [l, r] = engine.getComparisonObj();
            mine.trees = tree_text::render(l, r);
            ++mine.runs;
          }
        } catch (const std::exception& error) {
          mine.error = error.what();
        }
      });
    }
  }
  const LevelCounts expected{{{4, 4}, {24, 37}, {23, 13}, {6, 0}}};
  for (int thread = 0; thread < THREADS; ++thread) {
    EXPECT_EQ(seen[thread].error, "") << thread;
    EXPECT_EQ(seen[thread].runs, ROUNDS) << thread;
    EXPECT_EQ(seen[thread].counts, expected) << thread;
    EXPECT_EQ(seen[thread].trees, seen[0].trees) << thread;
  }
  ASSERT_FALSE(seen[0].trees.empty());
  EXPECT_EQ(seen[0].trees.front(), "~ System fb77e096-5662-551c-8150-62bcf3ca45bc");
}

}  // namespace

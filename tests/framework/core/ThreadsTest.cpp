#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Notebook.h"
#include "framework/meta/MetaRegistry.h"
#include "framework/meta/StandardTypes.h"

namespace notebook {
namespace {

using rk::zero::Model;
namespace meta = rk::zero::meta;

// The first use of the registry and the standard types happens here, on several threads at once, so this
// test has a program of its own.
TEST(Threads, ShareTheRegistryAndTheStandardTypesWhileEachWorksOnItsOwnModels) {
  constexpr int threadCount = 4;
  std::vector<const meta::PrimitiveTypeImpl*> seen(threadCount);
  std::vector<std::size_t> survivors(threadCount);
  std::vector<std::thread> threads;
  for (int thread = 0; thread < threadCount; ++thread) {
    threads.emplace_back([&, thread] {
      seen[thread] = meta::StandardTypes::string().getImpl();
      const Model model = Model::create();
      for (int round = 0; round < 50; ++round) {
        auto transaction = model->beginTransaction();
        const Note note = Note::create(model);
        note->setText(u"kept");
        if (round % 2 == 0) transaction.commit();
      }
      survivors[thread] = model->getElementCount();
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int thread = 0; thread < threadCount; ++thread) {
    EXPECT_EQ(seen[thread], meta::StandardTypes::string().getImpl());
    EXPECT_EQ(survivors[thread], 25u);
  }
  EXPECT_EQ(meta::MetaRegistry::getInstance()->getType(std::u16string(u"String")).getImpl(),
            meta::StandardTypes::string().getImpl());
}

}  // namespace
}  // namespace notebook

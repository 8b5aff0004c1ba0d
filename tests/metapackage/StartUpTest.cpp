#include <algorithm>
#include <mutex>
#include <string>
#include <thread>
#include <variant>

#include <boost/uuid/string_generator.hpp>
#include <gtest/gtest.h>

#include "TestBindings.h"
#include "framework/Model.h"
#include "framework/meta/MetaRegistry.h"
#include "framework/meta/StandardTypes.h"
#include "metapackage/MetaPackageCompTestModel.h"
#include "metapackage/Schema.h"
#include "support/Raises.h"

namespace metapackage_test {
namespace {

namespace meta = rk::zero::meta;
namespace schema = compTestModel::schema;
using compTestModel::MetaPackageCompTestModel;
using P = compTestModel::MetaPosition;
using rk::zero::Model;
using rk::zero::Transaction;

meta::MetaRegistry& registry() { return *meta::MetaRegistry::getInstance(); }

const boost::uuids::uuid rootIdentifier =
    boost::uuids::string_generator()(std::string(schema::rootIdentifier));
const std::u16string rootUri(schema::rootUri);

bool isFreeForAnotherThread(std::recursive_mutex& mutex) {
  bool locked = false;
  std::thread([&] {
    locked = mutex.try_lock();
    if (locked) mutex.unlock();
  }).join();
  return locked;
}

/// Whether the registry can take the next registration: frozen, unlocked, and without the package.
void expectReadyWithoutThePackage() {
  EXPECT_TRUE(registry().getModel()->isFrozen());
  EXPECT_TRUE(isFreeForAnotherThread(registry().getMutex()));
  EXPECT_FALSE(registry().getRootPackage(rootUri));
  EXPECT_FALSE(registry().getModel()->findElement(rootIdentifier));
  EXPECT_FALSE(registry().getType(u"compTestModel.Block"));
  EXPECT_FALSE(registry().getType(u"compTestModel.Access"));
}

/// A root package under the package's identifier and URI, as an earlier load of the module left it.
meta::Package registerEarlierPackage() {
  const std::lock_guard lock(registry().getMutex());
  const Model::Thawer thawer = registry().getFreezer().thaw();
  Transaction transaction = registry().getModel()->beginTransaction();
  const meta::Package earlier = meta::Package::create(registry().getModel(), rootIdentifier);
  earlier->setUri(rootUri);
  transaction.commit();
  registry().registerRootPackage(earlier);
  return earlier;
}

// The start-up runs once per process, so this one test takes it from its failures to its success.
TEST(StartUp, AFailedOneLeavesTheRegistryReadyForTheNextWhichReplacesAnEarlierPackage) {
  const meta::Package earlier = registerEarlierPackage();
  ASSERT_EQ(registry().getRootPackage(rootUri), earlier);

  // A weave step that throws: the earlier package has given way in a transaction of its own, and the
  // failed one leaves nothing.
  failingInvoker = P::SystemSetDirty;
  EXPECT_THROW(MetaPackageCompTestModel::getInstance(), WeaveFailure);
  failingInvoker.reset();
  EXPECT_FALSE(earlier);
  expectReadyWithoutThePackage();

  // A registry without the primitive type "VaArray", for as long as a transaction that is rolled back.
  {
    const std::lock_guard lock(registry().getMutex());
    const Model::Thawer thawer = registry().getFreezer().thaw();
    const Transaction hiding = registry().getModel()->beginTransaction();
    meta::StandardTypes::vaArray()->setName(u"HiddenVaArray");
    ASSERT_FALSE(registry().getPrimitiveType(u"VaArray"));
    EXPECT_EQ(support::argumentsRaisedBy([] { MetaPackageCompTestModel::getInstance(); }),
              std::vector<resource_core::BaseMsgID::Argument>{std::u16string(u"VaArray")});
  }
  EXPECT_TRUE(registry().getPrimitiveType(u"VaArray"));
  expectReadyWithoutThePackage();

  MetaPackageCompTestModel* const package = MetaPackageCompTestModel::getInstance();
  EXPECT_EQ(MetaPackageCompTestModel::getInstance(), package);
  const meta::Package& root = package->get<meta::Package>(P::RootPackage);
  const std::vector<meta::Package> roots = registry().getRootPackages();
  EXPECT_EQ(
      std::ranges::count_if(roots, [](const meta::Package& other) { return other->getUri() == rootUri; }), 1);
  EXPECT_EQ(registry().getRootPackage(rootUri), root);
  EXPECT_EQ(registry().getModel()->findElement(rootIdentifier).getImpl(), root.getImpl());
  EXPECT_EQ(registry().getType(u"compTestModel.Block").getImpl(),
            package->get<meta::Class>(P::Block).getImpl());
  EXPECT_EQ(registry().getType(u"compTestModel.Access").getImpl(),
            package->get<meta::Enum>(P::Access).getImpl());
  EXPECT_TRUE(registry().getModel()->isFrozen());
  EXPECT_TRUE(isFreeForAnotherThread(registry().getMutex()));
}

}  // namespace
}  // namespace metapackage_test

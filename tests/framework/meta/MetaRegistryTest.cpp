/*
 * Checks the registry from the outside: the framework's own metamodel and standard types, the
 * match between meta types and C++ types, and the behaviour under several threads. Most tests only
 * read what the framework itself has registered and need neither lock nor thaw. The last one
 * registers catalogues while other threads look types up, so it changes the registry that all
 * tests in the process share.
 */
#include <atomic>
#include <mutex>
#include <thread>
#include <typeinfo>

#include <gtest/gtest.h>

#include "Catalogue.h"
#include "array/Array.h"
#include "foundation/TextConversion.h"
#include "framework/meta/MetaRegistry.h"
#include "framework/meta/StandardTypes.h"

namespace {

using namespace rk::zero;
using namespace rk::zero::meta;

MetaRegistry& registry() { return *MetaRegistry::getInstance(); }

TEST(FrameworkMetaModel, NamesEachMetaClassAndStandardType) {
  // Two levels meet here: each meta class, even Class itself, is an instance of Class, while the
  // standard types are instances of PrimitiveType. Standard types mostly have bare names such as
  // "Boolean"; the model type carries the "rk.zero" prefix.
  const struct {
    const Type type;
    std::u16string name;
    const Class& metaClass;
  } cases[] = {
      {ModelElement::metaClass(), u"rk.zero.ModelElement", Class::metaClass()},
      {Type::metaClass(), u"rk.zero.meta.Type", Class::metaClass()},
      {PrimitiveType::metaClass(), u"rk.zero.meta.PrimitiveType", Class::metaClass()},
      {Enum::metaClass(), u"rk.zero.meta.Enum", Class::metaClass()},
      {EnumLiteral::metaClass(), u"rk.zero.meta.EnumLiteral", Class::metaClass()},
      {TypedElement::metaClass(), u"rk.zero.meta.TypedElement", Class::metaClass()},
      {Property::metaClass(), u"rk.zero.meta.Property", Class::metaClass()},
      {Operation::metaClass(), u"rk.zero.meta.Operation", Class::metaClass()},
      {Argument::metaClass(), u"rk.zero.meta.Argument", Class::metaClass()},
      {StructuredType::metaClass(), u"rk.zero.meta.StructuredType", Class::metaClass()},
      {Class::metaClass(), u"rk.zero.meta.Class", Class::metaClass()},
      {Package::metaClass(), u"rk.zero.meta.Package", Class::metaClass()},
      {StandardTypes::boolean(), u"Boolean", PrimitiveType::metaClass()},
      {StandardTypes::string(), u"String", PrimitiveType::metaClass()},
      {StandardTypes::stdString(), u"StdString", PrimitiveType::metaClass()},
      {StandardTypes::real(), u"Real", PrimitiveType::metaClass()},
      {StandardTypes::integer(), u"Integer", PrimitiveType::metaClass()},
      {StandardTypes::vaArray(), u"VaArray", PrimitiveType::metaClass()},
      {StandardTypes::model(), u"rk.zero.RKModel", PrimitiveType::metaClass()},
  };
  for (const auto& [type, name, metaClass] : cases) {
    // The checks below dereference the type, so an empty handle has to end the test here.
    ASSERT_TRUE(type) << fl::i18n::ustring_to_utf8(name);
    EXPECT_EQ(type->getQualifiedName(), name);
    EXPECT_EQ(registry().getType(name), type);
    EXPECT_EQ(type->getMetaClass(), metaClass);
  }
  // ModelElement is the top of the hierarchy, so its superclass is an empty handle.
  EXPECT_EQ(ModelElement::metaClass()->getSuperclass(), Class());
  // The host name is written with dots, whereas the lookup by C++ name below expects "::".
  EXPECT_EQ(Class::metaClass()->getHostName(), "rk.zero.meta.Class");
  EXPECT_EQ(registry().getType(std::string("rk::zero::meta::Argument")), Argument::metaClass());
}

TEST(FrameworkMetaModel, MetaElementsOwnTheirMembersUnderCompositeProperties) {
  const Package root = registry().getRootPackage(std::u16string(MetaRegistry::FRAMEWORK_URI));
  ASSERT_TRUE(root);
  EXPECT_EQ(root->findType(u"Class"), Class::metaClass());
  EXPECT_EQ(StandardTypes::real()->getOwningPackage(), root);

  const struct {
    const Class& owner;
    std::u16string name;
  } composites[] = {
      {Package::metaClass(), u"subPackage"},   {Package::metaClass(), u"ownedType"},
      {Class::metaClass(), u"ownedAttribute"}, {Class::metaClass(), u"ownedOperation"},
      {Operation::metaClass(), u"argument"},   {Enum::metaClass(), u"literal"},
  };
  for (const auto& [owner, name] : composites) {
    // The lookup also covers inherited properties: `ownedAttribute` is found on Class although
    // StructuredType owns it.
    const Property property = owner->findProperty(name);
    ASSERT_TRUE(property) << fl::i18n::ustring_to_utf8(name);
    EXPECT_TRUE(property->isComposite());
    EXPECT_TRUE(property->isMany());
  }
  // The framework's own meta elements are placed with those properties too.
  EXPECT_EQ(Class::metaClass()->containmentFeature(), Package::metaClass()->findProperty(u"ownedType"));
  const Property attribute = Class::metaClass()->findProperty(u"ownedAttribute");
  // `ownedAttribute` is itself an attribute of StructuredType, so the property that contains it is
  // `ownedAttribute`.
  EXPECT_EQ(attribute->containmentFeature(), attribute);
  EXPECT_EQ(attribute->getOwningType(), StructuredType::metaClass());
}

TEST(MetaRegistry, TellsWhichCppTypeATypeStandsFor) {
  const struct {
    Type type;
    // `std::type_info` cannot be copied, so the table holds references; the objects behind
    // `typeid` last until the program ends.
    const std::type_info& cppType;
    bool expected;
  } cases[] = {
      {StandardTypes::model(), typeid(Model), true},
      {StandardTypes::model(), typeid(ModelElement), false},
      {StandardTypes::boolean(), typeid(bool), true},
      {StandardTypes::string(), typeid(std::u16string), true},
      {StandardTypes::string(), typeid(std::string), false},
      {StandardTypes::vaArray(), typeid(vaArray_tag*), true},
      {Class::metaClass(), typeid(Class), true},
      {ModelElement::metaClass(), typeid(ModelElement), true},
      {ModelElement::metaClass(), typeid(Model), false},
  };
  for (const auto& [type, cppType, expected] : cases) {
    // The registry gets only the name string of the C++ type, so the match rests on that text and
    // not on the `type_info` object.
    EXPECT_EQ(registry().isCorrectTypeForTypeId(type, cppType.name()), expected)
        << fl::i18n::ustring_to_utf8(type->getQualifiedName()) << " " << cppType.name();
  }
}

TEST(MetaRegistry, FindsPrimitiveTypesOnly) {
  EXPECT_EQ(registry().getPrimitiveType(u"Boolean"), StandardTypes::boolean());
  EXPECT_EQ(meta::internal::getPrimitiveTypeFromMetaRegistry(u"Integer"), StandardTypes::integer());
  // The type exists but is a class, and the result is the same empty handle as for an unknown
  // name.
  EXPECT_FALSE(registry().getPrimitiveType(u"rk.zero.meta.Class"));
  EXPECT_FALSE(registry().getPrimitiveType(u"NoSuchType"));
}

TEST(MetaRegistry, ItsMutexMayBeTakenAgainByItsHolderOnly) {
  std::recursive_mutex& mutex = registry().getMutex();
  // Needs a thread of its own, because the holder's `try_lock` on a recursive mutex would succeed.
  // The thread that gets the lock must also release it, and the join makes it safe to read `got`
  // afterwards.
  const auto otherThreadGetsIt = [&mutex] {
    bool got = false;
    std::thread([&] {
      got = mutex.try_lock();
      if (got) mutex.unlock();
    }).join();
    return got;
  };

  mutex.lock();
  ASSERT_TRUE(mutex.try_lock());
  EXPECT_FALSE(otherThreadGetsIt());
  mutex.unlock();
  // Locked twice and released once, the mutex is still held; only the second unlock frees it.
  EXPECT_FALSE(otherThreadGetsIt());
  mutex.unlock();
  EXPECT_TRUE(otherThreadGetsIt());
}

TEST(MetaRegistry, ThreadsLookTypesUpWhileAPackageRegisters) {
  // Registered before the threads start, so that the end of the test can show that registering
  // "shelf" left it alone.
  const catalogue::Catalogue library = catalogue::registerCatalogue("library");
  std::atomic<bool> registering{true};
  std::atomic<int> wrong{0};
  const auto lookUp = [&] {
    // The body runs before the flag is tested, so each thread looks up at least once even if the
    // registrations finish first.
    do {
      if (registry().getType(u"rk.zero.meta.Class") != Class::metaClass()) ++wrong;
      if (registry().getPrimitiveType(u"String") != StandardTypes::string()) ++wrong;
      if (!registry().getRootPackage(std::u16string(MetaRegistry::FRAMEWORK_URI))) ++wrong;
    } while (registering);
  };
  std::thread first(lookUp), second(lookUp);
  const std::uint64_t generation = registry().getGeneration();
  // The rounds after the first replace an existing "shelf", so the lookups run against removal as
  // well as addition.
  for (int round = 0; round < 5; ++round) catalogue::registerCatalogue("shelf");
  // Has to come before the joins, or the threads would loop on and the joins would never return.
  registering = false;
  first.join();
  second.join();

  EXPECT_EQ(wrong, 0);
  EXPECT_GT(registry().getGeneration(), generation);
  EXPECT_TRUE(registry().getType(u"shelf.Book"));
  EXPECT_EQ(registry().getType(u"library.Book"), library.book);
}

}  // namespace

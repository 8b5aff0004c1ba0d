/*
 * Puts a small library metamodel through lookups, ownership, conformance, bounds, name checks,
 * freezing, rollback, replacement and destruction. The tests share one process-wide registry, so
 * the fixture registers "library" anew before each test body, and changes that outlive one test do
 * not reach the next. Tests that change elements lock the registry's mutex, then thaw, and some
 * then begin a transaction. C++ destroys these locals in reverse order, so the transaction ends
 * while the model is still thawed and the mutex still held. A handle used as a condition is false
 * when it is empty or its element is destroyed.
 */
#include <mutex>

#include <gtest/gtest.h>

#include "Catalogue.h"
#include "foundation/TextConversion.h"
#include "framework/ElementBuilder.h"
#include "framework/Messages.h"
#include "framework/Value.h"
#include "framework/meta/MetaRegistry.h"
#include "framework/meta/StandardTypes.h"
#include "support/Raises.h"

namespace {

using namespace rk::zero;
using namespace rk::zero::meta;
using catalogue::Catalogue;
using catalogue::registerCatalogue;

MetaRegistry& registry() { return *MetaRegistry::getInstance(); }

/// The identifier of a class that the metamodel lacks.
const std::string mapId = "7d3f0a8e-1b2c-4d5e-8f90-a1b2c3d4e5f6";

// Gives the rollback test a non-null invoker to set. `Book.lend` has none at first, so a null
// invoker afterwards shows that the change was undone.
class NoInvoker : public AbstractMethodInvoker {
 public:
  boost::optional<Value> invoke(const ModelElement&, const std::vector<Value>&) const override {
    return boost::none;
  }
};

/// Every test starts from a fresh registration of "library", which replaces that of the test before.
class LibraryTest : public ::testing::Test {
 protected:
  // Runs while the fixture is constructed, once per test. The registration takes the mutex and
  // thaws by itself, so a test body begins with a frozen registry and has to lock and thaw on its
  // own.
  Catalogue meta = registerCatalogue("library");

  /// Every element of the metamodel, for checks that hold for all of them.
  std::vector<ModelElement> elements() const {
    // Has to name each handle of `Catalogue`, 18 at present. An element added there but not here
    // would silently escape the checks for live and destroyed elements.
    return {meta.root,  meta.package, meta.item,   meta.book,       meta.author,    meta.catalogue,
            meta.title, meta.format,  meta.isbn,   meta.authors,    meta.name,      meta.books,
            meta.items, meta.lend,    meta.reader, meta.formatEnum, meta.hardcover, meta.paperback};
  }
};

TEST_F(LibraryTest, IsFoundAgainByNameAndUri) {
  // The UTF-16 overload looks up the dotted qualified name, the `std::string` overload the C++
  // name with "::". Both have to lead to the same element.
  EXPECT_EQ(registry().getType(u"library.Book"), meta.book);
  EXPECT_EQ(registry().getType(std::string("library::Book")), meta.book);
  EXPECT_EQ(registry().getType(u"library.Format"), meta.formatEnum);
  // An enum counts as a primitive type, so the narrower lookup finds it as well.
  EXPECT_EQ(registry().getPrimitiveType(u"library.Format"), meta.formatEnum);
  EXPECT_FALSE(registry().getType(u"library.Nothing"));

  EXPECT_EQ(registry().getRootPackage(u"urn:test:library"), meta.root);
  const std::vector<Package> roots = registry().getRootPackages();
  // A count, not a search, so that a root listed twice fails too.
  EXPECT_EQ(std::count(roots.begin(), roots.end(), meta.root), 1);
  EXPECT_EQ(meta.root->findType(u"Book"), meta.book);
  EXPECT_EQ(meta.root->getImportedPackageURIs(),
            std::vector<std::u16string>{std::u16string(MetaRegistry::FRAMEWORK_URI)});
}

TEST_F(LibraryTest, QualifiedNamesJoinTheOwnersNames) {
  // The raw pointers own nothing; they let handles of different types share one table through
  // their common base. An owner whose own qualified name is empty adds neither text nor dot: the
  // root gives u"", so its sub-package is "library" and not ".library". From there each step adds
  // one name, down to "library.Book.lend.reader".
  const struct {
    const NamedElementImpl* element;
    std::u16string expected;
  } cases[] = {
      {meta.root.getImpl(), u""},
      {meta.package.getImpl(), u"library"},
      {meta.book.getImpl(), u"library.Book"},
      {meta.isbn.getImpl(), u"library.Book.isbn"},
      {meta.title.getImpl(), u"library.Item.title"},
      {meta.lend.getImpl(), u"library.Book.lend"},
      {meta.reader.getImpl(), u"library.Book.lend.reader"},
      {meta.paperback.getImpl(), u"library.Format.PAPERBACK"},
      {ModelElement::metaClass().getImpl(), u"rk.zero.ModelElement"},
      {Class::metaClass().getImpl(), u"rk.zero.meta.Class"},
      {StandardTypes::boolean().getImpl(), u"Boolean"},
      {StandardTypes::model().getImpl(), u"rk.zero.RKModel"},
  };
  for (const auto& [element, expected] : cases) EXPECT_EQ(element->getQualifiedName(), expected);
}

TEST_F(LibraryTest, ATypeConformsToItselfAndAClassToItsSuperclasses) {
  // Conformance runs upwards only and over several steps: Book reaches ModelElement by way of
  // Item, but Item does not conform to Book. An enum does not conform to its underlying type, so
  // Format fails against Integer although it is stored as one. String and StdString are unrelated
  // types.
  const struct {
    Type type;
    Type other;
    bool expected;
  } cases[] = {
      {meta.book, meta.book, true},
      {meta.book, meta.item, true},
      {meta.book, ModelElement::metaClass(), true},
      {meta.item, meta.book, false},
      {meta.author, meta.item, false},
      {meta.formatEnum, meta.formatEnum, true},
      {meta.formatEnum, StandardTypes::integer(), false},
      {StandardTypes::string(), StandardTypes::stdString(), false},
      {Enum::metaClass(), PrimitiveType::metaClass(), true},
      {Class::metaClass(), Type::metaClass(), true},
      {Property::metaClass(), TypedElement::metaClass(), true},
      {Property::metaClass(), Type::metaClass(), false},
      {Package::metaClass(), ModelElement::metaClass(), true},
  };
  for (const auto& [type, other, expected] : cases) {
    EXPECT_EQ(type->conformsTo(other), expected) << fl::i18n::ustring_to_utf8(type->getQualifiedName()) << " "
                                                 << fl::i18n::ustring_to_utf8(other->getQualifiedName());
  }
}

TEST_F(LibraryTest, OwnersListWhatTheyOwnInTheirOrder) {
  EXPECT_EQ(meta.package->getParentPackage(), meta.root);
  EXPECT_EQ(meta.root->getSubPackages(), std::vector<Package>{meta.package});
  // The order is not by name, since Item stands before Author. A change that sorted this list
  // would fail here.
  EXPECT_EQ(meta.package->getOwnedTypes(),
            (std::vector<Type>{meta.item, meta.book, meta.author, meta.catalogue, meta.formatEnum}));
  EXPECT_EQ(meta.book->getOwningPackage(), meta.package);

  // The root's properties first, each class's by name.
  EXPECT_EQ(meta.book->getAllProperties(),
            (std::vector<Property>{meta.format, meta.title, meta.authors, meta.isbn}));
  // The lookup by name includes inherited properties: Book answers with the property that Item
  // owns. It does not look down into subclasses, as the next check shows.
  EXPECT_EQ(meta.book->findProperty(u"title"), meta.title);
  EXPECT_FALSE(meta.item->findProperty(u"isbn"));
  EXPECT_EQ(meta.title->getOwningType(), meta.item);
  EXPECT_EQ(meta.book->getOwnedOperations(), std::vector<Operation>{meta.lend});
  EXPECT_EQ(meta.book->findOperation(u"lend"), meta.lend);
  EXPECT_EQ(meta.lend->getOwningType(), meta.book);
  EXPECT_EQ(meta.lend->getArguments(), std::vector<Argument>{meta.reader});
  EXPECT_EQ(meta.reader->getOperation(), meta.lend);

  EXPECT_EQ(meta.formatEnum->getLiterals(), (std::vector<EnumLiteral>{meta.hardcover, meta.paperback}));
  EXPECT_EQ(meta.formatEnum->findLiteral(u"PAPERBACK"), meta.paperback);
  // Literals are found by value as well as by name. The values are 0 and 1, so 2 yields an empty
  // handle instead of raising an error.
  EXPECT_EQ(meta.formatEnum->findLiteral(0), meta.hardcover);
  EXPECT_FALSE(meta.formatEnum->findLiteral(2));
  EXPECT_EQ(meta.paperback->getParentEnum(), meta.formatEnum);
  EXPECT_EQ(meta.formatEnum->getUnderlyingType(), StandardTypes::integer());
}

TEST_F(LibraryTest, APropertyTakesItsBoundsFromItsKind) {
  // A String such as `name` may be missing, hence 0..1, while the StdString `isbn` has exactly one
  // value, 1..1. A collection starts at 0 and has no upper limit. `isMany` follows the upper
  // bound: 1 gives false, UNBOUNDED gives true.
  const struct {
    Property property;
    int lower;
    std::uint32_t upper;
    bool many;
  } cases[] = {
      {meta.name, 0, 1, false},
      {meta.isbn, 1, 1, false},
      {meta.authors, 0, TypedElementImpl::UNBOUNDED, true},
      {meta.items, 0, TypedElementImpl::UNBOUNDED, true},
  };
  for (const auto& [property, lower, upper, many] : cases) {
    EXPECT_EQ(property->getLower(), lower) << fl::i18n::ustring_to_utf8(property->getQualifiedName());
    EXPECT_EQ(property->getUpper(), upper) << fl::i18n::ustring_to_utf8(property->getQualifiedName());
    EXPECT_EQ(property->isMany(), many) << fl::i18n::ustring_to_utf8(property->getQualifiedName());
  }
  // No default, a default of no value, and a text.
  EXPECT_FALSE(meta.isbn->getDefaultValue());
  // Compared with an empty optional of the exact type, because a plain test for emptiness would
  // not tell this default from the missing one of `isbn`.
  EXPECT_TRUE(meta.title->getDefaultValue() == boost::optional<std::u16string>());
  // The default of an enum property is kept as the literal's name, not as its value 1 or as a
  // handle.
  EXPECT_TRUE(meta.format->getDefaultValue() == boost::optional<std::u16string>(u"PAPERBACK"));
}

// No transaction is begun here, so the new names "code" and "title" stay after the test, until the
// next registration of "library" replaces the elements.
TEST_F(LibraryTest, PropertyNamesAreUniqueWithinAType) {
  const std::lock_guard lock(registry().getMutex());
  const auto thawer = registry().getFreezer().thaw();

  EXPECT_RAISES(UniquenessConstraint, meta.isbn->setName(u"authors"));
  // A refused rename must leave both the name and the lookup by name as they were.
  EXPECT_EQ(meta.isbn->getName(), u"isbn");
  EXPECT_EQ(meta.book->findProperty(u"authors"), meta.authors);

  meta.isbn->setName(u"code");
  // The lookup has to follow the rename: the new name is entered and the old one removed.
  EXPECT_EQ(meta.book->findProperty(u"code"), meta.isbn);
  EXPECT_FALSE(meta.book->findProperty(u"isbn"));

  // Another type's property of the same name may not move in either.
  const Property second = meta.author->findProperty(u"name");
  // Allowed, because Author has no "title" of its own. Only the move into Item, which has one,
  // breaks the rule, and the property then stays with Author.
  second->setName(u"title");
  EXPECT_RAISES(UniquenessConstraint, second->setOwningType(meta.item));
  EXPECT_EQ(second->getOwningType(), meta.author);
}

TEST_F(LibraryTest, AFrozenRegistryRefusesEveryChange) {
  // Stops the test if the registry is thawed, since the calls below would then really change the
  // shared metamodel.
  ASSERT_TRUE(registry().getModel()->isFrozen());
  const std::size_t count = registry().getModel()->getElementCount();

  EXPECT_RAISES(CannotModifyFrozenModel, meta.book->setName(u"Volume"));
  EXPECT_RAISES(CannotModifyFrozenModel, meta.book->setSuperclass(meta.author));
  EXPECT_RAISES(CannotModifyFrozenModel, meta.isbn->setOwningType(meta.author));
  EXPECT_RAISES(CannotModifyFrozenModel, meta.isbn->setIsDerived(true));
  EXPECT_RAISES(CannotModifyFrozenModel, meta.paperback->setValue(7));
  EXPECT_RAISES(CannotModifyFrozenModel, meta.package->setParentPackage(Package()));
  EXPECT_RAISES(CannotModifyFrozenModel, meta.root->destroy());
  // Creating an element counts as a change too, whether directly in the model or through a
  // package's factory method.
  EXPECT_RAISES(CannotModifyFrozenModel, Package::create(registry().getModel(), {}));
  EXPECT_RAISES(CannotModifyFrozenModel,
                catalogue::metaPackage().createClass(u"Map", "library.Map", false, mapId));

  EXPECT_EQ(meta.book->getName(), u"Book");
  EXPECT_EQ(meta.book->getSuperclass(), meta.item);
  EXPECT_EQ(meta.isbn->getOwningType(), meta.book);
  EXPECT_FALSE(meta.isbn->isDerived());
  EXPECT_EQ(meta.paperback->getValue(), 1);
  EXPECT_EQ(meta.package->getParentPackage(), meta.root);
  EXPECT_TRUE(meta.root);
  // Catches an element that a refused creation added before it raised, which the checks on single
  // elements would miss.
  EXPECT_EQ(registry().getModel()->getElementCount(), count);
}

TEST_F(LibraryTest, ASecondRegistrationWithTheSameIdentifiersReplacesTheFirst) {
  const std::size_t count = registry().getModel()->getElementCount();
  const Catalogue second = registerCatalogue("library");

  // The vector holds copies of the handles and is gone after the loop, so it does not raise the
  // reference counts read at the end of the test.
  for (const ModelElement& element : elements()) EXPECT_FALSE(element);
  // A destroyed element stays in memory while a handle holds it, so its identifier can still be
  // read. Both registrations derive it from "library" and "Book", hence the match.
  EXPECT_EQ(second.book->getUuid(), meta.book->getUuid());
  EXPECT_EQ(registry().getType(u"library.Book"), second.book);
  EXPECT_EQ(registry().getRootPackage(u"urn:test:library"), second.root);
  const std::vector<Package> roots = registry().getRootPackages();
  // Searches by URI and not by handle, so that a root left over from the first registration would
  // make the count 2.
  EXPECT_EQ(std::count_if(roots.begin(), roots.end(),
                          [](const Package& root) { return root->getUri() == u"urn:test:library"; }),
            1);
  EXPECT_EQ(registry().getModel()->getElementCount(), count);

  // The old elements let go of each other: only this test's handles hold these now.
  const std::initializer_list<const ElementImpl*> released = {meta.package.getImpl(), meta.isbn.getImpl(),
                                                              meta.books.getImpl(), meta.reader.getImpl(),
                                                              meta.paperback.getImpl()};
  // `getImpl()` yields plain pointers that add nothing to the counts. A former owner, opposite or
  // member that still held one of these elements would raise its count to 2 or more and keep it in
  // memory.
  for (const ElementImpl* element : released) {
    EXPECT_EQ(element->referenceCount(), 1);
  }
}

// Uses a name of its own, "archive", which must not be registered before this test starts. The
// second try leaves it registered.
TEST(Registration, OneThatEndsWithoutCommitLeavesNothingBehindAndASecondTrySucceeds) {
  const std::size_t count = registry().getModel()->getElementCount();
  const std::uint64_t generation = registry().getGeneration();

  // The fault strikes late, after the elements have been created and linked, so the rollback has a
  // whole metamodel to take away.
  EXPECT_RAISES(UniquenessConstraint, registerCatalogue("archive", catalogue::Fault::SecondTitle));
  EXPECT_EQ(registry().getModel()->getElementCount(), count);
  EXPECT_FALSE(registry().getModel()->findElement(catalogue::identifierOf("archive", "")));
  EXPECT_FALSE(registry().getModel()->findElement(catalogue::identifierOf("archive", "Book")));
  EXPECT_FALSE(registry().getType(u"archive.Book"));
  EXPECT_FALSE(registry().getType(std::string("archive::Book")));
  EXPECT_FALSE(registry().getRootPackage(u"urn:test:archive"));
  EXPECT_TRUE(registry().getModel()->isFrozen());
  // The generation is not rolled back with the elements. It moves on even though the net result is
  // no change, so an equal number cannot hide an attempt in between.
  EXPECT_GT(registry().getGeneration(), generation);

  const Catalogue archive = registerCatalogue("archive");
  EXPECT_EQ(registry().getType(u"archive.Book"), archive.book);
  EXPECT_EQ(registry().getRootPackage(u"urn:test:archive"), archive.root);
  EXPECT_EQ(archive.book->getUuid(), catalogue::identifierOf("archive", "Book"));
}

TEST_F(LibraryTest, LiteralsThatShareAValueAnswerToItByTheFirstName) {
  const std::lock_guard lock(registry().getMutex());
  const auto thawer = registry().getFreezer().thaw();
  const Transaction transaction = registry().getModel()->beginTransaction(true);
  // Both literals now have the value 0, and HARDCOVER sorts before PAPERBACK.
  meta.paperback->setValue(0);
  EXPECT_EQ(meta.formatEnum->findLiteral(0), meta.hardcover);
  // The order of the names decides, not the order in which the literals were added.
  meta.hardcover->setName(u"RING_BOUND");
  EXPECT_EQ(meta.formatEnum->findLiteral(0), meta.paperback);
  // Literals, unlike properties, may share a name. With name and value both equal, `hardcover` is
  // the one that answers.
  meta.hardcover->setName(u"PAPERBACK");
  EXPECT_EQ(meta.formatEnum->findLiteral(0), meta.hardcover);
  // No literal has the value 1 any more, since `paperback` gave it up for 0.
  EXPECT_FALSE(meta.formatEnum->findLiteral(1));
}

TEST_F(LibraryTest, ATransactionThatEndsWithoutCommitUndoesEveryChange) {
  const std::lock_guard lock(registry().getMutex());
  const auto thawer = registry().getFreezer().thaw();
  // Taken before the changes, because losing the superclass also takes away the inherited `format`
  // and `title`.
  const std::vector<Property> properties = meta.book->getAllProperties();
  {
    // The inner scope ends the transaction before the checks, which still run under the lock and
    // the thaw.
    const Transaction transaction = registry().getModel()->beginTransaction(true);
    meta.book->setName(u"Volume");
    meta.book->setSuperclass(Class());
    meta.book->setIsAbstract(true);
    // The rename and the move touch the same property, so the rollback must restore its name, its
    // owner and the lookups of both classes.
    meta.isbn->setName(u"code");
    meta.isbn->setOwningType(meta.author);
    meta.title->setType(StandardTypes::stdString());
    meta.title->setDefaultValue(std::u16string(u"untitled"));
    meta.authors->setOpposite(meta.items);
    meta.books->setQualifiedBy(meta.isbn);
    meta.lend->setInvoker(std::make_unique<NoInvoker>());
    meta.reader->setOperation(Operation());
    meta.paperback->setValue(7);
    meta.paperback->setParentEnum(Enum());
    meta.formatEnum->setOwningPackage(meta.root);
    meta.package->setUri(u"urn:elsewhere");
    meta.package->setParentPackage(Package());
    const Class added = catalogue::metaPackage().createClass(u"Map", "library.Map", false, mapId);
    added->setOwningPackage(meta.package);
    // Takes `items` along. After the rollback the existing handles must be alive again, and the
    // class must be found by its registered name.
    meta.catalogue->destroy();
  }
  EXPECT_EQ(meta.book->getName(), u"Book");
  EXPECT_EQ(meta.book->getSuperclass(), meta.item);
  EXPECT_FALSE(meta.book->isAbstract());
  EXPECT_EQ(meta.book->getAllProperties(), properties);
  EXPECT_EQ(meta.isbn->getOwningType(), meta.book);
  EXPECT_FALSE(meta.author->findProperty(u"isbn"));
  EXPECT_EQ(meta.title->getType(), StandardTypes::string());
  EXPECT_TRUE(meta.title->getDefaultValue() == boost::optional<std::u16string>());
  EXPECT_EQ(meta.authors->getOpposite(), meta.books);
  EXPECT_FALSE(meta.books->getQualifiedBy());
  EXPECT_EQ(meta.lend->getArguments(), std::vector<Argument>{meta.reader});
  EXPECT_EQ(meta.lend->getInvoker(), nullptr);
  EXPECT_EQ(meta.formatEnum->getLiterals(), (std::vector<EnumLiteral>{meta.hardcover, meta.paperback}));
  EXPECT_EQ(meta.paperback->getValue(), 1);
  // Positions count as well: Catalogue was destroyed and Format moved to another package, yet they
  // return as fourth and fifth.
  EXPECT_EQ(meta.package->getOwnedTypes(),
            (std::vector<Type>{meta.item, meta.book, meta.author, meta.catalogue, meta.formatEnum}));
  EXPECT_EQ(meta.package->getUri(), u"urn:test:library/library");
  EXPECT_EQ(meta.root->getSubPackages(), std::vector<Package>{meta.package});
  for (const ModelElement& element : elements()) EXPECT_TRUE(element);
  EXPECT_EQ(meta.catalogue->findProperty(u"items"), meta.items);
  EXPECT_EQ(registry().getType(u"library.Catalogue"), meta.catalogue);
  EXPECT_FALSE(registry().getType(u"library.Map"));
}

TEST_F(LibraryTest, RegistryChangesInATransactionThatEndsWithoutCommitAreUndone) {
  const std::lock_guard lock(registry().getMutex());
  const auto thawer = registry().getFreezer().thaw();
  {
    const Transaction transaction = registry().getModel()->beginTransaction(true);
    // A new class takes the name, and an old one too; the root package goes.
    const Class added = catalogue::metaPackage().createClass(u"Map", "library.Map", false, mapId);
    registry().registerType(added, nullptr, nullptr);
    // The new class takes "library::Book" over from `meta.book`; a name belongs to the type that
    // registered it last.
    registry().registerTypeNames(added, "library::Book", "library::Map", "");
    EXPECT_EQ(registry().getType(std::string("library::Book")), added);
    registry().registerTypeNames(meta.author, "library::Book", "", "");
    EXPECT_EQ(registry().getType(std::string("library::Book")), meta.author);
    registry().unregisterRootPackage(u"urn:test:library");
    EXPECT_FALSE(registry().getRootPackage(u"urn:test:library"));
  }
  // The name changed hands twice, from `book` to `added` to `author`. The rollback must go back
  // through both steps, not just to the holder before the last.
  EXPECT_EQ(registry().getType(std::string("library::Book")), meta.book);
  EXPECT_FALSE(registry().getType(std::string("library::Map")));
  EXPECT_EQ(registry().getRootPackage(u"urn:test:library"), meta.root);
}

TEST_F(LibraryTest, DestroyingTheRootPackageDestroysTheWholePackage) {
  {
    const std::lock_guard lock(registry().getMutex());
    const auto thawer = registry().getFreezer().thaw();
    // There is no transaction to undo this. Destruction passes from owner to owned, from the root
    // down to arguments and literals.
    meta.root->destroy();
  }
  for (const ModelElement& element : elements()) EXPECT_FALSE(element);
  EXPECT_FALSE(registry().getType(u"library.Book"));
  EXPECT_FALSE(registry().getRootPackage(u"urn:test:library"));
  // The framework's own types live under another root and must survive.
  EXPECT_TRUE(registry().getType(u"rk.zero.meta.Class"));
}

TEST_F(LibraryTest, AClassMakesItsBuilderThroughItsFactory) {
  const Model model = Model::create();
  // The counter runs on across tests, so only the difference from this starting value means
  // something.
  const int made = catalogue::bookBuildersMade();

  const std::unique_ptr<ElementBuilder> builder = meta.book->instantiateBuilder(model);
  ASSERT_TRUE(builder);
  EXPECT_EQ(builder->getModel(), model);
  EXPECT_EQ(catalogue::bookBuildersMade(), made + 1);

  // A class that cannot make a builder returns null instead of raising an error, and the unchanged
  // count below shows that the factory of Book was not called in its place.
  EXPECT_FALSE(meta.item->instantiateBuilder(model)) << "abstract";
  EXPECT_FALSE(meta.author->instantiateBuilder(model)) << "no factory";
  EXPECT_EQ(catalogue::bookBuildersMade(), made + 1);
}

}  // namespace

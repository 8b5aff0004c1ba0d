/*
 * Builds a small metamodel of items, books, authors and a catalogue, and registers it under a name
 * the caller chooses. Registration::run first removes an earlier package of that name, then
 * creates the elements, connects them and registers the root package after the commit.
 * Identifiers, URIs and registered type names all derive from the name, so the same name finds its
 * predecessor again while different names can stand side by side.
 */
#include "Catalogue.h"

#include <boost/uuid/name_generator_sha1.hpp>
#include <boost/uuid/uuid_io.hpp>

#include "foundation/TextConversion.h"
#include "framework/ElementBuilder.h"
#include "framework/TextSequence.h"
#include "framework/meta/MetaRegistry.h"
#include "framework/meta/StandardTypes.h"
#include "support/RegistrationScope.h"

namespace catalogue {
namespace {

using namespace rk::zero;
using namespace rk::zero::meta;

/// A builder that builds nothing: the tests only ask where it came from.
class BookBuilder : public ElementBuilder {
 public:
  explicit BookBuilder(const Model& model) : ElementBuilder(model, 1) {}
  Class getMetaClass() const override { return {}; }

 protected:
  ModelElement doCreate(bool, const boost::uuids::uuid&) override { return {}; }
};

// Goes up with each call of the factory, whichever catalogue the book class belongs to, and is not
// reset.
int bookBuilders = 0;

std::unique_ptr<ElementBuilder> makeBookBuilder(const Model& model) {
  ++bookBuilders;
  return std::make_unique<BookBuilder>(model);
}

AbstractOwnedCollection* noCollection(const ModelElement&, const Property&) { return nullptr; }

class Registration : public AbstractMetaPackage {
 public:
  explicit Registration(std::string name) : name_(std::move(name)) {}

  Catalogue run(Fault fault) const {
    // Declared first and so released last: the scope spans the removal of the old package as well
    // as the new registration.
    const support::RegistrationScope scope;
    const Model model = scope.registry().getModel();

    const boost::uuids::uuid rootId = identifierOf(name_, "");
    // The root's identifier depends on the name alone, so a hit means this name was registered
    // before. The removal has its own transaction, committed before an element with the same
    // identifier is created.
    if (const ModelElement earlier = model->findElement(rootId)) {
      Transaction transaction = model->beginTransaction(true);
      // Has to precede destroy, because the URI is read from the package itself.
      unregisterRootPackage(
          Package(Counted<PackageImpl>(dynamic_cast<PackageImpl*>(earlier.getImpl())))->getUri());
      earlier->destroy();
      transaction.commit();
    }

    Transaction transaction = model->beginTransaction(true);
    Catalogue meta;
    meta.root = Package::create(model, rootId);
    meta.root->setOrigin(u"");
    meta.root->setUri(rootUri(name_));
    auto& imports = static_cast<TextSequence&>(meta.root->getImportedPackageURIsMutable());
    imports.assign({std::u16string(MetaRegistry::FRAMEWORK_URI)});
    instantiate(meta);
    weave(meta, scope.registry());
    if (fault == Fault::SecondTitle) {
      // Same name and owner as the first title but a different identifier, so the two clash by
      // name only.
      createProperty(u"title", ValueFlags::Optional, false, id("Item.title2"))->setOwningType(meta.item);
    }
    transaction.commit();
    // Reached only after the commit, so an exception while building never leaves this root
    // registered.
    registerRootPackage(meta.root);
    return meta;
  }

 private:
  // Text form, for the create functions that take a string; operations and arguments take the uuid
  // from identifierOf directly.
  std::string id(const std::string& part) const { return boost::uuids::to_string(identifierOf(name_, part)); }
  std::string host(const std::string& className) const { return name_ + "." + className; }

  // Creates elements and sets what concerns each one alone. References wait for weave, because
  // some run both ways: Book.authors needs Author and Author.books needs Book.
  void instantiate(Catalogue& meta) const {
    // For the name "tests" the root has the URI urn:test:tests and this package
    // urn:test:tests/tests.
    meta.package =
        createPackage(fl::i18n::to_ustring(name_), rootUri(name_) + u"/" + fl::i18n::to_ustring(name_));

    meta.item = createClass(u"Item", host("Item"), true, id("Item"));
    meta.title = createProperty(u"title", ValueFlags::Required, false, id("Item.title"));
    meta.title->setIsOrdered(true);
    meta.title->setDefaultValue(boost::none);
    setPropertyIndex(meta.title, 1);
    meta.format = createProperty(u"format", ValueFlags::Required, false, id("Item.format"));
    // The default is given as text and has to match the name of a literal of the enum created
    // below.
    meta.format->setDefaultValue(std::u16string(u"PAPERBACK"));
    setPropertyIndex(meta.format, 2);
    setXobsDispCategory(meta.format, "Main");

    meta.book = createClass(u"Book", host("Book"), false, id("Book"));
    setOrderedXobsDispCategories(meta.book, {"Main", "Code"});
    meta.isbn = createProperty(u"isbn", ValueFlags::Required, false, id("Book.isbn"));
    // Book's indexes continue after Item's 1 and 2, since Book inherits those properties and an
    // index must not occur twice in one class.
    setPropertyIndex(meta.isbn, 3);
    meta.authors = createProperty(u"authors", ValueFlags::Set, false, id("Book.authors"));
    setPropertyIndex(meta.authors, 4);
    setXobsDispSkipEmpty(meta.authors);
    meta.lend = createOperation(u"lend", identifierOf(name_, "Book.lend"));
    meta.lend->setIsPublic(true);
    meta.reader = createArgument(u"reader", identifierOf(name_, "Book.lend.reader"));
    meta.reader->setIsInput(true);

    meta.author = createClass(u"Author", host("Author"), false, id("Author"));
    meta.name = createProperty(u"name", ValueFlags::Optional, false, id("Author.name"));
    meta.books = createProperty(u"books", ValueFlags::Set, false, id("Author.books"));

    meta.catalogue = createClass(u"Catalogue", host("Catalogue"), false, id("Catalogue"));
    meta.items = createProperty(u"items", ValueFlags::Sequence, true, id("Catalogue.items"));
    meta.items->setIsOrdered(true);

    meta.formatEnum = createEnum(u"Format", id("Format"));
    meta.hardcover = createEnumLiteral(u"HARDCOVER", 0, id("Format.HARDCOVER"));
    meta.paperback = createEnumLiteral(u"PAPERBACK", 1, id("Format.PAPERBACK"));
  }

  // Connects what instantiate made, so every handle in meta must already be filled. Types are
  // registered last, when their names, packages and superclasses are in place.
  void weave(const Catalogue& meta, MetaRegistry& registry) const {
    meta.package->setParentPackage(meta.root);
    const struct {
      const Class& metaClass;
      Class superclass;
      bool hasBuilder;
    } classes[] = {
        {meta.item, ModelElement::metaClass(), false},
        {meta.book, meta.item, true},
        {meta.author, ModelElement::metaClass(), false},
        {meta.catalogue, ModelElement::metaClass(), false},
    };
    for (const auto& entry : classes) {
      entry.metaClass->setOwningPackage(meta.package);
      entry.metaClass->setSuperclass(entry.superclass);
    }

    // The table holds references to handles in meta, which outlives it. Primitive types are looked
    // up in the registry by name; the others come from instantiate.
    const struct {
      const Property& property;
      const Class& owner;
      Type type;
    } properties[] = {
        {meta.title, meta.item, registry.getType(u"String")},
        {meta.format, meta.item, meta.formatEnum},
        {meta.isbn, meta.book, registry.getType(u"StdString")},
        {meta.authors, meta.book, meta.author},
        {meta.name, meta.author, registry.getType(u"String")},
        {meta.books, meta.author, meta.book},
        {meta.items, meta.catalogue, meta.item},
    };
    for (const auto& entry : properties) {
      entry.property->setOwningType(entry.owner);
      entry.property->setType(entry.type);
      entry.property->setIsQualificationUnique(true);
    }

    // Each end has to be told about the other; both are sets, so a book can have several authors
    // and an author several books.
    meta.authors->setOpposite(meta.books);
    meta.books->setOpposite(meta.authors);

    meta.lend->setOwningType(meta.book);
    meta.reader->setType(meta.author);
    meta.reader->setOperation(meta.lend);
    // Lower and upper bound of 1 together mean exactly one reader per call.
    meta.reader->setLower(1);
    meta.reader->setUpper(1);
    meta.lend->setType(registry.getType(u"Boolean"));

    meta.formatEnum->setOwningPackage(meta.package);
    meta.formatEnum->setUnderlyingType(StandardTypes::integer());
    meta.hardcover->setParentEnum(meta.formatEnum);
    meta.paperback->setParentEnum(meta.formatEnum);

    for (const auto& entry : classes) {
      registry.registerType(entry.metaClass, noCollection, entry.hasBuilder ? makeBookBuilder : nullptr);
      const std::string className = fl::i18n::ustring_to_utf8(entry.metaClass->getName());
      // With the name "tests", Book is registered as tests::Book and as tests.Book.
      registry.registerTypeNames(entry.metaClass, name_ + "::" + className, host(className), "");
    }
    registry.registerType(meta.formatEnum, noCollection, nullptr);
    registry.registerTypeNames(meta.formatEnum, name_ + "::Format", host("Format"), "");
  }

  std::string name_;
};

}  // namespace

// The identifier is a hash of name and part, so equal input gives the same one in every run. The
// slash keeps the two apart: "a" with "bc" hashes a/bc, "ab" with "c" hashes ab/c.
boost::uuids::uuid identifierOf(const std::string& name, const std::string& part) {
  // Changing any of these bytes changes every identifier derived here.
  constexpr boost::uuids::uuid catalogueNamespace{
      {0x2f, 0x1c, 0x7a, 0x90, 0x4b, 0x3e, 0x4d, 0x5a, 0x9c, 0x61, 0x0e, 0x8d, 0x37, 0xb2, 0x55, 0xa4}};
  return boost::uuids::name_generator_sha1(catalogueNamespace)(name + "/" + part);
}

std::u16string rootUri(const std::string& name) { return u"urn:test:" + fl::i18n::to_ustring(name); }

// A temporary is enough, since run keeps nothing in the Registration.
Catalogue registerCatalogue(const std::string& name, Fault fault) { return Registration(name).run(fault); }

int bookBuildersMade() { return bookBuilders; }

// Only constructs the package object, on first call; run is not called, so no catalogue is
// registered by this.
const AbstractMetaPackage& metaPackage() {
  static const Registration registration("tests");
  return registration;
}

}  // namespace catalogue

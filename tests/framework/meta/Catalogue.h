// The tests' own small metamodel, a library catalogue, registered the way a metamodel registers itself:
// under the registry's mutex and a thaw, in one transaction, replacing an earlier registration with the
// same identifiers. Its name also seeds its identifiers, so that "library" and "archive" are two
// metamodels of the same shape that can live side by side.
//
//   Item (abstract): title String, format Format      Book : Item: isbn StdString, authors Author (set)
//   Author: name String, books Book (set)             Catalogue: items Item (sequence, owned)
//   Book.lend(reader : Author) : Boolean              Format: HARDCOVER 0, PAPERBACK 1
// `Book.authors` and `Author.books` are the two ends of one association.
#pragma once

#include <string>

#include <boost/uuid/uuid.hpp>

#include "framework/meta/AbstractMetaPackage.h"

namespace catalogue {

struct Catalogue {
  rk::zero::meta::Package root, package;
  rk::zero::meta::Class item, book, author, catalogue;
  rk::zero::meta::Property title, format, isbn, authors, name, books, items;
  rk::zero::meta::Operation lend;
  rk::zero::meta::Argument reader;
  rk::zero::meta::Enum formatEnum;
  rk::zero::meta::EnumLiteral hardcover, paperback;
};

/// How a registration goes wrong on purpose: after weaving, a second property "title" joins `Item`.
enum class Fault { None, SecondTitle };

/// The identifier that `name` (such as "library") gives to its element `part` (such as "Book.isbn").
boost::uuids::uuid identifierOf(const std::string& name, const std::string& part);

/// The namespace URI of the metamodel's root package.
std::u16string rootUri(const std::string& name);

/// Registers the metamodel `name`. `Book` gets a builder factory, and every type a collection factory that
/// makes nothing.
Catalogue registerCatalogue(const std::string& name, Fault fault = Fault::None);

/// How many builders the factory of `Book` has made.
int bookBuildersMade();

/// For making meta elements in the tests themselves.
const rk::zero::meta::AbstractMetaPackage& metaPackage();

}  // namespace catalogue

// The references that one model file gives: gathered while its tags are read, then checked and set once
// every element of the file exists, since a reference may name an element that comes later in the file.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include <boost/container/small_vector.hpp>
#include <boost/uuid/uuid.hpp>

#include "framework/Model.h"
#include "framework/meta/MetaElements.h"
#include "xml/ParseError.h"

namespace rk::zero::io::internal {

class ReferenceTable {
 public:
  /// Most references are single-valued, and their one target needs no allocation of its own.
  using Targets = boost::container::small_vector<boost::uuids::uuid, 1>;

  /// The element `owner`'s reference `property` names `targets`, in this order.
  void add(const boost::uuids::uuid& owner, const meta::Property& property, Targets&& targets,
           TextPosition position);

  /// Checks every reference, then sets each link once; raises `ParseError` for the first reference that
  /// fails, with `path`. A target must be an element of `model` whose class fits the property. Where both
  /// ends of a two-way link are written they must agree, and the link is set through one of them: the
  /// many-valued end, whose order is then the written one, else the end written first. Two elements may
  /// not name one element through a single-valued other end that is not written.
  void link(ModelImpl& model, const std::string& path) const;

 private:
  struct Record {
    boost::uuids::uuid owner;
    meta::Property property;
    Targets targets;
    TextPosition position;
  };

  /// One end of a link: an element and one of its properties.
  struct End {
    boost::uuids::uuid element;
    const meta::PropertyImpl* property;

    bool operator==(const End&) const = default;
  };
  struct EndHash {
    std::size_t operator()(const End& end) const;
  };
  /// The written ends that have another end, each with its record.
  using WrittenEnds = std::unordered_map<End, std::size_t, EndHash>;

  WrittenEnds writtenEnds() const;
  /// The targets of every record, in order. Raises for the first record that fails a check.
  std::vector<ModelElement> check(const ModelImpl& model, const std::string& path,
                                  const WrittenEnds& written) const;
  void setLinks(const ModelImpl& model, const std::string& path, const WrittenEnds& written,
                const std::vector<ModelElement>& targets) const;
  /// Whether the link of record `index` to `target` is set through the other end instead.
  bool setByOtherEnd(std::size_t index, const boost::uuids::uuid& target, const WrittenEnds& written) const;

  /// The reason follows the property's name.
  [[noreturn]] static void fail(const std::string& path, const Record& record, const std::string& reason);

  std::vector<Record> records_;
};

}  // namespace rk::zero::io::internal

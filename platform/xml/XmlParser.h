// The reader of model files in XML: the root tag `model` names a registered root package by its namespace,
// the tags below it name classes and containment properties, and attributes give the other properties.
//
// It streams: the file is read in chunks, each top-level element is created as soon as its end tag is read,
// and the references are set once the file has ended. It accepts no DOCTYPE, so it never expands or fetches
// an entity.
#pragma once

#include "xml/Parser.h"

namespace rk::zero::io {

class XmlParser : public Parser {
 public:
  XmlParser() = default;
  ~XmlParser() override;

 protected:
  void parseStream(std::istream& input, const std::string& path) override;
};

}  // namespace rk::zero::io

// The base of the model file readers: a reader fills its target model with the elements of one file.
//
//   rk::zero::io::XmlParser parser;
//   parser.setModel(model);
//   parser.parseFile(path);
#pragma once

#include <istream>
#include <string>

#include "framework/Model.h"

namespace rk::zero::io {

class Parser {
 public:
  Parser() = default;
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;
  virtual ~Parser();

  /// The model that a read fills; the reader shares it with the caller.
  const Model& getModel() const { return model_; }
  void setModel(const Model& model) { model_ = model; }

  /// Adds the file's elements to the target model, in one transaction. Raises `ParseError` for a file that
  /// cannot be read or that is not a model file, and leaves the model as it was. Raises
  /// `CannotCreateWithoutModel` when there is no live target model. The model keeps its name.
  void parseFile(const std::u16string& path);

 protected:
  /// Reads the open, non-empty file; `path` is the file's name as errors show it.
  virtual void parseStream(std::istream& input, const std::string& path) = 0;

 private:
  Model model_;
};

}  // namespace rk::zero::io

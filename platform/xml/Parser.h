// The base of the model file readers: a reader fills its target model with the elements of one file.
//
//   rk::zero::io::XmlParser parser;
//   parser.setModel(model);
//   parser.parseFile(path, rk::zero::io::UpdateModelURI::Keep);
#pragma once

#include <cstdint>
#include <istream>
#include <string>

#include "framework/Model.h"

namespace rk::zero::io {

/// What a read does with the name of its target model. A model is named when it is made, so a read leaves
/// the name as it is; this is the only choice.
enum class UpdateModelURI : std::uint8_t { Keep = 0 };

class Parser {
 public:
  using UpdateModelURI = io::UpdateModelURI;

  Parser() = default;
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;
  virtual ~Parser();

  /// The model that a read fills; the reader shares it with the caller.
  const Model& getModel() const { return model_; }
  void setModel(const Model& model) { model_ = model; }

  /// Adds the file's elements to the target model, in one transaction. Raises `ParseError` for a file that
  /// cannot be read or that is not a model file, and leaves the model as it was. Raises
  /// `CannotCreateWithoutModel` when there is no live target model.
  void parseFile(const std::u16string& path, UpdateModelURI update);

 protected:
  /// Reads the open, non-empty file; `path` is the file's name as errors show it.
  virtual void parseStream(std::istream& input, const std::string& path) = 0;

 private:
  Model model_;
};

}  // namespace rk::zero::io

// Comparisons of model files: each file is read into a model of its own with the framework's reader.
#include "comparison/RK0Comparison.h"
#include "xml/XmlParser.h"

namespace rk0Comparison {

using rk::zero::Model;

void RK0Comparison::XmlToModel(const std::u16string& path, Model& model) {
  rk::zero::io::XmlParser parser;
  parser.setModel(model);
  parser.parseFile(path);
}

void RK0Comparison::runRK0FileComparison(const std::u16string& leftPath, const std::u16string& rightPath) {
  // Declared in this order, the right model goes first.
  Model left = Model::create();
  Model right = Model::create();
  XmlToModel(leftPath, left);
  XmlToModel(rightPath, right);
  runRK0ModelInstanceComparison(left, right);
}

}  // namespace rk0Comparison

// Loads arbitrary bytes as a model file, through the engine's own file loading. A load either raises
// `ParseError` and leaves its model empty, or gives a model that keeps the framework's invariants and that
// a second load of the same bytes repeats exactly: the same text by reflection, and no difference for the
// comparison engine. Anything else that escapes, a broken check or a sanitizer report is a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "ModelChecks.h"
#include "comparison/RK0Comparison.h"
#include "foundation/TextConversion.h"
#include "metapackage/MetaPackageCompTestModel.h"
#include "xml/ParseError.h"

namespace {

using rk::zero::Model;

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "FINDING: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

/// The file that each input is written to: one per process, removed at exit.
class InputFile {
 public:
  InputFile() {
    const char* folder = std::getenv("TMPDIR");
    std::string pattern =
        std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/model-XXXXXX";
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0) fail("cannot make the input file " + pattern);
    close(descriptor);
    path_ = pattern;
  }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile() { std::remove(path_.c_str()); }

  std::u16string write(const std::uint8_t* data, std::size_t size) const {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out) fail("cannot write the input file " + path_);
    return fl::i18n::to_ustring(path_);
  }

 private:
  std::string path_;
};

/// The model that the bytes load into; empty where the load raised `ParseError`.
Model load(const std::u16string& path) {
  Model model = Model::create();
  try {
    rk0Comparison::RK0Comparison::XmlToModel(path, model);
  } catch (const rk::zero::io::ParseError&) {
    if (model->getElementCount() != 0 || model->getFirstTopLevelElement()) {
      fail("a refused file left " + std::to_string(model->getElementCount()) + " elements in its model");
    }
    return {};
  }
  return model;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  compTestModel::MetaPackageCompTestModel::getInstance();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const InputFile file;
  const std::u16string path = file.write(data, size);

  const Model first = load(path);
  if (!first) return 0;
  if (std::string fault = fuzzing::brokenInvariant(first); !fault.empty()) fail("a loaded model: " + fault);

  const Model second = load(path);
  if (!second) fail("a file that loaded once was refused the second time");
  const std::string text = fuzzing::dump(first);
  if (fuzzing::dump(second) != text) fail("two loads differ:\n" + text + "=>\n" + fuzzing::dump(second));

  rk0Comparison::RK0Comparison engine(false, false);
  engine.runRK0ModelInstanceComparison(first, second);
  const auto [left, right] = engine.getComparisonObj();
  if ((left && left->getIsDifferent()) || (right && right->getIsDifferent())) {
    fail("the engine finds two loads of one file different:\n" + text);
  }
  return 0;
}

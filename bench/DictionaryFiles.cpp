/*
 * Generates XML model files whose content depends on the arguments alone, so a left and a right
 * side can be written separately and still match by uuid. writeBulk settles the order of the
 * blocks, then passes each number through writeBlock and writeData; writeCrowd writes one owner
 * with a flat run of members. Both send their lines through a Writer, which puts out the header
 * when it opens and needs a closing finish call to end the root element and report failed writes.
 */
#include "DictionaryFiles.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {
namespace {

constexpr std::size_t hundred = 100;
constexpr unsigned shuffleSeed = 20171023;
constexpr const char* header =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<model xmlns=\"https://vemora.example/rk0/compTestModel/20171023\">\n";

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

class Writer {
 public:
  explicit Writer(const std::filesystem::path& path)
      : file_(std::fopen(path.c_str(), "w")), path_(path.string()) {
    if (!file_) throw std::runtime_error("cannot write " + path.string());
    std::fputs(header, file_.get());
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  /// A uuid of its own for each number: the same element on both sides has the same one.
  template <class... Args>
  void line(const char* format, Args... args) {
    // Nothing is checked or escaped: each argument must have the type its format names, such as
    // std::size_t for %zu, and texts must hold no XML markup characters.
    std::fprintf(file_.get(), format, args...);
  }

  /// Ends the file; raises where any write failed, so that a short file is never taken for a whole one.
  void finish() {
    std::fputs("</model>\n", file_.get());
    // Read before the close, which ends the stream. The close can fail too, as it flushes what is
    // still buffered; release keeps the deleter from closing a second time.
    const bool failed = std::ferror(file_.get()) != 0;
    if (std::fclose(file_.release()) != 0 || failed) throw std::runtime_error("cannot write " + path_);
  }

 private:
  std::unique_ptr<std::FILE, FileCloser> file_;
  std::string path_;
};

/// The text of uuid number `n`, as a file writes it.
struct Uuid {
  // The number becomes at least twelve hex digits, zero-padded: 100 ends in 000000000064. A
  // temporary's text stays valid until the end of the full expression, long enough for the call it
  // is passed to.
  explicit Uuid(std::size_t n) { std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012zx", n); }
  char text[64];
};

// Takes two numbers from the caller's serial, the element's and then its Type's, so the order of
// calls within a block decides the uuids.
void writeData(Writer& out, const char* property, const char* cls, std::size_t block, std::size_t index,
               std::size_t& serial, const char* unit) {
  const Uuid data(serial++);
  const Uuid type(serial++);
  out.line("      <%s class=\"%s\" uuid=\"%s\" Identifier=\"%s%zu\" Name=\"%s_%zu_%zu\">\n", property, cls,
           data.text, property, index, cls, block, index);
  out.line(
      "        <Type uuid=\"%s\" NumericType=\"double\" Unit=\"%s\" DesignMinimum=\"-1000\" "
      "DesignMaximum=\"1000\" Dimensions=\"[1 1]\" Complexity=\"real\"/>\n",
      type.text, unit);
  out.line("      </%s>\n", property);
}

void writeBlock(Writer& out, std::size_t block, bool changeUnit) {
  // Each block has its own range of uuids, so that an added or moved block changes no other's.
  std::size_t serial = (block + 1) * hundred;
  out.line("    <Block uuid=\"%s\" Zid=\"%zu\">\n", Uuid(serial++).text, block);
  constexpr std::size_t signals = 4;
  constexpr std::size_t states = 2;
  constexpr std::size_t parameters = 2;
  for (std::size_t i = 0; i < signals; ++i)
    writeData(out, "Signal", "Signal", block, i, serial, changeUnit && i == 0 ? "km/h" : "m/s");
  for (std::size_t i = 0; i < states; ++i) writeData(out, "State", "State", block, i, serial, "1");
  for (std::size_t i = 0; i < parameters; ++i)
    writeData(out, "Parameter", "Parameter", block, i, serial, "Nm");
  out.line("    </Block>\n");
}

}  // namespace

std::size_t elementsOf(const BulkShape& shape) { return 1 + shape.blocks * elementsPerBlock; }

void writeBulk(const std::filesystem::path& path, const BulkShape& shape) {
  std::vector<std::size_t> blocks;
  blocks.reserve(shape.blocks);
  for (std::size_t block = 0; block < shape.blocks; ++block) {
    if (shape.changed && block % hundred == 1) continue;  // removed on the right
    blocks.push_back(block);
    // The new number lies past the existing ones, so its uuids are unused. With 200 blocks, 1 and
    // 101 go, 202 follows 2 and 302 follows 102, while 0 and 100 get the other unit.
    if (shape.changed && block % hundred == 2) blocks.push_back(shape.blocks + block);  // added
  }
  // The fixed seed repeats the order from run to run. Numbers move with their blocks, so position
  // is the only thing shuffling alters.
  if (shape.shuffled) std::shuffle(blocks.begin(), blocks.end(), std::mt19937(shuffleSeed));
  Writer out(path);
  out.line("  <System uuid=\"%s\" Handle=\"1\">\n", Uuid(0).text);
  for (const std::size_t block : blocks) writeBlock(out, block, shape.changed && block % hundred == 0);
  out.line("  </System>\n");
  out.finish();
}

void writeCrowd(const std::filesystem::path& path, Crowd crowd, std::size_t members, bool changed) {
  Writer out(path);
  // Changes members 0, 100, 200 and so on. Each kind puts this text in a different attribute, but
  // uuids stay i + 1 on both sides, 0 being the owner's.
  const auto text = [&](std::size_t i) { return changed && i % hundred == 0 ? "changed" : "original"; };
  switch (crowd) {
    case Crowd::Map:
      out.line("  <System uuid=\"%s\">\n", Uuid(0).text);
      for (std::size_t i = 0; i < members; ++i) {
        out.line("    <Parameter class=\"Parameter\" uuid=\"%s\" Name=\"p%zu\" CoderGroup=\"%s\"/>\n",
                 Uuid(i + 1).text, i, text(i));
      }
      out.line("  </System>\n");
      break;
    case Crowd::Set:
      out.line("  <System uuid=\"%s\">\n", Uuid(0).text);
      for (std::size_t i = 0; i < members; ++i)
        out.line("    <Reference uuid=\"%s\" URL=\"%s%zu\"/>\n", Uuid(i + 1).text, text(i), i);
      out.line("  </System>\n");
      break;
    case Crowd::Sequence:
      out.line("  <Function uuid=\"%s\" Name=\"f\">\n", Uuid(0).text);
      for (std::size_t i = 0; i < members; ++i) {
        out.line("    <Argument uuid=\"%s\" Name=\"a%zu\" Identifier=\"%s\"/>\n", Uuid(i + 1).text, i,
                 text(i));
      }
      out.line("  </Function>\n");
      break;
    case Crowd::OneIdentifier:
      out.line("  <CompositeService uuid=\"%s\">\n", Uuid(0).text);
      for (std::size_t i = 0; i < members; ++i) {
        // No Identifier is written, which leaves the members without one to tell them apart.
        out.line("    <OwnedElement class=\"Parameter\" uuid=\"%s\" Name=\"%s\"/>\n", Uuid(i + 1).text,
                 text(i));
      }
      out.line("  </CompositeService>\n");
      break;
  }
  out.finish();
}

}  // namespace bench

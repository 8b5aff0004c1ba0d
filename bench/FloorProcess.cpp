// bench-floor: reads each file that it is given with expat and handlers that do nothing, as the cheapest
// reader of a model file would. The bench times it as a whole process, beside compare-models on the same
// files, so that both pay alike for starting, reading and ending.
//
//     bench-floor FILE...
//
// It exits 0 once every file is well-formed, else 2.
#include <cstdio>
#include <memory>
#include <vector>

#include <expat.h>

namespace {

constexpr int CHUNK_SIZE = 64 * 1024;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

void XMLCALL onStart(void* /*data*/, const XML_Char* /*name*/, const XML_Char** /*attributes*/) {}
void XMLCALL onEnd(void* /*data*/, const XML_Char* /*name*/) {}
void XMLCALL onText(void* /*data*/, const XML_Char* /*text*/, int /*length*/) {}

bool read(const char* path) {
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
  if (!file) return false;
  XML_Parser parser = XML_ParserCreateNS(nullptr, ' ');
  XML_SetElementHandler(parser, onStart, onEnd);
  XML_SetCharacterDataHandler(parser, onText);
  bool good = false;
  for (bool last = false; !last;) {
    void* buffer = XML_GetBuffer(parser, CHUNK_SIZE);
    if (buffer == nullptr) break;
    const std::size_t got = std::fread(buffer, 1, CHUNK_SIZE, file.get());
    last = got < CHUNK_SIZE;
    good = std::ferror(file.get()) == 0 &&
           XML_ParseBuffer(parser, static_cast<int>(got), last ? XML_TRUE : XML_FALSE) == XML_STATUS_OK;
    if (!good) break;
  }
  XML_ParserFree(parser);
  return good;
}

}  // namespace

int main(int argc, char** argv) {
  for (int index = 1; index < argc; ++index) {
    if (!read(argv[index])) {
      std::fprintf(stderr, "bench-floor: %s cannot be read as XML\n", argv[index]);
      return 2;
    }
  }
  return 0;
}

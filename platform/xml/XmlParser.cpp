#include "xml/XmlParser.h"

#include <exception>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>

#include <expat.h>

#include "xml/ModelFileReader.h"
#include "xml/ParseError.h"

namespace rk::zero::io {
namespace {

static_assert(sizeof(XML_Char) == 1, "the reader takes expat's texts as UTF-8");

/// How much of the file expat is given at a time.
constexpr int CHUNK_SIZE = 64 * 1024;

struct ExpatFree {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};
using ExpatParser = std::unique_ptr<std::remove_pointer_t<XML_Parser>, ExpatFree>;

/// One read of one file: expat, and the reader of the model file that it feeds. No exception may pass
/// through expat, so a handler that fails stops expat and keeps its exception, which `read` raises once
/// expat has returned.
class Reading {
 public:
  Reading(const Model& model, const std::string& path)
      : parser_(XML_ParserCreateNS(nullptr, ModelFileReader::NAMESPACE_SEPARATOR)),
        reader_(model, path),
        path_(path) {
    if (!parser_) throw std::bad_alloc();
    XML_SetUserData(parser_.get(), this);
    XML_SetElementHandler(parser_.get(), &Reading::onStart, &Reading::onEnd);
    XML_SetCharacterDataHandler(parser_.get(), &Reading::onText);
    XML_SetStartDoctypeDeclHandler(parser_.get(), &Reading::onDoctype);
  }

  void read(std::istream& input) {
    bool last = false;
    while (!last) {
      void* buffer = XML_GetBuffer(parser_.get(), CHUNK_SIZE);
      if (buffer == nullptr) throw std::bad_alloc();
      input.read(static_cast<char*>(buffer), CHUNK_SIZE);
      if (input.bad()) throw ParseError(path_, "the file cannot be read");
      last = input.eof();
      if (XML_ParseBuffer(parser_.get(), static_cast<int>(input.gcount()), last) != XML_STATUS_OK) fail();
    }
    reader_.finish();
  }

 private:
  static Reading& of(void* data) { return *static_cast<Reading*>(data); }

  static void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    Reading& reading = of(data);
    reading.guarded([&] { reading.reader_.startElement(name, attributes, reading.position()); });
  }

  static void XMLCALL onEnd(void* data, const XML_Char* /*name*/) {
    Reading& reading = of(data);
    reading.guarded([&] { reading.reader_.endElement(); });
  }

  static void XMLCALL onText(void* data, const XML_Char* text, int length) {
    Reading& reading = of(data);
    reading.guarded([&] {
      reading.reader_.text(std::string_view(text, static_cast<std::size_t>(length)), reading.position());
    });
  }

  static void XMLCALL onDoctype(void* data, const XML_Char* /*name*/, const XML_Char* /*systemId*/,
                                const XML_Char* /*publicId*/, int /*hasInternalSubset*/) {
    Reading& reading = of(data);
    reading.guarded(
        [&] { throw ParseError(reading.path_, reading.position(), "a DOCTYPE is not accepted"); });
  }

  /// After a stop, expat may still call a handler or two; they do nothing.
  template <class Action>
  void guarded(Action action) noexcept {
    if (failure_) return;
    try {
      action();
    } catch (...) {
      failure_ = std::current_exception();
      XML_StopParser(parser_.get(), XML_FALSE);
    }
  }

  TextPosition position() const {
    return {XML_GetCurrentLineNumber(parser_.get()), XML_GetCurrentColumnNumber(parser_.get()) + 1};
  }

  [[noreturn]] void fail() const {
    if (failure_) std::rethrow_exception(failure_);
    const XML_Error code = XML_GetErrorCode(parser_.get());
    if (code == XML_ERROR_NO_MEMORY) throw std::bad_alloc();
    throw ParseError(path_, position(), XML_ErrorString(code));
  }

  ExpatParser parser_;
  ModelFileReader reader_;
  const std::string& path_;
  std::exception_ptr failure_;
};

}  // namespace

XmlParser::~XmlParser() = default;

void XmlParser::parseStream(std::istream& input, const std::string& path) {
  Reading(getModel(), path).read(input);
}

}  // namespace rk::zero::io

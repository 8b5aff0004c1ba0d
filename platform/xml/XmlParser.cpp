#include "xml/XmlParser.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>

#include <expat.h>

#include "xml/ModelFileReader.h"
#include "xml/ParseError.h"
#include "xml/ReportedText.h"

namespace rk::zero::io {
namespace {

static_assert(sizeof(XML_Char) == 1, "the reader takes expat's texts as UTF-8");

/// How much of the file expat is given at a time.
constexpr int CHUNK_SIZE = 64 * 1024;

/// The entities that XML itself defines; with no DOCTYPE accepted, every other one is undefined.
constexpr std::string_view PREDEFINED_ENTITIES[] = {"amp", "lt", "gt", "quot", "apos"};

/// Ends a name in the text of a tag or an entity reference.
constexpr std::string_view NAME_END = " \t\r\n/>;=&\"'<";

/// The name that begins `text`.
std::string_view nameAt(std::string_view text) { return text.substr(0, text.find_first_of(NAME_END)); }

/// The end tag's name in `text`, which begins at the end tag or at its name.
std::string_view endTagAt(std::string_view text) {
  if (text.starts_with("</")) text.remove_prefix(2);
  return nameAt(text);
}

/// The first reference in `text` to an entity that is not predefined; empty where there is none.
std::string_view undefinedEntityIn(std::string_view text) {
  for (std::size_t amp = text.find('&'); amp != std::string_view::npos; amp = text.find('&', amp + 1)) {
    const std::string_view name = nameAt(text.substr(amp + 1));
    if (name.empty() || name.front() == '#') continue;
    if (std::find(std::begin(PREDEFINED_ENTITIES), std::end(PREDEFINED_ENTITIES), name) ==
        std::end(PREDEFINED_ENTITIES)) {
      return name;
    }
  }
  return {};
}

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
    const std::string_view chunk(text, static_cast<std::size_t>(length));
    // Most text is the white space between tags, whose position is never needed.
    if (ModelFileReader::isWhiteSpace(chunk)) return;
    reading.guarded([&] { reading.reader_.text(chunk, reading.position()); });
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
    throw ParseError(path_, position(), reasonOf(code));
  }

  /// Expat's text, with the name of the tag or entity where expat does not give it.
  std::string reasonOf(XML_Error code) const {
    std::string reason = XML_ErrorString(code);
    int offset = 0;
    int size = 0;
    const char* context = XML_GetInputContext(parser_.get(), &offset, &size);
    if (context == nullptr || offset < 0 || offset > size) return reason;
    const std::string_view rest(context + offset, static_cast<std::size_t>(size - offset));
    std::string_view name;
    if (code == XML_ERROR_TAG_MISMATCH) name = endTagAt(rest);
    if (code == XML_ERROR_UNDEFINED_ENTITY) name = undefinedEntityIn(rest);
    if (!name.empty()) reason += ' ' + internal::quoted(name);
    return reason;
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

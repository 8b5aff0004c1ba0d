/*
 * Checks a path step by step, so that each kind of failure gets its own reason, and then hands the
 * open stream to the subclass through `parseStream`.
 */
#include "xml/Parser.h"

#include <filesystem>
#include <fstream>

#include "foundation/TextConversion.h"
#include "framework/Messages.h"
#include "xml/ParseError.h"
#include "xml/ReportedText.h"

namespace rk::zero::io {

Parser::~Parser() = default;

void Parser::parseFile(const std::u16string& path) {
  if (!model_) reportException(rk0::messages::CannotCreateWithoutModel());

  const std::string utf8Path = fl::i18n::ustring_to_utf8(path);
  // For messages only: the file itself is opened by the unescaped name.
  const std::string shown = internal::escaped(utf8Path);
  // The system would read the path only up to the NUL, which is another file.
  if (path.find(u'\0') != std::u16string::npos) throw ParseError(shown, "the path holds a NUL character");

  const std::filesystem::path file(utf8Path);
  // With an error code, `status` reports a failure without throwing; one that matches neither test
  // below is left to the opening.
  std::error_code error;
  const std::filesystem::file_type type = std::filesystem::status(file, error).type();
  if (type == std::filesystem::file_type::not_found) throw ParseError(shown, "no such file");
  if (type == std::filesystem::file_type::directory) throw ParseError(shown, "is a folder, not a file");

  std::ifstream input(file, std::ios::binary);
  if (!input) throw ParseError(shown, "the file cannot be read");
  // `peek` takes nothing from the stream, so `parseStream` still gets the first byte.
  if (input.peek() == std::ifstream::traits_type::eof()) {
    if (input.bad()) throw ParseError(shown, "the file cannot be read");
    throw ParseError(shown, "the file is empty");
  }
  parseStream(input, shown);
}

}  // namespace rk::zero::io

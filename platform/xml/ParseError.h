// The error of a model file that cannot be read: which file, where in it, and why.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace rk::zero::io {

/// A place in a file. Lines and columns count from 1; line 0 stands for no place.
struct TextPosition {
  std::uint64_t line = 0;
  std::uint64_t column = 0;
};

/// `what()` is "PATH:LINE:COLUMN: reason", or "PATH: reason" where the fault has no place in the file.
class ParseError : public std::runtime_error {
 public:
  ParseError(std::string path, std::string reason);
  ParseError(std::string path, TextPosition position, std::string reason);

  const std::string& getPath() const { return path_; }
  const TextPosition& getPosition() const { return position_; }
  const std::string& getReason() const { return reason_; }

 private:
  std::string path_;
  TextPosition position_;
  std::string reason_;
};

}  // namespace rk::zero::io

/*
 * Composes the message of a model file error and keeps its parts beside it, so that a caller can
 * take them apart again.
 */
#include "xml/ParseError.h"

namespace rk::zero::io {
namespace {

std::string textOf(const std::string& path, const TextPosition& position, const std::string& reason) {
  if (position.line == 0) return path + ": " + reason;
  return path + ':' + std::to_string(position.line) + ':' + std::to_string(position.column) + ": " + reason;
}

}  // namespace

ParseError::ParseError(std::string path, std::string reason)
    : ParseError(std::move(path), {}, std::move(reason)) {}

// The base class is initialised before the members, so `textOf` reads `path` and `reason` before
// they are moved from.
ParseError::ParseError(std::string path, TextPosition position, std::string reason)
    : std::runtime_error(textOf(path, position, reason)),
      path_(std::move(path)),
      position_(position),
      reason_(std::move(reason)) {}

}  // namespace rk::zero::io

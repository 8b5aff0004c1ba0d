// Writes the model files that the benchmarks read: data dictionaries of a chosen size, and a copy of each
// with a known share of its blocks changed, removed and added.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace bench {

/// The bulk model: one System of `blocks` Blocks, each with 4 signals, 2 states and 2 parameters that each
/// own a data type with all six texts set (17 elements a block), every uuid written out.
struct BulkShape {
  std::size_t blocks = 0;
  /// On the right side one block in a hundred has a changed unit, one is removed and one is added.
  bool changed = false;
  /// The right side's blocks in another order.
  bool shuffled = false;
};

inline constexpr std::size_t elementsPerBlock = 17;

/// The number of elements of a side of that shape.
std::size_t elementsOf(const BulkShape& shape);

/// Writes it to `path`.
void writeBulk(const std::filesystem::path& path, const BulkShape& shape);

/// One owner with many members in one collection.
enum class Crowd {
  Map,           ///< a System's parameters, keyed by Name
  Set,           ///< a System's references
  Sequence,      ///< a Function's arguments
  OneIdentifier  ///< a composite service's parameters, whose identifiers are all empty
};

/// `members` members in one collection of the kind; `changed`, the right side: one member in a hundred has
/// another text.
void writeCrowd(const std::filesystem::path& path, Crowd crowd, std::size_t members, bool changed);

}  // namespace bench

// The host's one kind of value: a matrix of numbers, truth values, characters, texts, arrays, records or
// objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "array/XobInterfacePtr.h"

/// An array never changes, so copies share their content and cost next to nothing. It is passed by value or
/// by reference, except where a model stores one: that is a pointer from `omCopyArrayForPropertyContainment`.
struct vaArray_tag {
  using Doubles = std::vector<double>;
  using Int32s = std::vector<std::int32_t>;
  using Logicals = std::vector<bool>;
  using Characters = std::u16string;
  using Strings = std::vector<std::u16string>;
  using Cells = std::vector<vaArray_tag>;

  struct Records {
    std::vector<std::string> fields;
    std::vector<Cells> values;  ///< For each record, one value per field.
  };

  /// Objects of an enumeration class: each is nothing but its underlying integer.
  struct Enumerators {
    std::string className;
    Int32s values;
  };

  struct Objects {
    std::string className;
    std::vector<xobs::XobInterfacePtr> values;
  };

  using Content =
      std::variant<Doubles, Int32s, Logicals, Characters, Strings, Cells, Records, Enumerators, Objects>;

  /// The 0 x 0 array of doubles, which the host takes for "no value".
  vaArray_tag();

  /// A row of the elements of `content`; 0 x 0 if it has none.
  explicit vaArray_tag(Content content);

  /// The elements are listed column by column. Throws `std::invalid_argument` if they do not fill the shape.
  vaArray_tag(std::size_t rows, std::size_t columns, Content content);

  // No moves: they would leave an array without content.
  vaArray_tag(const vaArray_tag&) = default;
  vaArray_tag& operator=(const vaArray_tag&) = default;

  std::size_t rows() const { return rows_; }
  std::size_t columns() const { return columns_; }
  std::size_t size() const { return rows_ * columns_; }
  bool empty() const { return size() == 0; }

  const Content& content() const { return *content_; }

  /// Null if the array is of another kind.
  template <class Kind>
  const Kind* as() const {
    return std::get_if<Kind>(content_.get());
  }

 private:
  std::shared_ptr<const Content> content_;
  std::size_t rows_;
  std::size_t columns_;
};

using vaArray = vaArray_tag;

vaArray vaCreateDoubleScalar(double value);
vaArray vaCreateInt32Scalar(std::int32_t value);
vaArray vaCreateLogicalScalar(bool value);
vaArray vaCreateString_UTF8(std::string_view text);
vaArray vaCreateString_UTF16(std::u16string_view text);

/// Every cell holds the empty array.
vaArray vaCreateCellMatrix(std::size_t rows, std::size_t columns);

/// A structure of one record.
vaArray vaCreateStruct(const std::vector<std::pair<std::string, vaArray>>& fields);

/// The 1 x 1 array that holds `object`, which must not be null.
vaArray vaCreateObjectScalar(xobs::XobInterfacePtr object);

/// "double", "int32", "logical", "char", "string", "cell", "struct", or the full name of the objects' class.
std::string_view vaGetClassName(const vaArray& array);

inline bool vaIsClass(const vaArray& array, std::string_view className) {
  return vaGetClassName(array) == className;
}

/// Null if the array holds no host object at `index`.
xobs::XobInterfacePtr omGetArrayElement(const vaArray& array, std::size_t index);

/// The text of a row of characters or of a single string; none for any other array.
std::optional<std::u16string> vaGetText(const vaArray& array);

/// The texts of a string array or of a cell array of texts, or the one text of a row of characters; none for
/// any other array.
std::optional<vaArray::Strings> vaGetTexts(const vaArray& array);

/// The class, size and content, as in `double 1x2 [1 2.5]`. Different arrays give different texts, whatever
/// the locale. Null gives the empty text.
std::u16string vaDescribeArray(const vaArray_tag* array);

/// A copy on the heap, to be released with `vaDestroyArray`. Null gives null.
vaArray_tag* omCopyArrayForPropertyContainment(const vaArray_tag* array);

/// A null pointer is ignored.
void vaDestroyArray(vaArray_tag* array);

namespace xobs {

struct property_array_deleter {
  void operator()(vaArray_tag* array) const { vaDestroyArray(array); }
};

}  // namespace xobs

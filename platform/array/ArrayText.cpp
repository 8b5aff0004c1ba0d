// The value text of an array. Texts are quoted and lists bracketed, so no content can pass for structure.

#include <charconv>
#include <iterator>

#include "array/Array.h"
#include "foundation/TextConversion.h"

namespace {

class ArrayWriter {
 public:
  explicit ArrayWriter(std::u16string& text) : text_(text) {}

  void write(const vaArray& array) {
    text_ += fl::i18n::to_ustring(vaGetClassName(array)) + u' ';
    writeNumber(array.rows());
    text_ += u'x';
    writeNumber(array.columns());
    text_ += u' ';
    std::visit([this](const auto& content) { write(content); }, array.content());
  }

 private:
  void write(double number) { writeNumber(number); }
  void write(std::int32_t number) { writeNumber(number); }
  void write(bool truth) { text_ += truth ? u"true" : u"false"; }
  void write(const std::string& text) { write(fl::i18n::to_ustring(text)); }
  void write(const xobs::XobInterfacePtr& object) { write(object->getIdentity()); }
  void write(const vaArray::Enumerators& enumerators) { write(enumerators.values); }
  void write(const vaArray::Objects& objects) { write(objects.values); }

  void write(const vaArray::Records& records) {
    write(records.fields);
    text_ += u' ';
    write(records.values);
  }

  void write(const std::u16string& text) {
    text_ += u'"';
    for (const char16_t unit : text) {
      if (unit == u'"' || unit == u'\\') text_ += u'\\';
      text_ += unit;
    }
    text_ += u'"';
  }

  template <class Item>
  void write(const std::vector<Item>& items) {
    text_ += u'[';
    for (std::size_t index = 0; index < items.size(); ++index) {
      if (index > 0) text_ += u' ';
      write(static_cast<const Item&>(items[index]));
    }
    text_ += u']';
  }

  template <class Number>
  void writeNumber(Number number) {
    char digits[32];  // the longest double takes 24
    text_.append(digits, std::to_chars(digits, std::end(digits), number).ptr);
  }

  std::u16string& text_;
};

}  // namespace

std::u16string vaDescribeArray(const vaArray_tag* array) {
  std::u16string text;
  if (array) ArrayWriter(text).write(*array);
  return text;
}

#include "array/Array.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/TextConversion.h"

namespace {

std::size_t elementCount(const vaArray::Content& content) {
  return std::visit(
      [](const auto& kind) {
        if constexpr (requires { kind.values; }) {
          return kind.values.size();
        } else {
          return kind.size();
        }
      },
      content);
}

/// Whether every record has its fields and every object is there.
bool isComplete(const vaArray::Content& content) {
  if (const auto* records = std::get_if<vaArray::Records>(&content)) {
    return std::ranges::all_of(records->values,
                               [&](const auto& record) { return record.size() == records->fields.size(); });
  }
  const auto* objects = std::get_if<vaArray::Objects>(&content);
  return !objects || std::ranges::count(objects->values, xobs::XobInterfacePtr()) == 0;
}

std::shared_ptr<const vaArray::Content> share(vaArray::Content content) {
  if (!isComplete(content)) throw std::invalid_argument("An array lacks a field value or an object.");
  return std::make_shared<const vaArray::Content>(std::move(content));
}

struct ClassName {
  std::string_view operator()(const vaArray::Doubles&) const { return "double"; }
  std::string_view operator()(const vaArray::Int32s&) const { return "int32"; }
  std::string_view operator()(const vaArray::Logicals&) const { return "logical"; }
  std::string_view operator()(const vaArray::Characters&) const { return "char"; }
  std::string_view operator()(const vaArray::Strings&) const { return "string"; }
  std::string_view operator()(const vaArray::Cells&) const { return "cell"; }
  std::string_view operator()(const vaArray::Records&) const { return "struct"; }
  std::string_view operator()(const vaArray::Enumerators& kind) const { return kind.className; }
  std::string_view operator()(const vaArray::Objects& kind) const { return kind.className; }
};

}  // namespace

vaArray_tag::vaArray_tag() : vaArray_tag(Doubles()) {}

vaArray_tag::vaArray_tag(Content content)
    : content_(share(std::move(content))),
      rows_(elementCount(*content_) == 0 ? 0 : 1),
      columns_(elementCount(*content_)) {}

vaArray_tag::vaArray_tag(std::size_t rows, std::size_t columns, Content content)
    : content_(share(std::move(content))), rows_(rows), columns_(columns) {
  if (elementCount(*content_) != size())
    throw std::invalid_argument("An array's elements do not fit its shape.");
}

vaArray vaCreateDoubleScalar(double value) { return vaArray(vaArray::Doubles{value}); }

vaArray vaCreateInt32Scalar(std::int32_t value) { return vaArray(vaArray::Int32s{value}); }

vaArray vaCreateLogicalScalar(bool value) { return vaArray(vaArray::Logicals{value}); }

vaArray vaCreateString_UTF8(std::string_view text) { return vaArray(fl::i18n::to_ustring(text)); }

vaArray vaCreateString_UTF16(std::u16string_view text) { return vaArray(vaArray::Characters(text)); }

vaArray vaCreateCellMatrix(std::size_t rows, std::size_t columns) {
  return vaArray(rows, columns, vaArray::Cells(rows * columns, vaArray()));
}

vaArray vaCreateStruct(const std::vector<std::pair<std::string, vaArray>>& fields) {
  vaArray::Records records;
  vaArray::Cells& record = records.values.emplace_back();
  for (const auto& [name, value] : fields) {
    records.fields.push_back(name);
    record.push_back(value);
  }
  return vaArray(std::move(records));
}

vaArray vaCreateObjectScalar(xobs::XobInterfacePtr object) {
  vaArray::Objects objects{object->getClassName(), {}};
  objects.values.push_back(std::move(object));
  return vaArray(std::move(objects));
}

std::string_view vaGetClassName(const vaArray& array) { return std::visit(ClassName(), array.content()); }

xobs::XobInterfacePtr omGetArrayElement(const vaArray& array, std::size_t index) {
  const auto* objects = array.as<vaArray::Objects>();
  return objects && index < objects->values.size() ? objects->values[index] : nullptr;
}

std::optional<std::u16string> vaGetText(const vaArray& array) {
  if (const auto* text = array.as<vaArray::Characters>(); text && array.rows() <= 1) return *text;
  if (const auto* texts = array.as<vaArray::Strings>(); texts && texts->size() == 1) return texts->front();
  return std::nullopt;
}

std::optional<vaArray::Strings> vaGetTexts(const vaArray& array) {
  if (const auto* texts = array.as<vaArray::Strings>()) return *texts;
  if (auto text = vaGetText(array)) return vaArray::Strings{std::move(*text)};

  const auto* cells = array.as<vaArray::Cells>();
  if (!cells) return std::nullopt;
  vaArray::Strings texts;
  for (const vaArray& cell : *cells) {
    auto text = vaGetText(cell);
    if (!text) return std::nullopt;
    texts.push_back(std::move(*text));
  }
  return texts;
}

vaArray_tag* omCopyArrayForPropertyContainment(const vaArray_tag* array) {
  return array ? std::make_unique<vaArray>(*array).release() : nullptr;
}

void vaDestroyArray(vaArray_tag* array) { std::default_delete<vaArray>()(array); }

/*
 * Stores texts in a vector and changes them through the recorded helpers, so that each change can
 * be undone. Public changes run inside an `Operation`, in the order open, `modifying`, recorded
 * change, commit. The generic members convert a `Value` to text and then use those same public
 * changes.
 */
#include "framework/TextSequence.h"

#include <algorithm>

#include "framework/Value.h"
#include "framework/meta/StandardTypes.h"

namespace rk::zero {

void TextSequence::push_back(std::u16string text) { insert(values_.size(), std::move(text)); }

void TextSequence::insert(std::size_t index, std::u16string text) {
  Operation operation(*this);
  modifying();
  recordedInsert(values_, index, std::move(text));
  operation.commit();
}

void TextSequence::erase(std::size_t index) {
  Operation operation(*this);
  modifying();
  recordedErase(values_, index);
  operation.commit();
}

void TextSequence::assign(std::vector<std::u16string> texts) {
  Operation operation(*this);
  modifying();
  recordedAssign(values_, std::move(texts));
  operation.commit();
}

meta::Type TextSequence::getCollectionType() const { return meta::StandardTypes::string(); }

// `assign` takes its argument by value, so the texts are copied before this sequence changes.
void TextSequence::copyContents(const AbstractOwnedCollection& other) {
  assign(static_cast<const TextSequence&>(other).values_);
}

// Opens no `Operation` itself; `clear` supplies one around it.
void TextSequence::basicClear() {
  modifying();
  recordedClear(values_);
}

void TextSequence::clear() {
  Operation operation(*this);
  basicClear();
  operation.commit();
}

std::vector<Value> TextSequence::getAllValues() const {
  const meta::Type type = getCollectionType();
  std::vector<Value> values;
  values.reserve(values_.size());
  for (const std::u16string& text : values_) values.push_back(Value::createValue(type, text));
  return values;
}

void TextSequence::genericAdd(const Value& value) { push_back(value.getValue<std::u16string>()); }

// With "a", "b", "a", removing "a" erases index 0 and leaves "b", "a". Without a match no
// `Operation` is opened.
void TextSequence::genericRemove(const Value& value) {
  const auto found = std::find(values_.begin(), values_.end(), value.getValue<std::u16string>());
  if (found != values_.end()) erase(static_cast<std::size_t>(found - values_.begin()));
}

}  // namespace rk::zero

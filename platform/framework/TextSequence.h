// An owned sequence of texts: the framework's own collection of plain values, such as the URIs of the
// packages that a package imports. Each change records the step that undoes it, so a transaction that ends
// without commit leaves the texts as they were.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "framework/AbstractPrimitiveCollection.h"

namespace rk::zero {

class TextSequence : public AbstractPrimitiveCollection {
 public:
  using AbstractPrimitiveCollection::AbstractPrimitiveCollection;

  const std::vector<std::u16string>& values() const { return values_; }

  // Each opens an `Operation` and announces the change.
  void push_back(std::u16string text);
  /// Before `index`, which is at most `size()`.
  void insert(std::size_t index, std::u16string text);
  /// `index` is below `size()`.
  void erase(std::size_t index);
  /// Replaces every text.
  void assign(std::vector<std::u16string> texts);

  /// The standard type "String".
  meta::Type getCollectionType() const override;
  bool empty() const override { return values_.empty(); }
  /// `other` is a `TextSequence`.
  void copyContents(const AbstractOwnedCollection& other) override;
  void basicClear() override;
  void clear() override;
  std::size_t size() const override { return values_.size(); }
  /// Single values of type "String", in order.
  std::vector<Value> getAllValues() const override;
  /// Appends the text of a single "String" value.
  void genericAdd(const Value& value) override;
  /// Removes the first occurrence of the text of a single "String" value, if there is one.
  void genericRemove(const Value& value) override;
  Kind getKind() const override { return Kind::Sequence; }

 private:
  std::vector<std::u16string> values_;
};

}  // namespace rk::zero

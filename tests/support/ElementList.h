// A small ordered collection of elements over the framework's bases, as a concrete collection of a
// metamodel would be: proxies stand among the elements, and every change goes through the bases' recorded
// storage changes, `attach` and `detach`.
#pragma once

#include <cstddef>
#include <vector>

#include "framework/ReferenceCollection.h"

namespace support {

class ElementList : public rk::zero::ReferenceCollection {
 public:
  ElementList(rk::zero::ModelElementImpl* owner, rk::zero::meta::Property property,
              rk::zero::meta::PropertyImpl* opposite, rk::zero::meta::Type elementType);

  const std::vector<rk::zero::ModelElement>& entries() const { return entries_; }

  // The public members: checks, attaching and detaching.
  void push_back(const rk::zero::ModelElement& element);
  void insert(std::size_t index, const rk::zero::ModelElement& element);
  void erase(std::size_t index);
  void clear();

  /// Lets every entry go without announcing or recording anything: for an element whose references are cut.
  void forgetAll() { entries_.clear(); }

  rk::zero::meta::Type getCollectionType() const override { return elementType_; }
  bool empty() const override { return entries_.empty(); }
  std::vector<rk::zero::ModelElement> getAllValues() const override;
  void replaceProxy(const rk::zero::ModelElement& loaded, std::uint64_t index) override;
  void resolveAll() override;
  void resolveLocal() override;
  void basicAdd(const rk::zero::ModelElement& element) override;
  void basicRemove(const rk::zero::ModelElement& element) override;
  void basicRemoveAll(const rk::zero::ModelElement& element) override;
  void basicClear() override;
  void basicCopyValues(const rk::zero::ReferenceCollection& other) override;
  bool basicContainsProxyTo(const rk::zero::ModelElement& element) override;

 private:
  class View;

  /// Where `element` stands first; the size if nowhere.
  std::size_t find(const rk::zero::ModelElementImpl* element) const;
  void resolve(bool localOnly);

  rk::zero::meta::Type elementType_;
  std::vector<rk::zero::ModelElement> entries_;
};

}  // namespace support

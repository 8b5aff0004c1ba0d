// A keyed collection of owned elements, as a map property of a metamodel holds them: each element stands
// under the 8-bit text of its key property, at most one under each key, in key order. It keeps no proxies,
// since a containment lies within one model.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/ReferenceCollection.h"

namespace support {

class KeyedElementList : public rk::zero::ReferenceCollection {
 public:
  KeyedElementList(rk::zero::ModelElementImpl* owner, rk::zero::meta::Property property,
                   rk::zero::meta::Type elementType);

  /// Refuses, with `UniquenessConstraint`, an element whose key is unset or taken, before anything changes.
  void insert(const rk::zero::ModelElement& element);
  /// Both detach what leaves.
  void erase(const rk::zero::ModelElement& element);
  void clear();
  /// An empty handle where no element has that key.
  rk::zero::ModelElement find(const std::string& key) const;

  /// Lets every entry go without announcing or recording anything: for an element whose references are cut.
  void forgetAll() { entries_.clear(); }

  rk::zero::meta::Type getCollectionType() const override { return elementType_; }
  bool empty() const override { return entries_.empty(); }
  std::vector<rk::zero::ModelElement> getAllValues() const override;
  void replaceProxy(const rk::zero::ModelElement& loaded, std::uint64_t index) override;
  void resolveAll() override {}
  void resolveLocal() override {}
  void basicAdd(const rk::zero::ModelElement& element) override;
  void basicRemove(const rk::zero::ModelElement& element) override;
  void basicRemoveAll(const rk::zero::ModelElement& element) override { basicRemove(element); }
  void basicClear() override;
  void basicCopyValues(const rk::zero::ReferenceCollection& other) override;
  bool basicContainsProxyTo(const rk::zero::ModelElement& element) override;

 private:
  class View;

  /// Raises `UniquenessConstraint` for an unset key.
  std::string keyOf(const rk::zero::ModelElement& element) const;
  /// Where `element` stands; the end if nowhere.
  std::map<std::string, rk::zero::ModelElement>::iterator findEntry(const rk::zero::ModelElement& element);

  rk::zero::meta::Type elementType_;
  std::map<std::string, rk::zero::ModelElement> entries_;
};

}  // namespace support

// A data dictionary: a file that holds external references.
#pragma once

#include <string>

#include "framework/CompactText.h"
#include "model/Reference.h"
#include "model/pattern/Collections.h"

namespace compTestModel {

class DictionaryImpl : public pattern::ClassLevel<Dictionary, rk::zero::ModelElement> {
 public:
  using ReferenceSet = rk::zero::UnorderedElementSet<Reference>;

  using ClassLevel::ClassLevel;

  std::u16string getPath() const { return path_.str(); }
  void setPath(std::u16string path) { setAttribute<&DictionaryImpl::path_>(rk::zero::CompactText(path)); }

  /// The references, their proxies resolved first unless the model holds resolution back.
  ReferenceSet& getReference();
  ReferenceSet& getReferenceMutable() { return getReference(); }
  bool hasReference() const { return !reference_->empty(); }

  /// A new reference of this dictionary, made by `builder`, in a transaction of its own.
  Reference createIntoReference(Reference::BuilderWrapper builder, const boost::uuids::uuid& uuid = {});

  static constexpr auto properties() {
    using Self = DictionaryImpl;
    return std::tuple{pattern::attribute<&Self::path_, &Self::setPath>(MetaPosition::DictionaryPath),
                      pattern::collection<&Self::reference_>(MetaPosition::DictionaryReference)};
  }

 private:
  rk::zero::CompactText path_;
  pattern::Owned<pattern::set<Reference, MetaPosition::DictionaryReference>> reference_{this};
};

}  // namespace compTestModel

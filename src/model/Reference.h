// An external reference of a dictionary or a system, by its URL.
#pragma once

#include <string>

#include "framework/CompactText.h"
#include "model/Element.h"

namespace compTestModel {

class ReferenceImpl : public pattern::ClassLevel<Reference, Element> {
 public:
  using ClassLevel::ClassLevel;

  std::u16string getURL() const { return url_.str(); }
  void setURL(std::u16string url) { setAttribute<&ReferenceImpl::url_>(rk::zero::CompactText(url)); }

  /// Neither converts anything: the URL is stored as it is given.
  virtual void setURLInGenericForm(const std::u16string& url);
  virtual std::u16string getURLInNativeForm() const;

  Element clone(const rk::zero::Model& model) const override;

  static constexpr auto properties() {
    return std::tuple{
        pattern::attribute<&ReferenceImpl::url_, &ReferenceImpl::setURL>(MetaPosition::ReferenceURL)};
  }

 private:
  rk::zero::CompactText url_;
};

}  // namespace compTestModel

// An external reference of a dictionary or a system, by its URL.
#pragma once

#include <string>

#include "model/Element.h"

namespace compTestModel {

class ReferenceImpl : public pattern::ClassLevel<Reference, Element> {
 public:
  using ClassLevel::ClassLevel;

  const std::u16string& getURL() const { return url_; }
  void setURL(std::u16string url) { setAttribute<&ReferenceImpl::url_>(std::move(url)); }

  /// Neither converts anything: the URL is stored as it is given.
  virtual void setURLInGenericForm(const std::u16string& url);
  virtual std::u16string getURLInNativeForm() const;

  Element clone(const rk::zero::Model& model) const override;

  static constexpr auto properties() {
    return std::tuple{
        pattern::attribute<&ReferenceImpl::url_, &ReferenceImpl::setURL>(MetaPosition::ReferenceURL)};
  }

 private:
  std::u16string url_;
};

}  // namespace compTestModel

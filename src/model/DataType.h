// The numeric type of a data object, by six texts.
#pragma once

#include <string>

#include "framework/CompactText.h"
#include "model/Element.h"

namespace compTestModel {

class DataTypeImpl : public pattern::ClassLevel<DataType, Element> {
 public:
  using ClassLevel::ClassLevel;

  std::u16string getDesignMinimum() const { return designMinimum_.str(); }
  std::u16string getDesignMaximum() const { return designMaximum_.str(); }
  std::u16string getNumericType() const { return numericType_.str(); }
  std::u16string getUnit() const { return unit_.str(); }
  std::u16string getDimensions() const { return dimensions_.str(); }
  std::u16string getComplexity() const { return complexity_.str(); }
  void setDesignMinimum(std::u16string text) {
    setAttribute<&DataTypeImpl::designMinimum_>(rk::zero::CompactText(text));
  }
  void setDesignMaximum(std::u16string text) {
    setAttribute<&DataTypeImpl::designMaximum_>(rk::zero::CompactText(text));
  }
  void setNumericType(std::u16string text) {
    setAttribute<&DataTypeImpl::numericType_>(rk::zero::CompactText(text));
  }
  void setUnit(std::u16string text) { setAttribute<&DataTypeImpl::unit_>(rk::zero::CompactText(text)); }
  void setDimensions(std::u16string text) {
    setAttribute<&DataTypeImpl::dimensions_>(rk::zero::CompactText(text));
  }
  void setComplexity(std::u16string text) {
    setAttribute<&DataTypeImpl::complexity_>(rk::zero::CompactText(text));
  }

  Element clone(const rk::zero::Model&) const override { return {}; }

  static constexpr auto properties() {
    using pattern::attribute;
    using Self = DataTypeImpl;
    return std::tuple{
        attribute<&Self::designMinimum_, &Self::setDesignMinimum>(MetaPosition::DataTypeDesignMinimum),
        attribute<&Self::designMaximum_, &Self::setDesignMaximum>(MetaPosition::DataTypeDesignMaximum),
        attribute<&Self::numericType_, &Self::setNumericType>(MetaPosition::DataTypeNumericType),
        attribute<&Self::unit_, &Self::setUnit>(MetaPosition::DataTypeUnit),
        attribute<&Self::dimensions_, &Self::setDimensions>(MetaPosition::DataTypeDimensions),
        attribute<&Self::complexity_, &Self::setComplexity>(MetaPosition::DataTypeComplexity),
    };
  }

 private:
  rk::zero::CompactText designMinimum_, designMaximum_, numericType_, unit_, dimensions_, complexity_;
};

}  // namespace compTestModel

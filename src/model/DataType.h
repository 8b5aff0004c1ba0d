// The numeric type of a data object, by six texts.
#pragma once

#include <string>

#include "model/Element.h"

namespace compTestModel {

class DataTypeImpl : public pattern::ClassLevel<DataType, Element> {
 public:
  using ClassLevel::ClassLevel;

  const std::u16string& getDesignMinimum() const { return designMinimum_; }
  const std::u16string& getDesignMaximum() const { return designMaximum_; }
  const std::u16string& getNumericType() const { return numericType_; }
  const std::u16string& getUnit() const { return unit_; }
  const std::u16string& getDimensions() const { return dimensions_; }
  const std::u16string& getComplexity() const { return complexity_; }
  void setDesignMinimum(std::u16string text) { setAttribute<&DataTypeImpl::designMinimum_>(std::move(text)); }
  void setDesignMaximum(std::u16string text) { setAttribute<&DataTypeImpl::designMaximum_>(std::move(text)); }
  void setNumericType(std::u16string text) { setAttribute<&DataTypeImpl::numericType_>(std::move(text)); }
  void setUnit(std::u16string text) { setAttribute<&DataTypeImpl::unit_>(std::move(text)); }
  void setDimensions(std::u16string text) { setAttribute<&DataTypeImpl::dimensions_>(std::move(text)); }
  void setComplexity(std::u16string text) { setAttribute<&DataTypeImpl::complexity_>(std::move(text)); }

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
  std::u16string designMinimum_, designMaximum_, numericType_, unit_, dimensions_, complexity_;
};

}  // namespace compTestModel

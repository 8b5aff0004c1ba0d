// The root of the package's element classes (but for `Dictionary`): an element that can be copied from
// another and cloned into another model.
#pragma once

#include "model/Handles.h"
#include "model/pattern/ClassLevel.h"

namespace compTestModel {

class ElementImpl : public pattern::ClassLevel<Element, rk::zero::ModelElement> {
 public:
  using ClassLevel::ClassLevel;

  /// A copy of this element in `model`.
  virtual Element clone(const rk::zero::Model& model) const = 0;
  /// Takes over what a class says it takes from `other`; nothing, unless a class says otherwise.
  virtual void copy(const Element& other);

  static constexpr auto properties() { return std::tuple<>(); }
};

}  // namespace compTestModel

/*
 * Answers neutral values: the generic-form setter stores nothing, while the native-form getter and
 * `clone` return empty ones.
 */
#include "model/Reference.h"

#include "model/CompTestModel.h"

namespace compTestModel {

void ReferenceImpl::setURLInGenericForm(const std::u16string&) {}

std::u16string ReferenceImpl::getURLInNativeForm() const { return {}; }

Element ReferenceImpl::clone(const rk::zero::Model&) const { return {}; }

}  // namespace compTestModel

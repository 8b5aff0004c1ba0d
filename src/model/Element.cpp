#include "model/Element.h"

#include "model/CompTestModel.h"

namespace compTestModel {

void ElementImpl::copy(const Element&) {}

}  // namespace compTestModel

#include "model/Element.h"

namespace compTestModel {

void ElementImpl::copy(const Element&) {}

}  // namespace compTestModel

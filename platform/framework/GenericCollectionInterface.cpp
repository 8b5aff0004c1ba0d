/*
 * Supplies the base view's destructor and its fallback for collections without positions.
 */
#include "framework/GenericCollectionInterface.h"

namespace rk::zero {

GenericCollectionInterface::~GenericCollectionInterface() = default;

void GenericCollectionInterface::genericEnsureAt(const ModelElement& element, std::uint64_t /*index*/) {
  // Dispatches virtually, so the concrete collection's own add runs.
  genericAdd(element);
}

}  // namespace rk::zero

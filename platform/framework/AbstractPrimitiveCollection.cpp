/*
 * Holds the view base's destructor and the default answer of no view.
 */
#include "framework/AbstractPrimitiveCollection.h"

namespace rk::zero {

GenericPrimitiveInterface::~GenericPrimitiveInterface() = default;

GenericPrimitiveInterface* AbstractPrimitiveCollection::getGenericInterface() const { return nullptr; }

}  // namespace rk::zero

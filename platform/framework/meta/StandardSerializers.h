// The text forms "" of the standard types, which the serializer registry answers for when nothing else was
// registered for them.
#pragma once

#include "framework/meta/PropertySerializer.h"

namespace rk::zero::meta::internal {

/// Null for a type that is not a standard one.
const PropertySerializer* findStandardSerializer(const Type& type);

}  // namespace rk::zero::meta::internal

// Builders filled from host structures, and identifiers read from host values.
#pragma once

#include <cstddef>
#include <memory>

#include <boost/optional.hpp>
#include <boost/uuid/uuid.hpp>

#include "array/Array.h"
#include "framework/ElementBuilder.h"
#include "framework/Model.h"
#include "framework/meta/MetaElements.h"

namespace rk::zero::hv::detail {

/// A builder for `model` filled from the 1 x 1 structure `structure`. Each field names a property; the field
/// "metaClass" names the concrete class to build, which must conform to `metaClass` (without it,
/// `metaClass` itself is built). Values are converted by the marshalers of the properties' types, and an
/// element value is the element bound to a host object. Raises `InvalidValue`, before any builder is made,
/// for an array that is no 1 x 1 structure, an unknown field, a class that is unknown, abstract, does not
/// conform or has no builder, and a host object that is bound to no element; a value that does not convert
/// raises what its marshaler raises. A host array that a "VaArray" value holds is the builder's to copy.
std::unique_ptr<ElementBuilder> createBuilderFromStruct(const vaArray& structure, std::size_t index,
                                                        const Model& model, const meta::Class& metaClass);

/// As above, from the record `index` of a structure array of any size.
std::unique_ptr<ElementBuilder> createBuilderFromStructFirst(const vaArray& structure, std::size_t index,
                                                             const Model& model,
                                                             const meta::Class& metaClass);

/// The uuid of a text in the standard 8-4-4-4-12 form, as a row of characters or one string; none for any
/// other value.
boost::optional<boost::uuids::uuid> extractUuid(const vaArray& value);

}  // namespace rk::zero::hv::detail

// The meta elements of the package compTestModel by their position in its table: how a class level
// recognises its own properties (by comparing handles, never names).
#pragma once

#include "framework/meta/MetaElements.h"
#include "metapackage/MetaPositions.h"

namespace compTestModel::pattern {

/// The handle at `position`, which lives as long as the process. The first call registers the package.
const rk::zero::meta::Class& metaClassAt(MetaPosition position);
const rk::zero::meta::Property& metaPropertyAt(MetaPosition position);

}  // namespace compTestModel::pattern

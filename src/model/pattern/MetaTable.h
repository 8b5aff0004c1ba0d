// The meta elements of the package compTestModel by their position in its table: how a class level
// recognises its own properties (by comparing handles, never names).
#pragma once

#include "framework/meta/MetaElements.h"
#include "metapackage/MetaPackageCompTestModel.h"
#include "metapackage/MetaPositions.h"

namespace compTestModel::pattern {

/// The registered package, found once: every reflective access of an element asks for a handle of the
/// table, so the lookup is inline and skips the registration's own guard after the first time. The first
/// call registers the package; one that throws leaves the pointer unset, and the next call tries again.
inline const MetaPackageCompTestModel& metaTable() {
  static const MetaPackageCompTestModel* const table = MetaPackageCompTestModel::getInstance();
  return *table;
}

/// The handle at `position`, which lives as long as the process.
inline const rk::zero::meta::Class& metaClassAt(MetaPosition position) {
  return metaTable().get<rk::zero::meta::Class>(position);
}
inline const rk::zero::meta::Property& metaPropertyAt(MetaPosition position) {
  return metaTable().get<rk::zero::meta::Property>(position);
}

/// The other end of an association that has only one: the root package's position, which names no property.
inline constexpr MetaPosition NO_OPPOSITE = MetaPosition::RootPackage;

}  // namespace compTestModel::pattern

/*
 * Looks up the package's class and property handles by their position in its table, asking
 * `getInstance()` for the package on each call.
 */
#include "model/pattern/MetaTable.h"

#include "metapackage/MetaPackageCompTestModel.h"

namespace compTestModel::pattern {

const rk::zero::meta::Class& metaClassAt(MetaPosition position) {
  return MetaPackageCompTestModel::getInstance()->get<rk::zero::meta::Class>(position);
}

const rk::zero::meta::Property& metaPropertyAt(MetaPosition position) {
  return MetaPackageCompTestModel::getInstance()->get<rk::zero::meta::Property>(position);
}

}  // namespace compTestModel::pattern

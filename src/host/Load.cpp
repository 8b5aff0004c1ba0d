// What happens as the module loads, before the host calls its entry point: the metamodel is registered with
// the framework's meta registry.
#include "metapackage/MetaPackageCompTestModel.h"

namespace {

[[maybe_unused]] const bool registered = (compTestModel::MetaPackageCompTestModel::getInstance(), true);

}  // namespace

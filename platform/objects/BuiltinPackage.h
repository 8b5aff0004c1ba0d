// The classes that the host brings itself: "int32", which enumeration classes are built on.
#pragma once

#include <memory>

#include "objects/Descriptions.h"

namespace xobs {

/// The description of the root package.
std::unique_ptr<XobPackageInfo> describeBuiltinPackage();

}  // namespace xobs

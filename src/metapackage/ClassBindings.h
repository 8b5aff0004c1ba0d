// What the registration takes from the element classes without naming them: per class its collection and
// builder factories, per enumeration its collection factory, per operation the function that makes its
// invoker. The element classes define the three tables, one row per type or operation; weaving looks each
// row up by its position.
#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "framework/meta/AbstractMetaPackage.h"
#include "framework/meta/MetaRegistry.h"
#include "metapackage/MetaPositions.h"

namespace compTestModel {

using CollectionFactory = rk::zero::meta::MetaRegistry::CollectionFactory;
/// Null for an abstract class.
using BuilderFactory = rk::zero::meta::MetaRegistry::BuilderFactory;
/// A new invoker that serves `operation`; the registry owns it once it is installed.
using InvokerFactory =
    std::unique_ptr<rk::zero::meta::AbstractMethodInvoker> (*)(const rk::zero::meta::Operation& operation);

struct ClassBinding {
  MetaPosition position;
  CollectionFactory collection;
  BuilderFactory builder;
};

struct EnumerationBinding {
  MetaPosition position;
  CollectionFactory collection;
};

struct OperationBinding {
  MetaPosition position;
  InvokerFactory invoker;
};

inline constexpr std::size_t classCount = 19;
inline constexpr std::size_t enumerationCount = 2;
inline constexpr std::size_t operationCount = 7;

extern const std::array<ClassBinding, classCount> classBindings;
extern const std::array<EnumerationBinding, enumerationCount> enumerationBindings;
extern const std::array<OperationBinding, operationCount> operationBindings;

}  // namespace compTestModel

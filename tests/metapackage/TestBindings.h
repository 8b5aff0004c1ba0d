// The bindings of the registration's tests, in place of those of the element classes: each factory makes
// nothing and says which type it was called for, and each invoker records its calls. A test can make the
// making of one invoker fail, as a start-up that breaks while it weaves.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <vector>

#include "framework/ModelElement.h"
#include "framework/meta/AbstractMetaPackage.h"
#include "metapackage/MetaPositions.h"

namespace metapackage_test {

/// The types whose collection or builder factory was called, in order.
std::vector<compTestModel::MetaPosition>& factoryCalls();

struct Invocation {
  compTestModel::MetaPosition operation;
  const rk::zero::ModelElementImpl* target;
  std::size_t argumentCount;
};

/// The calls of the invokers, in order.
std::vector<Invocation>& invocations();

/// What making the invoker of `failingInvoker` throws.
struct WeaveFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// While set, making the invoker of that operation throws `WeaveFailure`.
inline std::optional<compTestModel::MetaPosition> failingInvoker;

class RecordingInvoker : public rk::zero::meta::AbstractMethodInvoker {
 public:
  RecordingInvoker(compTestModel::MetaPosition position, rk::zero::meta::Operation operation)
      : position_(position), operation_(std::move(operation)) {}

  const rk::zero::meta::Operation& getOperation() const { return operation_; }

  boost::optional<rk::zero::Value> invoke(const rk::zero::ModelElement& target,
                                          const std::vector<rk::zero::Value>& arguments) const override;

 private:
  compTestModel::MetaPosition position_;
  rk::zero::meta::Operation operation_;
};

}  // namespace metapackage_test

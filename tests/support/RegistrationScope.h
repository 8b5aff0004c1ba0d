// What a test metamodel's registration run holds while it makes its meta elements: the meta registry's lock,
// and its model thawed. Both are let go in the reverse order when the scope ends, so a run that raises
// leaves the registry as it found it. With it, the fixed identifiers that keep a metamodel's uuids the same
// from run to run.
#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "framework/Model.h"
#include "framework/meta/MetaRegistry.h"

namespace support {

class RegistrationScope {
 public:
  RegistrationScope();
  RegistrationScope(const RegistrationScope&) = delete;
  RegistrationScope& operator=(const RegistrationScope&) = delete;

  rk::zero::meta::MetaRegistry& registry() const { return *registry_; }

 private:
  rk::zero::meta::MetaRegistry* registry_;
  // Taken before the thaw, and so released after it.
  std::lock_guard<std::recursive_mutex> lock_;
  rk::zero::Model::Thawer thawer_;
};

/// The text of the uuid that is `prefix` followed by `number`, written in `base` (10 or 16) and padded with
/// zeros to a uuid's length. Raises std::invalid_argument where the two do not make a uuid's length.
std::string fixedUuid(std::string_view prefix, unsigned number, unsigned base = 10);

}  // namespace support

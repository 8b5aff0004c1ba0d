// What the host knows of a System and its parameters and the model does not hold: the path of its file,
// its unsaved changes, the host objects bound to parameters and their code mappings. The host may install
// one hook; without it, each caller takes a fixed answer. A System is named by its `Handle`.
#pragma once

#include <memory>
#include <string>

#include <boost/uuid/uuid.hpp>

#include "array/Array.h"
#include "array/XobInterfacePtr.h"

namespace compTestModel {

class HostSystemHook {
 public:
  virtual ~HostSystemHook() = default;

  virtual void setSystemDirty(double system) = 0;
  virtual std::u16string getSystemPath(double system) = 0;
  virtual void instanceSpecificChanged(double system) = 0;
  /// Whether the host claims the parameter `uuid` of `system`, whose host object it may fill in.
  virtual bool findHostObject(const boost::uuids::uuid& parameter, xobs::XobInterfacePtr& object,
                              double system) = 0;
  /// The host array stays the host's.
  virtual vaArray_tag* getCodeMapping(const std::string& category, const std::string& parameter,
                                      double system) = 0;
};

/// The installed hook, or null. Read it at each use; the module itself installs none.
HostSystemHook* hostSystemHook();

/// Installs `hook` in place of the one installed (deleted), or removes it for null.
void installHostSystemHook(std::unique_ptr<HostSystemHook> hook);

}  // namespace compTestModel

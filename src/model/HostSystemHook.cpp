/*
 * Keeps the one hook in a function-local static, constructed on first use and owned there until
 * another replaces it.
 */
#include "model/HostSystemHook.h"

#include "model/CompTestModel.h"

namespace compTestModel {
namespace {

std::unique_ptr<HostSystemHook>& holder() {
  static std::unique_ptr<HostSystemHook> hook;
  return hook;
}

}  // namespace

HostSystemHook* hostSystemHook() { return holder().get(); }

void installHostSystemHook(std::unique_ptr<HostSystemHook> hook) { holder() = std::move(hook); }

}  // namespace compTestModel

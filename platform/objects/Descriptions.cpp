#include "objects/Descriptions.h"

#include <cstdlib>

#include "foundation/Allocation.h"
#include "objects/BindingRegistry.h"
#include "objects/Messages.h"

namespace xobs {

void* Description::operator new(std::size_t size) {
  void* storage = std::calloc(1, size);
  if (!storage) throw foundation::core::except::bad_alloc();
  return storage;
}

void Description::operator delete(void* storage) noexcept { qkFree(storage); }

void XobClassInfo::tearDownInstance(void* bound) const { factory::basic::BindingRegistry::remove(bound); }

const vaArray& XobCall::input(std::size_t index) const {
  if (index >= inputs.size()) vaErrMsgId(messages::key_NotEnoughInputs());
  return inputs[index];
}

void XobCall::setResult(const vaArray& result) {
  outputCount = 1;
  if (output) *output = result;
}

}  // namespace xobs

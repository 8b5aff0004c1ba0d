// An object of a handle class. It has no state of its own: it stands for the C++ object that it is bound to.
#pragma once

#include <cstdint>

#include "array/XobInterfacePtr.h"
#include "objects/XobClass.h"

namespace xobs {
namespace factory::basic {
class BindingRegistry;
}

class XobObject final : public XobInterface {
 public:
  /// The object starts unbound.
  explicit XobObject(XobClass& objectClass);
  XobObject(const XobObject&) = delete;
  XobObject& operator=(const XobObject&) = delete;
  ~XobObject() override;

  const std::string& getClassName() const override { return class_.getFullName(); }
  void* getBoundObject(std::string_view className) const override;
  std::string getIdentity() const override;

 private:
  friend factory::basic::BindingRegistry;

  XobClass& class_;
  std::uint64_t serialNumber_;
  void* bound_ = nullptr;
};

/// Whether `object` is bound to something that can still be used.
bool isValid(const XobInterface& object);

}  // namespace xobs

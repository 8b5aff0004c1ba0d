#include "objects/Factory.h"

#include <utility>

#include "objects/XobPackage.h"
#include "objects/XobTypeRepository.h"

namespace xobs::factory {
namespace {

vaArray toOneString(const vaArray& value) { return vaArray(vaArray::Strings{extractString(value)}); }

vaArray toStrings(const vaArray& value) {
  auto texts = value.empty() ? vaArray::Strings() : vaGetTexts(value);
  if (!texts) refuseConversion(value, "XobsFactoryString vector");
  return vaArray(std::move(*texts));
}

}  // namespace

XobsFactoryClassInfo::XobsFactoryClassInfo(std::string fullName)
    : name_(DottedName(fullName).name), fullName_(std::move(fullName)) {}

XobsMethod::XobsMethod(std::string name, std::uint32_t attributes, XobMethodSignature signature, Body body)
    : name_(std::move(name)),
      attributes_(attributes),
      signature_(std::move(signature)),
      body_(std::move(body)) {}

std::u16string extractString(const vaArray& value) {
  auto text = value.empty() ? std::u16string() : vaGetText(value);
  if (!text) refuseConversion(value, "char");
  return std::move(*text);
}

void detail::initStringDataTypes() {
  if (XobTypeRepository::getConversion("any", "XobsFactoryString")) return;
  XobTypeRepository::addConversion("any", "XobsFactoryString vector", toStrings);
  XobTypeRepository::addConversion("any", "XobsFactoryString", toOneString);
}

namespace impl {

PropertyImplBase::PropertyImplBase(std::string name, std::uint32_t attributes)
    : name_(std::move(name)), attributes_(attributes) {}

PropertyImpl::PropertyImpl(std::string name, std::uint32_t attributes, Adapters adapters)
    : PropertyImplBase(std::move(name), attributes), adapters_(std::move(adapters)) {}

void PropertyImpl::setValue(const XobInterface& object, const vaArray& value) const {
  if (isReadOnly()) vaErrMsgId(messages::key_ReadOnlyProperty(object.getClassName(), getName()));
  adapters_.setter(object, value);
}

}  // namespace impl
}  // namespace xobs::factory

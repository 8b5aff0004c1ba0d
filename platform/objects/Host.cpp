#include "objects/Host.h"

#include <atomic>

#include "objects/Messages.h"
#include "objects/ObjectArrays.h"
#include "objects/XobObject.h"
#include "objects/XobTypeRepository.h"

namespace {

using xobs::XobClass;
namespace messages = xobs::messages;

std::atomic<bool> usmMode = false;

vaArray invoke(const xobs::XobMethodInfo& method, std::span<const vaArray> inputs, vaArray output = {}) {
  const xobs::XobMethodSignature& signature = method.getMethodSignature();
  if (inputs.size() + signature.numberOfOptionalInputs < signature.inputs.size()) {
    vaErrMsgId(messages::key_NotEnoughInputs());
  }
  if (inputs.size() > signature.inputs.size()) vaErrMsgId(messages::key_TooManyInputs());

  xobs::XobCall call{.inputs = inputs, .output = &output};
  method.invoke(call);
  return output;
}

xobs::XobInterfacePtr onlyObjectOf(const vaArray& array) {
  xobs::XobInterfacePtr object = omGetArrayElement(array, 0);
  if (!object || array.size() > 1) vaErrMsgId(messages::key_NotOneObject(std::string(vaGetClassName(array))));
  return object;
}

const xobs::XobPropInfo& propertyOf(const xobs::XobInterface& object, std::string_view name) {
  const auto* property = XobClass::getClass(object.getClassName()).findProperty(name);
  if (!property) vaErrMsgId(messages::key_NoSuchProperty(object.getClassName(), std::string(name)));
  return *property;
}

const xobs::XobMethodInfo& methodOf(const vaArray& receiver, std::string_view name) {
  const xobs::XobInterfacePtr first = omGetArrayElement(receiver, 0);
  const std::string className(first ? first->getClassName() : vaGetClassName(receiver));
  const auto* method = omIsXOBS(receiver) ? XobClass::getClass(className).findMethod(name) : nullptr;
  if (!method) vaErrMsgId(messages::key_NoSuchMethod(className, std::string(name)));
  return *method;
}

}  // namespace

vaArray omConstructObject(std::string_view className, const std::vector<vaArray>& inputs) {
  XobClass& objectClass = XobClass::getClass(className);
  if (objectClass.getInfo().isAbstract()) vaErrMsgId(messages::key_AbstractClass(objectClass.getFullName()));
  const auto* constructor = objectClass.findConstructor();
  if (!constructor) vaErrMsgId(messages::key_NoConstructor(objectClass.getFullName()));

  // The constructor of a handle class binds this object; that of a value class puts its value in its place.
  return invoke(*constructor, inputs, vaCreateObjectScalar(std::make_shared<xobs::XobObject>(objectClass)));
}

vaArray omGetLiteral(std::string_view className, std::string_view name) {
  const auto* literal = XobClass::getClass(className).findLiteral(name);
  if (!literal) vaErrMsgId(messages::key_NoSuchLiteral(std::string(className), std::string(name)));
  return literal->getValue();
}

vaArray omGetProperty(const vaArray& object, std::string_view name) {
  const xobs::XobInterfacePtr self = onlyObjectOf(object);
  return propertyOf(*self, name).getValue(*self);
}

void omSetProperty(const vaArray& object, std::string_view name, const vaArray& value) {
  const xobs::XobInterfacePtr self = onlyObjectOf(object);
  const xobs::XobPropInfo& property = propertyOf(*self, name);
  if (property.isReadOnly())
    vaErrMsgId(messages::key_ReadOnlyProperty(self->getClassName(), property.getName()));
  property.setValue(*self, xobs::XobTypeRepository::convert(value, property.getDataType()));
}

vaArray omCallMethod(const vaArray& object, std::string_view name, const std::vector<vaArray>& inputs) {
  const xobs::XobMethodInfo& method = methodOf(object, name);
  if (method.isStatic()) return invoke(method, inputs);

  std::vector<vaArray> withReceiver{object};
  withReceiver.insert(withReceiver.end(), inputs.begin(), inputs.end());
  return invoke(method, withReceiver);
}

vaArray omCallStaticMethod(std::string_view className, std::string_view name,
                           const std::vector<vaArray>& inputs) {
  const auto* method = XobClass::getClass(className).findMethod(name);
  if (!method || !method->isStatic()) {
    vaErrMsgId(messages::key_NoSuchMethod(std::string(className), std::string(name)));
  }
  return invoke(*method, inputs);
}

bool omGetXobsUsingUSM() { return usmMode; }

void omSetXobsUsingUSM(bool usingUSM) { usmMode = usingUSM; }

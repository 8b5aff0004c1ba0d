#include "host/HandleClass.h"

#include <algorithm>

#include "foundation/TextConversion.h"
#include "framework/ElementBuilder.h"
#include "framework/Messages.h"
#include "objects/BindingRegistry.h"
#include "scripting/FrameworkClasses.h"
#include "scripting/PrimitiveProperty.h"
#include "scripting/StructBuilder.h"

namespace compTestModel::hv {
namespace {

using rk::zero::ElementBuilder;
using rk::zero::Model;
using rk::zero::ModelElement;
using rk::zero::hv::detail::createBuilderFromStruct;
using rk::zero::hv::detail::createBuilderFromStructFirst;
using rk::zero::hv::detail::extractUuid;
using Uuid = boost::uuids::uuid;

constexpr std::size_t constructorInputs = 3;  // the model, the initial values, the identifier

[[noreturn]] void raiseInvalidValue() { rk::zero::reportException(rk0::messages::InvalidValue()); }

bool isStructure(const vaArray& array) { return array.as<vaArray::Records>() != nullptr; }

bool isOneStructure(const vaArray& array) { return isStructure(array) && array.size() == 1; }

Uuid uuidOf(const vaArray& array) {
  const boost::optional<Uuid> uuid = extractUuid(array);
  if (!uuid) raiseInvalidValue();
  return *uuid;
}

/// The first number of a numeric or logical array; none for any other array, or an empty one.
boost::optional<double> firstNumber(const vaArray& array) {
  if (array.empty()) return boost::none;
  if (const auto* numbers = array.as<vaArray::Doubles>()) return numbers->front();
  if (const auto* integers = array.as<vaArray::Int32s>()) return integers->front();
  if (const auto* truths = array.as<vaArray::Logicals>()) return truths->front() ? 1.0 : 0.0;
  return boost::none;
}

}  // namespace

namespace detail {

void raiseInvalidHandle() { vaErrMsgId(component_Vemora::catalog_class::key_InvalidHandle()); }

void construct(xobs::XobCall& call, const rk::zero::meta::Class& metaClass) {
  const Model model = rk::zero::hv::modelFromHostArray(call.input(0));
  if (!model) rk::zero::reportException(rk0::messages::CannotCreateWithoutModel());

  std::unique_ptr<ElementBuilder> builder;
  boost::optional<Uuid> uuid;
  for (std::size_t index = 1; index < std::min(call.inputs.size(), constructorInputs); ++index) {
    const vaArray& input = call.inputs[index];
    if (isOneStructure(input) && !builder) {
      builder = createBuilderFromStruct(input, 0, model, metaClass);
    } else if (isOneStructure(input) || uuid) {
      raiseInvalidValue();
    } else {
      uuid = uuidOf(input);
    }
  }
  if (!builder) builder = metaClass->instantiateBuilder(model);
  if (!builder) raiseInvalidValue();

  const ModelElement element = builder->create(uuid.value_or(Uuid{}));
  xobs::factory::basic::BindingRegistry::announceForConstructor(
      element.getImpl(), element->getMetaClass()->getHostName(), call.output);
  element->addRef();
}

ModelElement createElement(const xobs::XobCall& call, const Model& model,
                           const rk::zero::meta::Class& metaClass) {
  std::unique_ptr<ElementBuilder> builder;
  Uuid uuid{};  // the nil uuid asks for a fresh one
  if (call.inputs.size() == 1) {
    builder = metaClass->instantiateBuilder(model);
  } else if (call.inputs.size() == 2 && !isStructure(call.inputs[1])) {
    uuid = uuidOf(call.inputs[1]);
    builder = metaClass->instantiateBuilder(model);
  } else {
    // An empty structure array, or a class that is unknown, abstract or does not fit, is refused here.
    if (!isStructure(call.inputs[1])) raiseInvalidValue();
    builder = createBuilderFromStructFirst(call.inputs[1], 0, model, metaClass);
    if (call.inputs.size() > 2) uuid = uuidOf(call.inputs[2]);
  }
  if (!builder) raiseInvalidValue();
  return builder->create(uuid);
}

vaArray exported(const vaArray_tag* array) { return array ? *array : vaCreateCellMatrix(0, 0); }

MemberList::MemberList(xobs::XobClass& definition, const rk::zero::meta::Class& metaClass)
    : definition_(definition), metaClass_(metaClass) {
  definition.defineSuperclass(rk::zero::hv::hostSuperclassOf(metaClass));
  xobs::factory::detail::initStringDataTypes();
  if (metaClass->isAbstract()) return;
  constexpr std::size_t optionalInputs = 2;
  definition.addMethod(std::make_unique<xobs::factory::XobsMethod>(
      definition.getName(), MethodFlags::None,
      xobs::XobMethodSignature{.argumentNames = "model opt_init opt_uuid",
                               .output = hostName(),
                               .inputs = {rk::zero::hv::MODEL_HOST_CLASS, "any", "any"},
                               .numberOfOptionalInputs = optionalInputs},
      [metaClass](xobs::XobCall& call) { construct(call, metaClass); }));
}

void MemberList::addCreateInto(std::string name, std::string output, xobs::factory::XobsMethod::Body body) {
  constexpr std::size_t optionalInputs = 2;  // the initial values, the identifier
  createIntos_.push_back(std::make_unique<xobs::factory::XobsMethod>(
      std::move(name), MethodFlags::None,
      xobs::XobMethodSignature{.output = std::move(output),
                               .inputs = {hostName(), "any", "char"},
                               .numberOfOptionalInputs = optionalInputs},
      std::move(body)));
}

void MemberList::addMethod(std::unique_ptr<xobs::XobMethodInfo> method) {
  methods_.push_back(std::move(method));
}

void MemberList::addPrimitive(MetaPosition position, std::string name, std::uint32_t attributes) {
  definition_.addProperty(std::make_unique<rk::zero::hv::PrimitiveProperty>(
      std::move(name), attributes, pattern::metaPropertyAt(position)));
}

void MemberList::finish() {
  for (auto& method : createIntos_) definition_.addMethod(std::move(method));
  definition_.addMethod(rk::zero::hv::makeStaticMetaClassMethod(metaClass_));
  for (auto& method : methods_) definition_.addMethod(std::move(method));
}

}  // namespace detail

vaArray HostValue<std::string>::toHost(const std::string& value) { return vaCreateString_UTF8(value); }

std::string HostValue<std::string>::fromHost(const vaArray& array) {
  return fl::i18n::ustring_to_utf8(xobs::factory::extractString(array));
}

vaArray HostValue<boost::optional<std::string>>::toHost(const boost::optional<std::string>& value) {
  return vaCreateString_UTF8(value.value_or(std::string()));
}

boost::optional<std::string> HostValue<boost::optional<std::string>>::fromHost(const vaArray& array) {
  return HostValue<std::string>::fromHost(array);
}

vaArray HostValue<std::u16string>::toHost(const std::u16string& value) { return vaCreateString_UTF16(value); }

std::u16string HostValue<std::u16string>::fromHost(const vaArray& array) {
  return xobs::factory::extractString(array);
}

vaArray HostValue<boost::optional<std::u16string>>::toHost(const boost::optional<std::u16string>& value) {
  return vaCreateString_UTF16(value.value_or(std::u16string()));
}

boost::optional<std::u16string> HostValue<boost::optional<std::u16string>>::fromHost(const vaArray& array) {
  return xobs::factory::extractString(array);
}

vaArray HostValue<bool>::toHost(bool value) { return vaCreateLogicalScalar(value); }

bool HostValue<bool>::fromHost(const vaArray& array) { return firstNumber(array).value_or(0) != 0; }

vaArray HostValue<double>::toHost(double value) { return vaCreateDoubleScalar(value); }

double HostValue<double>::fromHost(const vaArray& array) { return firstNumber(array).value_or(0); }

vaArray HostValue<boost::optional<bool>>::toHost(const boost::optional<bool>& value) {
  return value ? vaCreateLogicalScalar(*value) : vaArray(0, 0, vaArray::Logicals());
}

boost::optional<bool> HostValue<boost::optional<bool>>::fromHost(const vaArray& array) {
  if (array.empty()) return boost::none;
  return firstNumber(array).value_or(0) != 0;
}

}  // namespace compTestModel::hv

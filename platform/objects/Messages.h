// The errors of the class-object system, raised with `vaErrMsgId`.
#pragma once

#include "array/HostError.h"

namespace component_Vemora::catalog_class {

template <resource_core::Literal Id, std::uint32_t ArgumentCount>
using ClassMessage = resource_core::Message<"Vemora:class", Id, ArgumentCount>;

using key_AbstractClass = ClassMessage<"AbstractClass", 1>;
using key_CannotConvert = ClassMessage<"CannotConvert", 2>;
using key_NoConstructor = ClassMessage<"NoConstructor", 1>;
using key_NoSuchClass = ClassMessage<"NoSuchClass", 1>;
using key_NoSuchLiteral = ClassMessage<"NoSuchLiteral", 2>;
using key_NoSuchMethod = ClassMessage<"NoSuchMethod", 2>;
using key_NoSuchProperty = ClassMessage<"NoSuchProperty", 2>;
using key_NotEnoughInputs = ClassMessage<"NotEnoughInputs", 0>;
using key_NotOneObject = ClassMessage<"NotOneObject", 1>;
using key_ReadOnlyProperty = ClassMessage<"ReadOnlyProperty", 2>;
using key_TooManyInputs = ClassMessage<"TooManyInputs", 0>;

}  // namespace component_Vemora::catalog_class

namespace xobs {

namespace messages = component_Vemora::catalog_class;

}  // namespace xobs

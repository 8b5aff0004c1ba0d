// The messages that the model framework raises, one class per catalogue key, and the function that raises
// them. Their sentences are in the message catalogue.
#pragma once

#include <cstdint>
#include <exception>

#include "foundation/BaseMsgID.h"
#include "foundation/Exception.h"

namespace rk0::messages {

template <resource_core::Literal Id, std::uint32_t ArgumentCount = 0>
using FrameworkMessage = resource_core::Message<"rk0:messages", Id, ArgumentCount>;

/// The offered element's class, then the collection's element class.
using CannotAddIncompatibleTypes = FrameworkMessage<"CannotAddIncompatibleTypes", 2>;
/// An empty handle or a dead element offered at a position of a sequence.
using CannotAddNonExistentObject = FrameworkMessage<"CannotAddNonExistentObject">;
/// An element offered a second time to a unique sequence.
using CannotAddSecondObject = FrameworkMessage<"CannotAddSecondObject">;
/// The property, which holds a collection.
using CannotAssignCollection = FrameworkMessage<"CannotAssignCollection", 1>;
/// The qualified name of the value's type: UTF-16 from a value check, 8-bit from a host marshaler.
using CannotCastIncompatibleTypes = FrameworkMessage<"CannotCastIncompatibleTypes", 1>;
using CannotContainAcrossModels = FrameworkMessage<"CannotContainAcrossModels">;
using CannotCreateCrossModelAssociation = FrameworkMessage<"CannotCreateCrossModelAssociation">;
using CannotCreateWithoutModel = FrameworkMessage<"CannotCreateWithoutModel">;
/// The property.
using CannotInitializeProperty = FrameworkMessage<"CannotInitializeProperty", 1>;
/// The class.
using CannotInstantiateClass = FrameworkMessage<"CannotInstantiateClass", 1>;
using CannotModifyDeadElement = FrameworkMessage<"CannotModifyDeadElement">;
using CannotModifyFrozenModel = FrameworkMessage<"CannotModifyFrozenModel">;
using CannotModifyProxy = FrameworkMessage<"CannotModifyProxy">;
/// The property.
using CannotReferenceDeadElement = FrameworkMessage<"CannotReferenceDeadElement", 1>;
/// The qualified name of the property, in UTF-16.
using CannotSetReadOnlyProperty = FrameworkMessage<"CannotSetReadOnlyProperty", 1>;
using CircularContainment = FrameworkMessage<"CircularContainment">;
/// The uuid's text.
using DuplicateUuid = FrameworkMessage<"DuplicateUuid", 1>;
using InvalidValue = FrameworkMessage<"InvalidValue">;
/// The class, then the property name.
using NoSuchProperty = FrameworkMessage<"NoSuchProperty", 2>;
/// The type, then the format.
using NoSuchSerializer = FrameworkMessage<"NoSuchSerializer", 2>;
/// The type name, in UTF-16.
using NoSuchType = FrameworkMessage<"NoSuchType", 1>;
using TransactionOutOfOrder = FrameworkMessage<"TransactionOutOfOrder">;
using UniquenessConstraint = FrameworkMessage<"UniquenessConstraint">;

}  // namespace rk0::messages

namespace rk::zero {

/// Throws the exception of the message's own class, which holds a copy of the message.
template <class Message>
[[noreturn]] void reportException(const Message& message) {
  throw foundation::core::except::Exception<Message, std::exception, void>(message);
}

}  // namespace rk::zero

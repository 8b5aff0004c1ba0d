// Drives the host from C++ the way a script does: everything by name, every value an array.
//
// Bad use raises a host error. An object is released when the last array that holds it goes. The host, with
// all its registries, serves one thread.
#pragma once

#include <string_view>
#include <vector>

#include "array/Array.h"

vaArray omConstructObject(std::string_view className, const std::vector<vaArray>& inputs = {});

/// The object that a literal of an enumeration class stands for.
vaArray omGetLiteral(std::string_view className, std::string_view name);

vaArray omGetProperty(const vaArray& object, std::string_view name);

/// Converts `value` to the property's type first, and changes nothing if it does not convert.
void omSetProperty(const vaArray& object, std::string_view name, const vaArray& value);

/// The method's result, or the empty array if it has none.
vaArray omCallMethod(const vaArray& object, std::string_view name, const std::vector<vaArray>& inputs = {});

vaArray omCallStaticMethod(std::string_view className, std::string_view name,
                           const std::vector<vaArray>& inputs = {});

/// In USM mode, which is off at first, a module registers its packages each time that it is initialised.
bool omGetXobsUsingUSM();
void omSetXobsUsingUSM(bool usingUSM);

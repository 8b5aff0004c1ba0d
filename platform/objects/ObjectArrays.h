// Makes and reads arrays whose class is one of the class-object system.
#pragma once

#include <cstddef>
#include <string_view>

#include "array/Array.h"

/// Whether `array` holds objects of a handle class or of an enumeration class.
bool omIsXOBS(const vaArray& array);

/// Whether `array` is of the class `className`, or holds handle objects of a class below it.
bool vaIsA(const vaArray& array, std::string_view className);

/// The 0 x 0 array of a handle class or an enumeration class. Raises `NoSuchClass`.
vaArray omCreateXOBSEmpty(std::string_view className);

/// The objects of an enumeration class that have the values, and the shape, of the int32 array `underlying`.
vaArray omCreateBuiltinBasedArrayFromUnderlyingArray(std::string_view className, const vaArray& underlying);

/// The values of an array of the enumeration class `className`; null for any other array.
const vaArray::Int32s* omGetUnderlyingArray(const vaArray& array, std::string_view className);

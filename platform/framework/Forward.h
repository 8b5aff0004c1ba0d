// Names of the framework's types, for headers that only pass them on.
#pragma once

namespace rk::zero {

// Declares the types as incomplete ones, which is enough for pointers, references and function
// signatures; code that derives from one, holds it by value or reaches a member needs its defining
// header first.
class AbstractOwnedCollection;
class AbstractPrimitiveCollection;
class ElementBuilder;
class GenericCollectionInterface;
class Model;
class ModelConstellation;
class ModelElement;
class ModelElementImpl;
class ModelImpl;
class ModelObserver;
class ReferenceCollection;
class Transaction;
class Value;
// The keyword has to agree with the definition's: some ABIs encode `struct` or `class` in mangled
// names.
struct ElementId;
struct ProxyId;

namespace meta {
class Argument;
class ArgumentImpl;
class Class;
class ClassImpl;
class Enum;
class EnumImpl;
class EnumLiteral;
class EnumLiteralImpl;
class MetaRegistry;
class Operation;
class OperationImpl;
class Package;
class PackageImpl;
class PrimitiveType;
class PrimitiveTypeImpl;
class Property;
class PropertyImpl;
class PropertySerializer;
class PropertySerializerRegistry;
class StructuredType;
class StructuredTypeImpl;
class Type;
class TypeImpl;
class TypedElement;
class TypedElementImpl;
}  // namespace meta

}  // namespace rk::zero

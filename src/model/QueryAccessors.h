// The named static query accessors of the handle classes: `Block::zid()`, `System::interface_()`, ... Each
// answers the class-wide query term of one stored property for the handle class `Self`, the same object as
// `Self::term<Position>()`. A class has one accessor for each stored property that has terms, its own and
// its bases', so the accessor sets follow the classes' bases.
//
// A handle class derives from the set of its class. The sets are empty bases, so a handle stays one
// pointer; their bodies are instantiated only where they are called, once the class's `Impl` is complete.
#pragma once

#include "metapackage/MetaPositions.h"

namespace compTestModel::accessors {

// The root of the sets for named elements. `Self` is a template parameter, so `template` must
// precede `term`, or the `<` would parse as less-than. The `auto` result is deduced from the body,
// so even naming a call in `decltype` instantiates it.
template <class Self>
struct ServiceTerms {
  static const auto& name() { return Self::template term<MetaPosition::ServiceName>(); }
  static const auto& identifier() { return Self::template term<MetaPosition::ServiceIdentifier>(); }
};

// Passes `Self` on unchanged, so that inherited accessors still answer for the final handle:
// `Signal::name()` reaches `ServiceTerms<Signal>` and yields Signal's term. Naming another class
// here would yield that class's terms instead.
template <class Self>
struct DataTerms : ServiceTerms<Self> {
  static const auto& instanceSpecific() { return Self::template term<MetaPosition::DataInstanceSpecific>(); }
  static const auto& access() { return Self::template term<MetaPosition::DataAccess>(); }
  // The position is `DataTypeProperty` because `MetaPosition::DataType` already stands for the
  // class DataType.
  static const auto& type() { return Self::template term<MetaPosition::DataTypeProperty>(); }
};

// Also serves Breakpoint, LookupTable and Parameter, so an accessor added here appears on all four
// handles.
template <class Self>
struct AbstractParameterTerms : DataTerms<Self> {
  static const auto& hierarchical() {
    return Self::template term<MetaPosition::AbstractParameterHierarchical>();
  }
  static const auto& coderGroup() { return Self::template term<MetaPosition::AbstractParameterCoderGroup>(); }
  // The other end of `InterfaceParameter`. Variables and functions have accessors of the same
  // name, but each stands for a different position.
  static const auto& interface_() { return Self::template term<MetaPosition::AbstractParameterInterface>(); }
};

// Used directly by Variable, DataStore and State, and by Signal through `SignalTerms`.
template <class Self>
struct VariableTerms : DataTerms<Self> {
  static const auto& interface_() { return Self::template term<MetaPosition::VariableInterface>(); }
};

template <class Self>
struct SignalTerms : VariableTerms<Self> {
  static const auto& direction() { return Self::template term<MetaPosition::SignalDirection>(); }
};

// Builds on `ServiceTerms` alone, so a composite service has a name and an identifier but none of
// the data terms.
template <class Self>
struct CompositeServiceTerms : ServiceTerms<Self> {
  static const auto& description() {
    return Self::template term<MetaPosition::CompositeServiceDescription>();
  }
  static const auto& ownedElement() {
    return Self::template term<MetaPosition::CompositeServiceOwnedElement>();
  }
};

// `interface_()` is the end that `InterfaceImpl` pairs with `InterfaceFunction`.
template <class Self>
struct FunctionTerms : ServiceTerms<Self> {
  static const auto& visibility() { return Self::template term<MetaPosition::FunctionVisibility>(); }
  static const auto& interface_() { return Self::template term<MetaPosition::FunctionInterface>(); }
  static const auto& argument() { return Self::template term<MetaPosition::FunctionArgument>(); }
};

// Stands alone, without `ServiceTerms`. `system()` exists because `BlockSystem` is stored, as the
// other end of `SystemBlock`; the System and Block of a service are derived from its container and
// so have no accessor.
template <class Self>
struct BlockTerms {
  static const auto& zid() { return Self::template term<MetaPosition::BlockZid>(); }
  static const auto& system() { return Self::template term<MetaPosition::BlockSystem>(); }
  static const auto& function() { return Self::template term<MetaPosition::BlockFunction>(); }
  static const auto& signal() { return Self::template term<MetaPosition::BlockSignal>(); }
  static const auto& state() { return Self::template term<MetaPosition::BlockState>(); }
  static const auto& parameter() { return Self::template term<MetaPosition::BlockParameter>(); }
};

template <class Self>
struct DataTypeTerms {
  static const auto& designMinimum() { return Self::template term<MetaPosition::DataTypeDesignMinimum>(); }
  static const auto& designMaximum() { return Self::template term<MetaPosition::DataTypeDesignMaximum>(); }
  static const auto& numericType() { return Self::template term<MetaPosition::DataTypeNumericType>(); }
  static const auto& unit() { return Self::template term<MetaPosition::DataTypeUnit>(); }
  static const auto& dimensions() { return Self::template term<MetaPosition::DataTypeDimensions>(); }
  static const auto& complexity() { return Self::template term<MetaPosition::DataTypeComplexity>(); }
};

// `path()` is present because the Dictionary's path is stored, whereas a System's path is derived
// and `SystemTerms` has none.
template <class Self>
struct DictionaryTerms {
  static const auto& path() { return Self::template term<MetaPosition::DictionaryPath>(); }
  static const auto& reference() { return Self::template term<MetaPosition::DictionaryReference>(); }
};

// The three positions are the Interface's ends of its associations; the members' ends are the
// `interface_()` accessors of the parameter, variable and function sets.
template <class Self>
struct InterfaceTerms {
  static const auto& parameter() { return Self::template term<MetaPosition::InterfaceParameter>(); }
  static const auto& variable() { return Self::template term<MetaPosition::InterfaceVariable>(); }
  static const auto& function() { return Self::template term<MetaPosition::InterfaceFunction>(); }
};

template <class Self>
struct ReferenceTerms {
  static const auto& uRL() { return Self::template term<MetaPosition::ReferenceURL>(); }
};

// Of these collections only `block()` has a paired end, `BlockSystem`; the parameter, function,
// variable and reference collections name none.
template <class Self>
struct SystemTerms {
  static const auto& handle() { return Self::template term<MetaPosition::SystemHandle>(); }
  static const auto& interface_() { return Self::template term<MetaPosition::SystemInterface>(); }
  static const auto& block() { return Self::template term<MetaPosition::SystemBlock>(); }
  static const auto& parameter() { return Self::template term<MetaPosition::SystemParameter>(); }
  static const auto& function() { return Self::template term<MetaPosition::SystemFunction>(); }
  static const auto& variable() { return Self::template term<MetaPosition::SystemVariable>(); }
  static const auto& reference() { return Self::template term<MetaPosition::SystemReference>(); }
};

}  // namespace compTestModel::accessors

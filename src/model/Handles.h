// The handles of the classes of compTestModel, declared together so that any class can hold any other by
// value. Each is one counted pointer to the element's implementation (see pattern/Handle.h); a concrete
// class also names its builder, and each derives its named query accessors (see QueryAccessors.h).
#pragma once

#include "model/QueryAccessors.h"
#include "model/pattern/Builder.h"
#include "model/pattern/Handle.h"

namespace compTestModel {

// Declared only, so a class can hold these handles without seeing any implementation. Code that
// reaches through a handle to its element's members needs that `Impl` complete, and so its header.
class ElementImpl;
class ServiceImpl;
class DataImpl;
class VariableImpl;
class AbstractParameterImpl;
class BlockImpl;
class BreakpointImpl;
class CompositeServiceImpl;
class DataStoreImpl;
class DataTypeImpl;
class DictionaryImpl;
class FunctionImpl;
class InterfaceImpl;
class LookupTableImpl;
class ParameterImpl;
class ReferenceImpl;
class SignalImpl;
class StateImpl;
class SystemImpl;

// Has no accessor set and no builder. The inherited constructors are what let `ServiceImpl` turn a
// generic `ModelElement` into a typed handle, as in `System(containerOf(...))`.
class Element : public pattern::Handle<Element, ElementImpl, MetaPosition::Element> {
 public:
  using Handle::Handle;
};

class Service : public pattern::Handle<Service, ServiceImpl, MetaPosition::Service>,
                public accessors::ServiceTerms<Service> {
 public:
  using Handle::Handle;
};

// The handles do not name one another as bases; that Data is a kind of Service shows here only in
// `DataTerms`, which builds on `ServiceTerms`.
class Data : public pattern::Handle<Data, DataImpl, MetaPosition::Data>, public accessors::DataTerms<Data> {
 public:
  using Handle::Handle;
};

class Variable : public pattern::Handle<Variable, VariableImpl, MetaPosition::Variable>,
                 public accessors::VariableTerms<Variable> {
 public:
  using Handle::Handle;
};

// Names no builder of its own, yet `SystemImpl::createIntoParameter` takes an
// `AbstractParameter::BuilderWrapper`; that name comes in through the `Handle` base.
class AbstractParameter
    : public pattern::Handle<AbstractParameter, AbstractParameterImpl, MetaPosition::AbstractParameter>,
      public accessors::AbstractParameterTerms<AbstractParameter> {
 public:
  using Handle::Handle;
};

// `BlockTerms` does not build on `ServiceTerms`, so a Block has no `name()` or `identifier()`
// term; a System keys its blocks by Zid.
class Block : public pattern::Handle<Block, BlockImpl, MetaPosition::Block>,
              public accessors::BlockTerms<Block> {
 public:
  using Handle::Handle;
  using Builder = pattern::Builder<Block>;
};

// Adds no accessor to those of an abstract parameter, but they are instantiated for Breakpoint:
// `Breakpoint::name()` is `Breakpoint::term<MetaPosition::ServiceName>()`, not the term of
// AbstractParameter.
class Breakpoint : public pattern::Handle<Breakpoint, BreakpointImpl, MetaPosition::Breakpoint>,
                   public accessors::AbstractParameterTerms<Breakpoint> {
 public:
  using Handle::Handle;
  using Builder = pattern::Builder<Breakpoint>;
};

class CompositeService
    : public pattern::Handle<CompositeService, CompositeServiceImpl, MetaPosition::CompositeService>,
      public accessors::CompositeServiceTerms<CompositeService> {
 public:
  using Handle::Handle;
  using Builder = pattern::Builder<CompositeService>;
};

// Shares `VariableTerms` with Variable and State, so its `interface_()` stands for
// `VariableInterface`, not for the parameter's position.
class DataStore : public pattern::Handle<DataStore, DataStoreImpl, MetaPosition::DataStore>,
                  public accessors::VariableTerms<DataStore> {
 public:
  using Handle::Handle;
  using Builder = pattern::Builder<DataStore>;
};

class DataType : public pattern::Handle<DataType, DataTypeImpl, MetaPosition::DataType>,
                 public accessors::DataTypeTerms<DataType> {
 public:
  using Handle::Handle;
  using Builder = pattern::Builder<DataType>;
};

class Dictionary : public pattern::Handle<Dictionary, DictionaryImpl, MetaPosition::Dictionary>,
                   public accessors::DictionaryTerms<Dictionary> {
 public:
  using Handle::Handle;
  using Builder = pattern::Builder<Dictionary>;
};

// Takes its name and identifier from `ServiceTerms` directly, without `DataTerms`, so `type()` and
// `access()` do not exist for it.
class Function : public pattern::Handle<Function, FunctionImpl, MetaPosition::Function>,
                 public accessors::FunctionTerms<Function> {
 public:
  using Handle::Handle;
  using Builder = pattern::Builder<Function>;
};

class Interface : public pattern::Handle<Interface, InterfaceImpl, MetaPosition::Interface>,
                  public accessors::InterfaceTerms<Interface> {
 public:
  using Handle::Handle;
  using Builder = pattern::Builder<Interface>;
};

class LookupTable : public pattern::Handle<LookupTable, LookupTableImpl, MetaPosition::LookupTable>,
                    public accessors::AbstractParameterTerms<LookupTable> {
 public:
  using Handle::Handle;
  using Builder = pattern::Builder<LookupTable>;
};

// Its Value is a derived property, so it has no accessor here; the set is just that of an abstract
// parameter.
class Parameter : public pattern::Handle<Parameter, ParameterImpl, MetaPosition::Parameter>,
                  public accessors::AbstractParameterTerms<Parameter> {
 public:
  using Handle::Handle;
  using Builder = pattern::Builder<Parameter>;
};

class Reference : public pattern::Handle<Reference, ReferenceImpl, MetaPosition::Reference>,
                  public accessors::ReferenceTerms<Reference> {
 public:
  using Handle::Handle;
  using Builder = pattern::Builder<Reference>;
};

// The deepest accessor chain: `SignalTerms`, `VariableTerms`, `DataTerms`, `ServiceTerms`, each
// instantiated for Signal.
class Signal : public pattern::Handle<Signal, SignalImpl, MetaPosition::Signal>,
               public accessors::SignalTerms<Signal> {
 public:
  using Handle::Handle;
  using Builder = pattern::Builder<Signal>;
};

class State : public pattern::Handle<State, StateImpl, MetaPosition::State>,
              public accessors::VariableTerms<State> {
 public:
  using Handle::Handle;
  using Builder = pattern::Builder<State>;
};

// `System::handle()` is the query term of the numeric `Handle` property by which the host knows
// the system; it does not return this C++ handle.
class System : public pattern::Handle<System, SystemImpl, MetaPosition::System>,
               public accessors::SystemTerms<System> {
 public:
  using Handle::Handle;
  using Builder = pattern::Builder<System>;
};

}  // namespace compTestModel

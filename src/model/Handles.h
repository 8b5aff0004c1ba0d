// The handles of the classes of compTestModel, declared together so that any class can hold any other by
// value. Each is one counted pointer to the element's implementation (see pattern/Handle.h); a concrete
// class also names its builder.
#pragma once

#include "model/pattern/Builder.h"
#include "model/pattern/Handle.h"

namespace compTestModel {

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

class Element : public pattern::Handle<Element, ElementImpl, MetaPosition::Element> {
 public:
  using Handle::Handle;
};

class Service : public pattern::Handle<Service, ServiceImpl, MetaPosition::Service> {
 public:
  using Handle::Handle;
};

class Data : public pattern::Handle<Data, DataImpl, MetaPosition::Data> {
 public:
  using Handle::Handle;
};

class Variable : public pattern::Handle<Variable, VariableImpl, MetaPosition::Variable> {
 public:
  using Handle::Handle;
};

class AbstractParameter
    : public pattern::Handle<AbstractParameter, AbstractParameterImpl, MetaPosition::AbstractParameter> {
 public:
  using Handle::Handle;
};

class Block : public pattern::Handle<Block, BlockImpl, MetaPosition::Block> {
 public:
  using Handle::Handle;
  using Builder = pattern::Builder<Block>;
};

class Breakpoint : public pattern::Handle<Breakpoint, BreakpointImpl, MetaPosition::Breakpoint> {
 public:
  using Handle::Handle;
  using Builder = pattern::Builder<Breakpoint>;
};

class CompositeService
    : public pattern::Handle<CompositeService, CompositeServiceImpl, MetaPosition::CompositeService> {
 public:
  using Handle::Handle;
  using Builder = pattern::Builder<CompositeService>;
};

class DataStore : public pattern::Handle<DataStore, DataStoreImpl, MetaPosition::DataStore> {
 public:
  using Handle::Handle;
  using Builder = pattern::Builder<DataStore>;
};

class DataType : public pattern::Handle<DataType, DataTypeImpl, MetaPosition::DataType> {
 public:
  using Handle::Handle;
  using Builder = pattern::Builder<DataType>;
};

class Dictionary : public pattern::Handle<Dictionary, DictionaryImpl, MetaPosition::Dictionary> {
 public:
  using Handle::Handle;
  using Builder = pattern::Builder<Dictionary>;
};

class Function : public pattern::Handle<Function, FunctionImpl, MetaPosition::Function> {
 public:
  using Handle::Handle;
  using Builder = pattern::Builder<Function>;
};

class Interface : public pattern::Handle<Interface, InterfaceImpl, MetaPosition::Interface> {
 public:
  using Handle::Handle;
  using Builder = pattern::Builder<Interface>;
};

class LookupTable : public pattern::Handle<LookupTable, LookupTableImpl, MetaPosition::LookupTable> {
 public:
  using Handle::Handle;
  using Builder = pattern::Builder<LookupTable>;
};

class Parameter : public pattern::Handle<Parameter, ParameterImpl, MetaPosition::Parameter> {
 public:
  using Handle::Handle;
  using Builder = pattern::Builder<Parameter>;
};

class Reference : public pattern::Handle<Reference, ReferenceImpl, MetaPosition::Reference> {
 public:
  using Handle::Handle;
  using Builder = pattern::Builder<Reference>;
};

class Signal : public pattern::Handle<Signal, SignalImpl, MetaPosition::Signal> {
 public:
  using Handle::Handle;
  using Builder = pattern::Builder<Signal>;
};

class State : public pattern::Handle<State, StateImpl, MetaPosition::State> {
 public:
  using Handle::Handle;
  using Builder = pattern::Builder<State>;
};

class System : public pattern::Handle<System, SystemImpl, MetaPosition::System> {
 public:
  using Handle::Handle;
  using Builder = pattern::Builder<System>;
};

}  // namespace compTestModel

// A system of a data dictionary, the top of its contents: it owns one Interface, its blocks under their Zid,
// its parameters, functions and variables under their Name, and a set of external references. The host
// knows it by its `Handle`.
#pragma once

#include <string>

#include "framework/Messages.h"
#include "model/Interface.h"
#include "model/Reference.h"
#include "model/pattern/Collections.h"

namespace compTestModel {

class SystemImpl : public pattern::ClassLevel<System, Element> {
 public:
  using BlockMap = rk::zero::ElementMap<std::string, Block>;
  using ParameterMap = rk::zero::ElementMap<std::string, AbstractParameter>;
  using FunctionMap = rk::zero::ElementMap<std::string, Function>;
  using VariableMap = rk::zero::ElementMap<std::string, Variable>;
  using ReferenceSet = rk::zero::UnorderedElementSet<Reference>;

  using ClassLevel::ClassLevel;

  double getHandle() const { return handle_; }
  void setHandle(double handle) { setAttribute<&SystemImpl::handle_>(handle); }

  Interface getInterface() const { return heldReference<&SystemImpl::interface_>(); }
  bool hasInterface() const { return bool(getInterface()); }
  void setInterface(const Interface& interface) { setOwnedReference<&SystemImpl::interface_>(interface); }
  /// Holds `interface`, and nothing else: its containment does not follow, and nothing is announced.
  void basicSetInterface(const Interface& interface) {
    basicSetReference<&SystemImpl::interface_>(interface);
  }
  Interface createIntoInterface(Interface::BuilderWrapper builder, const boost::uuids::uuid& uuid = {});

  /// Each collection, its proxies resolved first unless the model holds resolution back; a proxy System
  /// refuses.
  BlockMap& getBlock() { return resolved(*block_); }
  BlockMap& getBlockMutable() { return getBlock(); }
  ParameterMap& getParameter() { return resolved(*parameter_); }
  ParameterMap& getParameterMutable() { return getParameter(); }
  FunctionMap& getFunction() { return resolved(*function_); }
  FunctionMap& getFunctionMutable() { return getFunction(); }
  VariableMap& getVariable() { return resolved(*variable_); }
  VariableMap& getVariableMutable() { return getVariable(); }
  ReferenceSet& getReference() { return resolved(*reference_); }
  ReferenceSet& getReferenceMutable() { return getReference(); }
  bool hasBlock() const;
  bool hasParameter() const;
  bool hasFunction() const;
  bool hasVariable() const;
  bool hasReference() const { return !reference_->empty(); }

  /// A new child, made by `builder`, in a transaction of its own; a key that its map holds already, or an
  /// unset Name, is refused.
  Block createIntoBlock(Block::BuilderWrapper builder, const boost::uuids::uuid& uuid = {});
  AbstractParameter createIntoParameter(AbstractParameter::BuilderWrapper builder,
                                        const boost::uuids::uuid& uuid = {});
  Function createIntoFunction(Function::BuilderWrapper builder, const boost::uuids::uuid& uuid = {});
  Variable createIntoVariable(Variable::BuilderWrapper builder, const boost::uuids::uuid& uuid = {});
  Reference createIntoReference(Reference::BuilderWrapper builder, const boost::uuids::uuid& uuid = {});

  /// The path of the System's file, as the host knows it; empty without a host hook.
  std::u16string getPath() const;
  /// Tells the host that the System has unsaved changes; nothing without a host hook.
  virtual void setDirty();

  /// Prints that a system cannot be cloned, and answers an empty handle.
  Element clone(const rk::zero::Model& model) const override;

  static constexpr auto properties();

 private:
  static std::string zidOf(BlockImpl* block);
  /// The key of a service in the maps by Name; an unset Name is refused.
  static std::string nameOf(ServiceImpl* service);
  template <class Collection>
  Collection& resolved(Collection& collection) {
    if (isProxy()) rk::zero::reportException(rk0::messages::CannotModifyProxy());
    if (getModelImpl() && getModelImpl()->getResolutionSuspension() <= 0) collection.resolveAll();
    return collection;
  }

  double handle_ = 0.0;
  Interface interface_;
  pattern::Owned<
      pattern::map<Block, MetaPosition::SystemBlock, &SystemImpl::zidOf, MetaPosition::BlockSystem>>
      block_{this};
  pattern::Owned<pattern::map<AbstractParameter, MetaPosition::SystemParameter, &SystemImpl::nameOf>>
      parameter_{this};
  pattern::Owned<pattern::map<Function, MetaPosition::SystemFunction, &SystemImpl::nameOf>> function_{this};
  pattern::Owned<pattern::map<Variable, MetaPosition::SystemVariable, &SystemImpl::nameOf>> variable_{this};
  pattern::Owned<pattern::set<Reference, MetaPosition::SystemReference>> reference_{this};
};

constexpr auto SystemImpl::properties() {
  using namespace pattern;
  using Self = SystemImpl;
  using P = MetaPosition;
  return std::tuple{
      ownedReference<&Self::interface_, &Self::setInterface>(P::SystemInterface),
      collection<&Self::block_>(P::SystemBlock),
      collection<&Self::parameter_>(P::SystemParameter),
      collection<&Self::function_>(P::SystemFunction),
      collection<&Self::variable_>(P::SystemVariable),
      attribute<&Self::handle_, &Self::setHandle>(P::SystemHandle),
      derived<&Self::getPath>(P::SystemPath),
      collection<&Self::reference_>(P::SystemReference),
  };
}

}  // namespace compTestModel

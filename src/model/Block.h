// A block of a data dictionary: held by a System under its Zid, it owns its signals, states and parameters,
// each map keyed by the data object's Identifier, and at most one Function.
#pragma once

#include <string>

#include "framework/CompactText.h"
#include "model/Data.h"
#include "model/pattern/Collections.h"

namespace compTestModel {

class BlockImpl : public pattern::ClassLevel<Block, Element> {
 public:
  using DataMap = rk::zero::ElementMap<std::string, Data>;

  using ClassLevel::ClassLevel;

  std::string getZid() const { return zid_.str(); }
  /// Re-keys the Block in its System's map; a Zid that another Block of that System holds is refused.
  void setZid(std::string zid);

  /// The container, where it is a live System that holds the Block in its map of blocks.
  System getSystem() const;
  bool hasSystem() const;
  /// Moves the Block into `system`'s map of blocks, or out of its System for an empty handle.
  void setSystem(const System& system);
  /// Makes `system` the Block's container, or none for an empty handle, and nothing else: the System's map
  /// does not follow and nothing is announced.
  void basicSetSystem(const System& system);

  Function getFunction() const;
  bool hasFunction() const;
  void setFunction(const Function& function);
  void basicSetFunction(const Function& function) { basicSetReference<&BlockImpl::function_>(function); }
  Function createIntoFunction(Function::BuilderWrapper builder, const boost::uuids::uuid& uuid = {});

  /// Each map, its proxies resolved first unless the model holds resolution back; a proxy Block refuses.
  DataMap& getSignal() { return resolved(*signal_); }
  DataMap& getSignalMutable() { return getSignal(); }
  DataMap& getState() { return resolved(*state_); }
  DataMap& getStateMutable() { return getState(); }
  DataMap& getParameter() { return resolved(*parameter_); }
  DataMap& getParameterMutable() { return getParameter(); }
  bool hasSignal() const { return !signal_->empty(); }
  bool hasState() const { return !state_->empty(); }
  bool hasParameter() const { return !parameter_->empty(); }

  /// A new data object of the map, made by `builder`, in a transaction of its own; an Identifier that the
  /// map holds already is refused.
  Data createIntoSignal(Data::BuilderWrapper builder, const boost::uuids::uuid& uuid = {});
  Data createIntoState(Data::BuilderWrapper builder, const boost::uuids::uuid& uuid = {});
  Data createIntoParameter(Data::BuilderWrapper builder, const boost::uuids::uuid& uuid = {});

  /// A derived property with a fixed answer: the empty text.
  std::u16string getPath() const { return {}; }

  /// The Zid, by which the engine pairs blocks.
  std::u16string identifier() const override;
  Element clone(const rk::zero::Model&) const override { return {}; }

  static constexpr auto properties();

 private:
  static std::string keyOf(DataImpl* data);
  DataMap& resolved(DataMap& map);
  Data createInto(DataMap& map, rk::zero::ElementBuilder& builder, const boost::uuids::uuid& uuid);

  rk::zero::CompactString zid_;  // seen as a std::string
  Function function_;
  pattern::Owned<pattern::map<Data, MetaPosition::BlockSignal, &BlockImpl::keyOf>> signal_{this};
  pattern::Owned<pattern::map<Data, MetaPosition::BlockState, &BlockImpl::keyOf>> state_{this};
  pattern::Owned<pattern::map<Data, MetaPosition::BlockParameter, &BlockImpl::keyOf>> parameter_{this};
};

}  // namespace compTestModel

namespace compTestModel {

constexpr auto BlockImpl::properties() {
  using namespace pattern;
  using Self = BlockImpl;
  using P = MetaPosition;
  return std::tuple{
      containerReference<&Self::getSystem, &Self::setSystem, P::SystemBlock>(P::BlockSystem),
      attribute<&Self::zid_, &Self::setZid>(P::BlockZid),
      collection<&Self::signal_>(P::BlockSignal),
      collection<&Self::state_>(P::BlockState),
      collection<&Self::parameter_>(P::BlockParameter),
      ownedReference<&Self::function_, &Self::setFunction>(P::BlockFunction),
      derived<&Self::getPath>(P::BlockPath),
  };
}

}  // namespace compTestModel

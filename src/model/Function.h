// A function of a data dictionary: a service with its argument signals, a visibility, and the Interface
// that shows it. A System keeps its functions under their Name, a Block holds at most one.
#pragma once

#include <string>

#include "framework/CompactText.h"
#include "model/Interface.h"
#include "model/Signal.h"
#include "model/pattern/Collections.h"

namespace compTestModel {

class FunctionImpl : public pattern::ClassLevel<Function, Service> {
 public:
  using ArgumentSequence = rk::zero::ElementSequence<Signal>;

  using ClassLevel::ClassLevel;

  /// The Interface that shows this function, a proxy resolved first.
  Interface getInterface() const { return heldReference<&FunctionImpl::interface_>(); }
  bool hasInterface() const { return bool(interface_); }
  /// Leaves the set of the Interface held so far and joins that of `target`, in one transaction.
  void setInterface(const Interface& target) { setReference<&FunctionImpl::interface_>(target); }
  /// Holds `target`, and nothing else: no Interface's set follows, and nothing is announced.
  void basicSetInterface(const Interface& target) { basicSetReference<&FunctionImpl::interface_>(target); }

  /// The arguments, in order; never resolved here. A proxy Function refuses.
  ArgumentSequence& getArgument() const;
  ArgumentSequence& getArgumentMutable() { return getArgument(); }
  bool hasArgument() const { return !argument_->empty(); }
  /// A new argument, made by `builder` and appended, in a transaction of its own.
  Signal createIntoArgument(Signal::BuilderWrapper builder, const boost::uuids::uuid& uuid = {});

  std::string getVisibility() const { return visibility_.str(); }
  void setVisibility(std::string visibility) {
    setAttribute<&FunctionImpl::visibility_>(rk::zero::CompactString(visibility));
  }

  /// A derived property with a fixed answer: the empty text.
  std::string getPrototype() const { return {}; }

  /// Re-keys the Function in its System's map; an unset Name, or one that another Function of that System
  /// holds, is refused there.
  void setName(const boost::optional<std::string>& name) override;

  /// The Name, by which the engine pairs functions.
  std::u16string identifier() const override;
  Element clone(const rk::zero::Model&) const override { return {}; }

  static constexpr auto properties() {
    using namespace pattern;
    using Self = FunctionImpl;
    using P = MetaPosition;
    return std::tuple{
        reference<&Self::interface_, &Self::setInterface, P::InterfaceFunction>(P::FunctionInterface),
        collection<&Self::argument_>(P::FunctionArgument),
        derived<&Self::getPrototype>(P::FunctionPrototype),
        attribute<&Self::visibility_, &Self::setVisibility>(P::FunctionVisibility),
    };
  }

 private:
  Interface interface_;
  pattern::Owned<pattern::sequence<Signal, MetaPosition::FunctionArgument>> argument_{this};
  rk::zero::CompactString visibility_;  // seen as a std::string
};

}  // namespace compTestModel

#include "model/Function.h"

#include "foundation/TextConversion.h"
#include "framework/Messages.h"
#include "model/CompTestModel.h"
#include "model/pattern/Keys.h"

namespace compTestModel {

FunctionImpl::ArgumentSequence& FunctionImpl::getArgument() const {
  if (isProxy()) rk::zero::reportException(rk0::messages::CannotModifyProxy());
  return *argument_;
}

Signal FunctionImpl::createIntoArgument(Signal::BuilderWrapper builder, const boost::uuids::uuid& uuid) {
  return createChild<Signal>(builder.get(), uuid,
                             [&](const Signal& argument) { getArgumentMutable().push_back(argument); });
}

void FunctionImpl::setName(const boost::optional<std::string>& name) {
  if (name == getName()) return;
  pattern::setKey(
      *this, {MetaPosition::SystemFunction},
      [&](ModelElementImpl& system, MetaPosition) {
        return !name || bool(static_cast<SystemImpl&>(system).getFunction()[*name]);
      },
      [&] { ServiceImpl::setName(name); });
}

std::u16string FunctionImpl::identifier() const {
  return fl::i18n::to_ustring(getName().value_or(std::string()));
}

}  // namespace compTestModel

#include "model/CompositeService.h"

#include "foundation/TextConversion.h"
#include "framework/Messages.h"
#include "model/CompTestModel.h"

namespace compTestModel {

CompositeServiceImpl::ServiceSequence& CompositeServiceImpl::getOwnedElement() {
  if (isProxy()) rk::zero::reportException(rk0::messages::CannotModifyProxy());
  return *ownedElement_;
}

Service CompositeServiceImpl::createIntoOwnedElement(Service::BuilderWrapper builder,
                                                     const boost::uuids::uuid& uuid) {
  return createChild<Service>(builder.get(), uuid,
                              [&](const Service& service) { getOwnedElementMutable().push_back(service); });
}

std::u16string CompositeServiceImpl::identifier() const {
  return fl::i18n::to_ustring(getQualifiedIdentifier());
}

}  // namespace compTestModel

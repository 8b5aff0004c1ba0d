#include "model/Dictionary.h"

#include "framework/Messages.h"
#include "model/CompTestModel.h"

namespace compTestModel {

DictionaryImpl::ReferenceSet& DictionaryImpl::getReference() {
  if (isProxy()) rk::zero::reportException(rk0::messages::CannotModifyProxy());
  if (getModelImpl() && getModelImpl()->getResolutionSuspension() <= 0) reference_->resolveAll();
  return *reference_;
}

Reference DictionaryImpl::createIntoReference(Reference::BuilderWrapper builder,
                                              const boost::uuids::uuid& uuid) {
  return createChild<Reference>(builder.get(), uuid,
                                [&](const Reference& reference) { getReference().insert(reference); });
}

}  // namespace compTestModel

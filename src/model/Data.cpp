#include "model/Data.h"

#include "foundation/TextConversion.h"

namespace compTestModel {

DataType DataImpl::createIntoType(DataType::Builder& builder, const boost::uuids::uuid& uuid) {
  builder.setModel(getModel());
  rk::zero::Transaction transaction = beginChange();
  const DataType type = builder.build(uuid);
  setType(type);
  transaction.commit();
  return type;
}

std::u16string DataImpl::identifier() const {
  if (containerOf(MetaPosition::Function)) return fl::i18n::to_ustring(getName().value_or(std::string()));
  return fl::i18n::to_ustring(getQualifiedIdentifier());
}

}  // namespace compTestModel

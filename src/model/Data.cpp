#include "model/Data.h"

#include "foundation/TextConversion.h"
#include "model/CompTestModel.h"
#include "model/pattern/Keys.h"

namespace compTestModel {

DataType DataImpl::createIntoType(DataType::BuilderWrapper builder, const boost::uuids::uuid& uuid) {
  return createChild<DataType>(builder.get(), uuid, [&](const DataType& type) { setType(type); });
}

void DataImpl::setIdentifier(const std::string& identifier) {
  if (identifier == getIdentifier()) return;
  using P = MetaPosition;
  pattern::setKey(
      *this, {P::BlockParameter, P::BlockSignal, P::BlockState},
      [&](ModelElementImpl& container, MetaPosition map) {
        auto& block = static_cast<BlockImpl&>(container);
        auto& data = map == P::BlockParameter ? block.getParameter()
                     : map == P::BlockSignal  ? block.getSignal()
                                              : block.getState();
        return bool(data[identifier]);
      },
      [&] { ServiceImpl::setIdentifier(identifier); });
}

std::u16string DataImpl::identifier() const {
  const ModelElementImpl* container = liveContainer();
  if (!container) return {};
  const rk::zero::meta::Class kind = container->getMetaClass();
  if (kind->conformsTo(pattern::metaClassAt(MetaPosition::Function))) {
    const boost::optional<std::string>& name = getName();
    return name ? fl::i18n::to_ustring(*name) : std::u16string();
  }
  return fl::i18n::to_ustring(qualifiedIdentifierIn(*container, kind));
}

}  // namespace compTestModel

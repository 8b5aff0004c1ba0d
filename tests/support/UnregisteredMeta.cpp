/*
 * Builds a class or a property straight from its implementation type, with a nil uuid, and sets
 * the rest through the new handle.
 */
#include "UnregisteredMeta.h"

#include <memory>

namespace support {

namespace meta = rk::zero::meta;
using rk::zero::Counted;

meta::Class unregisteredClass(const rk::zero::Model& model, const std::u16string& name,
                              const meta::Class& superclass) {
  // release() gives up the unique_ptr's ownership to the Counted, so that the object is not
  // deleted when the temporary goes.
  meta::Class metaClass(
      Counted<meta::ClassImpl>(std::make_unique<meta::ClassImpl>(model, boost::uuids::uuid{}).release()));
  metaClass->setName(name);
  // An empty handle, the default, means that no superclass is set.
  if (superclass) metaClass->setSuperclass(superclass);
  return metaClass;
}

meta::Property unregisteredProperty(const rk::zero::Model& model, const meta::Class& owner,
                                    const std::u16string& name, rk::zero::ValueFlags kind, bool composite,
                                    const meta::Type& type, std::uint32_t index) {
  meta::Property property(Counted<meta::PropertyImpl>(
      std::make_unique<meta::PropertyImpl>(model, boost::uuids::uuid{}, name, kind, composite).release()));
  property->setOwningType(owner);
  property->setType(type);
  property->setPropertyIndex(index);
  return property;
}

}  // namespace support

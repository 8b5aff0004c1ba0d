// Meta elements made outside any registration run, for the metamodels written on the framework directly:
// each lives in a model that its metamodel keeps, belongs to no package and has the nil uuid.
#pragma once

#include <cstdint>
#include <string>

#include "framework/Model.h"
#include "framework/meta/MetaElements.h"

namespace support {

/// A class named `name`, below `superclass` where one is given.
rk::zero::meta::Class unregisteredClass(const rk::zero::Model& model, const std::u16string& name,
                                        const rk::zero::meta::Class& superclass = {});

/// The property `name` of `owner`, of the type `type`, stored at `index` of the owner's properties.
rk::zero::meta::Property unregisteredProperty(const rk::zero::Model& model,
                                              const rk::zero::meta::Class& owner, const std::u16string& name,
                                              rk::zero::ValueFlags kind, bool composite,
                                              const rk::zero::meta::Type& type, std::uint32_t index);

}  // namespace support

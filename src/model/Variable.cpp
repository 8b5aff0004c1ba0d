/*
 * Renames a variable within its System's name-keyed map.
 */
#include "model/Variable.h"

#include "model/CompTestModel.h"
#include "model/pattern/Keys.h"

namespace compTestModel {

void VariableImpl::setName(const boost::optional<std::string>& name) {
  // An unchanged name must return here: the lookup below would find this variable itself and
  // report the name as taken.
  if (name == getName()) return;
  pattern::setKey(
      *this, {MetaPosition::SystemVariable},
      [&](ModelElementImpl& system, MetaPosition) {
        return !name || bool(static_cast<SystemImpl&>(system).getVariable()[*name]);
      },
      [&] { DataImpl::setName(name); });
}

}  // namespace compTestModel

// The module's two entry points, which the host calls by their unmangled names, and the host package
// "compTestModel".
#include <memory>
#include <mutex>

#include "host/HostClasses.h"
#include "objects/Host.h"
#include "objects/XobClass.h"
#include "scripting/EmptyParentPackage.h"

namespace compTestModel::hv {
namespace {

class CompTestModelPackage final : public rk::zero::hv::EmptyParentPackage {
 public:
  CompTestModelPackage() : EmptyParentPackage("compTestModel") {}

  void initializePackage(xobs::XobPackage& package) override { registerClasses(package); }
};

void registerHostPackage() {
  // The classes name the framework's meta classes, so those must be loaded first.
  xobs::XobClass::getClass("rk.zero.meta.Argument");
  // The host owns the package from here on.
  std::make_unique<CompTestModelPackage>().release()->registerPackage();
}

}  // namespace

void registerClasses(xobs::XobPackage& package) {
  registerClass<AbstractParameter>(package);
  registerClass<Block>(package);
  registerClass<Breakpoint>(package);
  registerClass<CompositeService>(package);
  registerClass<Data>(package);
  registerClass<DataStore>(package);
  registerClass<DataType>(package);
  registerClass<Dictionary>(package);
  registerClass<Element>(package);
  registerClass<Function>(package);
  registerClass<Interface>(package);
  registerClass<LookupTable>(package);
  registerClass<Parameter>(package);
  registerClass<Reference>(package);
  registerClass<Service>(package);
  registerClass<Signal>(package);
  registerClass<State>(package);
  registerClass<System>(package);
  registerClass<Variable>(package);
  registerClass<Access>(package);
  registerClass<Direction>(package);
}

}  // namespace compTestModel::hv

/// In the host's USM mode every call registers the package anew; otherwise only the first one does.
extern "C" [[gnu::visibility("default")]] void VEInitialize_tz_dict_comparison() {
  if (omGetXobsUsingUSM()) {
    compTestModel::hv::registerHostPackage();
    return;
  }
  static std::once_flag once;
  std::call_once(once, compTestModel::hv::registerHostPackage);
}

/// The marshalers go with the library's static destructors; the package and its classes stay with the host.
extern "C" [[gnu::visibility("default")]] void VETerminate_tz_dict_comparison() {}

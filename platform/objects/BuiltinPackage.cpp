#include "objects/BuiltinPackage.h"

#include "objects/Factory.h"
#include "objects/XobPackage.h"
#include "objects/XobTypeRepository.h"

namespace xobs {
namespace {

class Int32Info final : public factory::XobsFactoryClassInfo {
 public:
  Int32Info() : XobsFactoryClassInfo("int32") {}

  void defineMembers(XobClass& definition) override {
    definition.addMethod(std::make_unique<factory::XobsMethod>(
        "int32", factory::MethodAttributes::None, XobMethodSignature{.output = "int32", .inputs = {"any"}},
        [](XobCall& call) { call.setResult(XobTypeRepository::convert(call.input(0), "int32")); }));
  }
};

class BuiltinPackage final : public XobPackageInfo {
 public:
  const std::string& getName() const override { return name_; }
  void initializePackage(XobPackage& package) override {
    package.addClassInfo(std::make_unique<Int32Info>());
  }

 private:
  std::string name_;
};

}  // namespace

std::unique_ptr<XobPackageInfo> describeBuiltinPackage() { return std::make_unique<BuiltinPackage>(); }

}  // namespace xobs

#include "TestMetamodel.h"

#include <mutex>

#include "framework/meta/AbstractMetaPackage.h"
#include "framework/meta/MetaRegistry.h"
#include "framework/meta/StandardTypes.h"

namespace values_test {
namespace {

using namespace rk::zero;
using namespace rk::zero::meta;

class Registration : public AbstractMetaPackage {
 public:
  TestMetamodel build() const {
    MetaRegistry* registry = MetaRegistry::getInstance();
    const std::lock_guard lock(registry->getMutex());
    const Model::Thawer thawer = registry->getFreezer().thaw();

    TestMetamodel metamodel;
    metamodel.package = createPackage(u"valuesTest", u"urn:test:values");
    metamodel.widget =
        createClass(u"Widget", "valuesTest.Widget", false, "5b0e6a52-58a4-4c1d-9a8e-3d1f0c6e7a01");
    metamodel.gadget =
        createClass(u"Gadget", "valuesTest.Gadget", false, "5b0e6a52-58a4-4c1d-9a8e-3d1f0c6e7a02");
    metamodel.colour = createEnum(u"Colour", "5b0e6a52-58a4-4c1d-9a8e-3d1f0c6e7a03");
    metamodel.widget->setOwningPackage(metamodel.package);
    metamodel.gadget->setOwningPackage(metamodel.package);
    metamodel.colour->setOwningPackage(metamodel.package);
    metamodel.widget->setSuperclass(ModelElement::metaClass());
    metamodel.gadget->setSuperclass(metamodel.widget);

    const struct {
      const char16_t* name;
      int value;
      const char* identifier;
    } literals[] = {
        {u"RED", 0, "5b0e6a52-58a4-4c1d-9a8e-3d1f0c6e7a04"},
        {u"GREEN", 1, "5b0e6a52-58a4-4c1d-9a8e-3d1f0c6e7a05"},
        {u"BLUE", 2, "5b0e6a52-58a4-4c1d-9a8e-3d1f0c6e7a06"},
    };
    for (const auto& literal : literals) {
      createEnumLiteral(literal.name, literal.value, literal.identifier)->setParentEnum(metamodel.colour);
    }

    metamodel.partner =
        createProperty(u"partner", ValueFlags::Optional, false, "5b0e6a52-58a4-4c1d-9a8e-3d1f0c6e7a07");
    metamodel.partner->setType(metamodel.widget);
    metamodel.partner->setOwningType(metamodel.widget);

    const struct {
      const char16_t* name;
      ValueFlags kind;
      const char* identifier;
    } texts[] = {
        {u"optionalText", ValueFlags::Optional, "5b0e6a52-58a4-4c1d-9a8e-3d1f0c6e7a08"},
        {u"requiredText", ValueFlags::Required, "5b0e6a52-58a4-4c1d-9a8e-3d1f0c6e7a09"},
        {u"sequenceText", ValueFlags::Sequence, "5b0e6a52-58a4-4c1d-9a8e-3d1f0c6e7a0a"},
        {u"setText", ValueFlags::Set, "5b0e6a52-58a4-4c1d-9a8e-3d1f0c6e7a0b"},
        {u"mapText", ValueFlags::Map, "5b0e6a52-58a4-4c1d-9a8e-3d1f0c6e7a0c"},
    };
    for (const auto& text : texts) {
      const Property property = createProperty(text.name, text.kind, false, text.identifier);
      property->setType(StandardTypes::string());
      property->setOwningType(metamodel.widget);
      metamodel.texts.push_back(property);
    }

    registerRootPackage(metamodel.package);
    return metamodel;
  }

  LatePackage buildLate() const {
    MetaRegistry* registry = MetaRegistry::getInstance();
    const std::lock_guard lock(registry->getMutex());
    const Model::Thawer thawer = registry->getFreezer().thaw();
    LatePackage late;
    late.package = createPackage(u"valuesLate", u"urn:test:values-late");
    late.shade = createEnum(u"Shade", "5b0e6a52-58a4-4c1d-9a8e-3d1f0c6e7a11");
    late.shade->setOwningPackage(late.package);
    return late;
  }

  void registerLate(const LatePackage& late) const {
    MetaRegistry* registry = MetaRegistry::getInstance();
    const std::lock_guard lock(registry->getMutex());
    const Model::Thawer thawer = registry->getFreezer().thaw();
    registerRootPackage(late.package);
  }
};

}  // namespace

const TestMetamodel& TestMetamodel::get() {
  static const TestMetamodel metamodel = Registration().build();
  return metamodel;
}

LatePackage LatePackage::create() { return Registration().buildLate(); }

void LatePackage::registerPackage() const { Registration().registerLate(*this); }

}  // namespace values_test

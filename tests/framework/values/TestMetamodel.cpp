/*
 * Builds the metamodel that the value tests share, and a second package whose registration the
 * test triggers itself. Construction runs inside a registration scope: elements are created,
 * linked to package, superclass and type, and the root package is registered last. The first
 * metamodel is built once and kept, while the late package is handed out unregistered.
 */
#include "TestMetamodel.h"

#include "framework/meta/AbstractMetaPackage.h"
#include "framework/meta/StandardTypes.h"
#include "support/RegistrationScope.h"

namespace values_test {
namespace {

using namespace rk::zero;
using namespace rk::zero::meta;

/// The fixed uuid of meta element `number`.
std::string id(unsigned number) {
  // The prefix lacks the last two hex digits of a uuid, so a number must stay below 0x100 and be
  // used for one element alone.
  return support::fixedUuid("5b0e6a52-58a4-4c1d-9a8e-3d1f0c6e7a", number, 16);
}

class Registration : public AbstractMetaPackage {
 public:
  TestMetamodel build() const {
    const support::RegistrationScope scope;

    TestMetamodel metamodel;
    metamodel.package = createPackage(u"valuesTest", u"urn:test:values");
    metamodel.widget = createClass(u"Widget", "valuesTest.Widget", false, id(0x01));
    metamodel.gadget = createClass(u"Gadget", "valuesTest.Gadget", false, id(0x02));
    metamodel.colour = createEnum(u"Colour", id(0x03));
    metamodel.widget->setOwningPackage(metamodel.package);
    metamodel.gadget->setOwningPackage(metamodel.package);
    metamodel.colour->setOwningPackage(metamodel.package);
    metamodel.widget->setSuperclass(ModelElement::metaClass());
    metamodel.gadget->setSuperclass(metamodel.widget);

    const struct {
      const char16_t* name;
      int value;
      unsigned identifier;
    } literals[] = {
        {u"RED", 0, 0x04},
        {u"GREEN", 1, 0x05},
        {u"BLUE", 2, 0x06},
    };
    for (const auto& literal : literals) {
      createEnumLiteral(literal.name, literal.value, id(literal.identifier))->setParentEnum(metamodel.colour);
    }

    metamodel.partner = createProperty(u"partner", ValueFlags::Optional, false, id(0x07));
    metamodel.partner->setType(metamodel.widget);
    metamodel.partner->setOwningType(metamodel.widget);

    // The order matters: ValueTest compares the kinds of these properties by index, with optional
    // first and map last.
    const struct {
      const char16_t* name;
      ValueFlags kind;
      unsigned identifier;
    } texts[] = {
        {u"optionalText", ValueFlags::Optional, 0x08}, {u"requiredText", ValueFlags::Required, 0x09},
        {u"sequenceText", ValueFlags::Sequence, 0x0a}, {u"setText", ValueFlags::Set, 0x0b},
        {u"mapText", ValueFlags::Map, 0x0c},
    };
    for (const auto& text : texts) {
      const Property property = createProperty(text.name, text.kind, false, id(text.identifier));
      property->setType(StandardTypes::string());
      property->setOwningType(metamodel.widget);
      metamodel.texts.push_back(property);
    }

    // Comes last, when classes, literals and properties are already linked to the package.
    registerRootPackage(metamodel.package);
    return metamodel;
  }

  LatePackage buildLate() const {
    const support::RegistrationScope scope;
    LatePackage late;
    late.package = createPackage(u"valuesLate", u"urn:test:values-late");
    // Number 0x11 keeps clear of 0x01 to 0x0c, which build() uses.
    late.shade = createEnum(u"Shade", id(0x11));
    late.shade->setOwningPackage(late.package);
    return late;
  }

  void registerLate(const LatePackage& late) const {
    const support::RegistrationScope scope;
    registerRootPackage(late.package);
  }
};

}  // namespace

const TestMetamodel& TestMetamodel::get() {
  // The static is initialised on the first call, even if several threads make it at once, so the
  // package is registered a single time.
  static const TestMetamodel metamodel = Registration().build();
  return metamodel;
}

LatePackage LatePackage::create() { return Registration().buildLate(); }

void LatePackage::registerPackage() const { Registration().registerLate(*this); }

}  // namespace values_test

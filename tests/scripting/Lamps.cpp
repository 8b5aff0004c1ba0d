/*
 * Builds the tests' metamodel, implements its lamp and publishes its classes to the host. The
 * first Meta::get() runs Registration::build(), which creates the types and registers a builder
 * for each concrete class. A host call of the constructor "Lamp" picks a model, fills a
 * LampBuilder, creates the element from it and binds the new object to that element; LampImpl's
 * constructor copies the values that the builder collected. registerHostPackage() has to come
 * before any use of the host classes, while the metamodel comes into being on demand.
 */
#include "Lamps.h"

#include <mutex>

#include <boost/uuid/uuid_io.hpp>

#include "foundation/TextConversion.h"
#include "framework/Messages.h"
#include "framework/meta/AbstractMetaPackage.h"
#include "framework/meta/MetaRegistry.h"
#include "framework/meta/StandardTypes.h"
#include "objects/BindingRegistry.h"
#include "objects/ObjectArrays.h"
#include "objects/XobPackage.h"
#include "scripting/ElementBinding.h"
#include "scripting/EmptyParentPackage.h"
#include "scripting/EnumerationClass.h"
#include "scripting/FrameworkClasses.h"
#include "scripting/PrimitiveProperty.h"
#include "scripting/StructBuilder.h"
#include "support/RegistrationScope.h"

namespace lamps {
namespace {

using namespace rk::zero;
using namespace rk::zero::meta;

// Collects a lamp's initial values until the element is created. LampImpl's constructor reads the
// fields directly, so a new settable property needs a field and a branch here and a copy there.
class LampBuilder : public ElementBuilder {
 public:
  explicit LampBuilder(const Model& model) : ElementBuilder(model, 8) {}
  meta::Class getMetaClass() const override { return Meta::get().lamp; }
  using ElementBuilder::setOrAdd;

  // Called once per value: a repeated single value replaces the earlier one, while each tag is
  // appended. Properties without a branch, such as the serial and the three collections, are left
  // to the base class.
  void setOrAdd(const Property& property, const Value& value) override {
    const Meta& meta = Meta::get();
    if (property == meta.label) {
      // The label is stored as a plain string, so an unset value becomes the empty text; `lit` and
      // `power` keep the difference between unset and set.
      label = value.getValue<boost::optional<std::u16string>>().value_or(u"");
    } else if (property == meta.lit) {
      lit = value.getValue<boost::optional<bool>>();
    } else if (property == meta.power) {
      power = value.getValue<boost::optional<double>>();
    } else if (property == meta.tags) {
      tags.push_back(value.getValue<std::u16string>());
    } else if (property == meta.colourOf) {
      colour = value.getValue<Colour>();
    } else if (property == meta.neighbour) {
      neighbour = value.getValue<ModelElement>();
    } else {
      ElementBuilder::setOrAdd(property, value);
    }
  }

  std::u16string label;
  boost::optional<bool> lit;
  boost::optional<double> power;
  std::vector<std::u16string> tags;
  Colour colour = Colour::Red;
  ModelElement neighbour;

 protected:
  ModelElement doCreate(bool suppress, const boost::uuids::uuid& uuid) override {
    return support::built<LampImpl>(*this, uuid, suppress);
  }
};

std::unique_ptr<ElementBuilder> makeLampBuilder(const Model& model) {
  return std::make_unique<LampBuilder>(model);
}
std::unique_ptr<ElementBuilder> makeCrateBuilder(const Model& model) {
  // A crate stores no property that the builder marks.
  return std::make_unique<support::OneClassBuilder<CrateImpl>>(model, Meta::get().crate, 1);
}

/// The fixed uuid of meta element `number`.
std::string uuidOf(unsigned number) { return support::fixedUuid("7c1d2e3f-0000-4000-8000-", number); }

class Registration : public AbstractMetaPackage {
 public:
  // Works on a local Meta throughout. Meta::get() is still initialising its static while this
  // runs, and entering it again from here would be undefined behaviour.
  Meta build() const {
    // Has to live until the end of the function, since the builders are registered through its
    // registry in the last lines.
    const support::RegistrationScope scope;

    Meta meta;
    const Package package = createPackage(u"scriptTest", u"urn:test:script");
    meta.shape = createClass(u"Shape", "scriptTest.Shape", true, uuidOf(1));
    meta.lamp = createClass(u"Lamp", "scriptTest.Lamp", false, uuidOf(2));
    meta.crate = createClass(u"Crate", "scriptTest.Crate", false, uuidOf(3));
    meta.colour = createEnum(u"Colour", uuidOf(4));
    // The handles are copied into a list of Type, but each still refers to the same type, so the
    // package is set on the real ones.
    for (const Type& type : {Type(meta.shape), Type(meta.lamp), Type(meta.crate), Type(meta.colour)}) {
      type->setOwningPackage(package);
    }
    meta.shape->setSuperclass(ModelElement::metaClass());
    meta.lamp->setSuperclass(meta.shape);
    meta.crate->setSuperclass(ModelElement::metaClass());
    createEnumLiteral(u"RED", 0, uuidOf(5))->setParentEnum(meta.colour);
    const EnumLiteral green = createEnumLiteral(u"GREEN", 1, uuidOf(6));
    green->setParentEnum(meta.colour);
    green->setPublicIdentifier(std::u16string(u"green"));

    // Each row points at the field of the local `meta` that receives the new property. The loop
    // below can thus create, type and own all of them the same way.
    const struct {
      Property* property;
      const char16_t* name;
      ValueFlags kind;
      Type type;
    } properties[] = {
        {&meta.label, u"label", ValueFlags::Optional, StandardTypes::string()},
        {&meta.lit, u"lit", ValueFlags::Optional, StandardTypes::boolean()},
        {&meta.power, u"power", ValueFlags::Optional, StandardTypes::real()},
        {&meta.tags, u"tags", ValueFlags::Sequence, StandardTypes::string()},
        {&meta.serial, u"serial", ValueFlags::Optional, StandardTypes::string()},
        {&meta.colourOf, u"colour", ValueFlags::Optional, meta.colour},
        {&meta.neighbour, u"neighbour", ValueFlags::Optional, meta.lamp},
        {&meta.crates, u"crates", ValueFlags::Set, meta.crate},
        {&meta.stack, u"stack", ValueFlags::Sequence, meta.crate},
        {&meta.shelf, u"shelf", ValueFlags::Map, meta.crate},
    };
    // The ten rows take the numbers 16 to 25, clear of 1 to 6 above and of 30 for `mark`. Four
    // more rows would use up 26 to 29, and a fifth would repeat the uuid of `mark`.
    unsigned identifier = 16;
    for (const auto& row : properties) {
      *row.property = createProperty(row.name, row.kind, false, uuidOf(identifier++));
      (*row.property)->setType(row.type);
      (*row.property)->setOwningType(meta.lamp);
    }
    meta.serial->setIsReadOnly(true);
    meta.crates->setIsUnique(true);
    meta.stack->setIsOrdered(true);
    // Belongs to the crate and not to the lamp, so it stays out of the table, whose loop makes the
    // lamp the owner of each row. It must exist before the shelf can be qualified by it.
    meta.mark = createProperty(u"mark", ValueFlags::Optional, false, uuidOf(30));
    meta.mark->setType(StandardTypes::stdString());
    meta.mark->setOwningType(meta.crate);
    meta.shelf->setQualifiedBy(meta.mark);
    registerRootPackage(package);
    // Links the class to the function that instantiateBuilder() on it ends in. Shape gets none
    // because it is abstract.
    scope.registry().registerType(meta.lamp, nullptr, &makeLampBuilder);
    scope.registry().registerType(meta.crate, nullptr, &makeCrateBuilder);
    return meta;
  }
};

// The host classes.
class LampInfo : public hv::RK0WrapperInfo<Lamp> {
 public:
  void defineMembers(xobs::XobClass& definition) override {
    RK0WrapperInfo::defineMembers(definition);
    // Both inputs are optional, and the model may be left out while the structure is given. The
    // inputs are therefore told apart by class and not by position.
    definition.addMethod(std::make_unique<xobs::factory::XobsMethod>(
        "Lamp", xobs::factory::MethodAttributes::None,
        xobs::XobMethodSignature{
            .output = "scriptTest.Lamp", .inputs = {"any", "any"}, .numberOfOptionalInputs = 2},
        [](xobs::XobCall& call) {
          const meta::Class& lamp = Meta::get().lamp;
          Model model = hostModel();
          // Index of the input that may hold the structure. With a model and a structure it
          // becomes 1 and the structure is read from there; with a structure alone it stays 0;
          // with no input, or only a model, it equals the number of inputs and the lamp is built
          // with defaults.
          std::size_t next = 0;
          if (!call.inputs.empty() && vaIsA(call.inputs[0], hv::MODEL_HOST_CLASS)) {
            model = hv::modelFromHostArray(call.inputs[0]);
            // An object of the model class can stand for no model, so passing the class test is
            // not enough.
            if (!model) reportException(rk0::messages::CannotCreateWithoutModel());
            next = 1;
          }
          std::unique_ptr<ElementBuilder> builder =
              next == call.inputs.size()
                  ? lamp->instantiateBuilder(model)
                  : hv::detail::createBuilderFromStruct(call.inputs[next], 0, model, lamp);
          const ModelElement element = builder->create();
          xobs::factory::basic::BindingRegistry::announceForConstructor(
              element.getImpl(), element->getMetaClass()->getHostName(), call.output);
          // The host object's own reference. `element` gives up its count when the function
          // returns, and without this one the new lamp could go while the host still points at it.
          // It is taken after the announcement, so that an announcement that raises leaves no
          // surplus count.
          element->addRef();
        }));
    const Meta& meta = Meta::get();
    // These five go through the reflective property functions of LampImpl; the collections below
    // are reached by address instead.
    for (const Property& property : {meta.label, meta.lit, meta.power, meta.tags, meta.serial}) {
      definition.addProperty(std::make_unique<hv::PrimitiveProperty>(
          fl::i18n::ustring_to_utf8(property->getName()), 0, property));
    }
    // The handle from lampOf() is temporary, but the address is that of a member of the
    // implementation, so it stays good as long as the element lives. The element must be a lamp,
    // since a null handle is not checked for.
    hv::addCollectionProperty(definition, "crates",
                              [](const ModelElement& element) { return &lampOf(element)->crates; });
    hv::addCollectionProperty(definition, "stack",
                              [](const ModelElement& element) { return &lampOf(element)->stack; });
    hv::addCollectionProperty(definition, "shelf",
                              [](const ModelElement& element) { return &lampOf(element)->shelf; });
  }
};

/// A handle class whose objects stand for a number, not for an element.
int plainNumber = 0;

struct PlainInfo : xobs::factory::XobsFactoryClassInfo {
  PlainInfo() : XobsFactoryClassInfo("scriptTest.Plain") {}
  void defineMembers(xobs::XobClass& definition) override {
    definition.addMethod(std::make_unique<xobs::factory::XobsMethod>(
        "Plain", xobs::factory::MethodAttributes::None,
        xobs::XobMethodSignature{.output = "scriptTest.Plain"}, [](xobs::XobCall& call) {
          // The address is that of a static number, so unlike the lamp's constructor this one has
          // no reference to take.
          xobs::factory::basic::BindingRegistry::announceForConstructor(&plainNumber, "scriptTest.Plain",
                                                                        call.output);
        }));
  }
};

struct HostPackage : hv::EmptyParentPackage {
  HostPackage() : EmptyParentPackage("scriptTest") {}

  void initializePackage(xobs::XobPackage& package) override {
    const Meta& meta = Meta::get();
    package.addClassInfo(std::make_unique<hv::detail::ElementClassInfo>(meta.shape));
    package.addClassInfo(std::make_unique<LampInfo>());
    package.addClassInfo(std::make_unique<hv::detail::ElementClassInfo>(meta.crate));
    package.addClassInfo(std::make_unique<PlainInfo>());
    // The reference to the added class is kept because the converter is registered for that very
    // class.
    xobs::XobClass& colour =
        package.addClassInfo(std::make_unique<hv::RK0EnumInfo<Colour>>("scriptTest.Colour", meta.colour));
    hv::FromAnyAsStringTypeConverter::registerFor(colour, meta.colour);
  }
};

// Computes the key under which a shelf files a crate. The map calls it by itself, so inserting
// takes only the crate, and two crates collide only if their uuids are equal.
std::string uuidText(CrateImpl* crate) { return boost::uuids::to_string(crate->getUuid()); }

}  // namespace

// The static is built on first use, and other threads wait until it is complete. If building
// throws, the next call tries again.
const Meta& Meta::get() {
  static const Meta meta = Registration().build();
  return meta;
}

// The collections get this lamp as owner and their property from the finished metamodel. They
// start out empty, as the builder has no values for them.
LampImpl::LampImpl(ElementBuilder& builder, const boost::uuids::uuid& uuid)
    : ModelElementImpl(builder, uuid),
      crates(ModelElement::CollectionPrivateTag{}, this, Meta::get().crates.getImpl(), nullptr),
      stack(ModelElement::CollectionPrivateTag{}, this, false, Meta::get().stack.getImpl(), nullptr),
      shelf(ModelElement::CollectionPrivateTag{}, &uuidText, this, Meta::get().shelf.getImpl(), nullptr) {
  // Valid only for a LampBuilder; its doCreate() passes itself, and no other builder may be used
  // to make a lamp.
  auto& made = static_cast<LampBuilder&>(builder);
  label = made.label;
  lit = made.lit;
  power = made.power;
  colour = made.colour;
  neighbour = made.neighbour;
  tags.assign(made.tags);
}

// The body runs before the members are destroyed, so the deletion is marked while the collections
// and tags still exist.
LampImpl::~LampImpl() { markDeleting(); }

// Answers for the lamp's single values and its tags; a property not matched here, such as one of
// the element collections, goes to the base class.
Value LampImpl::getPropertyValue(const Property& property, const ReflectionPrivateTag& tag) const {
  const Meta& meta = Meta::get();
  if (property == meta.label) return Value::createValue(property->getType(), label);
  // The serial has no field: each lamp reports the same constant text.
  if (property == meta.serial) return Value::createValue(property->getType(), std::u16string(u"L-1"));
  if (property == meta.lit) return Value::createValue(property->getType(), lit);
  if (property == meta.power) return Value::createValue(property->getType(), power);
  if (property == meta.colourOf) return Value::createValue(property->getType(), colour);
  // Hands out the address of the collection and not a copy, so the value follows later changes and
  // must not outlive the lamp. The field is mutable because this function is const.
  if (property == meta.tags)
    return Value(ValueMeta(property), static_cast<AbstractPrimitiveCollection*>(&tags), {});
  if (property == meta.neighbour) return Value::createElementValue(property, neighbour);
  return ModelElementImpl::getPropertyValue(property, tag);
}

// An unset label is stored as empty text, just as in the builder. The serial is refused with an
// error, and properties without a branch are passed to the base class.
void LampImpl::setPropertyValue(const Property& property, const Value& value,
                                const ReflectionPrivateTag& tag) {
  const Meta& meta = Meta::get();
  if (property == meta.label) {
    label = value.getValue<boost::optional<std::u16string>>().value_or(u"");
  } else if (property == meta.lit) {
    lit = value.getValue<boost::optional<bool>>();
  } else if (property == meta.power) {
    power = value.getValue<boost::optional<double>>();
  } else if (property == meta.serial) {
    reportException(rk0::messages::CannotSetReadOnlyProperty(property->getQualifiedName()));
  } else {
    ModelElementImpl::setPropertyValue(property, value, tag);
  }
}

Lamp lampOf(const ModelElement& element) {
  // The dynamic_cast gives null both for an element of another class and for a handle without an
  // implementation.
  return Lamp(Counted<LampImpl>(dynamic_cast<LampImpl*>(element.getImpl())));
}

void registerHostPackage() {
  // Each test calls this from its set-up, but the package is registered only once per process. If
  // registering throws, the flag stays unset and the next call tries again.
  static std::once_flag once;
  std::call_once(once, [] {
    xobs::XobClass::getClass("rk.zero.meta.Argument");
    (new HostPackage)->registerPackage();
  });
}

const Model& hostModel() {
  // One model for the whole process, so elements made in it by different tests share it; a test
  // that needs a model of its own passes one to the constructor.
  static const Model model = Model::create();
  return model;
}

}  // namespace lamps

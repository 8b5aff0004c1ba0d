// Turns bytes into a run of changes to two models of one constellation: creations, typed and reflective
// edits, collection changes, destructions, and nested transactions that commit or roll back. After each step
// the models must keep their invariants; a refused change and a rolled-back transaction must leave both
// exactly as they were. A refusal is any of the framework's message exceptions; anything else that escapes,
// a broken invariant or a sanitizer report is a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <boost/uuid/uuid.hpp>

#include "ModelChecks.h"
#include "foundation/Exception.h"
#include "framework/meta/PropertySerializer.h"
#include "metapackage/MetaPackageCompTestModel.h"
#include "model/CompTestModel.h"

namespace {

using namespace compTestModel;
using rk::zero::CollisionResolution;
using rk::zero::ElementBuilder;
using rk::zero::Model;
using rk::zero::ModelElement;
using rk::zero::ModelElementImpl;
using rk::zero::Transaction;
using rk::zero::Value;
namespace meta = rk::zero::meta;
using P = MetaPosition;

constexpr std::size_t POOL_LIMIT = 48;
constexpr std::size_t TRANSACTION_DEPTH_LIMIT = 4;
constexpr std::size_t STEP_LIMIT = 400;
/// The name of the second model, which goes and comes back.
constexpr const char16_t* SECOND = u"second";

const ModelElementImpl::ReflectionPrivateTag& PUBLIC = ModelElementImpl::PUBLIC_ACCESS;

/// Few keys, so that they collide.
const std::vector<std::string> KEYS = {"", "a", "b", "c"};
/// Uuids that new elements may ask for, so that they collide and proxies find their element again.
const std::vector<boost::uuids::uuid> UUIDS = {
    {{0x0f, 0x0e, 0, 0, 0, 0, 0x40, 0, 0x80, 0, 0, 0, 0, 0, 0, 1}},
    {{0x0f, 0x0e, 0, 0, 0, 0, 0x40, 0, 0x80, 0, 0, 0, 0, 0, 0, 2}},
    {{0x0f, 0x0e, 0, 0, 0, 0, 0x40, 0, 0x80, 0, 0, 0, 0, 0, 0, 3}},
};
/// Texts that the reflective setter parses; most types read some of them.
const std::vector<std::u16string> TEXTS = {u"", u"a", u"true", u"false", u"1", u"2.5", u"PUBLIC", u"OUTPUT"};

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "FINDING: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

/// The input, read a byte at a time; zeros once it is used up.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return next_ >= size_; }
  std::uint8_t byte() { return next_ < size_ ? data_[next_++] : 0; }
  std::size_t below(std::size_t bound) { return bound == 0 ? 0 : byte() % bound; }
  bool flag() { return (byte() & 1U) != 0; }
  const std::string& key() { return KEYS[below(KEYS.size())]; }
  /// Mostly the nil uuid, which asks for a fresh one.
  boost::uuids::uuid uuid() {
    const std::size_t index = below(2 * UUIDS.size());
    return index < UUIDS.size() ? UUIDS[index] : boost::uuids::uuid{};
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t next_ = 0;
};

template <class T>
Value single(P position, T value) {
  return Value::createValue(pattern::metaPropertyAt(position)->getType(), std::move(value));
}

/// The concrete classes, in the order that the input numbers them.
constexpr std::size_t CLASS_COUNT = 14;

template <class Leaf>
std::unique_ptr<ElementBuilder> make(const Model& model) {
  return std::make_unique<pattern::Builder<Leaf>>(model);
}

std::unique_ptr<ElementBuilder> builderOf(std::size_t index, const Model& model) {
  switch (index % CLASS_COUNT) {
    case 0:
      return make<System>(model);
    case 1:
      return make<Block>(model);
    case 2:
      return make<Interface>(model);
    case 3:
      return make<Reference>(model);
    case 4:
      return make<Dictionary>(model);
    case 5:
      return make<DataType>(model);
    case 6:
      return make<CompositeService>(model);
    case 7:
      return make<Function>(model);
    case 8:
      return make<Parameter>(model);
    case 9:
      return make<LookupTable>(model);
    case 10:
      return make<Breakpoint>(model);
    case 11:
      return make<Signal>(model);
    case 12:
      return make<State>(model);
    default:
      return make<DataStore>(model);
  }
}

bool isA(const ElementBuilder& builder, const meta::Class& metaClass) {
  return builder.getMetaClass()->conformsTo(metaClass);
}

class Run {
 public:
  Run(const std::uint8_t* data, std::size_t size) : in_(data, size) {
    models_.push_back(Model::create());
    models_.push_back(Model::create(models_[0]->getConstellation(), SECOND));
  }

  void run() {
    for (std::size_t step = 0; step < STEP_LIMIT && !in_.empty(); ++step) {
      this->step();
      check("after a step");
    }
    while (!open_.empty()) rollBack();
  }

 private:
  struct Open {
    Transaction transaction;
    std::string before;
  };

  std::string snapshot() const {
    std::string text;
    for (const Model& model : models_) text += fuzzing::dump(model) + "--\n";
    return text;
  }

  void check(const char* when) const {
    for (const Model& model : models_) {
      if (std::string fault = fuzzing::brokenInvariant(model); !fault.empty())
        fail(std::string(when) + ": " + fault);
    }
  }

  const Model& anyModel() { return models_[in_.below(models_.size())]; }

  ModelElement any() { return pool_.empty() ? ModelElement() : pool_[in_.below(pool_.size())]; }
  template <class T>
  T anyOf() {
    return T(any());
  }

  void keep(const ModelElement& element) {
    if (!element) return;
    if (pool_.size() < POOL_LIMIT) {
      pool_.push_back(element);
    } else {
      pool_[in_.below(POOL_LIMIT)] = element;
    }
  }

  /// A builder of any class, sometimes given a key, a reference or a nested child.
  std::unique_ptr<ElementBuilder> builder(const Model& model) {
    std::unique_ptr<ElementBuilder> made = builderOf(in_.byte(), model);
    const std::uint8_t extras = in_.byte();
    if ((extras & 1U) != 0 && isA(*made, Service::metaClass())) {
      made->setOrAdd(pattern::metaPropertyAt(P::ServiceName), single(P::ServiceName, in_.key()));
    }
    if ((extras & 2U) != 0 && isA(*made, Service::metaClass())) {
      made->setOrAdd(pattern::metaPropertyAt(P::ServiceIdentifier), single(P::ServiceIdentifier, in_.key()));
    }
    if ((extras & 4U) != 0 && isA(*made, Block::metaClass())) {
      made->setOrAdd(pattern::metaPropertyAt(P::BlockZid), single(P::BlockZid, in_.key()));
    }
    if ((extras & 8U) != 0 && isA(*made, Data::metaClass())) {
      std::unique_ptr<ElementBuilder> type = make<DataType>(model);
      made->setOrAdd(pattern::metaPropertyAt(P::DataTypeProperty), type);
    }
    if ((extras & 16U) != 0 && isA(*made, AbstractParameter::metaClass())) {
      made->setOrAdd(
          pattern::metaPropertyAt(P::AbstractParameterInterface),
          Value::createElementValue(pattern::metaPropertyAt(P::AbstractParameterInterface), any()));
    }
    return made;
  }

  void step() {
    const std::uint8_t operation = in_.byte();
    if (operation % OPERATION_COUNT == BEGIN) {
      if (open_.size() < TRANSACTION_DEPTH_LIMIT)
        open_.push_back({anyModel()->beginTransaction(), snapshot()});
      return;
    }
    if (operation % OPERATION_COUNT == COMMIT) {
      if (!open_.empty()) {
        open_.back().transaction.commit();
        open_.pop_back();
      }
      return;
    }
    if (operation % OPERATION_COUNT == ROLL_BACK) {
      if (!open_.empty()) rollBack();
      return;
    }
    if (operation % OPERATION_COUNT == RENEW_SECOND) {
      // The ends that name its elements become proxies, which resolve to elements of the new one with the
      // same uuids.
      if (!open_.empty()) return;
      models_.pop_back();
      check("after a model went");
      models_.push_back(Model::create(models_[0]->getConstellation(), SECOND));
      return;
    }
    const std::string before = snapshot();
    try {
      change(operation % OPERATION_COUNT);
    } catch (const foundation::core::except::IMsgIDException&) {
      check("after a refusal");
      if (snapshot() != before) fail("a refused change changed the models:\n" + before + "=>\n" + snapshot());
    }
  }

  void rollBack() {
    const std::string before = std::move(open_.back().before);
    open_.pop_back();
    check("after a rollback");
    if (snapshot() != before) fail("a rollback left the models changed:\n" + before + "=>\n" + snapshot());
  }

  enum : std::uint8_t {
    CREATE,
    CREATE_INTO_SYSTEM,
    CREATE_INTO_BLOCK,
    CREATE_INTO_OTHER,
    SET_KEY,
    SET_PARAMETER_VALUE,
    SET_INTERFACE,
    SET_CONTAINER,
    SET_OWNED,
    SET_TEXT,
    MAP_INSERT,
    SET_INSERT,
    SEQUENCE_CHANGE,
    ERASE,
    GENERIC,
    REFLECTIVE_SET,
    DESTROY,
    BEGIN,
    COMMIT,
    ROLL_BACK,
    RENEW_SECOND,
    OPERATION_COUNT
  };

  void change(std::uint8_t operation) {
    switch (operation) {
      case CREATE:
        keep(builder(anyModel())->create(in_.uuid()));
        break;
      case CREATE_INTO_SYSTEM:
        createIntoSystem();
        break;
      case CREATE_INTO_BLOCK:
        createIntoBlock();
        break;
      case CREATE_INTO_OTHER:
        createIntoOther();
        break;
      case SET_KEY:
        setKey();
        break;
      case SET_PARAMETER_VALUE:
        setParameterValue();
        break;
      case SET_INTERFACE:
        setInterface();
        break;
      case SET_CONTAINER:
        setContainer();
        break;
      case SET_OWNED:
        setOwned();
        break;
      case SET_TEXT:
        setText();
        break;
      case MAP_INSERT:
        mapInsert();
        break;
      case SET_INSERT:
        setInsert();
        break;
      case SEQUENCE_CHANGE:
        sequenceChange();
        break;
      case ERASE:
        erase();
        break;
      case GENERIC:
        generic();
        break;
      case REFLECTIVE_SET:
        reflectiveSet();
        break;
      case DESTROY:
        if (const ModelElement element = any(); element) element->destroy();
        break;
      default:
        break;
    }
  }

  void createIntoSystem() {
    const auto system = anyOf<System>();
    if (!system) return;
    const Model model = in_.flag() ? system->getModel() : anyModel();
    switch (in_.below(6)) {
      case 0:
        keep(system->createIntoBlock(*builder(model), in_.uuid()));
        break;
      case 1:
        keep(system->createIntoParameter(*builder(model), in_.uuid()));
        break;
      case 2:
        keep(system->createIntoFunction(*builder(model), in_.uuid()));
        break;
      case 3:
        keep(system->createIntoVariable(*builder(model), in_.uuid()));
        break;
      case 4: {
        Reference::Builder made(model);
        keep(system->createIntoReference(made));
        break;
      }
      default: {
        Interface::Builder made(model);
        keep(system->createIntoInterface(made, in_.uuid()));
      }
    }
  }

  void createIntoBlock() {
    const auto block = anyOf<Block>();
    if (!block) return;
    const Model model = in_.flag() ? block->getModel() : anyModel();
    switch (in_.below(4)) {
      case 0:
        keep(block->createIntoSignal(*builder(model), in_.uuid()));
        break;
      case 1:
        keep(block->createIntoState(*builder(model), in_.uuid()));
        break;
      case 2:
        keep(block->createIntoParameter(*builder(model), in_.uuid()));
        break;
      default: {
        Function::Builder made(model);
        if (in_.flag())
          made.setOrAdd(pattern::metaPropertyAt(P::ServiceName), single(P::ServiceName, in_.key()));
        keep(block->createIntoFunction(made));
      }
    }
  }

  void createIntoOther() {
    const ModelElement element = any();
    if (const Data data(element); data) {
      DataType::Builder made(data->getModel());
      keep(data->createIntoType(made));
    } else if (const Function function(element); function) {
      Signal::Builder made(function->getModel());
      if (in_.flag())
        made.setOrAdd(pattern::metaPropertyAt(P::ServiceName), single(P::ServiceName, in_.key()));
      keep(function->createIntoArgument(made));
    } else if (const CompositeService composite(element); composite) {
      keep(composite->createIntoOwnedElement(*builder(composite->getModel())));
    } else if (const Dictionary dictionary(element); dictionary) {
      Reference::Builder made(dictionary->getModel());
      keep(dictionary->createIntoReference(made));
    }
  }

  void setKey() {
    const ModelElement element = any();
    if (const Block block(element); block) {
      block->setZid(in_.key());
    } else if (const Service service(element); service) {
      if (in_.flag()) {
        service->setIdentifier(in_.key());
      } else {
        service->setName(in_.flag() ? boost::optional<std::string>(in_.key()) : boost::none);
      }
    }
  }

  void setParameterValue() {
    const ModelElement element = any();
    if (const AbstractParameter parameter(element); parameter) {
      switch (in_.below(4)) {
        case 0:
          parameter->setInstanceSpecific(in_.flag());
          break;
        case 1:
          parameter->setAccess(in_.flag() ? Access::PUBLIC : Access::PRIVATE);
          break;
        case 2:
          parameter->setHierarchical(in_.flag() ? boost::optional<bool>(in_.flag()) : boost::none);
          break;
        default:
          parameter->setCoderGroup(in_.flag() ? boost::optional<std::string>(in_.key()) : boost::none);
      }
    } else if (const Data data(element); data) {
      if (in_.flag()) {
        data->setInstanceSpecific(in_.flag());
      } else {
        data->setAccess(in_.flag() ? Access::PUBLIC : Access::PRIVATE);
      }
    }
  }

  void setInterface() {
    const ModelElement element = any();
    const auto target = anyOf<Interface>();
    if (const AbstractParameter parameter(element); parameter) {
      parameter->setInterface(target);
    } else if (const Variable variable(element); variable) {
      variable->setInterface(target);
    } else if (const Function function(element); function) {
      function->setInterface(target);
    }
  }

  void setContainer() {
    const auto block = anyOf<Block>();
    if (block) block->setSystem(anyOf<System>());
  }

  void setOwned() {
    const ModelElement element = any();
    if (const Block block(element); block) {
      block->setFunction(anyOf<Function>());
    } else if (const System system(element); system) {
      system->setInterface(anyOf<Interface>());
    } else if (const Data data(element); data) {
      data->setType(anyOf<DataType>());
    }
  }

  void setText() {
    const ModelElement element = any();
    const std::u16string text = TEXTS[in_.below(TEXTS.size())];
    if (const Signal signal(element); signal) {
      signal->setDirection(in_.flag() ? Direction::OUTPUT : Direction::INPUT);
    } else if (const Function function(element); function) {
      function->setVisibility(in_.key());
    } else if (const DataType type(element); type) {
      type->setUnit(text);
    } else if (const Reference reference(element); reference) {
      reference->setURL(text);
    } else if (const Dictionary dictionary(element); dictionary) {
      dictionary->setPath(text);
    } else if (const System system(element); system) {
      system->setHandle(in_.byte());
    } else if (const CompositeService composite(element); composite) {
      composite->setDescription(in_.flag() ? boost::optional<std::u16string>(text) : boost::none);
    }
  }

  CollisionResolution resolution() { return static_cast<CollisionResolution>(in_.below(3)); }

  void mapInsert() {
    const ModelElement element = any();
    if (const System system(element); system) {
      switch (in_.below(4)) {
        case 0:
          if (const auto block = anyOf<Block>(); block) system->getBlock().insert(block, resolution());
          break;
        case 1:
          if (const auto parameter = anyOf<AbstractParameter>(); parameter)
            system->getParameter().insert(parameter, resolution());
          break;
        case 2:
          if (const auto function = anyOf<Function>(); function)
            system->getFunction().insert(function, resolution());
          break;
        default:
          if (const auto variable = anyOf<Variable>(); variable)
            system->getVariable().insert(variable, resolution());
      }
    } else if (const Block block(element); block) {
      const auto data = anyOf<Data>();
      if (!data) return;
      switch (in_.below(3)) {
        case 0:
          block->getSignal().insert(data, resolution());
          break;
        case 1:
          block->getState().insert(data, resolution());
          break;
        default:
          block->getParameter().insert(data, resolution());
      }
    }
  }

  void setInsert() {
    const ModelElement element = any();
    if (const Interface interface(element); interface) {
      switch (in_.below(3)) {
        case 0:
          if (const auto parameter = anyOf<AbstractParameter>(); parameter)
            interface->getParameter().insert(parameter);
          break;
        case 1:
          if (const auto variable = anyOf<Variable>(); variable) interface->getVariable().insert(variable);
          break;
        default:
          if (const auto function = anyOf<Function>(); function) interface->getFunction().insert(function);
      }
    } else if (const System system(element); system) {
      if (const auto reference = anyOf<Reference>(); reference) system->getReference().insert(reference);
    } else if (const Dictionary dictionary(element); dictionary) {
      if (const auto reference = anyOf<Reference>(); reference) dictionary->getReference().insert(reference);
    }
  }

  template <class Sequence, class Member>
  void changeSequence(Sequence& sequence, const Member& member) {
    const std::size_t size = sequence.size();
    const auto at = [&](std::size_t index) { return sequence.begin() + static_cast<std::ptrdiff_t>(index); };
    switch (in_.below(4)) {
      case 0:
        if (member) sequence.push_back(member);
        break;
      case 1:
        if (member) sequence.insert(at(in_.below(size + 1)), member);
        break;
      case 2:
        if (member && size > 0) sequence.assignAt(at(in_.below(size)), member);
        break;
      default:
        if (size > 0) {
          const std::size_t first = in_.below(size);
          sequence.erase(at(first), at(first + in_.below(size - first + 1)));
        }
    }
  }

  void sequenceChange() {
    const ModelElement element = any();
    if (const Function function(element); function) {
      changeSequence(function->getArgument(), anyOf<Signal>());
    } else if (const CompositeService composite(element); composite) {
      changeSequence(composite->getOwnedElement(), anyOf<Service>());
    }
  }

  template <class Collection>
  void eraseFrom(Collection& collection) {
    if (collection.size() == 0) return;
    auto position = collection.begin();
    for (std::size_t skip = in_.below(collection.size()); skip > 0; --skip) ++position;
    collection.erase(position);
  }

  void erase() {
    const ModelElement element = any();
    if (const System system(element); system) {
      switch (in_.below(5)) {
        case 0:
          eraseFrom(system->getBlock());
          break;
        case 1:
          eraseFrom(system->getParameter());
          break;
        case 2:
          eraseFrom(system->getFunction());
          break;
        case 3:
          eraseFrom(system->getVariable());
          break;
        default:
          eraseFrom(system->getReference());
      }
    } else if (const Block block(element); block) {
      switch (in_.below(3)) {
        case 0:
          eraseFrom(block->getSignal());
          break;
        case 1:
          eraseFrom(block->getState());
          break;
        default:
          eraseFrom(block->getParameter());
      }
    } else if (const Interface interface(element); interface) {
      switch (in_.below(3)) {
        case 0:
          eraseFrom(interface->getParameter());
          break;
        case 1:
          eraseFrom(interface->getVariable());
          break;
        default:
          eraseFrom(interface->getFunction());
      }
    } else if (const Dictionary dictionary(element); dictionary) {
      eraseFrom(dictionary->getReference());
    }
  }

  /// A many-valued stored property of the element, and its collection's generic view; null for none.
  rk::zero::GenericCollectionInterface* genericView(const ModelElement& element, meta::Property& chosen) {
    std::vector<meta::Property> many;
    for (const meta::Property& property : element->getMetaClass()->getAllProperties()) {
      if (property->isMany() && !property->isDerived() && property->getPropertyIndex() &&
          dynamic_cast<const meta::ClassImpl*>(property->getType().getImpl()) != nullptr) {
        many.push_back(property);
      }
    }
    if (many.empty()) return nullptr;
    chosen = many[in_.below(many.size())];
    const Value value = element->getPropertyValue(chosen, PUBLIC);
    return value.getValue<rk::zero::ReferenceCollection&>().getGenericInterface();
  }

  /// Through the collections' generic views, which take elements of any class.
  void generic() {
    const ModelElement element = any();
    if (!element || !element->isAlive()) return;
    meta::Property property;
    rk::zero::GenericCollectionInterface* view = genericView(element, property);
    if (view == nullptr) return;
    const ModelElement member = any();
    switch (in_.below(4)) {
      case 0:
        view->genericAdd(member);
        break;
      case 1:
        view->genericRemove(member);
        break;
      case 2:
        view->genericEnsureAt(member, in_.below(view->genericSize() + 1));
        break;
      default:
        view->genericClear();
    }
  }

  /// Sets a single-valued stored property of any class by reflection: an element, or a value read from text.
  void reflectiveSet() {
    const ModelElement element = any();
    if (!element || !element->isAlive()) return;
    std::vector<meta::Property> single;
    for (const meta::Property& property : element->getMetaClass()->getAllProperties()) {
      if (!property->isMany() && !property->isDerived() && property->getPropertyIndex() &&
          property->getType() != meta::StandardTypes::vaArray()) {
        single.push_back(property);
      }
    }
    if (single.empty()) return;
    const meta::Property& property = single[in_.below(single.size())];
    if (dynamic_cast<const meta::ClassImpl*>(property->getType().getImpl()) != nullptr) {
      element->setPropertyValue(property, Value::createElementValue(property, any()), PUBLIC);
      return;
    }
    const meta::PropertySerializer* serializer =
        meta::PropertySerializerRegistry::getInstance()->getPropertySerializer(property->getType(), "");
    if (serializer == nullptr) return;
    const std::u16string& text = TEXTS[in_.below(TEXTS.size())];
    Value value;
    try {
      value = serializer->parseValue(text, property->getType());
    } catch (const std::exception&) {
      return;  // a text that the type does not read
    }
    element->setPropertyValue(property, value, PUBLIC);
  }

  Bytes in_;
  std::vector<Model> models_;
  std::vector<ModelElement> pool_;
  std::vector<Open> open_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  compTestModel::MetaPackageCompTestModel::getInstance();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Run(data, size).run();
  return 0;
}

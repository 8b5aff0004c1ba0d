// Turns bytes into a run of changes to two models of one constellation: creations, typed and reflective
// edits, collection changes, reads, destructions, proxies, and nested transactions that commit or roll back.
// The second model goes and comes back, so that ends in the first turn into proxies, which the run then
// hands to further steps together with the elements that hold them. After each step the models must keep
// their invariants; a refused change and a rolled-back transaction must leave both exactly as they were.
//
// A refusal is one of the framework's message exceptions, and each step knows which refusals its element
// and operands allow (`Expected`). A live element that is no proxy refuses no change with
// `CannotModifyProxy` unless the step links a proxy to it; it is always destroyed; it refuses no read but
// that of an unset required value, and no plain value; it refuses a new key only while a map of its
// container is keyed by it, and a new member only for a taken key or another model. No step meets
// `NoSuchProperty`, for each names only properties of its element's class, and a refusal that names a
// dead, absent, foreign or proxy operand needs one. Any other refusal, a refused read while the models are
// checked, anything else that escapes, a broken invariant or a sanitizer report is a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_io.hpp>

#include "ModelChecks.h"
#include "foundation/Exception.h"
#include "foundation/TextConversion.h"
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
using rk::zero::ProxyId;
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
/// The tags that a read may give, in the order that the input numbers them.
const std::vector<const ModelElementImpl::ReflectionPrivateTag*> TAGS = {
    &ModelElementImpl::PUBLIC_ACCESS, &ModelElementImpl::IN_MEMORY_ONLY, &ModelElementImpl::NO_PROXY_RESOLVE};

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

bool isElementType(const meta::Property& property) {
  return dynamic_cast<const meta::ClassImpl*>(property->getType().getImpl()) != nullptr;
}

/// Whether `element` sits in a map of its container that is keyed by the property at `key`.
bool inMapKeyedBy(const ModelElement& element, P key) {
  const meta::Property feature = element->containmentFeature();
  const auto is = [&](P position) { return feature == pattern::metaPropertyAt(position); };
  switch (key) {
    case P::BlockZid:
      return is(P::SystemBlock);
    case P::ServiceName:
      return is(P::SystemParameter) || is(P::SystemFunction) || is(P::SystemVariable);
    case P::ServiceIdentifier:
      return Data(element) && (is(P::BlockSignal) || is(P::BlockState) || is(P::BlockParameter));
    default:
      return false;
  }
}

/// What the step now running may be refused with, from what it does, to which element, with what.
struct Expected {
  enum Kind : std::uint8_t { CHANGE, PLAIN, KEY, INSERT, READ, DESTROY };

  Kind kind = CHANGE;
  /// The element that the step changes, reads or destroys; none for a creation at the top level.
  ModelElement element;
  bool keyUnchanged = false;    ///< a key set to the value it has
  bool keyInMap = false;        ///< a key of a map that holds the element, or a member offered to a map
  bool valueRead = false;       ///< a reflective read of a value, which may be an unset required one
  bool deadOperand = false;     ///< an operand that no longer lives
  bool absentOperand = false;   ///< an empty handle where a member is offered
  bool linksProxy = false;      ///< a proxy offered to an end that the change keeps up on both sides
  bool foreignProxy = false;    ///< a proxy that names an element of another model
  bool foreignOperand = false;  ///< an operand or a builder of another model than the element, or a proxy
  bool uuidAsked = false;       ///< a creation that asks for a uuid of its own

  /// The rule that a refusal with `key` breaks; the empty text where the step may be refused so.
  std::string brokenRule(const std::string& key) const {
    if (key == "NoSuchProperty") return "no step names a property that its element's class lacks";
    // A proxy refuses every change; the rules are those of a live element that is no proxy. The run never
    // draws a dead element to change.
    if (element && element->isProxy()) return {};
    switch (kind) {
      case DESTROY:
        return "destroying a live element that is no proxy is never refused";
      case PLAIN:
        return "a plain value of a live element that is no proxy is always taken";
      case READ:
        if (key == "InvalidValue" && valueRead) return {};
        return "a read of a live element that is no proxy is refused only for an unset required value";
      case KEY:
        if (keyUnchanged) return "setting a key to the value it has returns at once";
        if (key != "UniquenessConstraint") return "a key setter refuses only a taken or unset key";
        if (!keyInMap) return "a key setter refuses a key only while a map of its container is keyed by it";
        return {};
      case INSERT:
        if (key == "UniquenessConstraint" && keyInMap) return {};
        if (key == "CannotContainAcrossModels" || key == "CannotCreateCrossModelAssociation" ||
            key == "CircularContainment")
          break;
        return "a map refuses a member only for a taken or missing key or another model, a set only for "
               "another model";
      case CHANGE:
        break;
    }
    if (key == "CannotModifyProxy" && !linksProxy)
      return "a change to a live element that is no proxy is refused as one only when it links a proxy";
    if ((key == "CannotReferenceDeadElement" || key == "CannotModifyDeadElement") && !deadOperand)
      return "a change is refused for a dead element only when it is handed one";
    if (key == "CannotAddNonExistentObject" && !deadOperand && !absentOperand)
      return "a collection refuses a non-existent member only when it is offered one";
    if (key == "CannotCreateCrossModelAssociation" && !foreignProxy)
      return "within one constellation an association is refused only for a proxy into another model";
    if (key == "CannotContainAcrossModels" && !foreignOperand)
      return "a containment is refused as crossing models only for an element of another model";
    if (key == "DuplicateUuid" && !uuidAsked) return "a creation that asks for no uuid gets a fresh one";
    return {};
  }
};

/// The message key of a refusal, such as "CannotModifyProxy".
std::string keyOf(const foundation::core::except::IMsgIDException& refusal) {
  const std::string id = refusal.GetID();
  return id.substr(id.rfind(':') + 1);
}

std::string describe(const ModelElement& element) {
  if (!element.getImpl()) return "nothing";
  std::string text = fl::i18n::ustring_to_utf8(element->getMetaClass()->getName()) + ' ' +
                     boost::uuids::to_string(element->getUuid());
  if (element->isProxy()) text += " (a proxy)";
  if (!element->isAlive()) text += " (dead)";
  return text;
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

  /// Reads every element of the models by reflection and through the typed maps, which is never refused.
  template <class Read>
  static void reading(const char* what, Read read) {
    try {
      read();
    } catch (const foundation::core::except::IMsgIDException& refusal) {
      fail(std::string(what) + " was refused with " + keyOf(refusal) + " (" + refusal.what() +
           "), but a read of a live element's property is never refused");
    }
  }

  std::string snapshot() const {
    std::string text;
    reading("reading the models", [&] {
      for (const Model& model : models_) text += fuzzing::dump(model) + "--\n";
    });
    return text;
  }

  void check(const char* when) const {
    reading((std::string("checking the models ") + when).c_str(), [&] {
      for (const Model& model : models_) {
        if (std::string fault = fuzzing::brokenInvariant(model, proxied_); !fault.empty())
          fail(std::string(when) + ": " + fault);
      }
    });
  }

  const Model& anyModel() { return models_[in_.below(models_.size())]; }

  ModelElement any() { return pool_.empty() ? ModelElement() : pool_[in_.below(pool_.size())]; }
  template <class T>
  T anyOf() {
    return T(any());
  }

  /// The element that the step changes, reads or destroys.
  template <class T>
  const T& target(const T& element) {
    expected_.element = element;
    return element;
  }

  /// An element that the step hands on, as a value or a member; `links` where the change keeps up the
  /// element's own end of the association too.
  template <class T>
  const T& offer(const T& element, bool links = false) {
    const ModelElementImpl* impl = element.getImpl();
    if (impl == nullptr) {
      expected_.absentOperand = true;
      return element;
    }
    if (!impl->isAlive()) expected_.deadOperand = true;
    if (impl->isProxy()) {
      expected_.linksProxy = expected_.linksProxy || links;
      expected_.foreignProxy = expected_.foreignProxy || impl->getProxyId()->model.has_value();
      expected_.foreignOperand = true;
    }
    const ModelElementImpl* owner = expected_.element.getImpl();
    if (owner != nullptr && impl->getModelImpl() != owner->getModelImpl()) expected_.foreignOperand = true;
    return element;
  }

  /// A builder's model, which the nested builders keep when the builder is given another.
  const Model& offerModel(const Model& model) {
    const ModelElementImpl* owner = expected_.element.getImpl();
    if (owner != nullptr && model.getImpl() != owner->getModelImpl()) expected_.foreignOperand = true;
    return model;
  }

  boost::uuids::uuid uuid() {
    const boost::uuids::uuid asked = in_.uuid();
    if (!asked.is_nil()) expected_.uuidAsked = true;
    return asked;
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
    std::unique_ptr<ElementBuilder> made = builderOf(in_.byte(), offerModel(model));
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
      made->setOrAdd(pattern::metaPropertyAt(P::AbstractParameterInterface),
                     Value::createElementValue(pattern::metaPropertyAt(P::AbstractParameterInterface),
                                               offer(any(), true)));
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
    expected_ = Expected();
    try {
      change(operation % OPERATION_COUNT);
    } catch (const foundation::core::except::IMsgIDException& refusal) {
      const std::string key = keyOf(refusal);
      if (const std::string rule = expected_.brokenRule(key); !rule.empty()) {
        fail(std::string(OPERATION_NAMES[operation % OPERATION_COUNT]) + " on " +
             describe(expected_.element) + " was refused with " + key + " (" + refusal.what() + "), but " +
             rule);
      }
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
    READ,
    PROXY,
    OPERATION_COUNT
  };
  static constexpr const char* OPERATION_NAMES[OPERATION_COUNT] = {"create",
                                                                   "create into a System",
                                                                   "create into a Block",
                                                                   "create into another element",
                                                                   "set a key",
                                                                   "set a data value",
                                                                   "set an Interface",
                                                                   "set a Block's System",
                                                                   "set an owned element",
                                                                   "set a text",
                                                                   "insert into a map",
                                                                   "insert into a set",
                                                                   "change a sequence",
                                                                   "erase",
                                                                   "change a collection through its view",
                                                                   "set by reflection",
                                                                   "destroy",
                                                                   "begin",
                                                                   "commit",
                                                                   "roll back",
                                                                   "renew the second model",
                                                                   "read",
                                                                   "take a proxy"};

  void change(std::uint8_t operation) {
    switch (operation) {
      case CREATE:
        keep(builder(anyModel())->create(uuid()));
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
        if (const ModelElement element = any(); element) {
          expected_.kind = Expected::DESTROY;
          target(element)->destroy();
        }
        break;
      case READ:
        read();
        break;
      case PROXY:
        takeProxy();
        break;
      default:
        break;
    }
  }

  void createIntoSystem() {
    const auto system = target(anyOf<System>());
    if (!system) return;
    const Model model = in_.flag() ? system->getModel() : anyModel();
    switch (in_.below(6)) {
      case 0:
        keep(system->createIntoBlock(*builder(model), uuid()));
        break;
      case 1:
        keep(system->createIntoParameter(*builder(model), uuid()));
        break;
      case 2:
        keep(system->createIntoFunction(*builder(model), uuid()));
        break;
      case 3:
        keep(system->createIntoVariable(*builder(model), uuid()));
        break;
      case 4: {
        Reference::Builder made(offerModel(model));
        keep(system->createIntoReference(made));
        break;
      }
      default: {
        Interface::Builder made(offerModel(model));
        keep(system->createIntoInterface(made, uuid()));
      }
    }
  }

  void createIntoBlock() {
    const auto block = target(anyOf<Block>());
    if (!block) return;
    const Model model = in_.flag() ? block->getModel() : anyModel();
    switch (in_.below(4)) {
      case 0:
        keep(block->createIntoSignal(*builder(model), uuid()));
        break;
      case 1:
        keep(block->createIntoState(*builder(model), uuid()));
        break;
      case 2:
        keep(block->createIntoParameter(*builder(model), uuid()));
        break;
      default: {
        Function::Builder made(offerModel(model));
        if (in_.flag())
          made.setOrAdd(pattern::metaPropertyAt(P::ServiceName), single(P::ServiceName, in_.key()));
        keep(block->createIntoFunction(made));
      }
    }
  }

  void createIntoOther() {
    const ModelElement element = target(any());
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

  /// Expects the refusals of a key setter of `element` for the property at `key`.
  void expectKey(const ModelElement& element, P key, bool unchanged) {
    expected_.kind = Expected::KEY;
    expected_.keyUnchanged = unchanged;
    expected_.keyInMap = inMapKeyedBy(element, key);
  }

  void setKey() {
    const ModelElement element = target(any());
    if (const Block block(element); block) {
      const std::string& zid = in_.key();
      expectKey(element, P::BlockZid, zid == block->getZid());
      block->setZid(zid);
    } else if (const Service service(element); service) {
      if (in_.flag()) {
        const std::string& identifier = in_.key();
        expectKey(element, P::ServiceIdentifier, identifier == service->getIdentifier());
        service->setIdentifier(identifier);
      } else {
        const auto name = in_.flag() ? boost::optional<std::string>(in_.key()) : boost::none;
        expectKey(element, P::ServiceName, name == service->getName());
        service->setName(name);
      }
    }
  }

  void setParameterValue() {
    const ModelElement element = target(any());
    // The values of a parameter cascade through hooks of its own; the plain setters take every value.
    expected_.kind = AbstractParameter(element) ? Expected::CHANGE : Expected::PLAIN;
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
    const ModelElement element = target(any());
    const auto interface = offer(anyOf<Interface>(), true);
    if (const AbstractParameter parameter(element); parameter) {
      parameter->setInterface(interface);
    } else if (const Variable variable(element); variable) {
      variable->setInterface(interface);
    } else if (const Function function(element); function) {
      function->setInterface(interface);
    }
  }

  void setContainer() {
    const auto block = target(anyOf<Block>());
    if (block) block->setSystem(offer(anyOf<System>(), true));
  }

  void setOwned() {
    const ModelElement element = target(any());
    if (const Block block(element); block) {
      block->setFunction(offer(anyOf<Function>(), true));
    } else if (const System system(element); system) {
      system->setInterface(offer(anyOf<Interface>(), true));
    } else if (const Data data(element); data) {
      data->setType(offer(anyOf<DataType>(), true));
    }
  }

  void setText() {
    const ModelElement element = target(any());
    expected_.kind = Expected::PLAIN;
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

  // A map or a set keeps a proxy apart from its members until it resolves, so a proxy member links nothing.
  void mapInsert() {
    const ModelElement element = target(any());
    expected_.kind = Expected::INSERT;
    expected_.keyInMap = true;
    if (const System system(element); system) {
      switch (in_.below(4)) {
        case 0:
          if (const auto block = offer(anyOf<Block>()); block) system->getBlock().insert(block, resolution());
          break;
        case 1:
          if (const auto parameter = offer(anyOf<AbstractParameter>()); parameter)
            system->getParameter().insert(parameter, resolution());
          break;
        case 2:
          if (const auto function = offer(anyOf<Function>()); function)
            system->getFunction().insert(function, resolution());
          break;
        default:
          if (const auto variable = offer(anyOf<Variable>()); variable)
            system->getVariable().insert(variable, resolution());
      }
    } else if (const Block block(element); block) {
      const auto data = offer(anyOf<Data>());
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
    const ModelElement element = target(any());
    expected_.kind = Expected::INSERT;
    if (const Interface interface(element); interface) {
      switch (in_.below(3)) {
        case 0:
          if (const auto parameter = offer(anyOf<AbstractParameter>()); parameter)
            interface->getParameter().insert(parameter);
          break;
        case 1:
          if (const auto variable = offer(anyOf<Variable>()); variable)
            interface->getVariable().insert(variable);
          break;
        default:
          if (const auto function = offer(anyOf<Function>()); function)
            interface->getFunction().insert(function);
      }
    } else if (const System system(element); system) {
      if (const auto reference = offer(anyOf<Reference>()); reference)
        system->getReference().insert(reference);
    } else if (const Dictionary dictionary(element); dictionary) {
      if (const auto reference = offer(anyOf<Reference>()); reference)
        dictionary->getReference().insert(reference);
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
    const ModelElement element = target(any());
    if (const Function function(element); function) {
      changeSequence(function->getArgument(), offer(anyOf<Signal>(), true));
    } else if (const CompositeService composite(element); composite) {
      changeSequence(composite->getOwnedElement(), offer(anyOf<Service>(), true));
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
    const ModelElement element = target(any());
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
    const ModelElement element = target(any());
    if (!element || !element->isAlive()) return;
    meta::Property property;
    rk::zero::GenericCollectionInterface* view = genericView(element, property);
    if (view == nullptr) return;
    const ModelElement member = offer(any(), true);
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
    const ModelElement element = target(any());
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
    if (isElementType(property)) {
      element->setPropertyValue(property, Value::createElementValue(property, offer(any(), true)), PUBLIC);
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
    for (const P key : {P::BlockZid, P::ServiceName, P::ServiceIdentifier}) {
      if (property == pattern::metaPropertyAt(key)) expectKey(element, key, false);
    }
    element->setPropertyValue(property, value, PUBLIC);
  }

  /// Keeps a proxy that a read met, so that later steps hand it on.
  void keepProxy(const ModelElement& element) {
    if (element.getImpl() != nullptr && element->isProxy()) keep(element);
  }

  /// A typed getter of the element's references: the collections resolve their proxies, the single
  /// references may answer one that does not resolve.
  void typedRead(const ModelElement& element) {
    const std::size_t choice = in_.byte();
    if (const System system(element); system) {
      switch (choice % 6) {
        case 0:
          static_cast<void>(system->getBlock());
          break;
        case 1:
          static_cast<void>(system->getParameter());
          break;
        case 2:
          static_cast<void>(system->getFunction());
          break;
        case 3:
          static_cast<void>(system->getVariable());
          break;
        case 4:
          static_cast<void>(system->getReference());
          break;
        default:
          keepProxy(system->getInterface());
      }
    } else if (const Block block(element); block) {
      switch (choice % 5) {
        case 0:
          static_cast<void>(block->getSignal());
          break;
        case 1:
          static_cast<void>(block->getState());
          break;
        case 2:
          static_cast<void>(block->getParameter());
          break;
        case 3:
          keepProxy(block->getFunction());
          break;
        default:
          keepProxy(block->getSystem());
      }
    } else if (const Interface interface(element); interface) {
      switch (choice % 3) {
        case 0:
          static_cast<void>(interface->getParameter());
          break;
        case 1:
          static_cast<void>(interface->getVariable());
          break;
        default:
          static_cast<void>(interface->getFunction());
      }
    } else if (const Function function(element); function) {
      if (choice % 2 == 0) {
        keepProxy(function->getInterface());
      } else {
        static_cast<void>(function->getArgument());
      }
    } else if (const Variable variable(element); variable) {
      keepProxy(choice % 2 == 0 ? ModelElement(variable->getInterface()) : ModelElement(variable->getType()));
    } else if (const AbstractParameter parameter(element); parameter) {
      keepProxy(choice % 2 == 0 ? ModelElement(parameter->getInterface())
                                : ModelElement(parameter->getType()));
    } else if (const Data data(element); data) {
      keepProxy(data->getType());
    } else if (const Dictionary dictionary(element); dictionary) {
      static_cast<void>(dictionary->getReference());
    } else if (const CompositeService composite(element); composite) {
      static_cast<void>(composite->getOwnedElement());
    }
  }

  /// Reads a property of any class, through a typed getter or by reflection with any tag, and keeps the
  /// proxies that it meets: a read that resolves none answers the proxies that the ends hold.
  void read() {
    const ModelElement element = target(any());
    if (!element) return;
    expected_.kind = Expected::READ;
    if (in_.flag()) {
      typedRead(element);
      return;
    }
    std::vector<meta::Property> properties;
    for (const meta::Property& property : element->getMetaClass()->getAllProperties()) {
      properties.push_back(property);
    }
    if (properties.empty()) return;
    const meta::Property& property = properties[in_.below(properties.size())];
    const ModelElementImpl::ReflectionPrivateTag& tag = *TAGS[in_.below(TAGS.size())];
    static_cast<void>(element->hasPropertyValue(property, tag));
    expected_.valueRead = true;
    const Value value = element->getPropertyValue(property, tag);
    if (!isElementType(property)) return;
    if (value.isCollection()) {
      for (const ModelElement& member :
           value.getValue<rk::zero::ReferenceCollection&>().getAllValuesAndProxies())
        keepProxy(member);
    } else {
      keepProxy(value.getValue<ModelElement>());
    }
  }

  /// A proxy of any class that a model makes for one of the uuids that new elements may ask for, in the
  /// model itself or in the second one, as a model file's reader asks for the ends that it cannot load.
  void takeProxy() {
    const Model& model = anyModel();
    ProxyId id;
    const boost::uuids::uuid& uuid = UUIDS[in_.below(UUIDS.size())];
    proxied_.insert(uuid);
    id.first = fl::i18n::to_ustring(boost::uuids::to_string(uuid));
    if (in_.flag()) id.model = std::u16string(SECOND);
    const meta::Class metaClass = builderOf(in_.byte(), model)->getMetaClass();
    keep(model->getProxy(id, metaClass));
  }

  Bytes in_;
  std::vector<Model> models_;
  std::vector<ModelElement> pool_;
  std::vector<Open> open_;
  std::set<boost::uuids::uuid> proxied_;  ///< the uuids that proxies were made for
  Expected expected_;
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

/*
 * Builds a small metamodel once, on first use, and implements the node class that it describes.
 * The node's constructor binds each collection to its property from the schema, so creating a node
 * also builds the schema if nothing has asked for it yet. Reflective reads and calls from the
 * other end of an association arrive with a property, which is mapped to the matching collection
 * or handled as the name or group. A change to the single-valued group is announced first, then
 * recorded for undo, then made, and the two ends of an association are kept in step by inverse
 * calls. The free functions at the end create elements and print lists of them for the tests.
 */
#include "collections/TestModel.h"

#include <algorithm>

#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include "collections/CollectionKinds.h"
#include "collections/unordered/CollectionFactories.h"
#include "framework/meta/AbstractMetaPackage.h"
#include "framework/meta/MetaRegistry.h"
#include "framework/meta/StandardTypes.h"
#include "support/RegistrationScope.h"

namespace collections_test {
namespace {

using rk::zero::ElementBuilder;
using rk::zero::ReferenceCollection;
using rk::zero::Value;
using rk::zero::ValueFlags;

// One function per class: the member pointer picks the class handle out of the schema.
// Registration passes only its address. Calling it while `build` runs would re-enter the
// initialisation of the static in `Schema::get`.
template <class Impl, meta::Class Schema::*metaClass>
std::unique_ptr<ElementBuilder> builderOf(const Model& model) {
  return std::make_unique<support::OneClassBuilder<Impl>>(model, Schema::get().*metaClass,
                                                          NODE_PROPERTY_COUNT + 1);
}

class Registration : public meta::AbstractMetaPackage {
 public:
  Schema build() const {
    // Stays alive until `build` returns, and the registry filled below is taken from it.
    const support::RegistrationScope scope;
    meta::MetaRegistry& registry = scope.registry();

    Schema schema;
    schema.package = createPackage(u"collectionsTest", u"urn:test:collections");
    schema.node = createClass(u"Node", "collectionsTest.Node", false, identifier(1));
    schema.leaf = createClass(u"Leaf", "collectionsTest.Leaf", false, identifier(2));
    schema.stone = createClass(u"Stone", "collectionsTest.Stone", false, identifier(3));
    schema.shade = createEnum(u"Shade", identifier(4));
    schema.tone = createEnum(u"Tone", identifier(5));
    // The handles differ in type, so each is converted to the common `meta::Type` to share one
    // loop.
    for (const meta::Type& type : {meta::Type(schema.node), meta::Type(schema.leaf), meta::Type(schema.stone),
                                   meta::Type(schema.shade), meta::Type(schema.tone)}) {
      type->setOwningPackage(schema.package);
    }
    // A leaf gets the node's properties through its superclass. Their owning type remains Node,
    // which is what `referencesOf` and `valuesOf` compare with, so the same lookup serves leaves
    // too.
    schema.node->setSuperclass(ModelElement::metaClass());
    schema.leaf->setSuperclass(schema.node);
    schema.stone->setSuperclass(ModelElement::metaClass());
    // The ordinals are the values of the C++ enumerators: DARK is 1, as `Shade::Dark` is. Both
    // sides have to change together.
    createEnumLiteral(u"LIGHT", 0, identifier(6))->setParentEnum(schema.shade);
    createEnumLiteral(u"DARK", 1, identifier(7))->setParentEnum(schema.shade);
    createEnumLiteral(u"WARM", 0, identifier(8))->setParentEnum(schema.tone);
    createEnumLiteral(u"COLD", 1, identifier(9))->setParentEnum(schema.tone);

    const meta::Type stdString = meta::StandardTypes::stdString();
    // One row for each property of a node. The index is written out, so the order of the rows
    // carries no meaning, but the `unique` column has to agree with the flag that the constructor
    // of `NodeImpl` gives to its element sequences.
    const struct {
      NodeIndex index;
      const char16_t* name;
      ValueFlags kind;
      bool composite;
      bool unique;
      meta::Type type;
    } rows[] = {
        {NAME, u"name", ValueFlags::Optional, false, false, stdString},
        {GROUP, u"group", ValueFlags::Optional, false, false, schema.node},
        {MEMBERS, u"members", ValueFlags::Sequence, false, true, schema.node},
        {SEQ_OWNED, u"seqOwned", ValueFlags::Sequence, true, false, schema.node},
        {SEQ_PEERS, u"seqPeers", ValueFlags::Sequence, false, true, schema.node},
        {SEQ_LINKS, u"seqLinks", ValueFlags::Sequence, false, false, schema.node},
        {MAP_OWNED, u"mapOwned", ValueFlags::Map, true, true, schema.node},
        {MAP_PEERS, u"mapPeers", ValueFlags::Map, false, true, schema.node},
        {MAP_LINKS, u"mapLinks", ValueFlags::Map, false, true, schema.node},
        {SET_OWNED, u"setOwned", ValueFlags::Set, true, true, schema.node},
        {SET_PEERS, u"setPeers", ValueFlags::Set, false, true, schema.node},
        {SET_LINKS, u"setLinks", ValueFlags::Set, false, true, schema.node},
        {SHADE_ROW, u"shadeRow", ValueFlags::Sequence, false, false, schema.shade},
        {UNIQUE_SHADES, u"uniqueShades", ValueFlags::Sequence, false, true, schema.shade},
        {SHADE_SET, u"shadeSet", ValueFlags::Set, false, true, schema.shade},
    };
    // Slot 0 stays empty so that an index can be used without subtracting one: the last index is
    // 15, which makes 16 slots.
    schema.properties.resize(NODE_PROPERTY_COUNT + 1);
    for (const auto& row : rows) {
      meta::Property property =
          createProperty(row.name, row.kind, row.composite, identifier(100 + row.index));
      property->setOwningType(schema.node);
      property->setType(row.type);
      // Only sequences are marked as ordered; maps, sets and single values are not.
      property->setIsOrdered(row.kind == ValueFlags::Sequence);
      property->setIsUnique(row.unique);
      setPropertyIndex(property, static_cast<int>(row.index));
      schema.properties[row.index] = property;
    }
    // Each peer property is its own opposite: when b joins a's peers, a has to join b's peers
    // under the same property. `inverseAdd` and `inverseRemove` accept a collection only if its
    // property has an opposite.
    for (NodeIndex peers : {SEQ_PEERS, MAP_PEERS, SET_PEERS}) {
      schema.properties[peers]->setOpposite(schema.properties[peers]);
    }
    // The two ends name each other, so a change that starts at either one can find the property to
    // update at the other.
    schema.properties[MEMBERS]->setOpposite(schema.properties[GROUP]);
    schema.properties[GROUP]->setOpposite(schema.properties[MEMBERS]);
    // The maps are declared as keyed by the name, which is also what `keyOfNode` returns. The two
    // have to stay in agreement.
    for (NodeIndex map : {MAP_OWNED, MAP_PEERS, MAP_LINKS}) {
      schema.properties[map]->setQualifiedBy(schema.properties[NAME]);
    }

    // The second argument makes collections of the type and the third makes builders. Leaf and
    // Stone come without a collection factory, and the enumeration Shade has no builder.
    registry.registerType(schema.node, &rk::zero::createElementCollection<Node>,
                          &builderOf<NodeImpl, &Schema::node>);
    registry.registerType(schema.leaf, nullptr, &builderOf<LeafImpl, &Schema::leaf>);
    registry.registerType(schema.stone, nullptr, &builderOf<StoneImpl, &Schema::stone>);
    registry.registerType(schema.shade, &rk::zero::createPrimitiveCollection<Shade>, nullptr);
    registerRootPackage(schema.package);
    return schema;
  }

 private:
  /// The fixed identifier of meta element `number`.
  static std::string identifier(unsigned number) {
    return support::fixedUuid("3f1c6b2e-8d4a-4e57-9a0b-", number);
  }
};

// The bare pointer stays valid because the schema is a static that holds the properties' handles.
// The first call builds the schema.
meta::PropertyImpl* property(NodeIndex index) { return Schema::get()[index].getImpl(); }

constexpr rk::zero::ModelElement::CollectionPrivateTag tag{};

}  // namespace

// The local static is initialised on the first call, once even if several threads arrive together.
// Nothing that `build` runs may call this function, since the initialisation would then wait for
// itself.
const Schema& Schema::get() {
  static const Schema schema = Registration().build();
  return schema;
}

// Reads the name at the moment of the call and returns a copy, so a key that was stored earlier
// does not follow a later rename. The node must not be null.
std::string keyOfNode(NodeImpl* node) { return node->getName(); }

// A collection with an opposite property keeps a second end up to date: members against group, and
// each peer collection against itself. Owned and linked collections get a null opposite. The flag
// given to the element sequences equals their `unique` entry in the schema's rows.
NodeImpl::NodeImpl(const Model& model, const boost::uuids::uuid& uuid)
    : ModelElementImpl(model, uuid),
      members_(tag, this, true, property(MEMBERS), property(GROUP)),
      seqOwned_(tag, this, false, property(SEQ_OWNED), nullptr),
      seqPeers_(tag, this, true, property(SEQ_PEERS), property(SEQ_PEERS)),
      seqLinks_(tag, this, false, property(SEQ_LINKS), nullptr),
      mapOwned_(tag, &keyOfNode, this, property(MAP_OWNED), nullptr),
      mapPeers_(tag, &keyOfNode, this, property(MAP_PEERS), property(MAP_PEERS)),
      mapLinks_(tag, &keyOfNode, this, property(MAP_LINKS), nullptr),
      setOwned_(tag, this, property(SET_OWNED), nullptr),
      setPeers_(tag, this, property(SET_PEERS), property(SET_PEERS)),
      setLinks_(tag, this, property(SET_LINKS), nullptr),
      shadeRow_(tag, this, property(SHADE_ROW)),
      uniqueShades_(tag, this, property(UNIQUE_SHADES)),
      shadeSet_(tag, this, property(SHADE_SET)) {}

// A builder's model is all that a node takes from it.
NodeImpl::NodeImpl(ElementBuilder& builder, const boost::uuids::uuid& uuid)
    : NodeImpl(builder.getModel(), uuid) {}

NodeImpl::~NodeImpl() = default;

// Setting the name that the node already has returns at once, with no announcement and no undo
// step.
void NodeImpl::setName(std::string name) {
  if (name == name_) return;
  // Comes before any change, so that if it raises, the name is untouched and no undo step is left
  // behind.
  notifyModifying(NAME);
  // The old name is copied into the undo step here, before the next line overwrites it.
  recordUndo([this, old = name_] { name_ = old; });
  name_ = std::move(name);
}

// Changes both ends in one transaction, committed only after the last step. Moving from g1 to g2
// takes the node out of g1's members, stores g2, then adds the node to g2's members. An empty
// handle only makes the node leave its old group.
void NodeImpl::setGroup(const Node& group) {
  if (group == group_) return;
  rk::zero::Transaction transaction = getModelImpl()->beginTransaction();
  const Schema& schema = Schema::get();
  if (group_) _inverseRemoveThis(group_.getImpl(), schema[MEMBERS]);
  basicSetGroup(group);
  if (group) _inverseAddThis(group.getImpl(), schema[MEMBERS], false);
  transaction.commit();
}

// Changes this end alone. A caller has to see to the members of the old and the new group itself,
// or be called from that side.
void NodeImpl::basicSetGroup(const Node& group) {
  notifyModifying(GROUP);
  recordUndo([this, old = group_] { group_ = old; });
  group_ = group;
}

// Returns null for an empty property, for one of another type, and for the name, the group and the
// enumeration values, so callers can use the result as a test. The collections are mutable, which
// lets this const method hand out pointers that can change them.
ReferenceCollection* NodeImpl::referencesOf(const meta::Property& property) const {
  // Indices are compared only after the owning type, because a property of another class may carry
  // the same number. `build` gives each node property an index, so reading it below is valid.
  if (!property || property->getOwningType().getImpl() != Schema::get().node.getImpl()) return nullptr;
  switch (*property->getPropertyIndex()) {
    case MEMBERS:
      return &members_;
    case SEQ_OWNED:
      return &seqOwned_;
    case SEQ_PEERS:
      return &seqPeers_;
    case SEQ_LINKS:
      return &seqLinks_;
    case MAP_OWNED:
      return &mapOwned_;
    case MAP_PEERS:
      return &mapPeers_;
    case MAP_LINKS:
      return &mapLinks_;
    case SET_OWNED:
      return &setOwned_;
    case SET_PEERS:
      return &setPeers_;
    case SET_LINKS:
      return &setLinks_;
    default:
      return nullptr;
  }
}

// The counterpart of `referencesOf` for enumeration values. No property gets an answer from both,
// so the order in which callers ask does not matter.
rk::zero::AbstractPrimitiveCollection* NodeImpl::valuesOf(const meta::Property& property) const {
  if (!property || property->getOwningType().getImpl() != Schema::get().node.getImpl()) return nullptr;
  switch (*property->getPropertyIndex()) {
    case SHADE_ROW:
      return &shadeRow_;
    case UNIQUE_SHADES:
      return &uniqueShades_;
    case SHADE_SET:
      return &shadeSet_;
    default:
      return nullptr;
  }
}

// An empty name, an empty group handle and an empty collection all count as having no value.
// Properties that are not the node's own go to the base class.
bool NodeImpl::hasPropertyValue(const meta::Property& property, const ReflectionPrivateTag& tag) const {
  const Schema& schema = Schema::get();
  if (property == schema[NAME]) return !name_.empty();
  if (property == schema[GROUP]) return group_.getImpl() != nullptr;
  if (const ReferenceCollection* references = referencesOf(property)) return !references->empty();
  if (const rk::zero::AbstractPrimitiveCollection* values = valuesOf(property)) return !values->empty();
  return ModelElementImpl::hasPropertyValue(property, tag);
}

Value NodeImpl::getPropertyValue(const meta::Property& property, const ReflectionPrivateTag& tag) const {
  const Schema& schema = Schema::get();
  if (property == schema[NAME])
    return Value::createValue<std::string>(meta::StandardTypes::stdString(), name_);
  if (property == schema[GROUP]) return Value::createElementValue(property, group_);
  if (ReferenceCollection* references = referencesOf(property)) {
    // A map or a set is handed out resolved, unless the reader asks otherwise; a sequence resolves as it is
    // read.
    const bool keyed = property->getValueFlags() != ValueFlags::Sequence;
    // The model pointer is tested before it is used to ask for the suspension count; resolving
    // happens only while that count is zero. Resolving may alter the collection although this
    // method is const.
    if (keyed && resolves(tag) && getModelImpl() != nullptr &&
        getModelImpl()->getResolutionSuspension() == 0) {
      references->resolveAll();
    }
    return Value(rk::zero::ValueMeta(property), references, {});
  }
  // Enumeration values contain no references, so there is nothing to resolve before handing them
  // out.
  if (rk::zero::AbstractPrimitiveCollection* values = valuesOf(property)) {
    return Value(rk::zero::ValueMeta(property), values, {});
  }
  return ModelElementImpl::getPropertyValue(property, tag);
}

// Index 0 yields the empty first slot, 1 to 15 yield the node's properties, and anything from 16
// up is passed to the base class.
meta::Property NodeImpl::getPropertyByIndex(std::uint32_t index) const {
  const Schema& schema = Schema::get();
  return index < schema.properties.size() ? schema.properties[index]
                                          : ModelElementImpl::getPropertyByIndex(index);
}

// Called when the other end has already started the association, so it updates this end only.
// Calling `setGroup` here instead would go back to the new group and add the node there again.
void NodeImpl::inverseAdd(const ModelElement& other, const meta::Property& property) {
  const Schema& schema = Schema::get();
  if (property == schema[GROUP]) {
    const Node group = rk::zero::internal::handleOf<Node>(other);
    if (group == group_) return;
    // The old group has to lose the node before the new one is stored. A group that is a proxy is
    // not told.
    if (group_ && !group_->isProxy()) _inverseRemoveThis(group_.getImpl(), schema[MEMBERS]);
    basicSetGroup(group);
    return;
  }
  // Owned and linked collections have no opposite, so they fall through to the base class.
  if (ReferenceCollection* references = referencesOf(property); references && property->getOpposite()) {
    return _basicAdd(*references, other);
  }
  ModelElementImpl::inverseAdd(other, property);
}

void NodeImpl::inverseRemove(const ModelElement& other, const meta::Property& property) {
  if (property == Schema::get()[GROUP]) {
    // Clears the group only if it is the one that is calling. If the node has moved on to g2, a
    // late call from g1 leaves g2 in place.
    if (group_.getImpl() == other.getImpl()) basicSetGroup(Node());
    return;
  }
  if (ReferenceCollection* references = referencesOf(property); references && property->getOpposite()) {
    return _basicRemove(*references, other);
  }
  ModelElementImpl::inverseRemove(other, property);
}

// Despite being a question, this may change the node: a group proxy that stands for `other` is
// replaced by `other` itself before the answer is true. A proxy that resolves to anything else
// stays as it is.
bool NodeImpl::inverseContainsProxyTo(const ModelElement& other, const meta::Property& property) {
  if (property == Schema::get()[GROUP]) {
    if (group_.getImpl() == other.getImpl()) return true;
    if (!group_ || !group_->isProxy() || getModelImpl() == nullptr) return false;
    if (getModelImpl()->peekResolveProxy(this, rk::zero::internal::elementOf(group_)) != other) return false;
    basicSetGroup(rk::zero::internal::handleOf<Node>(other));
    return true;
  }
  if (ReferenceCollection* references = referencesOf(property); references && property->getOpposite()) {
    // The element itself is looked for first; the proxies are consulted only if it is not there.
    if (references->getGenericInterface()->genericContains(other)) return true;
    return _basicContainsProxyTo(*references, other);
  }
  return ModelElementImpl::inverseContainsProxyTo(other, property);
}

// Takes the node apart in order: owned children, peers, members, its own group, and last the
// collections that have no other end. Wherever another element refers back, it is told before this
// side is cleared, because the clearing itself informs nobody.
void NodeImpl::doDestroy(bool notify, bool recurse) {
  const Schema& schema = Schema::get();
  const ModelElement self(Counted<ModelElementImpl>(this));
  // The owned collections are emptied first, so that each child's leaving them costs nothing.
  std::vector<ModelElement> children;
  for (ReferenceCollection* owned :
       {referencesOf(schema[SEQ_OWNED]), referencesOf(schema[MAP_OWNED]), referencesOf(schema[SET_OWNED])}) {
    // The entries are copied out before the collection is cleared; afterwards the children could
    // no longer be reached from here.
    const std::vector<ModelElement> entries = owned->getAllValuesAndProxies();
    children.insert(children.end(), entries.begin(), entries.end());
    _basicClear(*owned);
  }
  for (const ModelElement& child : children) {
    if (!child->isProxy()) child->destroyRecursively(notify, false, recurse);
  }
  for (NodeIndex peers : {SEQ_PEERS, MAP_PEERS, SET_PEERS}) {
    ReferenceCollection& collection = *referencesOf(schema[peers]);
    for (const ModelElement& peer : collection.getAllValuesAndProxies()) {
      // A node may be its own peer. Calling itself would remove an entry from the collection being
      // emptied, so it is skipped and the clearing below takes care of it.
      if (peer.getImpl() != this && !peer->isProxy()) peer->inverseRemove(self, schema[peers]);
    }
    _basicClear(collection);
  }
  // Each member drops its group by way of `inverseRemove`. If the node is a member of itself, this
  // empties its own `group_`, and the two group steps below then find nothing to do.
  for (const ModelElement& member : members_.getAllValuesAndProxies()) {
    if (!member->isProxy()) member->inverseRemove(self, schema[GROUP]);
  }
  _basicClear(members_);
  if (group_ && !group_->isProxy()) _inverseRemoveThis(group_.getImpl(), schema[MEMBERS]);
  // Also runs for a group that is a proxy, which the line above leaves uninformed.
  if (group_) basicSetGroup(Node());
  // Links and enumeration values have no opposite to inform, so clearing them is enough.
  for (rk::zero::AbstractOwnedCollection* rest : std::initializer_list<rk::zero::AbstractOwnedCollection*>{
           &seqLinks_, &mapLinks_, &setLinks_, &shadeRow_, &uniqueShades_, &shadeSet_}) {
    _basicClear(*rest);
  }
}

void NodeImpl::convertReferencesToProxies(bool keep, boost::optional<rk::zero::ProxyId>& id) {
  if (!keep) return;
  const Schema& schema = Schema::get();
  for (NodeIndex peers : {SEQ_PEERS, MAP_PEERS, SET_PEERS}) {
    for (const ModelElement& peer : referencesOf(schema[peers])->getAllValuesAndProxies()) {
      // Only peers in a different model matter here; those in the same model and those that are
      // proxies already are passed over.
      if (peer->isProxy() || peer->getModelImpl() == getModelImpl()) continue;
      // Worked out at most once, and only if a foreign peer turns up. The caller gets it back
      // through `id`: with three such peers the first fills it and the other two reuse it.
      if (!id) id = _getPersistentProxyId();
      _convertToProxy(peer.getImpl(), schema[peers], *id);
    }
  }
}

// A collection added to the node has to be listed here, as well as in `referencesOf` or `valuesOf`
// and in `doDestroy`. The group is reset directly, without the announcement and undo step of
// `basicSetGroup`.
void NodeImpl::basicDisassociateAll() {
  for (NodeSequence* sequence : {&members_, &seqOwned_, &seqPeers_, &seqLinks_})
    sequence->basicDisassociateAll();
  for (NodeMap* map : {&mapOwned_, &mapPeers_, &mapLinks_}) map->basicDisassociateAll();
  for (NodeSet* set : {&setOwned_, &setPeers_, &setLinks_}) set->basicDisassociateAll();
  for (ShadeSequence* sequence : {&shadeRow_, &uniqueShades_}) sequence->basicDisassociateAll();
  shadeSet_.basicDisassociateAll();
  group_.reset();
}

Node makeNode(const Model& model, std::string name, const boost::uuids::uuid& uuid) {
  Node node = support::announced<NodeImpl>(model, uuid);
  // With the default empty name this does nothing, since a new node's name is empty as well.
  node->setName(std::move(name));
  return node;
}

Leaf makeLeaf(const Model& model, std::string name) {
  Leaf leaf = support::announced<LeafImpl>(model, boost::uuids::uuid());
  leaf->setName(std::move(name));
  return leaf;
}

Stone makeStone(const Model& model, const boost::uuids::uuid& uuid) {
  return support::announced<StoneImpl>(model, uuid);
}

ModelElement makeProxy(const Model& model, const rk::zero::ProxyId& id, const meta::Class& metaClass) {
  return model->getProxy(id, metaClass);
}

// Gives one word per element: `*` for a proxy, the name for a node, `?` for anything else. A node
// b, a proxy and a stone give `b * ?`.
std::string names(const std::vector<ModelElement>& elements, bool sorted) {
  std::vector<std::string> parts;
  for (const ModelElement& element : elements) {
    const auto* node = dynamic_cast<const NodeImpl*>(element.getImpl());
    // The proxy test comes first because a proxy may itself be a `NodeImpl`, whose name would
    // otherwise be printed.
    parts.push_back(element->isProxy() ? "*" : node != nullptr ? node->getName() : "?");
  }
  // Makes the text independent of the order of a set. The star sorts before letters, so b, a proxy
  // and a give `* a b`.
  if (sorted) std::sort(parts.begin(), parts.end());
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : " ") + part;
  return text;
}

}  // namespace collections_test

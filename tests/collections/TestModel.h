// The tests' own small metamodel, the package "collectionsTest". A `Node` holds one collection of each kind
// (sequence, keyed map, set) for each way of keeping the other end: owned (a containment), peers (an
// association whose other end is the same property, so each node is its peer's peer) and links (a plain
// reference). Besides, a node has a name, which keys its maps; a group, the single-valued other end of its
// group's sequence of members; and enumeration values in a sequence, a unique sequence and a set.
//
// A `Leaf` is a node; a `Stone` is nothing of the kind. Each class has a builder, through which the models
// make proxies of its elements.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "collections/ordered/ElementMap.h"
#include "collections/ordered/ElementSequence.h"
#include "collections/unordered/PrimitiveSequence.h"
#include "collections/unordered/PrimitiveSet.h"
#include "collections/unordered/UnorderedElementSet.h"
#include "framework/ElementBuilder.h"
#include "framework/Model.h"
#include "support/TestElements.h"

namespace collections_test {

enum class Shade : int { Light = 0, Dark = 1 };
enum class Tone : int { Warm = 0, Cold = 1 };
/// An enumeration that no package registers.
enum class Unlisted : int { Only = 0 };

}  // namespace collections_test

template <>
struct rk::zero::ValueTraits<collections_test::Shade>
    : rk::zero::EnumerationTraits<collections_test::Shade, "collectionsTest.Shade"> {};
template <>
struct rk::zero::ValueTraits<collections_test::Tone>
    : rk::zero::EnumerationTraits<collections_test::Tone, "collectionsTest.Tone"> {};
template <>
struct rk::zero::ValueTraits<collections_test::Unlisted>
    : rk::zero::EnumerationTraits<collections_test::Unlisted, "collectionsTest.Unlisted"> {};

namespace collections_test {

namespace meta = rk::zero::meta;
using rk::zero::Counted;
using rk::zero::Model;
using rk::zero::ModelElement;
using rk::zero::ModelElementImpl;

/// Property indices of `Node`, from 1.
enum NodeIndex : std::uint32_t {
  NAME = 1,
  GROUP,
  MEMBERS,
  SEQ_OWNED,
  SEQ_PEERS,
  SEQ_LINKS,
  MAP_OWNED,
  MAP_PEERS,
  MAP_LINKS,
  SET_OWNED,
  SET_PEERS,
  SET_LINKS,
  SHADE_ROW,
  UNIQUE_SHADES,
  SHADE_SET,
  NODE_PROPERTY_COUNT = SHADE_SET,
};

struct Schema {
  meta::Package package;
  meta::Class node;   ///< "collectionsTest.Node"
  meta::Class leaf;   ///< "collectionsTest.Leaf", below Node
  meta::Class stone;  ///< "collectionsTest.Stone"
  meta::Enum shade;   ///< LIGHT 0, DARK 1
  meta::Enum tone;    ///< WARM 0, COLD 1
  /// By index; the first is empty.
  std::vector<meta::Property> properties;

  const meta::Property& operator[](NodeIndex index) const { return properties[index]; }
  static const Schema& get();
};

class NodeImpl;
using Node = support::TestHandle<NodeImpl, Schema, &Schema::node>;

using NodeSequence = rk::zero::ElementSequence<Node>;
using NodeMap = rk::zero::ElementMap<std::string, Node>;
using NodeSet = rk::zero::UnorderedElementSet<Node>;
using ShadeSequence = rk::zero::PrimitiveSequence<Shade>;
using ShadeSet = rk::zero::PrimitiveSet<Shade>;

class NodeImpl : public ModelElementImpl {
 public:
  NodeImpl(const Model& model, const boost::uuids::uuid& uuid);
  NodeImpl(rk::zero::ElementBuilder& builder, const boost::uuids::uuid& uuid);
  ~NodeImpl() override;

  const std::string& getName() const { return name_; }
  /// Changes no key in a map that holds the node: the tests rename nodes only outside maps.
  void setName(std::string name);
  Node getGroup() const { return group_; }
  /// The node joins `group`'s members, and leaves those of its old group.
  void setGroup(const Node& group);

  NodeSequence& members() { return members_; }
  NodeSequence& seqOwned() { return seqOwned_; }
  NodeSequence& seqPeers() { return seqPeers_; }
  NodeSequence& seqLinks() { return seqLinks_; }
  NodeMap& mapOwned() { return mapOwned_; }
  NodeMap& mapPeers() { return mapPeers_; }
  NodeMap& mapLinks() { return mapLinks_; }
  NodeSet& setOwned() { return setOwned_; }
  NodeSet& setPeers() { return setPeers_; }
  NodeSet& setLinks() { return setLinks_; }
  ShadeSequence& shadeRow() { return shadeRow_; }
  ShadeSequence& uniqueShades() { return uniqueShades_; }
  ShadeSet& shadeSet() { return shadeSet_; }

  meta::Class getMetaClass() const override { return Schema::get().node; }
  bool hasPropertyValue(const meta::Property& property, const ReflectionPrivateTag& tag) const override;
  rk::zero::Value getPropertyValue(const meta::Property& property,
                                   const ReflectionPrivateTag& tag) const override;
  meta::Property getPropertyByIndex(std::uint32_t index) const override;
  void inverseAdd(const ModelElement& other, const meta::Property& property) override;
  void inverseRemove(const ModelElement& other, const meta::Property& property) override;
  bool inverseContainsProxyTo(const ModelElement& other, const meta::Property& property) override;
  void doDestroy(bool notify, bool recurse) override;
  void convertReferencesToProxies(bool keep, boost::optional<rk::zero::ProxyId>& id) override;
  void basicDisassociateAll() override;

 private:
  rk::zero::ReferenceCollection* referencesOf(const meta::Property& property) const;
  rk::zero::AbstractPrimitiveCollection* valuesOf(const meta::Property& property) const;
  void basicSetGroup(const Node& group);

  std::string name_;
  Node group_;
  mutable NodeSequence members_;
  mutable NodeSequence seqOwned_;
  mutable NodeSequence seqPeers_;
  mutable NodeSequence seqLinks_;
  mutable NodeMap mapOwned_;
  mutable NodeMap mapPeers_;
  mutable NodeMap mapLinks_;
  mutable NodeSet setOwned_;
  mutable NodeSet setPeers_;
  mutable NodeSet setLinks_;
  mutable ShadeSequence shadeRow_;
  mutable ShadeSequence uniqueShades_;
  mutable ShadeSet shadeSet_;
};

using LeafImpl = support::PlainElement<Schema, &Schema::leaf, NodeImpl>;
using Leaf = support::TestHandle<LeafImpl, Schema, &Schema::leaf>;
using StoneImpl = support::PlainElement<Schema, &Schema::stone>;
using Stone = support::TestHandle<StoneImpl, Schema, &Schema::stone>;

/// The key of a node in a map.
std::string keyOfNode(NodeImpl* node);

/// New, announced elements of `model`; the nil uuid asks for a fresh one.
Node makeNode(const Model& model, std::string name = {}, const boost::uuids::uuid& uuid = {});
Leaf makeLeaf(const Model& model, std::string name = {});
Stone makeStone(const Model& model, const boost::uuids::uuid& uuid = {});

/// A proxy in `model` of the element that `id` names, of class `metaClass`.
ModelElement makeProxy(const Model& model, const rk::zero::ProxyId& id,
                       const meta::Class& metaClass = Schema::get().node);

/// `element` as a generic handle.
template <class T>
ModelElement generic(const T& element) {
  return rk::zero::internal::elementOf(element);
}

}  // namespace collections_test

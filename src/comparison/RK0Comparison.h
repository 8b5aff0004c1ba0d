// The comparison engine: it compares two models, two elements or two vectors of elements, and describes
// their differences as two trees of result nodes, one for each side, built in lock-step.
//
// It works by reflection alone and knows no metamodel. Elements of the two sides pair up by their
// identifier text (members of a containment also by their very class), and property values compare as the
// text of their type's serializer. An engine serves one thread at a time; it keeps a cache of the properties
// to compare, which grows with every run and is never cleared.
//
// Cost: pairing goes through hash tables and no property set is copied per element, so a run takes time in
// proportion to the size of the models; apart from a path of the tree's depth, the nodes held are those
// reported. No member recurses on the depth of a containment or of a tree, so a chain as deep as memory
// allows is compared, counted and dropped without exhausting the stack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "comparison/RK0Snippet.h"
#include "framework/Model.h"
#include "framework/meta/MetaElements.h"

namespace rk0Comparison {

class ComparisonCache;

/// The outcome of comparing one pair of elements.
enum comparisonStatus : std::uint32_t {
  SAME = 0,        ///< no difference found, or neither element present
  DIFFERENT = 1,   ///< both present, and different
  LEFT_ONLY = 2,   ///< present on the left only
  RIGHT_ONLY = 3,  ///< present on the right only
};

/// A pair's two nodes, empty for an absent side, and its status.
using PairResult = std::tuple<std::shared_ptr<RK0Snippet>, std::shared_ptr<RK0Snippet>, comparisonStatus>;

class RK0Comparison {
 public:
  /// Ignores hidden properties and keeps unchanged nodes.
  RK0Comparison();
  /// `ignoreHidden`: properties hidden from the host's display, or transient ones, are neither compared nor
  /// descended into. `includeUnchanged`: nodes without a difference stay in the trees.
  RK0Comparison(bool ignoreHidden, bool includeUnchanged);
  RK0Comparison(const RK0Comparison&) = delete;
  RK0Comparison& operator=(const RK0Comparison&) = delete;
  ~RK0Comparison();

  // --- runs

  /// Reads the model file at `path` into `model`.
  static void XmlToModel(const std::u16string& path, rk::zero::Model& model);

  /// Reads both files into fresh models and compares them. The models go when this returns, so the
  /// elements that the nodes hold are dead then; read the files with `XmlToModel` to keep them.
  void runRK0FileComparison(const std::u16string& leftPath, const std::u16string& rightPath);

  /// Compares the first top-level element of each model and publishes the two roots (`getComparisonObj`).
  /// Two roots without difference are left empty unless unchanged nodes are kept.
  void runRK0ModelInstanceComparison(const rk::zero::Model& left, const rk::zero::Model& right);

  /// Compares one pair; either may be absent. A one-sided element's node is not expanded. The nodes belong
  /// to the caller; the engine's roots stay as they are.
  PairResult runRK0ElementComparison(const rk::zero::ModelElement& left, const rk::zero::ModelElement& right);

  /// Pairs the two vectors' elements by identifier and very class, equal identifiers in order of
  /// occurrence, and appends a result to `out` for each right element in order, then for each left element
  /// left over in order. Pairs without difference are appended only where unchanged nodes are kept. Empty
  /// and dead handles are skipped.
  void runElementVectorComparison(const std::vector<rk::zero::ModelElement>& left,
                                  const std::vector<rk::zero::ModelElement>& right,
                                  std::vector<PairResult>& out);

  // --- results

  /// Copies of the published roots.
  std::pair<std::shared_ptr<RK0Snippet>, std::shared_ptr<RK0Snippet>> getComparisonObj() const;

  /// The non-empty nodes at depth `level` + 1 below `node` whose difference flag is `isDifferent`; 0 for an
  /// empty node or a negative level.
  std::size_t childrenSizeOfLevel(int level, RK0Snippet* node, bool isDifferent) const;
  /// Of the last model comparison's two roots, (left, right); the roots themselves are level -1.
  std::pair<std::size_t, std::size_t> getDiffChildrenSizeOfLevel(int level) const;
  std::pair<std::size_t, std::size_t> getSameChildrenSizeOfLevel(int level) const;

  // --- the property cache

  /// Registers the properties of `metaClass` and its superclasses for elements of `metaClass`; nothing for
  /// the meta class of properties or one below it.
  void createCache(rk::zero::meta::Class metaClass);
  /// Registers, under each element's own class, the properties that have values on `element` and the
  /// elements that it contains, however deep.
  void queryRK0Instance(const rk::zero::ModelElement& element);
  /// Publishes the roots of the last model comparison.
  void buildResult();
  /// The number of classes registered.
  std::size_t getCachePairSize() const;
  /// The number of properties registered for the class; 0 for one never met.
  std::size_t getCacheSizeOfMetaClass(rk::zero::meta::Class metaClass);

  // --- what a property is, for the engine

  bool getIsComposite(rk::zero::meta::Property property) const;
  bool getIsMultiValue(rk::zero::meta::Property property) const;
  bool getIsAssociate(rk::zero::meta::Property property) const;
  bool getIsPrimitive(rk::zero::meta::Property property) const;
  bool getIsHidden(rk::zero::meta::Property property) const;

  // --- the walk. It appends each result to the left and to the right node at once, an empty entry where a
  // side has nothing, and answers whether it found a difference.

  /// Compares a pair whose nodes are `ls` and `rs`. One present element marks its node different; two of
  /// different classes mark both different and compare no property; a class without registered properties
  /// compares as the same and leaves the nodes as they are.
  bool buildLRCorrespondence(const rk::zero::ModelElement& l, const rk::zero::ModelElement& r,
                             std::shared_ptr<RK0Snippet>& ls, std::shared_ptr<RK0Snippet>& rs);
  /// Compares one property of a present pair. Where neither element has a value for it, nothing is
  /// appended and the nodes keep their marks.
  bool insertLRResult(const rk::zero::ModelElement& l, const rk::zero::ModelElement& r,
                      std::shared_ptr<RK0Snippet>& ls, std::shared_ptr<RK0Snippet>& rs,
                      rk::zero::meta::Property p);
  /// A single-valued property of elements: a contained child pair, or a reference by identifier.
  bool insertSingleValue(const rk::zero::ModelElement& l, const rk::zero::ModelElement& r,
                         std::shared_ptr<RK0Snippet>& ls, std::shared_ptr<RK0Snippet>& rs,
                         rk::zero::meta::Property p);
  /// A many-valued property of elements. Members pair up in the order of the right side; the right ones
  /// left over are expanded where they stand, the left ones left over follow in their order.
  bool insertMultiValue(const rk::zero::ModelElement& l, const rk::zero::ModelElement& r,
                        std::shared_ptr<RK0Snippet>& ls, std::shared_ptr<RK0Snippet>& rs,
                        rk::zero::meta::Property p);
  /// A contained child pair `l` and `r`, either may be absent, below the parents' nodes `ls` and `rs`.
  bool insertRecursive(const rk::zero::ModelElement& l, const rk::zero::ModelElement& r,
                       std::shared_ptr<RK0Snippet>& ls, std::shared_ptr<RK0Snippet>& rs,
                       rk::zero::meta::Property p);
  /// Appends to `parent` the node of `e`, present on one side only, with its whole subtree.
  void insertAddOnOneSide(const rk::zero::ModelElement& e, std::shared_ptr<RK0Snippet>& parent,
                          rk::zero::meta::Property p);

 private:
  /// Fills `node`, which stands for `element` on one side alone, and the nodes below it from the
  /// registered properties.
  void expandOneSide(RK0Snippet& node, const rk::zero::ModelElement& element) const;
  std::unique_ptr<ComparisonCache> cache;
  std::shared_ptr<RK0Snippet> leftRoot;
  std::shared_ptr<RK0Snippet> rightRoot;
  std::shared_ptr<RK0Snippet> resultLeft;
  std::shared_ptr<RK0Snippet> resultRight;
  bool ignoreHidden;
  bool includeUnchanged;
};

}  // namespace rk0Comparison

// One node of a comparison's result tree. A comparison builds two trees, one for each side, in lock-step:
// child i of a left node and child i of its right counterpart stand for the same thing. A node stands for an
// element (a root, or a child reached through a containment), a primitive value (a leaf) or a reference (a
// leaf). An empty child entry marks the place where the other side has a node and this side has nothing.
//
// Nodes are plain data, built by one thread and read afterwards. A node is owned by the shared pointers
// that hold it: its parent's children, the engine, the caller; it does not know its parent.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "framework/ModelElement.h"
#include "framework/meta/MetaElements.h"

namespace rk0Comparison {

class RK0Snippet {
 public:
  /// An empty `id` is replaced by `name`, so that every node has one.
  RK0Snippet(std::u16string name, std::u16string id) : name(std::move(name)), id(std::move(id)) {
    if (this->id.empty()) this->id = this->name;
  }
  RK0Snippet(std::u16string name, std::u16string id, std::u16string val)
      : RK0Snippet(std::move(name), std::move(id)) {
    this->val = std::move(val);
  }
  RK0Snippet(const RK0Snippet&) = default;
  RK0Snippet(RK0Snippet&&) = default;
  RK0Snippet& operator=(const RK0Snippet&) = default;
  RK0Snippet& operator=(RK0Snippet&&) = default;
  /// Takes apart the subtree that this node alone holds one node at a time, so that dropping a tree of any
  /// depth costs no stack.
  ~RK0Snippet();

  /// The node for `element` reached through `property`: a leaf for a primitive property (its value's text)
  /// or an association (the element's identifier), an element node without children for a containment.
  /// Empty for an empty or dead handle.
  static std::shared_ptr<RK0Snippet> createSnippet(const rk::zero::ModelElement& element,
                                                   rk::zero::meta::Property property);

  bool getIsNonRecursiveNode() const { return isNonRecursiveNode; }
  bool getIsDifferent() const { return isDifferent; }
  std::vector<std::shared_ptr<RK0Snippet>> getChildren() const { return children; }
  rk::zero::ModelElement getModelElement() const { return modelElement; }
  std::u16string getName() const { return name; }
  std::u16string getId() const { return id; }
  std::u16string getVal() const { return val; }

  void setName(std::u16string value) { name = std::move(value); }
  /// Keeps an empty id: the rule that replaces it holds for construction only.
  void setId(std::u16string value) { id = std::move(value); }
  void setVal(std::u16string value) { val = std::move(value); }
  void setIsNonRecursiveNode(bool value) { isNonRecursiveNode = value; }
  void setIsDifferent(bool value) { isDifferent = value; }
  void setModelElement(rk::zero::ModelElement element) { modelElement = std::move(element); }

  /// The non-empty children whose difference flag is `different`.
  std::size_t getChildrenSize(bool different) const;

  /// An empty pointer is kept, as an empty entry.
  void addChildNode(std::shared_ptr<RK0Snippet> child) { children.push_back(std::move(child)); }

  /// The id, "$$", and the name.
  std::u16string getUniqueNodeId() const { return id + u"$$" + name; }

  /// Read by the walk and the level counts without a copy.
  const std::vector<std::shared_ptr<RK0Snippet>>& childEntries() const { return children; }

 private:
  /// A root's class name, or the name of the property through which the node was reached.
  std::u16string name;
  /// The identifier of the element stood for; of the owner for a primitive leaf, of the target for a
  /// reference leaf.
  std::u16string id;
  /// A primitive leaf's value text, a reference leaf's target identifier; empty for an element node.
  std::u16string val;
  bool isNonRecursiveNode = false;
  bool isDifferent = false;
  std::vector<std::shared_ptr<RK0Snippet>> children;
  /// The element compared here, where the walk compared or met it on this side; empty for leaves and for
  /// the nodes inside a one-sided expansion.
  rk::zero::ModelElement modelElement;
};

}  // namespace rk0Comparison

// The walk: it compares a pair of elements property by property and appends the results to the pair's two
// nodes at once, so that the trees stay in lock-step.
//
// Nothing here recurses on the depth of a containment: a chain of contained elements as deep as memory
// allows is walked with stacks on the heap. A pair's results are appended in the order of its properties,
// and a contained pair's nodes once its own walk has told whether it differs.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "comparison/ComparisonCache.h"
#include "comparison/MemberPairing.h"
#include "comparison/RK0Comparison.h"
#include "comparison/Reflection.h"

namespace rk0Comparison {

using rk::zero::ModelElement;
namespace meta = rk::zero::meta;

namespace {

using Node = std::shared_ptr<RK0Snippet>;

void markDifferent(const Node& left, const Node& right, bool different) {
  if (left) left->setIsDifferent(different);
  if (right) right->setIsDifferent(different);
}

/// The node of an element that stands alone or cannot be compared: different, and holding it.
void markUnmatched(RK0Snippet& node, const ModelElement& element) {
  node.setIsDifferent(true);
  node.setModelElement(element);
}

/// A primitive value's leaf below `parent`, of the element whose identifier is given.
void appendValueLeaf(RK0Snippet& parent, const meta::Property& property, std::u16string identifier,
                     std::u16string text, bool different) {
  auto leaf = std::make_shared<RK0Snippet>(property->getName(), std::move(identifier), std::move(text));
  leaf->setIsNonRecursiveNode(true);
  leaf->setIsDifferent(different);
  parent.addChildNode(std::move(leaf));
}

/// The same, of `element`, or an empty entry where it has no value.
void appendValueLeaf(RK0Snippet& parent, const ModelElement& element, const meta::Property& property,
                     bool hasValue, std::u16string text, bool different) {
  if (!hasValue) {
    parent.addChildNode(nullptr);
    return;
  }
  appendValueLeaf(parent, property, element->identifier(), std::move(text), different);
}

/// A reference's leaf below `parent`, or an empty entry where there is no target.
void appendReferenceLeaf(RK0Snippet& parent, const ModelElement& target, const meta::Property& property,
                         bool different) {
  if (!target) {
    parent.addChildNode(nullptr);
    return;
  }
  std::u16string identifier = target->identifier();
  auto leaf = std::make_shared<RK0Snippet>(property->getName(), identifier, identifier);
  leaf->setIsNonRecursiveNode(true);
  leaf->setIsDifferent(different);
  parent.addChildNode(std::move(leaf));
}

// Public members may be handed an absent element; it reads as one without values.

ModelElement elementOf(const ModelElement& element, const meta::Property& property) {
  return element ? reflection::takeElement(reflection::value(element, property)) : ModelElement();
}

std::vector<ModelElement> elementsOf(const ModelElement& element, const meta::Property& property) {
  return element ? reflection::elementsOf(reflection::value(element, property)) : std::vector<ModelElement>();
}

/// One thing that a pair of elements contributes to its two nodes, in the order of its properties.
struct Step {
  enum class Kind : std::uint8_t {
    Value,      ///< a primitive property of the pair itself
    Reference,  ///< a single reference, or two members of a many-valued one that pair up
    Contained,  ///< a contained pair, either side possibly absent
    LeftOnly,   ///< a member on the left alone
    RightOnly,  ///< a member on the right alone
  };
  static constexpr std::uint32_t NO_IDENTIFIER = ~std::uint32_t{0};

  /// The cache's, or the caller's for a step of one property: it outlives the walk, and a handle would
  /// count each step in and out.
  const meta::Property* property;
  ModelElement left;
  ModelElement right;
  Kind kind;
  bool leftHas = false;  ///< for a value: whether each side has one
  bool rightHas = false;
  /// For a value: whether equal values of the property's type are written alike, so that a pair of
  /// elements that tells its values equal needs no texts.
  bool alike = false;
  /// For a contained pair of members: where the identifier that they share, found when they paired, is
  /// among the frame's `identifiers`.
  std::uint32_t identifier = NO_IDENTIFIER;
};

/// A pair whose steps are being taken. `left` and `right` are the nodes that receive the results.
struct Frame {
  ModelElement l;
  ModelElement r;
  Node left;
  Node right;
  std::vector<Step> steps;
  /// The identifiers that steps refer to; each is taken once.
  std::vector<std::u16string> identifiers;
  std::size_t next = 0;
  bool different = false;
  /// A compared pair holds its elements; a frame that only takes the steps of a caller's property does not.
  bool holdsElements = false;
  /// A contained pair's nodes are made when something is to go into them or they are to be reported: most
  /// pairs are unchanged, and their nodes would go unreported. Until then the frame holds what makes them:
  /// the property through which the pair was reached and, where the pairing found it, their identifier.
  bool nodesPending = false;
  bool identified = false;
  const meta::Property* via = nullptr;  ///< as a step holds its property
  std::u16string identifier;
};

/// What a property contributes, by its kind.
enum class PropertyKind : std::uint8_t {
  Primitive,       ///< a value
  AlikePrimitive,  ///< a value of a type whose equal values are written alike
  Referred,        ///< one element, referred to
  Contained,       ///< one element, contained
  Members,         ///< many elements
};

PropertyKind kindOf(const meta::Property& property, reflection::ValueTexts& texts) {
  if (reflection::isPrimitive(property)) {
    return texts.writesEqualAlike(property->getType()) ? PropertyKind::AlikePrimitive
                                                       : PropertyKind::Primitive;
  }
  if (reflection::isMultiValue(property)) return PropertyKind::Members;
  return reflection::isAssociate(property) ? PropertyKind::Referred : PropertyKind::Contained;
}

/// A class as the walk meets it.
struct Known {
  meta::Class metaClass;  ///< keeps the class alive, so that its address stands for it alone
  /// The class's registered properties, null for a class never registered; and the kind of each.
  const ComparisonCache::PropertyList* properties = nullptr;
  std::vector<PropertyKind> kinds;
};

/// Takes the steps of the frames on its stack, a contained pair's frame above its container's.
class Walk {
 public:
  Walk(RK0Comparison& engine, ComparisonCache& cache, bool includeUnchanged)
      : engine_(engine), cache_(cache), texts_(cache.texts()), includeUnchanged_(includeUnchanged) {}

  /// What can be told of a pair without a look at its properties; nothing where they must be compared.
  std::optional<bool> verdict(const ModelElement& l, const ModelElement& r) {
    if (!l || !r) return l || r;
    // Elements of different classes share no meaning of their properties: they differ as wholes.
    const meta::Class metaClass = l->getMetaClass();
    if (metaClass != r->getMetaClass()) return true;
    if (classOf(metaClass).properties == nullptr) return false;
    return std::nullopt;
  }

  /// The `verdict`, with the nodes of a pair that differs as a whole marked so.
  std::optional<bool> settle(const ModelElement& l, const ModelElement& r, const Node& ls, const Node& rs) {
    const std::optional<bool> settled = verdict(l, r);
    if (settled.value_or(false)) markWhole(l, r, ls, rs);
    return settled;
  }

  /// Marks the nodes of a pair that differs as a whole.
  static void markWhole(const ModelElement& l, const ModelElement& r, const Node& ls, const Node& rs) {
    if (l) markUnmatched(*ls, l);
    if (r) markUnmatched(*rs, r);
  }

  /// The frame of a pair whose properties must be compared.
  Frame pairFrame(const ModelElement& l, const ModelElement& r, Node ls, Node rs) {
    Frame frame = stepFrame(l, r, std::move(ls), std::move(rs));
    frame.holdsElements = true;
    addPairSteps(frame);
    return frame;
  }

  /// Of a pair that `verdict` left open.
  void addPairSteps(Frame& frame) {
    const Known& known = classOf(frame.l->getMetaClass());
    const ComparisonCache::PropertyList& properties = *known.properties;
    if (frame.steps.empty() && !spareSteps_.empty()) {
      frame.steps = std::move(spareSteps_.back());
      spareSteps_.pop_back();
    }
    // Most properties give one step, the members of a collection a step each.
    frame.steps.reserve(properties.size());
    for (std::size_t index = 0; index < properties.size(); ++index) {
      const meta::Property& property = properties[index];
      PropertyKind kind = known.kinds[index];
      if (kind == PropertyKind::AlikePrimitive && !includeUnchanged_) {
        // Most values are equal and go unreported: where the elements tell so in place, there is nothing
        // to do for them, and no need to ask whether they have them. Where they tell otherwise, only the
        // texts can.
        if (reflection::haveEqualValues(frame.l, frame.r, property)) continue;
        kind = PropertyKind::Primitive;
      }
      addSteps(frame, property, kind);
    }
  }

  /// A frame that takes steps of `l` and `r` into `ls` and `rs` without comparing the pair as a whole.
  static Frame stepFrame(ModelElement l, ModelElement r, Node ls, Node rs) {
    Frame frame;
    frame.l = std::move(l);
    frame.r = std::move(r);
    frame.left = std::move(ls);
    frame.right = std::move(rs);
    return frame;
  }

  /// The steps of one property of the frame's pair; false, with none, where neither element has a value
  /// for it. An absent element reads as one without values.
  bool addSteps(Frame& frame, const meta::Property& p) const { return addSteps(frame, p, kindOf(p, texts_)); }

  bool addSteps(Frame& frame, const meta::Property& p, PropertyKind kind) const {
    const bool leftHas = frame.l && reflection::has(frame.l, p);
    const bool rightHas = frame.r && reflection::has(frame.r, p);
    if (!leftHas && !rightHas) return false;
    switch (kind) {
      case PropertyKind::Primitive:
      case PropertyKind::AlikePrimitive:
        frame.steps.push_back(
            Step{&p, {}, {}, Step::Kind::Value, leftHas, rightHas, kind == PropertyKind::AlikePrimitive});
        break;
      case PropertyKind::Members:
        addMemberSteps(frame, p);
        break;
      case PropertyKind::Referred:
        addSingleStep(frame, p, Step::Kind::Reference);
        break;
      case PropertyKind::Contained:
        addSingleStep(frame, p, Step::Kind::Contained);
        break;
    }
    return true;
  }

  void addSingleStep(Frame& frame, const meta::Property& p) const {
    addSingleStep(frame, p, reflection::isAssociate(p) ? Step::Kind::Reference : Step::Kind::Contained);
  }

  /// `kind` is the property's: a reference or a containment.
  void addSingleStep(Frame& frame, const meta::Property& p, Step::Kind kind) const {
    ModelElement leftValue = elementOf(frame.l, p);
    ModelElement rightValue = elementOf(frame.r, p);
    frame.steps.push_back(Step{&p, std::move(leftValue), std::move(rightValue), kind});
  }

  /// Members pair up in the order of the right side; the right ones left over stand where they are, the
  /// left ones left over follow in their order. Each member moves into its step: a right one once the
  /// pairing has seen it, a left one once the pairing has taken it or is done.
  void addMemberSteps(Frame& frame, const meta::Property& p) const {
    std::vector<ModelElement> leftMembers = elementsOf(frame.l, p);
    std::vector<ModelElement> rightMembers = elementsOf(frame.r, p);
    const bool composite = reflection::isComposite(p);
    // Held until their steps are taken: room for them all at once, rather than a growth that holds two
    // tables of them for a moment.
    if (composite) frame.identifiers.reserve(frame.identifiers.size() + rightMembers.size());
    MemberPairing pairing(
        leftMembers, composite ? MemberPairing::ClassRule::SameClass : MemberPairing::ClassRule::AnyClass);
    for (ModelElement& right : rightMembers) {
      if (!right) continue;
      MemberPairing::Match match = pairing.match(right);
      if (!match.left) {
        frame.steps.push_back(Step{&p, {}, std::move(right), Step::Kind::RightOnly});
      } else if (composite) {
        const auto identifier = static_cast<std::uint32_t>(frame.identifiers.size());
        frame.identifiers.push_back(std::move(match.identifier));
        frame.steps.push_back(Step{&p, std::move(leftMembers[*match.left]), std::move(right),
                                   Step::Kind::Contained, false, false, false, identifier});
      } else if (includeUnchanged_) {
        // Equal identifiers are never a difference of references, so only unchanged nodes show them.
        frame.steps.push_back(
            Step{&p, std::move(leftMembers[*match.left]), std::move(right), Step::Kind::Reference});
      }
    }
    for (const std::size_t index : pairing.unpaired()) {
      frame.steps.push_back(Step{&p, std::move(leftMembers[index]), {}, Step::Kind::LeftOnly});
    }
  }

  /// Takes the steps of `root` and of every contained pair below it; answers whether any differs.
  bool run(Frame root) {
    stack_.push_back(std::move(root));
    bool different = false;
    while (!stack_.empty()) {
      Frame& frame = stack_.back();
      if (frame.next == frame.steps.size()) {
        different = finish();
        continue;
      }
      take(frame, frame.steps[frame.next++]);
    }
    return different;
  }

 private:
  /// Closes the top frame, and hands its result to the frame below; answers the result.
  bool finish() {
    Frame done = std::move(stack_.back());
    stack_.pop_back();
    keepSteps(std::move(done.steps));
    // Nothing went into its nodes, and they would not be reported.
    if (done.nodesPending && !done.different && !includeUnchanged_) return false;
    makeNodes(done);
    markDifferent(done.left, done.right, done.different);
    if (done.holdsElements) {
      done.left->setModelElement(std::move(done.l));
      done.right->setModelElement(std::move(done.r));
    }
    if (!stack_.empty())
      appendContained(stack_.back(), std::move(done.left), std::move(done.right), done.different);
    return done.different;
  }

  /// A contained pair's nodes, once its difference is known. An unchanged pair's nodes go here, with what
  /// they hold: no node is kept that is not reported.
  void appendContained(Frame& frame, Node left, Node right, bool different) const {
    markDifferent(left, right, different);
    if (different || includeUnchanged_) {
      makeNodes(frame);
      frame.left->addChildNode(std::move(left));
      frame.right->addChildNode(std::move(right));
    }
    frame.different |= different;
  }

  /// Makes a contained pair's nodes where they are still pending.
  static void makeNodes(Frame& frame) {
    if (!frame.nodesPending) return;
    if (frame.identified) {
      // The nodes that `createSnippet` would make for a containment, without the identifiers again.
      std::u16string name = (*frame.via)->getName();
      frame.left = std::make_shared<RK0Snippet>(name, frame.identifier);
      frame.right = std::make_shared<RK0Snippet>(std::move(name), std::move(frame.identifier));
    } else {
      frame.left = RK0Snippet::createSnippet(frame.l, *frame.via);
      frame.right = RK0Snippet::createSnippet(frame.r, *frame.via);
    }
    frame.nodesPending = false;
  }

  /// May push the frame of a contained pair, which invalidates `frame` and `step`. A step is taken once:
  /// a contained pair's elements move into its frame.
  void take(Frame& frame, Step& step) {
    const meta::Property& p = *step.property;
    switch (step.kind) {
      case Step::Kind::Value: {
        // Most values are equal and go unreported: where the elements tell so in place, and equal values
        // of the type are written alike, nothing more is to be done.
        if (!includeUnchanged_ && step.alike && frame.l && frame.r &&
            reflection::haveEqualValues(frame.l, frame.r, p)) {
          return;
        }
        // An unset text reads as the empty one, so the two compare equal. The texts are made only for the
        // leaves. Nothing changes the elements while their values are looked at, so the values are lent.
        const rk::zero::Value rightValue = valueOf(frame.r, p);
        const rk::zero::Value leftValue = valueOf(frame.l, p);
        reflection::ValueTexts::Compared texts = compareTexts(frame, leftValue, rightValue);
        const bool different = texts.differ;
        if (different || includeUnchanged_) {
          texts_.complete(texts, leftValue, rightValue);
          makeNodes(frame);
          appendValueLeaf(*frame.left, frame.l, p, step.leftHas, std::move(texts.left), different);
          appendValueLeaf(*frame.right, frame.r, p, step.rightHas, std::move(texts.right), different);
        }
        frame.different |= different;
        return;
      }
      case Step::Kind::Reference: {
        bool different = static_cast<bool>(step.left) != static_cast<bool>(step.right);
        if (step.left && step.right) {
          LastTargets& last = lastTargets_[p.getImpl()];
          different = last.left.identifierOf(step.left) != last.right.identifierOf(step.right);
        }
        if (different || includeUnchanged_) {
          makeNodes(frame);
          appendReferenceLeaf(*frame.left, step.left, p, different);
          appendReferenceLeaf(*frame.right, step.right, p, different);
        }
        frame.different |= different;
        return;
      }
      case Step::Kind::LeftOnly:
        makeNodes(frame);
        engine_.insertAddOnOneSide(step.left, frame.left, p);
        frame.right->addChildNode(nullptr);
        frame.different = true;
        return;
      case Step::Kind::RightOnly:
        makeNodes(frame);
        frame.left->addChildNode(nullptr);
        engine_.insertAddOnOneSide(step.right, frame.right, p);
        frame.different = true;
        return;
      case Step::Kind::Contained: {
        Frame inner = stepFrame(std::move(step.left), std::move(step.right), Node(), Node());
        inner.nodesPending = true;
        inner.via = &p;
        if (step.identifier != Step::NO_IDENTIFIER) {
          inner.identified = true;
          inner.identifier = std::move(frame.identifiers[step.identifier]);
        }
        if (const std::optional<bool> settled = verdict(inner.l, inner.r)) {
          if (!*settled && !includeUnchanged_) return;
          makeNodes(inner);
          if (*settled) markWhole(inner.l, inner.r, inner.left, inner.right);
          appendContained(frame, std::move(inner.left), std::move(inner.right), *settled);
          return;
        }
        inner.holdsElements = true;
        addPairSteps(inner);
        stack_.push_back(std::move(inner));
        return;
      }
    }
  }

  /// A value of `element`, lent, which may be absent; an absent element's reads as no value, of no type.
  static rk::zero::Value valueOf(const ModelElement& element, const meta::Property& property) {
    return element ? reflection::lentValue(element, property) : rk::zero::Value();
  }

  /// The texts of the frame's values of one property, compared. An absent element's text is the empty one;
  /// its value is no value of the other's type, so both texts are made.
  reflection::ValueTexts::Compared compareTexts(const Frame& frame, const rk::zero::Value& left,
                                                const rk::zero::Value& right) {
    if (frame.l && frame.r) return texts_.compare(left, right);
    reflection::ValueTexts::Compared texts;
    texts.made = true;
    if (frame.l) texts.left = texts_.textOf(left);
    if (frame.r) texts.right = texts_.textOf(right);
    texts.differ = texts.left != texts.right;
    return texts;
  }

  /// Keeps the room of a finished frame's steps for a later frame: most pairs have a handful of steps, and
  /// would each cost an allocation. The room of a long collection's steps is let go, so that no more is
  /// kept than a few pairs need.
  void keepSteps(std::vector<Step> steps) {
    if (steps.capacity() > SPARE_STEPS) return;
    steps.clear();
    spareSteps_.push_back(std::move(steps));
  }

  /// What the walk knows of a class, found in the cache once per walk: the walk registers nothing. Siblings
  /// are mostly of one class, so the last class met is tried first.
  const Known& classOf(const meta::Class& metaClass) {
    const meta::ClassImpl* const key = metaClass.getImpl();
    if (last_ != nullptr && last_->metaClass.getImpl() == key) return *last_;
    if (const auto found = classes_.find(key); found != classes_.end()) {
      last_ = &found->second;
      return *last_;
    }
    // Entered whole: a class entered without the kinds of all its properties would be read past them.
    Known known{metaClass, cache_.findProperties(metaClass), {}};
    if (known.properties != nullptr) {
      known.kinds.reserve(known.properties->size());
      for (const meta::Property& property : *known.properties) {
        known.kinds.push_back(kindOf(property, texts_));
      }
    }
    last_ = &classes_.emplace(key, std::move(known)).first->second;
    return *last_;
  }

  RK0Comparison& engine_;
  const ComparisonCache& cache_;
  reflection::ValueTexts& texts_;
  bool includeUnchanged_;
  std::vector<Frame> stack_;
  static constexpr std::size_t SPARE_STEPS = 64;
  /// The room of finished frames' steps; no more than the stack has held frames at once.
  std::vector<std::vector<Step>> spareSteps_;
  /// Held by address, which a table keeps across its growth.
  std::unordered_map<const meta::ClassImpl*, Known> classes_;
  const Known* last_ = nullptr;

  /// The identifier of the last target of a reference on one side. The siblings of a pair mostly refer
  /// to one element through a property, such as their container's container, and nothing changes the
  /// elements while the walk looks at them.
  class LastTarget {
   public:
    const std::u16string& identifierOf(const ModelElement& target) {
      if (target != target_) {
        identifier_ = target->identifier();
        target_ = target;
      }
      return identifier_;
    }

   private:
    ModelElement target_;
    std::u16string identifier_;
  };
  struct LastTargets {
    LastTarget left;
    LastTarget right;
  };
  /// By reference property.
  std::unordered_map<const meta::PropertyImpl*, LastTargets> lastTargets_;
};

}  // namespace

bool RK0Comparison::buildLRCorrespondence(const ModelElement& l, const ModelElement& r, Node& ls, Node& rs) {
  Walk walk(*this, *cache, includeUnchanged);
  if (const std::optional<bool> settled = walk.settle(l, r, ls, rs)) return *settled;
  return walk.run(walk.pairFrame(l, r, ls, rs));
}

// The members below take one property of a pair. Each runs the steps that the pair's walk would take for
// it, and marks both nodes with the result.

namespace {

/// Runs the steps that `add` gives the pair for one property. Where `add` answers false, the pair has
/// nothing to compare: the result is false, and the nodes are left as they are.
template <class Add>
bool runSteps(RK0Comparison& engine, ComparisonCache& cache, bool includeUnchanged, const ModelElement& l,
              const ModelElement& r, Node& ls, Node& rs, Add&& add) {
  Walk walk(engine, cache, includeUnchanged);
  Frame frame = Walk::stepFrame(l, r, ls, rs);
  if (!add(walk, frame)) return false;
  return walk.run(std::move(frame));
}

}  // namespace

bool RK0Comparison::insertLRResult(const ModelElement& l, const ModelElement& r, Node& ls, Node& rs,
                                   meta::Property p) {
  return runSteps(*this, *cache, includeUnchanged, l, r, ls, rs,
                  [&](const Walk& walk, Frame& frame) { return walk.addSteps(frame, p); });
}

bool RK0Comparison::insertSingleValue(const ModelElement& l, const ModelElement& r, Node& ls, Node& rs,
                                      meta::Property p) {
  return runSteps(*this, *cache, includeUnchanged, l, r, ls, rs, [&](const Walk& walk, Frame& frame) {
    walk.addSingleStep(frame, p);
    return true;
  });
}

bool RK0Comparison::insertMultiValue(const ModelElement& l, const ModelElement& r, Node& ls, Node& rs,
                                     meta::Property p) {
  return runSteps(*this, *cache, includeUnchanged, l, r, ls, rs, [&](const Walk& walk, Frame& frame) {
    walk.addMemberSteps(frame, p);
    return true;
  });
}

bool RK0Comparison::insertRecursive(const ModelElement& l, const ModelElement& r, Node& ls, Node& rs,
                                    meta::Property p) {
  return runSteps(*this, *cache, includeUnchanged, l, r, ls, rs, [&](const Walk&, Frame& frame) {
    frame.steps.push_back(Step{&p, l, r, Step::Kind::Contained});
    return true;
  });
}

void RK0Comparison::insertAddOnOneSide(const ModelElement& e, Node& parent, meta::Property p) {
  Node node = RK0Snippet::createSnippet(e, p);
  if (!node) return;
  node->setIsDifferent(true);
  expandOneSide(*node, e);
  parent->addChildNode(std::move(node));
}

void RK0Comparison::expandOneSide(RK0Snippet& top, const ModelElement& topElement) const {
  // Each node's children come in the order of its element's properties, whatever the order in which the
  // nodes are filled; so a stack of nodes still to fill does.
  std::vector<std::pair<RK0Snippet*, ModelElement>> pending;
  pending.emplace_back(&top, topElement);
  while (!pending.empty()) {
    RK0Snippet* const node = pending.back().first;
    const ModelElement element = std::move(pending.back().second);
    pending.pop_back();
    if (node->getIsNonRecursiveNode()) continue;
    const auto addChild = [&](const ModelElement& child, const meta::Property& property) {
      if (!child) return;
      if (!reflection::isComposite(property)) {
        appendReferenceLeaf(*node, child, property, true);
        return;
      }
      auto childNode = std::make_shared<RK0Snippet>(property->getName(), child->identifier());
      childNode->setIsDifferent(true);
      pending.emplace_back(childNode.get(), child);
      node->addChildNode(std::move(childNode));
    };
    // Made for the element's first leaf, and shared by the others.
    std::optional<std::u16string> identifier;
    for (const meta::Property& property : cache->propertiesInOrder(element->getMetaClass())) {
      if (!reflection::has(element, property)) continue;
      if (reflection::isPrimitive(property)) {
        // There is no other side, so a property without a value adds no empty entry.
        std::u16string text = cache->texts().textOf(element, property);
        if (!identifier) identifier = element->identifier();
        appendValueLeaf(*node, property, *identifier, std::move(text), true);
      } else if (!reflection::isMultiValue(property)) {
        addChild(reflection::takeElement(reflection::value(element, property)), property);
      } else {
        for (const ModelElement& child : reflection::elementsOf(reflection::value(element, property))) {
          addChild(child, property);
        }
      }
    }
  }
}

}  // namespace rk0Comparison

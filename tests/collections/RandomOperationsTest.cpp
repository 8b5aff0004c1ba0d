// Random changes, applied to each collection and to a standard container that mirrors it, now and then
// several in a transaction that commits or not; after every step the two hold the same, and the other ends
// agree.
#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "collections/CollectionKinds.h"
#include "support/Raises.h"

namespace collections_test {
namespace {

using rk::zero::CollisionResolution;
using rk::zero::GenericPrimitiveSequenceInterface;
using rk::zero::GenericSequenceInterface;
using rk::zero::Value;

// Drives each collection and a standard container through the same pseudo-random changes and
// compares them after every step. A scenario pairs one collection with its mirror: its change
// method alters both, and its check method compares contents and, for elements, the other ends.
// The drive function picks single changes or transactions, saving the mirror before a transaction
// and restoring it after a rollback, since only the model can undo its own changes. The nodes come
// from a Cast, which must outlive the scenarios that refer to it. The fixed seed lets a failing
// step be reached again.
constexpr std::uint32_t SEED = 20240517;
// Steps per scenario. With odds of 6, about 250 of the 1500 are transactions of 4 changes, which
// makes some 2250 changes in all, and about half of the transactions roll back.
constexpr int STEPS = 1500;
/// One step in so many is a transaction of several changes.
constexpr std::uint32_t TRANSACTION_ODDS = 6;
constexpr int CHANGES_PER_TRANSACTION = 4;
/// How many nodes take part; every key of a map is shared by two of them.
constexpr std::size_t POOL_SIZE = 10;
/// The values of the primitive collections: the two literals, and one that no literal has.
constexpr std::uint32_t SHADE_COUNT = 3;
/// How many kinds of change each scenario picks from.
constexpr std::uint32_t ELEMENT_CHANGES = 8;
// The switches draw a number below these bounds and their default takes what the cases leave, so a
// new case needs a larger bound or it takes a share from the default.
constexpr std::uint32_t VALUE_CHANGES = 5;

using Random = std::mt19937;

// A bound of 0 gives 0, as a remainder by zero is undefined. The result is then no valid index, so
// callers check for an empty container before using it as one.
std::size_t below(Random& random, std::size_t bound) { return bound == 0 ? 0 : random() % bound; }
std::ptrdiff_t offset(std::size_t index) { return static_cast<std::ptrdiff_t>(index); }

// Comparing implementation pointers tests identity, so two nodes with the same name still count as
// different.
std::vector<const ModelElementImpl*> impls(const std::vector<ModelElement>& elements) {
  std::vector<const ModelElementImpl*> result;
  for (const ModelElement& element : elements) result.push_back(element.getImpl());
  return result;
}

std::vector<const ModelElementImpl*> impls(const std::vector<Node>& elements) {
  std::vector<const ModelElementImpl*> result;
  for (const Node& element : elements) result.push_back(element.getImpl());
  return result;
}

/// The nodes that take part: an owner, a spare container to which its children leave, and a pool.
struct Cast {
  // Integer division pairs the names: nodes 0 and 1 are both "k0", nodes 6 and 7 both "k3", up to
  // "k4".
  Cast() {
    for (std::size_t i = 0; i < POOL_SIZE; ++i) pool.push_back(makeNode(model, "k" + std::to_string(i / 2)));
  }

  const Node& any(Random& random) const { return pool[below(random, pool.size())]; }

  /// Each node of the pool has the owner as its container exactly where the mirror holds it.
  template <class Held>
  void expectContainment(Held held) const {
    // The test works in both directions: a held node must have the owner as its container, and a
    // node not held must not, whether it is free or in the spare.
    for (const Node& node : pool)
      EXPECT_EQ(node->container() == owner.getImpl(), held(node)) << node->getName();
  }

  // Members are initialised in the order of declaration, so the model has to stand before the
  // nodes made in it.
  Model model = Model::create();
  Node owner = makeNode(model, "owner");
  Node spare = makeNode(model, "spare");
  std::vector<Node> pool;
};

class Scenario {
 public:
  virtual ~Scenario() = default;
  // Makes one random change to the collection and the same to the mirror. Where the collection
  // refuses or ignores a change, the mirror must stay as it is.
  virtual void change(Random& random) = 0;
  virtual void save() = 0;
  // Brings the mirror back to the last save; the collection itself is put back by the rollback.
  virtual void restore() = 0;
  virtual void check() const = 0;
};

template <class Mirror>
class Mirrored : public Scenario {
 public:
  // The whole mirror is copied, so one earlier state is available at a time.
  void save() override { saved_ = mirror_; }
  void restore() override { mirror_ = saved_; }

 protected:
  Mirror mirror_;

 private:
  Mirror saved_;
};

/// The owner's containment that is not unique: elements stand twice, and leave for the spare container.
class RepeatingContainment : public Mirrored<std::vector<Node>> {
 public:
  explicit RepeatingContainment(const Cast& cast) : cast_(cast) {}

  void change(Random& random) override {
    const Node node = cast_.any(random);
    const std::size_t size = mirror_.size();
    // An index names an existing element, a place a gap between elements: with 3 elements the
    // index is 0 to 2 and the place 0 to 3, where 3 appends.
    const std::size_t index = below(random, size);
    const std::size_t place = below(random, size + 1);
    switch (random() % ELEMENT_CHANGES) {
      case 0:
        sequence_.push_back(node);
        mirror_.push_back(node);
        break;
      case 1:
        sequence_.insert(at(place), node);
        mirror_.insert(mirror_.begin() + offset(place), node);
        break;
      case 2:
        if (size == 0) break;
        sequence_.erase(at(index));
        mirror_.erase(mirror_.begin() + offset(index));
        break;
      case 3:
        // Only the first occurrence goes: removing a from [a, b, a] leaves [b, a].
        view().genericRemove(generic(node));
        if (const auto found = std::find(mirror_.begin(), mirror_.end(), node); found != mirror_.end()) {
          mirror_.erase(found);
        }
        break;
      case 4:
        if (size == 0) break;
        sequence_.assignAt(at(index), node);
        mirror_[index] = node;
        break;
      case 5:
        // Moving to another container takes the node out of the owner entirely, so every
        // occurrence goes: [a, b, a] becomes [b]. The mirror therefore uses std::erase and not a
        // single find.
        cast_.spare->seqOwned().push_back(node);
        std::erase(mirror_, node);
        break;
      case 6:
        // In this sequence, which allows repeats, the call inserts even if the node already stands
        // elsewhere.
        view().genericEnsureAt(generic(node), place);
        mirror_.insert(mirror_.begin() + offset(place), node);
        break;
      default: {
        // The range runs from place up to but not including last. With 5 elements and place 2,
        // last is 2 to 5, so the range may be empty or reach the end.
        const std::size_t last = place + below(random, size - place + 1);
        sequence_.erase(at(place), at(last));
        mirror_.erase(mirror_.begin() + offset(place), mirror_.begin() + offset(last));
      }
    }
  }

  void check() const override {
    EXPECT_EQ(impls(sequence_.getAllValuesAndProxies()), impls(mirror_));
    // A node that stands twice must keep the owner as its container until its last occurrence is
    // gone.
    cast_.expectContainment(
        [this](const Node& node) { return std::count(mirror_.begin(), mirror_.end(), node) > 0; });
  }

 private:
  // Iterators are made anew for each call, so none is kept across a change that could invalidate
  // it.
  NodeSequence::iterator at(std::size_t index) const { return sequence_.begin() + offset(index); }
  // The cast is unchecked and holds only because the collection behind the view is a sequence.
  GenericSequenceInterface& view() const {
    return static_cast<GenericSequenceInterface&>(*sequence_.getGenericInterface());
  }

  const Cast& cast_;
  // Initialised through cast_, so it must be declared after it.
  NodeSequence& sequence_ = cast_.owner->seqOwned();
};

/// The owner's unique peers, screened by a small bloom filter: each peer names the owner back.
class UniquePeers : public Mirrored<std::vector<Node>> {
 public:
  explicit UniquePeers(const Cast& cast) : cast_(cast) {
    // A bloom filter can report an absent element as present, but not the reverse. A small one
    // does so more often, so the collection must confirm a hit before it treats a node as held.
    constexpr std::size_t smallFilter = 8;
    sequence_.useBloomFilter(smallFilter);
  }

  void change(Random& random) override {
    const Node node = cast_.any(random);
    const std::size_t size = mirror_.size();
    const std::size_t index = below(random, size);
    const std::size_t place = below(random, size + 1);
    // Looked up before the change. The iterator stays valid until the mirror itself is altered,
    // which each case does at most once.
    const auto found = std::find(mirror_.begin(), mirror_.end(), node);
    const bool held = found != mirror_.end();
    switch (random() % ELEMENT_CHANGES) {
      case 0:
        sequence_.push_back(node);
        // Adding a peer that is already held changes nothing, not even its position.
        if (!held) mirror_.push_back(node);
        break;
      case 1:
        sequence_.insert(at(place), node);
        if (!held) mirror_.insert(mirror_.begin() + offset(place), node);
        break;
      case 2:
        if (size == 0) break;
        sequence_.erase(at(index));
        mirror_.erase(mirror_.begin() + offset(index));
        break;
      case 3:
        view().genericRemove(generic(node));
        if (held) mirror_.erase(found);
        break;
      case 4:
        if (size == 0) break;
        // A node may be assigned over itself but not to a second position: in [a, b], putting b at
        // 1 is accepted, while putting b at 0 raises and leaves the sequence as it was.
        if (held && mirror_[index] != node) {
          EXPECT_RAISES(CannotAddSecondObject, sequence_.assignAt(at(index), node));
        } else {
          sequence_.assignAt(at(index), node);
          mirror_[index] = node;
        }
        break;
      case 5:
        // An absent node is inserted at a gap, so place may equal the size. A held one trades
        // positions with the element at index: moving c to 0 in [a, b, c] gives [c, b, a], not [c,
        // a, b].
        if (!held) {
          view().genericEnsureAt(generic(node), place);
          mirror_.insert(mirror_.begin() + offset(place), node);
        } else if (size > 0) {
          view().genericEnsureAt(generic(node), index);
          std::iter_swap(found, mirror_.begin() + offset(index));
        }
        break;
      case 6:
        // A query only, with nothing to mirror. It compares positions, so a wrong order shows up
        // here as well.
        EXPECT_EQ(view().genericIndexOf(generic(node)),
                  held ? found - mirror_.begin() : GenericSequenceInterface::NOT_FOUND);
        break;
      default: {
        const std::size_t last = place + below(random, size - place + 1);
        sequence_.erase(at(place), at(last));
        mirror_.erase(mirror_.begin() + offset(place), mirror_.begin() + offset(last));
      }
    }
  }

  void check() const override {
    EXPECT_EQ(impls(sequence_.getAllValuesAndProxies()), impls(mirror_));
    for (const Node& node : cast_.pool) {
      const bool held = std::find(mirror_.begin(), mirror_.end(), node) != mirror_.end();
      EXPECT_EQ(sequence_.contains(node), held) << node->getName();
      // The other end is checked for the whole pool: a held peer lists exactly the owner, and one
      // that has left lists nothing.
      EXPECT_EQ(names(node->seqPeers().getAllValues()), held ? "owner" : "") << node->getName();
    }
  }

 private:
  NodeSequence::iterator at(std::size_t index) const { return sequence_.begin() + offset(index); }
  GenericSequenceInterface& view() const {
    return static_cast<GenericSequenceInterface&>(*sequence_.getGenericInterface());
  }

  const Cast& cast_;
  NodeSequence& sequence_ = cast_.owner->seqPeers();
};

/// The owner's keyed containment, where two nodes share each key.
class KeyedContainment : public Mirrored<std::map<std::string, Node>> {
 public:
  explicit KeyedContainment(const Cast& cast) : cast_(cast) {}

  void change(Random& random) override {
    const Node node = cast_.any(random);
    const std::string& key = node->getName();
    const auto found = mirror_.find(key);
    // Tells the node itself from the other one with its key. If node 2 is stored under "k1" and
    // node 3 is drawn, found points to an entry but stored is false.
    const bool stored = found != mirror_.end() && found->second == node;
    constexpr std::uint32_t resolutions = 3;
    switch (random() % ELEMENT_CHANGES) {
      case 0:
      case 1:
      case 2: {
        // The cast relies on the resolutions having the values 0 to 2. The one not named in the
        // branches below replaces the stored node.
        const auto resolution = static_cast<CollisionResolution>(random() % resolutions);
        if (found == mirror_.end()) {
          map_.insert(node, resolution);
          mirror_.emplace(key, node);
        } else if (stored || resolution == CollisionResolution::KEEP_EXISTING) {
          map_.insert(node, resolution);
        } else if (resolution == CollisionResolution::THROW_ON_COLLISION) {
          // The mirror is left alone, so the check after the step also shows that the refused
          // insert changed nothing.
          EXPECT_RAISES(UniquenessConstraint, map_.insert(node, resolution));
        } else {
          map_.insert(node, resolution);
          // The replaced node must also lose the owner as its container, which the containment
          // check finds out.
          found->second = node;
        }
        break;
      }
      case 3:
        if (!stored) break;
        map_.erase(map_.find(node));
        mirror_.erase(found);
        break;
      case 4:
        // Removal goes by element and not by key: if the other node with this key is stored, it
        // has to stay.
        map_.getGenericInterface()->genericRemove(generic(node));
        if (stored) mirror_.erase(found);
        break;
      case 5:
        cast_.spare->seqOwned().push_back(node);
        if (stored) mirror_.erase(found);
        break;
      default: {
        const std::string& other = cast_.any(random)->getName();
        // The pair holds references, which is sound here as both arguments are named variables and
        // not temporaries. Ordering the keys keeps the range valid: "k3" and "k1" remove "k1" and
        // "k2" but not "k3", and equal keys remove nothing.
        const auto [from, to] = std::minmax(key, other);
        map_.erase(map_.lower_bound(from), map_.lower_bound(to));
        mirror_.erase(mirror_.lower_bound(from), mirror_.lower_bound(to));
      }
    }
  }

  void check() const override {
    std::vector<Node> expected;
    // The mirror is walked in ascending key order, so the comparison also demands that order from
    // the collection.
    for (const auto& [key, node] : mirror_) expected.push_back(node);
    EXPECT_EQ(impls(map_.getAllValuesAndProxies()), impls(expected));
    cast_.expectContainment([this](const Node& node) {
      const auto found = mirror_.find(node->getName());
      return found != mirror_.end() && found->second == node;
    });
  }

 private:
  const Cast& cast_;
  NodeMap& map_ = cast_.owner->mapOwned();
};

/// The owner's unordered containment.
class UnorderedContainment : public Mirrored<std::set<const NodeImpl*>> {
 public:
  explicit UnorderedContainment(const Cast& cast) : cast_(cast) {}

  void change(Random& random) override {
    const Node node = cast_.any(random);
    const bool stored = mirror_.count(node.getImpl()) != 0;
    constexpr std::uint32_t clearOdds = 40;
    switch (random() % VALUE_CHANGES) {
      case 0:
      case 1:
        set_.insert(node);
        mirror_.insert(node.getImpl());
        break;
      case 2:
        if (!stored) break;
        set_.erase(set_.find(node));
        mirror_.erase(node.getImpl());
        break;
      case 3:
        set_.getGenericInterface()->genericRemove(generic(node));
        // Erasing an absent key from the mirror does nothing, so the generic removal of a node
        // that is not stored must do nothing either.
        mirror_.erase(node.getImpl());
        break;
      default:
        // Reached by one change in 5 and then taken once in 40, a clear happens about once in 200
        // changes. Frequent clears would keep the set nearly empty.
        if (random() % clearOdds == 0) {
          set_.getGenericInterface()->genericClear();
          mirror_.clear();
        } else {
          cast_.spare->seqOwned().push_back(node);
          mirror_.erase(node.getImpl());
        }
    }
  }

  void check() const override {
    std::vector<const ModelElementImpl*> stored = impls(set_.getAllValuesAndProxies());
    // The collection promises no order, so its pointers are sorted to match the ordered mirror.
    // Both sides are vectors, so a node stored twice would make the lengths differ.
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(stored, std::vector<const ModelElementImpl*>(mirror_.begin(), mirror_.end()));
    cast_.expectContainment([this](const Node& node) { return mirror_.count(node.getImpl()) != 0; });
  }

 private:
  const Cast& cast_;
  NodeSet& set_ = cast_.owner->setOwned();
};

Shade anyShade(Random& random) { return static_cast<Shade>(random() % SHADE_COUNT); }
// The generic methods take a Value, which carries the schema's type along with the shade.
Value valueOf(Shade shade) { return Value::createValue<Shade>(Schema::get().shade, shade); }

std::vector<Shade> read(const rk::zero::AbstractPrimitiveCollection& collection) {
  std::vector<Shade> values;
  for (const Value& value : collection.getAllValues()) values.push_back(value.getValue<Shade>());
  return values;
}

// Serves both the repeating and the unique sequence of values; isUnique decides which behaviour
// the mirror follows.
class ValueSequence : public Mirrored<std::vector<Shade>> {
 public:
  explicit ValueSequence(ShadeSequence& sequence) : sequence_(sequence) {}

  void change(Random& random) override {
    const Shade shade = anyShade(random);
    const std::size_t size = mirror_.size();
    const std::size_t index = below(random, size);
    const std::size_t place = below(random, size + 1);
    const bool held = std::find(mirror_.begin(), mirror_.end(), shade) != mirror_.end();
    // A unique sequence ignores a value it already holds, whether added, inserted or put in place
    // of another.
    const bool skip = sequence_.isUnique() && held;
    switch (random() % VALUE_CHANGES) {
      case 0:
        sequence_.genericAdd(valueOf(shade));
        if (!skip) mirror_.push_back(shade);
        break;
      case 1:
        view().genericInsert(valueOf(shade), place);
        if (!skip) mirror_.insert(mirror_.begin() + offset(place), shade);
        break;
      case 2:
        if (size == 0) break;
        view().genericRemoveAt(index);
        mirror_.erase(mirror_.begin() + offset(index));
        break;
      case 3:
        if (size == 0) break;
        // Here a repeated value is ignored and does not raise, unlike assignAt for unique peers:
        // in a unique [0, 1], replacing index 0 by 1 leaves [0, 1].
        view().genericReplace(valueOf(shade), index);
        if (!skip) mirror_[index] = shade;
        break;
      default:
        // The first occurrence goes, and a value that is not held is no error.
        sequence_.genericRemove(valueOf(shade));
        if (const auto found = std::find(mirror_.begin(), mirror_.end(), shade); found != mirror_.end()) {
          mirror_.erase(found);
        }
    }
  }

  void check() const override { EXPECT_EQ(read(sequence_), mirror_); }

 private:
  GenericPrimitiveSequenceInterface& view() const {
    return static_cast<GenericPrimitiveSequenceInterface&>(*sequence_.getGenericInterface());
  }

  ShadeSequence& sequence_;
};

class ValueSet : public Mirrored<std::set<Shade>> {
 public:
  explicit ValueSet(ShadeSet& set) : set_(set) {}

  void change(Random& random) override {
    const Shade shade = anyShade(random);
    constexpr std::uint32_t changes = 3;
    switch (random() % changes) {
      case 0:
        set_.genericAdd(valueOf(shade));
        mirror_.insert(shade);
        break;
      case 1:
        set_.genericRemove(valueOf(shade));
        mirror_.erase(shade);
        break;
      // The typed erase must agree with the generic removal, also for a value that is absent.
      default:
        set_.erase(shade);
        mirror_.erase(shade);
    }
  }

  // The mirror is sorted by value, so the set has to return its values in ascending order too.
  void check() const override { EXPECT_EQ(read(set_), std::vector<Shade>(mirror_.begin(), mirror_.end())); }

 private:
  ShadeSet& set_;
};

/// Runs the changes of `scenario`, on the nodes of `cast`, and checks after each step.
void drive(const Cast& cast, Scenario& scenario) {
  // Each scenario starts again from the same seed, so its changes do not depend on how many ran
  // before it.
  Random random(SEED);
  // HasFailure looks at the whole test, so the first failure ends this loop and also keeps later
  // scenarios from taking a step.
  for (int step = 0; step < STEPS && !::testing::Test::HasFailure(); ++step) {
    SCOPED_TRACE(step);
    if (random() % TRANSACTION_ODDS == 0) {
      scenario.save();
      const bool commit = random() % 2 == 0;
      {
        // The transaction ends with this block, and without a commit it rolls back there. The
        // mirror is restored only after that, so both sides are back before the check.
        rk::zero::Transaction transaction = cast.model->beginTransaction();
        for (int change = 0; change < CHANGES_PER_TRANSACTION; ++change) scenario.change(random);
        if (commit) transaction.commit();
      }
      if (!commit) scenario.restore();
    } else {
      scenario.change(random);
    }
    scenario.check();
    // No transaction may stay open, or the next step would run inside it.
    EXPECT_FALSE(cast.model->isInTransaction());
  }
}

// Arguments are taken by reference because a scenario must work on the owner's own collection. The
// cast is passed apart from them, as drive needs its model even when the scenario takes only a
// collection.
template <class Kind, class... Arguments>
void run(const char* name, const Cast& cast, Arguments&... arguments) {
  SCOPED_TRACE(name);
  Kind scenario(arguments...);
  drive(cast, scenario);
}

TEST(RandomOperationsTest, EachCollectionHoldsWhatAStandardContainerHoldsAfterTheSameChanges) {
  // These scenarios can share one cast, since they use different collections of the owner and only
  // the first of them changes containers.
  Cast cast;
  run<RepeatingContainment>("a containment that is not unique", cast, cast);
  run<UniquePeers>("unique peers with a bloom filter", cast, cast);
  run<ValueSequence>("a sequence of values", cast, cast.owner->shadeRow());
  run<ValueSequence>("a unique sequence of values", cast, cast.owner->uniqueShades());
  run<ValueSet>("a set of values", cast, cast.owner->shadeSet());
  // The containments of one owner take the same nodes from each other: each gets a cast of its own.
  Cast keyed;
  run<KeyedContainment>("a keyed containment", keyed, keyed);
  Cast unordered;
  run<UnorderedContainment>("an unordered containment", unordered, unordered);
}

}  // namespace
}  // namespace collections_test

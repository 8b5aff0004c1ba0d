// Pairs the members of two sides by identifier. Members with equal identifiers pair up in the order in which
// they occur on each side, so that a collection always equals itself, also where many members share one
// identifier (every unnamed member has the empty one). Those left over stay one-sided.
//
// Most collections hold the same members in the same order on both sides. While the right members asked
// line up with the left ones, the next left member is the one that the rule names, and no table is needed;
// the left members from the first that does not line up on are entered in one then.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/ModelElement.h"

namespace rk0Comparison {

class MemberPairing {
 public:
  enum class ClassRule {
    AnyClass,   ///< equal identifiers suffice, as for references
    SameClass,  ///< the members' own classes must be the very same, as for contained elements
  };

  /// `left` must outlive the pairing. Its empty and dead handles take no part. Costs one identifier per
  /// member, and one table entry per distinct key of the left members that do not line up. A member that
  /// the pairing has taken, or that `unpaired` gives, is not read again: the caller may move it away.
  MemberPairing(const std::vector<rk::zero::ModelElement>& left, ClassRule rule);

  /// The position in `left` of the first member not yet paired whose key equals that of `right`, which is
  /// a present element; none where there is no such member.
  std::optional<std::size_t> pair(const rk::zero::ModelElement& right) { return match(right).left; }

  /// What `pair` answers, with the identifier of `right` that it computed on the way, which a member that
  /// it pairs with shares.
  struct Match {
    std::optional<std::size_t> left;
    std::u16string identifier;
  };
  Match match(const rk::zero::ModelElement& right);

  /// The positions of the present left members that no right member took, in their order.
  std::vector<std::size_t> unpaired() const;

 private:
  struct Key {
    std::u16string identifier;
    const void* metaClass;  ///< null under `AnyClass`
    bool operator==(const Key& other) const;
  };
  /// Not noexcept, so that the table keeps each entry's hash beside it (see `hashers`).
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  /// The left members of one key not yet paired, as a chain through `next_`.
  struct Queue {
    std::size_t head;
    std::size_t tail;
  };
  static constexpr std::size_t END = std::numeric_limits<std::size_t>::max();

  Key keyOf(const rk::zero::ModelElement& element) const;
  /// Enters the left members from `aligned_` on that are not taken in the table.
  void index();

  const std::vector<rk::zero::ModelElement>& left_;
  ClassRule rule_;
  /// Until `indexed_`, the left members before this one are paired, and none after it is.
  std::size_t aligned_ = 0;
  bool indexed_ = false;
  std::unordered_map<Key, Queue, KeyHash> waiting_;
  std::vector<std::size_t> next_;
  std::vector<bool> taken_;  ///< paired, or no part of the pairing
};

}  // namespace rk0Comparison

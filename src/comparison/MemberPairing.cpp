/*
 * Pairs right members with left ones by identifier, and by class too where the rule asks for it.
 * While both sides run in the same order, each right member is checked only against the next left
 * one, with no table built. The first mismatch indexes the left members not yet paired, and later
 * matches use that table alone. A left member is paired at most once; those still free at the end
 * are reported in left order.
 */
#include "comparison/MemberPairing.h"

#include <functional>

#include "comparison/Reflection.h"
#include "framework/Hashers.h"
#include "framework/meta/MetaElements.h"

namespace rk0Comparison {

using rk::zero::ModelElement;

MemberPairing::MemberPairing(const std::vector<ModelElement>& left, ClassRule rule)
    : left_(left), rule_(rule), taken_(left.size(), false) {
  for (std::size_t index = 0; index < left.size(); ++index) {
    // An absent left member counts as taken, so it is neither indexed nor reported as unpaired.
    if (!left[index]) taken_[index] = true;
  }
}

MemberPairing::Match MemberPairing::match(const ModelElement& right) {
  // The element must be present, since its identifier is read here.
  Key key = keyOf(right);
  if (!indexed_) {
    // Every left member is paired: none is left for this one.
    if (aligned_ == left_.size()) return Match{std::nullopt, std::move(key.identifier)};
    const ModelElement& next = left_[aligned_];
    if (next && keyOf(next) == key) {
      taken_[aligned_] = true;
      return Match{aligned_++, std::move(key.identifier)};
    }
    index();
  }
  const auto entry = waiting_.find(key);
  if (entry == waiting_.end()) return Match{std::nullopt, std::move(key.identifier)};
  const std::size_t index = entry->second.head;
  // Equal keys are handed out in left order: with left A, B, A and right B, A, A, the matches are
  // 1, 0, 2.
  if (next_[index] == END) {
    waiting_.erase(entry);
  } else {
    entry->second.head = next_[index];
  }
  taken_[index] = true;
  return Match{index, std::move(key.identifier)};
}

void MemberPairing::index() {
  next_.assign(left_.size(), END);
  waiting_.reserve(left_.size() - aligned_);
  // Starts past the aligned members, which the caller may already have moved from.
  for (std::size_t index = aligned_; index < left_.size(); ++index) {
    if (taken_[index]) continue;
    const auto [entry, added] = waiting_.try_emplace(keyOf(left_[index]), Queue{index, index});
    if (added) continue;
    next_[entry->second.tail] = index;
    entry->second.tail = index;
  }
  indexed_ = true;
}

std::vector<std::size_t> MemberPairing::unpaired() const {
  std::vector<std::size_t> positions;
  for (std::size_t index = 0; index < taken_.size(); ++index) {
    if (!taken_[index]) positions.push_back(index);
  }
  return positions;
}

MemberPairing::Key MemberPairing::keyOf(const ModelElement& element) const {
  // Under AnyClass the null class makes identifiers alone decide.
  const void* metaClass = rule_ == ClassRule::SameClass ? element->getMetaClass().getImpl() : nullptr;
  return Key{element->identifier(), metaClass};
}

bool MemberPairing::Key::operator==(const Key& other) const {
  return metaClass == other.metaClass && reflection::sameText(identifier, other.identifier);
}

std::size_t MemberPairing::KeyHash::operator()(const Key& key) const {
  return rk::zero::services::hashers::combine(std::hash<std::u16string>{}(key.identifier),
                                              reinterpret_cast<std::uintptr_t>(key.metaClass));
}

}  // namespace rk0Comparison

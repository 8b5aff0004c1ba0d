/*
 * Gathers references as records of uuids and turns them into links in one later pass. `link` first
 * indexes the written ends of two-way properties, then checks every record, and only then sets
 * links, so a bad target or a disagreement is found before the first change. `check` returns the
 * found targets as one flat list, which `setLinks` walks in step with the records; both must
 * therefore visit records and targets in the same order.
 */
#include "xml/ReferenceTable.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "foundation/Exception.h"
#include "framework/Hashers.h"
#include "framework/ReferenceCollection.h"
#include "framework/Value.h"
#include "xml/ReportedText.h"
#include "xml/UuidText.h"

namespace rk::zero::io::internal {
namespace {

/// Makes `target` one of the values of `owner`'s `property`, through the property's own upkeep of the
/// other end.
void setLink(ModelElementImpl& owner, const meta::Property& property, const ModelElement& target) {
  // A many-valued property is added to, one target per call, so the targets set before stay; a
  // single-valued one is assigned.
  if (property->isMany()) {
    const Value collection = owner.getPropertyValue(property, ModelElementImpl::PUBLIC_ACCESS);
    collection.getValue<ReferenceCollection&>().genericAdd(target);
  } else {
    owner.setPropertyValue(property, Value::createElementValue(property, target),
                           ModelElementImpl::PUBLIC_ACCESS);
  }
}

}  // namespace

void ReferenceTable::add(const boost::uuids::uuid& owner, const meta::Property& property, Targets&& targets,
                         TextPosition position) {
  records_.push_back(Record{owner, property, std::move(targets), position});
}

void ReferenceTable::fail(const std::string& path, const Record& record, const std::string& reason) {
  throw ParseError(path, record.position, nameOf(record.property) + ' ' + reason);
}

// Hashes the property by its address, in keeping with the equality of `End`, which compares the
// pointers.
std::size_t ReferenceTable::EndHash::operator()(const End& end) const {
  return services::hashers::combine(services::hashers::RK0Hasher<boost::uuids::uuid>{}(end.element),
                                    reinterpret_cast<std::uintptr_t>(end.property));
}

void ReferenceTable::link(ModelImpl& model, const std::string& path) const {
  const WrittenEnds written = writtenEnds();
  setLinks(model, path, written, check(model, path, written));
}

ReferenceTable::WrittenEnds ReferenceTable::writtenEnds() const {
  WrittenEnds written;
  for (std::size_t index = 0; index < records_.size(); ++index) {
    const Record& record = records_[index];
    // One-way properties are left out, as they have no other end to agree with. A record without
    // targets does enter: an end written as empty counts as written, and so disagrees with any
    // element that names it.
    if (record.property->getOpposite().getImpl() != nullptr) {
      written.emplace(End{record.owner, record.property.getImpl()}, index);
    }
  }
  return written;
}

std::vector<ModelElement> ReferenceTable::check(const ModelImpl& model, const std::string& path,
                                                const WrittenEnds& written) const {
  std::vector<ModelElement> targets;
  // The single-valued other ends that are not written, and who names them.
  std::unordered_map<End, boost::uuids::uuid, EndHash> claims;
  // What each written end names, so that agreement is asked in constant time, however many an end names.
  using Naming = std::pair<std::size_t, boost::uuids::uuid>;
  const auto namingHash = [](const Naming& naming) {
    return services::hashers::combine(services::hashers::RK0Hasher<boost::uuids::uuid>{}(naming.second),
                                      naming.first);
  };
  // Pairs a record's index with a uuid that it names. The standard library has no hash for a pair,
  // so the set is given its own, and a bucket count of 0 only because that argument comes first.
  std::unordered_set<Naming, decltype(namingHash)> named(0, namingHash);
  for (const auto& [end, index] : written) {
    for (const boost::uuids::uuid& uuid : records_[index].targets) named.emplace(index, uuid);
  }
  for (const Record& record : records_) {
    const meta::Property opposite = record.property->getOpposite();
    for (const boost::uuids::uuid& uuid : record.targets) {
      // Appended for every target, in record order, since `setLinks` finds its elements by
      // position alone. The reference holds only until the next append.
      const ModelElement& target = targets.emplace_back(model.findElement(uuid));
      if (!target) fail(path, record, "names " + quoted(textOf(uuid)) + ", which is no element");
      const meta::Class targetClass = target->getMetaClass();
      if (!targetClass->conformsTo(record.property->getType())) {
        fail(path, record,
             "names " + quoted(textOf(uuid)) + ", a " + nameOf(targetClass) + ", not a " +
                 nameOf(record.property->getType()));
      }
      if (opposite.getImpl() == nullptr) continue;
      if (const auto other = written.find(End{uuid, opposite.getImpl()}); other != written.end()) {
        // Say record 0 has A's `x` name B and record 1 has B's `y`, the opposite, name A. For
        // record 0 the lookup of B's `y` gives 1, and the pair of 1 and A is in the set, so the
        // ends agree.
        if (named.count(Naming(other->second, record.owner)) == 0) {
          fail(path, record,
               "names " + quoted(textOf(uuid)) + ", whose " + nameOf(opposite) +
                   " does not name this element");
        }
      } else if (!opposite->isMany()) {
        // The first owner to name the target holds the claim. If A and then B name C through `x`,
        // whose single-valued opposite C does not write, B finds A's claim and fails. The same
        // owner naming C again passes.
        const auto [claim, isNew] = claims.emplace(End{uuid, opposite.getImpl()}, record.owner);
        if (!isNew && claim->second != record.owner) {
          fail(path, record,
               "names " + quoted(textOf(uuid)) + ", which another element names too, though its " +
                   nameOf(opposite) + " holds one");
        }
      }
    }
  }
  return targets;
}

void ReferenceTable::setLinks(const ModelImpl& model, const std::string& path, const WrittenEnds& written,
                              const std::vector<ModelElement>& targets) const {
  // Moves on once for every target, also for one whose link is skipped below; otherwise all later
  // records would get the wrong elements.
  auto target = targets.begin();
  for (std::size_t index = 0; index < records_.size(); ++index) {
    const Record& record = records_[index];
    const ModelElement owner = model.findElement(record.owner);
    if (!owner) fail(path, record, "belongs to an element that was not created with its uuid");
    for (const boost::uuids::uuid& uuid : record.targets) {
      const ModelElement& element = *target++;
      // The link is skipped here because setting it from the other end sets this end as well.
      if (setByOtherEnd(index, uuid, written)) continue;
      // A model may still refuse a link that passed `check`. Only the framework's message
      // exceptions become a `ParseError` with the record's position; others pass through. Links
      // already set are not undone here, so the caller's transaction has to do it.
      try {
        setLink(*owner, record.property, element);
      } catch (const foundation::core::except::IMsgIDException& error) {
        fail(path, record, std::string("cannot name ") + quoted(textOf(uuid)) + ": " + error.what());
      }
    }
  }
}

bool ReferenceTable::setByOtherEnd(std::size_t index, const boost::uuids::uuid& target,
                                   const WrittenEnds& written) const {
  const meta::Property& property = records_[index].property;
  const meta::Property opposite = property->getOpposite();
  if (opposite.getImpl() == nullptr) return false;
  const auto other = written.find(End{target, opposite.getImpl()});
  if (other == written.end()) return false;
  // The many-valued end keeps its written order; of two alike, the first written sets the link.
  if (opposite->isMany() != property->isMany()) return opposite->isMany();
  // With records 1 and 3 as the two ends, 3 is skipped and 1 sets the link. Where a property is
  // its own opposite and an element names itself, the lookup finds this same record; its index is
  // not less than itself, so the link is still set.
  return other->second < index;
}

}  // namespace rk::zero::io::internal

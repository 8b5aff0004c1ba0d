// What a transaction records of a changed element: which properties changed, and their old values.
#pragma once

#include <cstdint>

#include <boost/uuid/uuid.hpp>

#include "framework/Model.h"
#include "framework/meta/MetaElements.h"

namespace rk::zero {

/// Bit i of the word stands for property index i; bit 0 is never used. An index from `INDEX_LIMIT` on has no
/// bit: it reads as unchanged and marking it does nothing, so a class keeps its indices below the limit.
class ModelElementImpl::Changes {
 public:
  static constexpr std::uint32_t INDEX_LIMIT = 64;

  Changes(const boost::uuids::uuid& uuid, const Model& model, const meta::Class& metaClass);
  virtual ~Changes() = default;

  const boost::uuids::uuid& getUuid() const { return uuid_; }
  const Model& getModel() const { return model_; }
  const meta::Class& getMetaClass() const { return metaClass_; }

  bool isChanged(std::uint32_t index) const { return index < INDEX_LIMIT && ((changed_ >> index) & 1U) != 0; }
  void setChanged(std::uint32_t index, bool changed = true);
  std::uint64_t getChangedBits() const { return changed_; }

 private:
  boost::uuids::uuid uuid_;
  Model model_;
  meta::Class metaClass_;
  std::uint64_t changed_ = 0;
};

/// The old values of a changed element, filled by `copyValue`: each class level adds a slot for each of its
/// stored properties.
class ModelElementImpl::Storage : public Changes {
 public:
  using Changes::Changes;

  /// Clears the bits of the properties whose old value is the element's current one.
  virtual void revertUnchanged(const ModelElementImpl& element);

  /// The old value of a property whose bit is set; the root raises `NoSuchProperty`.
  virtual Value getOldValue(const meta::Property& property, const ReflectionPrivateTag& tag) const;
};

}  // namespace rk::zero

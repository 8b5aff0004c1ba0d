// Reference counting for everything that a model owns: its elements, their meta elements, the models.
#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

namespace rk::zero {

class AbstractOwnedCollection;

/// A count of references, kept inside the object. Meta elements are shared by every thread, so the count is
/// atomic; an increment needs no ordering, a decrement that may free the object does.
class ElementImpl {
 public:
  /// What a destructor stores into the count, so that a handle made during destruction never frees twice.
  static constexpr std::int64_t REFCOUNT_DELETING = std::int64_t{1} << 62;

  /// Called by `invalidate` once for each collection of a dying element, where a host has set it.
  using Callback = void (*)(ElementImpl* element, AbstractOwnedCollection* collection);
  static inline Callback m_callback = nullptr;

  ElementImpl() = default;
  ElementImpl(const ElementImpl&) = delete;
  ElementImpl& operator=(const ElementImpl&) = delete;

  void addRef() const noexcept { refCount_.fetch_add(1, std::memory_order_relaxed); }

  /// Frees the object with its last reference.
  virtual void removeRef() const noexcept;

  std::int64_t referenceCount() const noexcept { return refCount_.load(std::memory_order_relaxed); }

 protected:
  virtual ~ElementImpl() = default;

  /// For the destructors: from here on, no count can reach zero again.
  void markDeleting() noexcept {
    // One ordered exchange rather than a store and a fence, which ThreadSanitizer cannot follow.
    refCount_.exchange(REFCOUNT_DELETING, std::memory_order_seq_cst);
  }

 private:
  mutable std::atomic<std::int64_t> refCount_{0};
};

/// A counted pointer to one object that derives from `ElementImpl`. It is one pointer wide; copies count.
/// Every handle of the system, of elements, meta elements and models, is one of these.
template <class ImplT>
class Counted {
 public:
  using Impl = ImplT;

  constexpr Counted() noexcept = default;
  constexpr Counted(std::nullptr_t) noexcept {}
  explicit Counted(ImplT* impl) noexcept : impl_(impl) { addRef(); }
  Counted(const Counted& other) noexcept : impl_(other.impl_) { addRef(); }
  Counted(Counted&& other) noexcept : impl_(std::exchange(other.impl_, nullptr)) {}

  /// From a handle of a derived implementation.
  template <class Other>
  requires std::is_convertible_v<Other*, ImplT*> Counted(const Counted<Other>& other)
  noexcept : Counted(other.getImpl()) {}

  ~Counted() { removeRef(); }

  Counted& operator=(Counted other) noexcept {
    std::swap(impl_, other.impl_);
    return *this;
  }

  void addRef() const noexcept {
    if (impl_) impl_->addRef();
  }
  void removeRef() const noexcept {
    if (impl_) impl_->removeRef();
  }

  ImplT* getImpl() const noexcept { return impl_; }
  ImplT* operator->() const noexcept { return impl_; }
  ImplT& operator*() const noexcept { return *impl_; }

  /// Empties the handle.
  void reset() noexcept { Counted().swap(*this); }
  /// Empties the handle without giving its reference back.
  ImplT* release() noexcept { return std::exchange(impl_, nullptr); }
  void swap(Counted& other) noexcept { std::swap(impl_, other.impl_); }

  /// Same implementation object, whatever the handles' types.
  template <class Other>
  bool operator==(const Counted<Other>& other) const noexcept {
    return static_cast<const void*>(impl_) == static_cast<const void*>(other.getImpl());
  }
  bool operator==(std::nullptr_t) const noexcept { return impl_ == nullptr; }

 private:
  ImplT* impl_ = nullptr;
};

}  // namespace rk::zero

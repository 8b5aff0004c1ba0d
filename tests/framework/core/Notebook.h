// The core tests' own small metamodel, a notebook: a `Note` has a text, a link to another note (one end
// only), a cover that it owns, a partner (each note is its partner's partner) and pages that it owns. It is
// written on the framework directly, to show what the framework asks of a class and nothing more.
#pragma once

#include <cstdint>
#include <string>

#include "framework/ChangeRecord.h"
#include "framework/ElementBuilder.h"
#include "framework/Model.h"
#include "support/ElementList.h"

namespace notebook {

enum NoteIndex : std::uint32_t {
  TEXT = 1,
  LINK = 2,
  COVER = 3,
  PARTNER = 4,
  PAGES = 5,
  NOTE_PROPERTY_COUNT = 5
};

struct Meta {
  rk::zero::meta::Class note;
  rk::zero::meta::Property text, link, cover, partner, pages;
  rk::zero::meta::Property stray;  ///< a property of no class that a note has

  static const Meta& get();
};

class NoteImpl;

/// The handle of a note.
class Note : public rk::zero::Handle<NoteImpl> {
 public:
  using Impl = NoteImpl;
  using Handle::Handle;
  Note(const rk::zero::Counted<NoteImpl>& other) noexcept : Handle(other) {}
  explicit Note(const rk::zero::ModelElement& element);
  operator rk::zero::ModelElement() const;

  static const rk::zero::meta::Class& metaClass() { return Meta::get().note; }
  /// A new note of `model`, in a transaction of its own.
  static Note create(const rk::zero::Model& model, const boost::uuids::uuid& uuid = {});
};

class NoteImpl : public rk::zero::ModelElementImpl {
 public:
  class Storage;

  NoteImpl(const rk::zero::Model& model, const boost::uuids::uuid& uuid);
  NoteImpl(rk::zero::ElementBuilder& builder, const boost::uuids::uuid& uuid);
  ~NoteImpl() override;

  /// Notes that exist, in all models.
  static int liveCount();

  const std::u16string& getText() const { return text_; }
  void setText(std::u16string text);
  Note getLink() const { return link_; }
  void setLink(const Note& note);
  Note getCover() const { return cover_; }
  void setCover(const Note& note);
  Note getPartner() const { return partner_; }
  void setPartner(const Note& note);
  support::ElementList& pages() { return pages_; }

  rk::zero::meta::Class getMetaClass() const override { return Meta::get().note; }
  bool hasPropertyValue(const rk::zero::meta::Property& property,
                        const ReflectionPrivateTag& tag) const override;
  rk::zero::Value getPropertyValue(const rk::zero::meta::Property& property,
                                   const ReflectionPrivateTag& tag) const override;
  void setPropertyValue(const rk::zero::meta::Property& property, const rk::zero::Value& value,
                        const ReflectionPrivateTag& tag) override;
  void doDestroy(bool notify, bool recurse) override;
  void inverseAdd(const rk::zero::ModelElement& other, const rk::zero::meta::Property& property) override;
  void inverseRemove(const rk::zero::ModelElement& other, const rk::zero::meta::Property& property) override;
  bool inverseContainsProxyTo(const rk::zero::ModelElement& other,
                              const rk::zero::meta::Property& property) override;
  void disassociateIncoming() override;
  void convertReferencesToProxies(bool keep, boost::optional<rk::zero::ProxyId>& id) override;
  void basicDisassociateAll() override;
  std::unique_ptr<Changes> createChanges() const override;
  std::unique_ptr<ModelElementImpl::Storage> createStorage() const override;
  void copyValue(ModelElementImpl::Storage& storage, std::uint32_t index) const override;
  void copyStateFromStorage(const ModelElementImpl::Storage& storage) override;
  rk::zero::meta::Property getPropertyByIndex(std::uint32_t index) const override;

 private:
  /// The single reference `field` of index `index`, with `opposite` where it has one.
  void setReference(Note& field, const Note& note, NoteIndex index, bool composite);

  std::u16string text_;
  Note link_;
  Note cover_;
  Note partner_;
  mutable support::ElementList pages_;
};

class NoteImpl::Storage : public rk::zero::ModelElementImpl::Storage {
 public:
  using ModelElementImpl::Storage::Storage;
  void revertUnchanged(const rk::zero::ModelElementImpl& element) override;

  std::u16string text;
  Note link, cover, partner;
};

inline Note::operator rk::zero::ModelElement() const {
  return rk::zero::ModelElement(rk::zero::Counted<rk::zero::ModelElementImpl>(getImpl()));
}

/// A note's builder: it takes a text.
class NoteBuilder : public rk::zero::ElementBuilder {
 public:
  explicit NoteBuilder(const rk::zero::Model& model) : ElementBuilder(model, NOTE_PROPERTY_COUNT + 1) {}
  rk::zero::meta::Class getMetaClass() const override { return Meta::get().note; }
  using ElementBuilder::setOrAdd;
  void setOrAdd(const rk::zero::meta::Property& property, const rk::zero::Value& value) override;

  std::u16string text;

 protected:
  rk::zero::ModelElement doCreate(bool suppress, const boost::uuids::uuid& uuid) override;
};

}  // namespace notebook

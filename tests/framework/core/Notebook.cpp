/*
 * Implements a note's handle, element and builder on the framework's base classes. The setters
 * check the request, open a transaction, announce the coming change and only then write the field.
 * The other end of a partnership is kept in step through inverseAdd and inverseRemove, which open
 * no transaction themselves. Old values are saved and put back property by property through
 * Storage, by the same indexes that the setters announce. Nearly all of this compares properties
 * with those of Meta::get, which are built once, on first use.
 */
#include "Notebook.h"

#include <atomic>

#include "framework/Messages.h"
#include "framework/Value.h"
#include "framework/meta/MetaRegistry.h"
#include "framework/meta/StandardTypes.h"
#include "support/TestElements.h"
#include "support/UnregisteredMeta.h"

namespace notebook {

using rk::zero::Counted;
using rk::zero::Model;
using rk::zero::ModelElement;
using rk::zero::ModelElementImpl;
using rk::zero::Transaction;
using rk::zero::Value;
using rk::zero::ValueFlags;
namespace meta = rk::zero::meta;

namespace {

// Atomic because notes of different models may be made and dropped on several threads at once.
std::atomic<int> liveNotes{0};

std::unique_ptr<rk::zero::ElementBuilder> makeBuilder(const Model& model) {
  return std::make_unique<NoteBuilder>(model);
}

Meta makeMeta(const Model& model) {
  Meta meta;
  meta.note = support::unregisteredClass(model, u"Note");
  return meta;
}

void addProperties(Meta& meta, const Model& model) {
  using support::unregisteredProperty;
  const meta::Type note = meta.note;
  meta.text = unregisteredProperty(model, meta.note, u"text", ValueFlags::Required, false,
                                   meta::StandardTypes::string(), TEXT);
  meta.link = unregisteredProperty(model, meta.note, u"link", ValueFlags::Optional, false, note, LINK);
  meta.cover = unregisteredProperty(model, meta.note, u"cover", ValueFlags::Optional, true, note, COVER);
  meta.partner =
      unregisteredProperty(model, meta.note, u"partner", ValueFlags::Optional, false, note, PARTNER);
  // The property is its own opposite, so setting it on one note is mirrored by the same property
  // on the other.
  meta.partner->setOpposite(meta.partner);
  meta.pages = unregisteredProperty(model, meta.note, u"pages", ValueFlags::Sequence, true, note, PAGES);
  // No branch in NoteImpl compares against this property, so a request for it falls through to
  // ModelElementImpl.
  meta.stray = meta::Property(
      Counted<meta::PropertyImpl>(new meta::PropertyImpl(model, {}, u"stray", ValueFlags::Optional, false)));
  meta::MetaRegistry::getInstance()->registerType(note, nullptr, &makeBuilder);
}

}  // namespace

const Meta& Meta::get() {
  // Built in two steps, since the properties name the class through `get`.
  static const Model model = Model::create();
  // Not const, because addProperties still has to fill it. The model is declared first and so is
  // destroyed after these handles.
  static Meta meta = makeMeta(model);
  // The comma expression makes an initializer out of a void call, so the properties are added once
  // and other threads calling get wait until that is done.
  static const bool complete = (addProperties(meta, model), true);
  (void)complete;
  return meta;
}

// An element that is not a note makes the cast yield null, so the result is an empty handle and
// not an error.
Note::Note(const ModelElement& element)
    : Handle(Counted<NoteImpl>(dynamic_cast<NoteImpl*>(element.getImpl()))) {}

Note Note::create(const Model& model, const boost::uuids::uuid& uuid) {
  // Inside a caller's transaction this one is nested: if the outer one is not committed, the note
  // goes too, despite the commit here.
  Transaction transaction = model->beginTransaction();
  Note note(support::announced<NoteImpl>(model, uuid));
  transaction.commit();
  return note;
}

NoteImpl::NoteImpl(const Model& model, const boost::uuids::uuid& uuid)
    : ModelElementImpl(model, uuid), pages_(this, Meta::get().pages, nullptr, Meta::get().note) {
  // Counted in the body, after base and members are built: if one of them throws, no destructor
  // runs and the count stays balanced.
  ++liveNotes;
}

// The cast requires a NoteBuilder, which holds because NoteBuilder::doCreate passes itself. Only
// the text is taken over; the references start empty.
NoteImpl::NoteImpl(rk::zero::ElementBuilder& builder, const boost::uuids::uuid& uuid)
    : ModelElementImpl(builder, uuid),
      text_(static_cast<NoteBuilder&>(builder).text),
      pages_(this, Meta::get().pages, nullptr, Meta::get().note) {
  ++liveNotes;
}

NoteImpl::~NoteImpl() {
  // The body runs before the members are destroyed, so the fields still exist when the element is
  // marked.
  markDeleting();
  --liveNotes;
}

int NoteImpl::liveCount() { return liveNotes; }

void NoteImpl::setText(std::u16string text) {
  // Checked before the comparison, so a proxy reports the error even when the text would not
  // change.
  if (isProxy()) rk::zero::reportException(rk0::messages::CannotModifyProxy());
  if (text == text_) return;
  Transaction transaction = beginChange();
  // Must come before the write: copyValue can save only what the field holds when it is called.
  notifyModifying(TEXT);
  text_ = std::move(text);
  transaction.commit();
}

// Serves the three kinds of single reference: owned (cover), two-sided (partner) and plain (link).
// An empty note clears the field, and setting the present value again returns without a
// transaction.
void NoteImpl::setReference(Note& field, const Note& note, NoteIndex index, bool composite) {
  if (isProxy()) rk::zero::reportException(rk0::messages::CannotModifyProxy());
  if (field == note) return;
  const meta::Property property = getPropertyByIndex(index);
  checkCompatibleModel(note.getImpl(), property);
  Transaction transaction = beginChange();
  notifyModifying(index);
  if (composite) {
    // The new cover is attached and the old one released while the field still holds the old one.
    // Either may be empty, hence the two tests.
    if (note) _setContainedByThis(note.getImpl(), property);
    if (field) _basicSetUncontained(field.getImpl());
    field = note;
  } else if (index == PARTNER) {
    // The old partner lets go before the new one is told. With pairs A-B and C-D, A.setPartner(C)
    // leaves A-C paired and B and D without a partner, since C drops D in inverseAdd.
    _inverseRemoveThis(field.getImpl(), property);
    field = note;
    _inverseAddThis(note.getImpl(), property, true);
  } else {
    field = note;
  }
  transaction.commit();
}

void NoteImpl::setLink(const Note& note) { setReference(link_, note, LINK, false); }
void NoteImpl::setCover(const Note& note) { setReference(cover_, note, COVER, true); }
void NoteImpl::setPartner(const Note& note) { setReference(partner_, note, PARTNER, false); }

bool NoteImpl::hasPropertyValue(const meta::Property& property, const ReflectionPrivateTag& tag) const {
  // A text counts as present even when it is empty; the references below count only when set.
  if (property == Meta::get().text) return true;
  if (property == Meta::get().link) return bool(link_);
  if (property == Meta::get().cover) return bool(cover_);
  if (property == Meta::get().partner) return bool(partner_);
  if (property == Meta::get().pages) return !pages_.empty();
  return ModelElementImpl::hasPropertyValue(property, tag);
}

Value NoteImpl::getPropertyValue(const meta::Property& property, const ReflectionPrivateTag& tag) const {
  if (property == Meta::get().text) return Value::createValue(property->getType(), text_);
  if (property == Meta::get().link) return Value::createElementValue(property, link_);
  if (property == Meta::get().cover) return Value::createElementValue(property, cover_);
  if (property == Meta::get().partner) return Value::createElementValue(property, partner_);
  if (property == Meta::get().pages) {
    // Hands out the list itself, not a copy, which is why pages_ is mutable: this method is const
    // but the pointer is not.
    return Value(rk::zero::ValueMeta(Meta::get().note, rk::zero::MultiplicityKind::Sequence),
                 static_cast<rk::zero::ReferenceCollection*>(&pages_), {});
  }
  return ModelElementImpl::getPropertyValue(property, tag);
}

// Goes through the public setters, so the proxy check, the transaction and the upkeep of the other
// end apply here too. Pages have no branch and go to the base class.
void NoteImpl::setPropertyValue(const meta::Property& property, const Value& value,
                                const ReflectionPrivateTag& tag) {
  if (property == Meta::get().text) return setText(value.getValue<std::u16string>());
  if (property == Meta::get().link) return setLink(value.getValue<Note>());
  if (property == Meta::get().cover) return setCover(value.getValue<Note>());
  if (property == Meta::get().partner) return setPartner(value.getValue<Note>());
  ModelElementImpl::setPropertyValue(property, value, tag);
}

// Only what the note owns is destroyed with it, pages first and then the cover. Link and partner
// point to independent notes and are left alone here.
void NoteImpl::doDestroy(bool notify, bool recurse) {
  for (const ModelElement& page : pages_.getAllValues()) page->destroyRecursively(notify, false, recurse);
  _basicClear(pages_);
  if (cover_) {
    notifyModifying(COVER);
    cover_->destroyRecursively(notify, false, recurse);
    cover_ = Note();
  }
}

// The receiving half of setPartner. It writes the field directly, since calling setPartner here
// would send the change back to the note it came from.
void NoteImpl::inverseAdd(const ModelElement& other, const meta::Property& property) {
  if (property != Meta::get().partner) return ModelElementImpl::inverseAdd(other, property);
  notifyModifying(PARTNER);
  // Releases the former partner first, so that it does not go on naming this note.
  _inverseRemoveThis(partner_.getImpl(), property);
  partner_ = Note(other);
}

// Cover and partner hold one note each and are simply emptied; other is needed only to find the
// page to drop.
void NoteImpl::inverseRemove(const ModelElement& other, const meta::Property& property) {
  if (property == Meta::get().pages) return _basicRemove(pages_, other);
  if (property == Meta::get().cover) {
    notifyModifying(COVER);
    cover_ = Note();
    return;
  }
  if (property != Meta::get().partner) return ModelElementImpl::inverseRemove(other, property);
  notifyModifying(PARTNER);
  partner_ = Note();
}

bool NoteImpl::inverseContainsProxyTo(const ModelElement& other, const meta::Property& property) {
  if (property != Meta::get().partner) return ModelElementImpl::inverseContainsProxyTo(other, property);
  if (partner_.getImpl() == other.getImpl()) return true;
  if (!partner_ || !partner_->isProxy()) return false;
  if (getModelImpl()->peekResolveProxy(this, partner_).getImpl() != other.getImpl()) return false;
  // Replaces the proxy with the element it stands for, so the next call succeeds at the direct
  // comparison above.
  partner_ = Note(other);
  return true;
}

void NoteImpl::disassociateIncoming() { setPartner(Note()); }

void NoteImpl::convertReferencesToProxies(bool keep, boost::optional<rk::zero::ProxyId>& id) {
  if (keep && partner_ && !partner_->isProxy() && partner_->getModelImpl() != getModelImpl()) {
    // Made only when first needed and left in the caller's variable, so later conversions can use
    // the same id.
    if (!id) id = _getPersistentProxyId();
    _convertToProxy(partner_.getImpl(), Meta::get().partner, *id);
  }
  partner_ = Note();
}

// Clears the fields directly: no change is announced and no other end is told.
void NoteImpl::basicDisassociateAll() {
  link_ = Note();
  cover_ = Note();
  partner_ = Note();
  pages_.forgetAll();
}

std::unique_ptr<ModelElementImpl::Changes> NoteImpl::createChanges() const {
  return std::make_unique<Changes>(getUuid(), getModel(), getMetaClass());
}

std::unique_ptr<ModelElementImpl::Storage> NoteImpl::createStorage() const {
  // Storage here is the class nested in NoteImpl; the casts in copyValue and copyStateFromStorage
  // depend on that.
  return std::make_unique<Storage>(getUuid(), getModel(), getMetaClass());
}

void NoteImpl::copyValue(ModelElementImpl::Storage& storage, std::uint32_t index) const {
  auto& old = static_cast<Storage&>(storage);
  switch (index) {
    case TEXT:
      old.text = text_;
      break;
    case LINK:
      old.link = link_;
      break;
    case COVER:
      old.cover = cover_;
      break;
    case PARTNER:
      old.partner = partner_;
      break;
    // PAGES ends up here as well: Storage has no field for the list.
    default:
      break;
  }
}

void NoteImpl::copyStateFromStorage(const ModelElementImpl::Storage& storage) {
  const auto& old = static_cast<const Storage&>(storage);
  // Fields not marked as changed were never filled in, so copying them regardless would replace a
  // good text with an empty one.
  if (old.isChanged(TEXT)) text_ = old.text;
  if (old.isChanged(LINK)) link_ = old.link;
  if (old.isChanged(COVER)) cover_ = old.cover;
  if (old.isChanged(PARTNER)) partner_ = old.partner;
}

meta::Property NoteImpl::getPropertyByIndex(std::uint32_t index) const {
  switch (index) {
    case TEXT:
      return Meta::get().text;
    case LINK:
      return Meta::get().link;
    case COVER:
      return Meta::get().cover;
    case PARTNER:
      return Meta::get().partner;
    case PAGES:
      return Meta::get().pages;
    default:
      return ModelElementImpl::getPropertyByIndex(index);
  }
}

// Unmarks properties that are back at their saved value: after "a", "b", "a" the text no longer
// counts as changed.
void NoteImpl::Storage::revertUnchanged(const ModelElementImpl& element) {
  const auto& note = static_cast<const NoteImpl&>(element);
  if (text == note.text_) setChanged(TEXT, false);
  if (link == note.link_) setChanged(LINK, false);
  if (cover == note.cover_) setChanged(COVER, false);
  if (partner == note.partner_) setChanged(PARTNER, false);
}

void NoteBuilder::setOrAdd(const meta::Property& property, const Value& value) {
  if (property != Meta::get().text) return ElementBuilder::setOrAdd(property, value);
  text = value.getValue<std::u16string>();
  // Marks the text as given, which an empty string could not show by itself.
  markSet(TEXT);
}

ModelElement NoteBuilder::doCreate(bool suppress, const boost::uuids::uuid& uuid) {
  return support::built<NoteImpl>(*this, uuid, suppress);
}

}  // namespace notebook

/*
 * Exercises models, transactions, observers, proxies and the uuid index on a model of notes. Most
 * model tests turn a whole model into one line of text with describe, so that a single comparison
 * covers order, containment, partners and links. Desk supplies a common starting state, and a
 * transaction that leaves its scope without a commit has to bring the earlier text back. Tests of
 * lifetime count live notes relative to the number at their start. The last tests use the index's
 * sort and the change record directly.
 */
#include <algorithm>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Notebook.h"
#include "foundation/TextConversion.h"
#include "framework/Messages.h"
#include "framework/UuidIndex.h"
#include "framework/Value.h"
#include "support/Raises.h"

namespace notebook {
namespace {

using rk::zero::Model;
using rk::zero::ModelConstellation;
using rk::zero::ModelElement;
using rk::zero::ModelObserver;

// An empty handle gives "-", and so does a handle to a destroyed note, as both test false.
std::string textOf(const Note& note) { return note ? fl::i18n::ustring_to_utf8(note->getText()) : "-"; }

/// A note and all that it holds, as in `a<b>{c}[d e]`: its partner, its cover and its pages.
std::string describe(const Note& note) {
  // Recurses only into what the note contains, its cover and pages. Link and partner are printed
  // by their text alone, since they can lead back: a and b are partners of each other, and
  // recursion would not end.
  std::string text = textOf(note);
  if (note->getLink()) text += "~" + textOf(note->getLink());
  if (note->getPartner()) text += "<" + textOf(note->getPartner()) + ">";
  if (note->getCover()) text += "{" + describe(note->getCover()) + "}";
  if (!note->pages().empty()) {
    text += "[";
    for (const ModelElement& page : note->pages().getAllValues()) text += describe(Note(page)) + " ";
    // Turns the space after the last page into the bracket: "[d e " becomes "[d e]".
    text.back() = ']';
  }
  return text;
}

/// The top-level notes of a model, in their order.
std::string describe(const Model& model) {
  std::string text;
  for (const ModelElement& element : model->getTopLevelElements()) text += describe(Note(element)) + " ";
  // The number counts contained elements as well, so it can exceed the notes listed at top level.
  return text + "(" + std::to_string(model->getElementCount()) + ")";
}

Note note(const Model& model, const char16_t* text) {
  Note created = Note::create(model);
  created->setText(text);
  return created;
}

/// a<b>{c}[d], e, b<a>
struct Desk {
  // Must stay the first member, as the notes are created in it, and in the order a to e that the
  // tests rely on.
  Model model = Model::create();
  Note a = note(model, u"a"), b = note(model, u"b"), c = note(model, u"c"), d = note(model, u"d"),
       e = note(model, u"e");

  Desk() {
    // Sets both ends, so b gets a as its partner without a call of its own.
    a->setPartner(b);
    a->setCover(c);
    a->pages().push_back(d);
  }
};

TEST(Model, TopLevelElementsKeepTheOrderOfTheirCreation) {
  Desk desk;
  EXPECT_EQ(describe(desk.model), "a<b>{c}[d] b<a> e (5)");
  // Empties the cover. c and d go back to the places that their creation gave them, between b and
  // e, and not to the end.
  desk.a->setCover(Note());
  desk.a->pages().clear();
  EXPECT_EQ(describe(desk.model), "a<b> b<a> c d e (5)");
  EXPECT_EQ(desk.model->findElement(desk.d->getUuid()).getImpl(), desk.d.getImpl());
}

TEST(Transaction, LeftByAnExceptionItRestoresTheModel) {
  Desk desk;
  const std::string before = describe(desk.model);
  // Declared outside the block so that the handle outlives the transaction that creates the note.
  Note f;
  try {
    auto transaction = desk.model->beginTransaction();
    desk.a->setText(u"A");
    desk.a->setPartner(desk.e);
    f = note(desk.model, u"f");
    // Displaces c, which no longer has a container until it becomes a page of b below. The
    // rollback thus has to undo two moves of c.
    desk.a->setCover(f);
    desk.d->destroy();
    desk.b->pages().push_back(desk.c);
    desk.e->setLink(desk.b);
    throw std::runtime_error("halfway");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(describe(desk.model), before);
  // The note was created inside the undone transaction, so it is gone although a handle to it
  // remains.
  EXPECT_FALSE(f);
  // The old handle is good again: the destroyed note itself is revived, not replaced by a copy.
  EXPECT_TRUE(desk.d);
  EXPECT_EQ(desk.d->container(), desk.a.getImpl());
  EXPECT_EQ(desk.c->container(), desk.a.getImpl());
  EXPECT_EQ(desk.model->findElement(desk.d->getUuid()).getImpl(), desk.d.getImpl());
}

TEST(Transaction, AnInnerOneThatFailsUndoesOnlyItsOwnChanges) {
  Desk desk;
  auto outer = desk.model->beginTransaction();
  desk.a->setText(u"A");
  {
    auto inner = desk.model->beginTransaction();
    desk.a->setText(u"AA");
    // A note has one partner, so giving b to e also clears the partner of a. The text therefore
    // starts with "AA{c}" and has no "<b>".
    desk.e->setPartner(desk.b);
    EXPECT_EQ(describe(desk.model), "AA{c}[d] b<e> e<b> (5)");
  }
  // Back to the state at the start of the inner transaction: the change to "A" from the outer one
  // stays.
  EXPECT_EQ(describe(desk.model), "A<b>{c}[d] b<A> e (5)");
  // The outer transaction can't be committed while an inner one is open. The exception ends the
  // inner one, after which the outer commit succeeds.
  EXPECT_RAISES(TransactionOutOfOrder, {
    auto inner = desk.model->beginTransaction();
    outer.commit();
  });
  outer.commit();
  EXPECT_EQ(describe(desk.model), "A<b>{c}[d] b<A> e (5)");
}

TEST(Transaction, CoversEveryModelOfItsConstellation) {
  Desk desk;
  const Model other = Model::create(desk.model->getConstellation(), u"other");
  const Note far = note(other, u"f");
  const std::string before = describe(desk.model) + " | " + describe(other);
  {
    // Opened on one model, but the other model of the same constellation is changed as well and
    // must be restored with it.
    auto transaction = desk.model->beginTransaction();
    desk.e->setPartner(far);
    far->setText(u"F");
    note(other, u"g");
    EXPECT_EQ(describe(other), "F<e> g (2)");
  }
  EXPECT_EQ(describe(desk.model) + " | " + describe(other), before);
}

TEST(Model, ARefusedChangeRaisesAndLeavesTheModelAsItWas) {
  Desk desk;
  // Two kinds of other model: containment fails even within the constellation, whereas a link
  // fails only towards the foreign one, as partners across models of one constellation are
  // possible.
  const Model sameConstellation = Model::create(desk.model->getConstellation(), u"other");
  const Model foreign = Model::create();
  const Note neighbour = note(sameConstellation, u"n");
  const Note stranger = note(foreign, u"s");
  const Note dead = note(desk.model, u"x");
  dead->destroy();
  const std::string before = describe(desk.model);

  // c is already the cover of a, so the ring would be a, c, a. The next two cover a note within
  // itself and a ring closed through pages.
  EXPECT_RAISES(CircularContainment, desk.c->setCover(desk.a));
  EXPECT_RAISES(CircularContainment, desk.a->setCover(desk.a));
  EXPECT_RAISES(CircularContainment, desk.d->pages().push_back(desk.a));
  EXPECT_RAISES(CannotContainAcrossModels, desk.a->pages().push_back(neighbour));
  EXPECT_RAISES(CannotContainAcrossModels, desk.a->setCover(neighbour));
  EXPECT_RAISES(CannotCreateCrossModelAssociation, desk.a->setLink(stranger));
  EXPECT_RAISES(DuplicateUuid, Note::create(desk.model, desk.a->getUuid()));
  EXPECT_RAISES(CannotModifyDeadElement, dead->setText(u"again"));
  EXPECT_RAISES(CannotReferenceDeadElement, desk.a->setLink(dead));
  // The metamodel is itself made of elements and is frozen, so its classes refuse changes as well.
  EXPECT_RAISES(CannotModifyFrozenModel, rk::zero::ModelElement::metaClass()->setName(u"Renamed"));
  EXPECT_RAISES(NoSuchProperty,
                desk.a->getPropertyValue(Meta::get().stray, ModelElement::Impl::PUBLIC_ACCESS));
  EXPECT_RAISES(NoSuchProperty,
                desk.a->hasPropertyValue(Meta::get().stray, ModelElement::Impl::PUBLIC_ACCESS));
  EXPECT_EQ(describe(desk.model), before);
  // Checked separately, as the text of the desk does not show the metaclass.
  EXPECT_EQ(ModelElement::metaClass()->getName(), u"ModelElement");
}

TEST(Model, FindsEachElementByItsUuidThroughDestructionsAndRollbacks) {
  // Uuids that differ in their last bytes only, as those of a generated file do; enough of them that the
  // index grows several times and its entries crowd each other.
  constexpr std::size_t count = 3000;
  // Writes n with its lowest byte last: 258 ends in the bytes 1 and 2, and the rest stay zero.
  const auto uuidOf = [](std::size_t n) {
    boost::uuids::uuid uuid{};
    for (std::size_t byte = 0; byte < sizeof n; ++byte)
      uuid.data[uuid.size() - 1 - byte] = static_cast<std::uint8_t>(n >> (8 * byte));
    return uuid;
  };
  const Model model = Model::create();
  std::vector<Note> notes;
  // The note at index n has the uuid of n + 1, because counting starts at 1 here.
  for (std::size_t n = 1; n <= count; ++n) notes.push_back(Note::create(model, uuidOf(n)));
  // Destroys indices 0, 3, 6 and so on, 1000 of the 3000 notes, and thereby leaves gaps throughout
  // the index.
  for (std::size_t n = 0; n < count; n += 3) notes[n]->destroy();
  {
    auto undone = model->beginTransaction();
    // Takes indices 1, 4, 7 and so on out and, at the end of the block, back in. Searches must
    // find these notes again as the same objects.
    for (std::size_t n = 1; n < count; n += 3) notes[n]->destroy();
  }
  for (std::size_t n = 0; n < count; ++n) {
    const ModelElement found = model->findElement(uuidOf(n + 1));
    EXPECT_EQ(found.getImpl(), n % 3 == 0 ? nullptr : notes[n].getImpl()) << n;
  }
  EXPECT_EQ(model->getElementCount(), count - count / 3);
  // This uuid belongs to index 1, which was destroyed and restored, so it is taken. The uuid of 1
  // belongs to index 0, destroyed for good, and is free to be used again.
  EXPECT_RAISES(DuplicateUuid, Note::create(model, uuidOf(2)));
  EXPECT_TRUE(Note::create(model, uuidOf(1)));
  EXPECT_EQ(model->findElement(uuidOf(1))->getUuid(), uuidOf(1));
}

TEST(Model, ReleasedItLeaksNothingAlthoughItsElementsReferToEachOther) {
  // Later counts are compared with this one, so notes alive elsewhere in the process don't matter.
  const int before = NoteImpl::liveCount();
  Note survivor;
  {
    Desk desk;
    // Together with the partners this makes a ring between a and b, and e refers to itself.
    // Reference counts alone would never release such notes.
    desk.b->setLink(desk.a);
    desk.e->setLink(desk.e);
    desk.d->setCover(note(desk.model, u"g"));
    survivor = desk.d;
  }
  // The end of the model kills the note, but the handle keeps its memory: the calls below are
  // still allowed and the count is one higher than before.
  EXPECT_FALSE(survivor);
  EXPECT_EQ(survivor->getModelImpl(), nullptr);
  EXPECT_FALSE(survivor->getModel());
  EXPECT_RAISES(CannotModifyDeadElement, survivor->setText(u"late"));
  EXPECT_EQ(Note(survivor), survivor);
  EXPECT_EQ(NoteImpl::liveCount(), before + 1);
  // Gives up the last handle, and only now is the note released.
  survivor.reset();
  EXPECT_EQ(NoteImpl::liveCount(), before + 0);
}

TEST(Model, AnElementDestroyedInACommittedTransactionIsGoneForGood) {
  const int before = NoteImpl::liveCount();
  {
    Desk desk;
    desk.b->setLink(desk.a);
    desk.a->destroy();
    // c and d went with a, which contained them, and b has lost both its partner and its link to
    // a.
    EXPECT_EQ(describe(desk.model), "b e (2)");
    EXPECT_FALSE(desk.model->findElement(desk.d->getUuid()));
  }
  EXPECT_EQ(NoteImpl::liveCount(), before);
}

// Writes each change as a sign, the text of the note and, for a modification, the changed bits. If
// the partner changed, its old value follows in angle brackets. The text grows with each call
// until a test clears it.
class Recorder : public ModelObserver {
 public:
  void modelChanged(const Model&, const std::vector<Change>& changes) override {
    for (const Change& change : changes) {
      text += change.kind == ChangeKind::Created ? "+" : change.kind == ChangeKind::Destroyed ? "-" : "~";
      text += change.element ? textOf(Note(change.element)) : std::string("?");
      if (change.kind == ChangeKind::Modified) {
        text += ":" + std::to_string(change.record->getChangedBits());
        // The record holds the values from before the change, while the element itself already
        // shows the new ones.
        const auto& storage = static_cast<const rk::zero::ModelElementImpl::Storage&>(*change.record);
        if (storage.isChanged(PARTNER))
          text += "<" + textOf(static_cast<const NoteImpl::Storage&>(storage).partner) + ">";
      }
      text += " ";
    }
  }
  std::string text;
};

TEST(Model, AnObserverHearsOfTheOutermostCommitWithTheOldValues) {
  Desk desk;
  Recorder recorder;
  // The model gets the address of a local object, so the observer has to be unset before the
  // recorder goes.
  desk.model->setObserver(&recorder);
  {
    auto transaction = desk.model->beginTransaction();
    desk.b->setText(u"bb");
    // The text is again what it was, so its bit is not reported. b still appears, with bit 4 (16)
    // alone, because it lost its partner a to the next change.
    desk.b->setText(u"b");
    desk.a->setPartner(desk.e);
    note(desk.model, u"f");
    // Nothing is reported while the transaction is open.
    EXPECT_EQ(recorder.text, "");
    transaction.commit();
  }
  // b changed back; a and e changed partners; e's new partner is a; f is new.
  EXPECT_EQ(recorder.text, "~b:16<a> ~a:16<b> ~e:16<-> +f ");
  recorder.text.clear();
  {
    auto transaction = desk.model->beginTransaction();
    desk.a->setText(u"never");
  }
  EXPECT_EQ(recorder.text, "");

  // What an inner transaction undid is not reported when the outer one commits.
  {
    auto outer = desk.model->beginTransaction();
    desk.b->setText(u"B");
    {
      auto inner = desk.model->beginTransaction();
      desk.e->destroy();
      desk.a->pages().clear();
      desk.b->setText(u"BB");
      note(desk.model, u"g");
    }
    outer.commit();
  }
  // Only the text of b remains, bit 1 (2), with the value from the outer transaction. The
  // destroyed e, the removed page and the new g were undone and leave no trace.
  EXPECT_EQ(recorder.text, "~B:2 ");
  desk.model->setObserver(nullptr);
}

TEST(Model, EndsIntoAModelThatGoesBecomeProxiesThatResolveWhenItIsBack) {
  const ModelConstellation constellation;
  const Model right = Model::create(constellation, u"right");
  const Note b = note(right, u"b");
  // Kept outside the block, because the note that owns the uuid is gone when it is needed again.
  boost::uuids::uuid uuidOfA{};
  {
    const Model left = Model::create(constellation, u"left");
    const Note a = note(left, u"a");
    uuidOfA = a->getUuid();
    a->setPartner(b);
    EXPECT_EQ(b->getPartner(), a);
  }
  // The model of a is gone, yet b keeps a partner: a proxy that records the name of the model and
  // can be resolved later.
  const Note proxy = b->getPartner();
  ASSERT_TRUE(proxy);
  ASSERT_TRUE(proxy->isProxy());
  EXPECT_TRUE(proxy->getProxyId()->model == std::u16string(u"left"));
  EXPECT_RAISES(CannotModifyProxy, proxy->setText(u"p"));
  // Without a model of that name the proxy resolves to itself and not to an empty handle.
  EXPECT_EQ(right->resolveProxy(b.getImpl(), proxy).getImpl(), proxy.getImpl());

  const Model left = Model::create(constellation, u"left");
  // Same model name and same uuid, but a new note; that pair is enough for the old proxy to find
  // it.
  const Note again = Note::create(left, uuidOfA);
  EXPECT_EQ(right->resolveProxy(b.getImpl(), proxy).getImpl(), again.getImpl());
}

TEST(Model, AProxyIntoAModelWithoutANameFindsThatModelAlone) {
  const ModelConstellation constellation;
  const Model right = Model::create(constellation, u"right");
  const Note b = note(right, u"b");
  const Model twin = Model::create(constellation, u"");
  boost::uuids::uuid uuidOfA{};
  {
    const Model unnamed = Model::create(constellation, u"");
    const Note a = note(unnamed, u"a");
    uuidOfA = a->getUuid();
    a->setPartner(b);
  }
  // A decoy: same constellation, a model equally without a name, and the same uuid. The proxy must
  // not take it for the lost note, so it stays unresolved.
  const Note copyInTwin = Note::create(twin, uuidOfA);
  const Note proxy = b->getPartner();
  ASSERT_TRUE(proxy && proxy->isProxy());
  EXPECT_EQ(right->resolveProxy(b.getImpl(), proxy).getImpl(), proxy.getImpl());
}

/// A proxy's identifier names a uuid in any of the forms that uuids are written in; other texts name none.
TEST(Model, AProxyResolvesByItsUuidInEveryWrittenForm) {
  const Model model = Model::create();
  const Note target =
      Note::create(model, boost::uuids::uuid{{0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef, 0x01, 0x23,
                                              0x45, 0x67, 0x89, 0xab, 0xcd, 0xef}});
  const Note requester = note(model, u"r");
  struct Case {
    std::u16string identifier;
    bool resolves;
  };
  // Hyphens are either all present or all absent, braces are optional and case does not matter.
  // The refused forms include one digit too few, a single missing hyphen, and a full-width letter
  // that merely looks like an f.
  const Case cases[] = {
      {u"01234567-89ab-cdef-0123-456789abcdef", true},
      {u"01234567-89AB-CDEF-0123-456789ABCDEF", true},
      {u"{01234567-89ab-cdef-0123-456789abcdef}", true},
      {u"0123456789abcdef0123456789abcdef", true},
      {u"{0123456789abcdef0123456789abcdef}", true},
      {u"01234567-89ab-cdef-0123-456789abcde", false},
      {u"0123456789ab-cdef-0123-456789abcdef", false},
      {u"01234567-89ab-cdef-0123-456789abcde\uff46", false},
      {u"", false},
      {u"n1", false},
  };
  for (const Case& c : cases) {
    rk::zero::ProxyId id;
    id.first = c.identifier;
    const ModelElement proxy = model->getProxy(id, Note::metaClass());
    ASSERT_TRUE(proxy && proxy->isProxy()) << fl::i18n::ustring_to_utf8(c.identifier);
    const ModelElement resolved = model->resolveProxy(requester.getImpl(), proxy);
    // A text that names no uuid is no error: the proxy is handed back unchanged.
    EXPECT_EQ(resolved.getImpl(), c.resolves ? target.getImpl() : proxy.getImpl())
        << fl::i18n::ustring_to_utf8(c.identifier);
  }
}

/// A dying model visits its elements in the order of their addresses, which the index's radix sort gives.
TEST(UuidIndex, SortsSlotsByAddressAsAComparisonWould) {
  using Slot = rk::zero::internal::UuidIndex::Slot;
  // The fixed seed makes a failure repeatable.
  std::mt19937_64 random(7);
  // These addresses point at no object; they may be compared but must not be dereferenced.
  const auto address = [](std::uintptr_t value) {
    return reinterpret_cast<rk::zero::ModelElementImpl*>(value);
  };
  struct Case {
    const char* what;
    std::size_t count;
    std::uintptr_t base;
    std::uintptr_t spread;  ///< the addresses lie in [base, base + spread)
  };
  // The spread decides how many address bytes differ. With 1 << 12 and steps of 16 there are 256
  // different addresses, which is one byte of digits. A spread of 37 leaves only the offsets 0, 16
  // and 32 for 10,000 slots.
  const Case cases[] = {
      {"none", 0, 0x1000, 1},
      {"small, sorted by comparison alone", 50, 0x7f0000000000, 1 << 20},
      {"heap-like, one byte of digits", 5'000, 0x5500000000, 1 << 12},
      {"heap-like, several bytes", 100'000, 0x5500000000, std::uintptr_t{1} << 30},
      {"far apart, all bits", 20'000, 0x10, ~std::uintptr_t{0} >> 4},
      {"many equal addresses", 10'000, 0x5500000000, 37},
  };
  for (const Case& c : cases) {
    std::vector<Slot> slots;
    for (std::size_t i = 0; i < c.count; ++i) {
      // Aligned as allocations are, with a stamp that tells the slots apart.
      const std::uintptr_t value = (c.base + random() % c.spread) & ~std::uintptr_t{15};
      // Stamps are 1, 3, 5 and so on, a different one for each slot, so a lost or doubled slot
      // shows even among equal addresses.
      slots.emplace_back(address(value), static_cast<std::uint32_t>(2 * i + 1));
    }
    std::vector<Slot> expected = slots;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Slot& left, const Slot& right) { return left.element() < right.element(); });
    // Takes a begin and an end pointer; the first case passes an empty range.
    rk::zero::internal::UuidIndex::sortByAddress(slots.data(), slots.data() + slots.size());
    ASSERT_EQ(slots.size(), expected.size()) << c.what;
    std::vector<std::uint32_t> stamps;
    std::vector<std::uint32_t> expectedStamps;
    for (std::size_t i = 0; i < slots.size(); ++i) {
      // Only addresses are compared by position, since the sort may order slots of equal address
      // differently from the stable reference.
      ASSERT_EQ(slots[i].element(), expected[i].element()) << c.what << " at " << i;
      stamps.push_back(slots[i].stamp());
      expectedStamps.push_back(expected[i].stamp());
    }
    // Nothing lost or doubled: the same slots, whatever the order among equal addresses.
    std::sort(stamps.begin(), stamps.end());
    std::sort(expectedStamps.begin(), expectedStamps.end());
    EXPECT_EQ(stamps, expectedStamps) << c.what;
  }
}

TEST(ChangeRecord, MarksAndClearsOnlyIndicesBelowItsLimit) {
  using Changes = rk::zero::ModelElementImpl::Changes;
  const Model model = Model::create();
  const auto record = note(model, u"a")->createChanges();
  record->setChanged(1);
  // The highest index that is valid, set so that damage at the upper end shows as well.
  record->setChanged(Changes::INDEX_LIMIT - 1);
  // Indices past the limit must be ignored both when set and when cleared. If they wrapped around,
  // clearing the limit plus 1 would erase bit 1, which was set above.
  for (const std::uint32_t beyond :
       {Changes::INDEX_LIMIT, Changes::INDEX_LIMIT + 1, Changes::INDEX_LIMIT + 2}) {
    record->setChanged(beyond);
    record->setChanged(beyond, false);
    EXPECT_FALSE(record->isChanged(beyond));
  }
  // Exactly the two valid marks are left, each at the bit of its index.
  EXPECT_EQ(record->getChangedBits(),
            (std::uint64_t{1} << 1) | (std::uint64_t{1} << (Changes::INDEX_LIMIT - 1)));
}

}  // namespace
}  // namespace notebook

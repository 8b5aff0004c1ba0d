/*
 * Holds the framework's messages to their catalogue entries. The first test builds the messages of
 * a table and compares component, id and argument count, then has the catalogue render them. The
 * second looks at how a string handed to a message is stored as an argument. The third sends a
 * message through reportException and catches the exception type that belongs to the message's
 * class.
 */
#include <gtest/gtest.h>

#include "foundation/MessageCatalogue.h"
#include "framework/Messages.h"

namespace rk0::messages {
namespace {

using resource_core::BaseMsgID;

TEST(FrameworkMessages, EachKeyIsACatalogueSentenceOfItsOwnComponentAndId) {
  const std::u16string a = u"a";
  const struct {
    BaseMsgID message;
    const char* id;
    std::size_t arguments;
  } cases[] = {
      {CannotAddIncompatibleTypes(a, a), "CannotAddIncompatibleTypes", 2},
      {CannotAddNonExistentObject(), "CannotAddNonExistentObject", 0},
      {CannotAddSecondObject(), "CannotAddSecondObject", 0},
      {CannotAssignCollection(a), "CannotAssignCollection", 1},
      {CannotCastIncompatibleTypes(a), "CannotCastIncompatibleTypes", 1},
      {CannotContainAcrossModels(), "CannotContainAcrossModels", 0},
      {CannotCreateCrossModelAssociation(), "CannotCreateCrossModelAssociation", 0},
      {CannotCreateWithoutModel(), "CannotCreateWithoutModel", 0},
      {CannotInitializeProperty(a), "CannotInitializeProperty", 1},
      {CannotInstantiateClass(a), "CannotInstantiateClass", 1},
      {CannotModifyDeadElement(), "CannotModifyDeadElement", 0},
      {CannotModifyFrozenModel(), "CannotModifyFrozenModel", 0},
      {CannotModifyProxy(), "CannotModifyProxy", 0},
      {CannotReferenceDeadElement(a), "CannotReferenceDeadElement", 1},
      {CannotSetReadOnlyProperty(u"compTestModel.Block.Path"), "CannotSetReadOnlyProperty", 1},
      {CircularContainment(), "CircularContainment", 0},
      {DuplicateUuid(a), "DuplicateUuid", 1},
      {InvalidValue(), "InvalidValue", 0},
      {NoSuchProperty(a, a), "NoSuchProperty", 2},
      {NoSuchSerializer(a, std::string("ID")), "NoSuchSerializer", 2},
      {NoSuchType(u"VaArray"), "NoSuchType", 1},
      {TransactionOutOfOrder(), "TransactionOutOfOrder", 0},
      {UniquenessConstraint(), "UniquenessConstraint", 0},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(row.message.component, "rk0:messages");
    EXPECT_EQ(row.message.id, row.id);
    EXPECT_EQ(row.message.arguments.size(), row.arguments) << row.id;
    // A message that the catalogue lacks would read as its identifier.
    EXPECT_NE(resource_core::messageText(row.message).rfind("rk0:messages:", 0), 0U) << row.id;
  }
}

// An array literal carries a closing null that must not become part of the argument:
// "compTestModel.Data.Object" counts 13 + 1 + 4 + 1 + 6 = 25 units, and 26 would mean the null was
// kept.
TEST(FrameworkMessages, ArgumentsKeepTheirWidthAndStopAtTheLiteralsEnd) {
  const CannotSetReadOnlyProperty readOnly(u"compTestModel.Data.Object");
  // Stops here on a wrong alternative, since std::get below would throw.
  ASSERT_TRUE(std::holds_alternative<std::u16string>(readOnly.arguments[0]));
  EXPECT_EQ(std::get<std::u16string>(readOnly.arguments[0]).size(), 25U);

  // Arguments compare equal only when they hold the same alternative, so a narrow string that had
  // been widened on its way in would fail the next check.
  EXPECT_EQ(CannotCastIncompatibleTypes(std::u16string(u"x")).arguments[0], BaseMsgID::Argument(u"x"));
  EXPECT_EQ(CannotCastIncompatibleTypes(std::string("x")).arguments[0],
            BaseMsgID::Argument(std::string("x")));
  // An empty text is still an argument and keeps its string type.
  EXPECT_EQ(CannotCastIncompatibleTypes(std::u16string()).arguments[0],
            BaseMsgID::Argument(std::u16string()));
}

TEST(ReportException, ThrowsTheExceptionOfTheMessagesOwnClass) {
  const NoSuchType message(u"StdString");
  try {
    rk::zero::reportException(message);
    // FAIL leaves the test, so a call that returned can't pass by skipping the catch clause.
    FAIL() << "returned";
  } catch (const foundation::core::except::Exception<NoSuchType, std::exception, void>& error) {
    EXPECT_EQ(error.GetBaseMsgIDObj(), message);
    EXPECT_EQ(error.GetID(), "rk0:messages:NoSuchType");
    EXPECT_STREQ(error.what(), "No type named 'StdString' is registered.");
  }
  EXPECT_THROW(rk::zero::reportException(InvalidValue()), std::exception);
}

}  // namespace
}  // namespace rk0::messages

/*
 * Checks that a thrown message reads the same through each base class and accessor, and that it
 * survives being copied and thrown again. The sentence comes from a catalogue entry into which the
 * message's arguments are filled.
 */
#include <gtest/gtest.h>

#include "foundation/Allocation.h"
#include "foundation/Exception.h"

namespace foundation::core::except {
namespace {

using Misfit = resource_core::Message<"rk0:messages", "CannotAddIncompatibleTypes", 2>;

TEST(Exception, ReadsAsASentenceThroughEveryBase) {
  // One argument is UTF-16 and the other a byte string; both end up in one sentence. The second
  // looks like a placeholder and must stay as it is, not be filled in again.
  const Exception<Misfit> error(Misfit(u"Bücher", std::string("{0}")));
  const char* sentence = "An element of class 'Bücher' does not fit a collection of '{0}'.";

  EXPECT_STREQ(static_cast<const std::exception&>(error).what(), sentence);
  EXPECT_STREQ(static_cast<const IException&>(error).what(), sentence);
  EXPECT_EQ(error.GetUnicodeMessageTxt(),
            u"An element of class 'Bücher' does not fit a collection of '{0}'.");
  EXPECT_EQ(error.ToUstring(), error.GetUnicodeMessageTxt());
  EXPECT_EQ(error.GetID(), "rk0:messages:CannotAddIncompatibleTypes");
}

TEST(Exception, AMessageOutsideTheCatalogueStillShowsItsArguments) {
  using resource_core::BaseMsgID;
  // No arguments are given for the two places, and each shows as '0'.
  EXPECT_STREQ(Exception<BaseMsgID>(BaseMsgID("some:where", "Odd", 2)).what(), "some:where:Odd '0' '0'");
}

TEST(Exception, ACloneOutlivesItsSourceAndRethrowsTheSameType) {
  const Misfit message(u"", u"B");
  // The source is a temporary that is gone after this statement, so the clone must hold its own
  // copy of the message.
  const std::unique_ptr<const boost::exception_detail::clone_base> clone(Exception<Misfit>(message).clone());
  try {
    clone->rethrow();
    // Reached only if `rethrow` returns.
    FAIL();
  } catch (const Exception<Misfit, std::exception, void>& error) {
    EXPECT_EQ(error.GetBaseMsgIDObj(), message);
    EXPECT_EQ(error.GetBaseMsgIDObj().arguments[0], resource_core::BaseMsgID::Argument(u""));
  }
}

TEST(Exception, HostAllocationFailureIsAStandardOne) { EXPECT_THROW(throw bad_alloc(), std::bad_alloc); }

}  // namespace
}  // namespace foundation::core::except

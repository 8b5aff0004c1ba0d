// Registrations of a serializer whose allocations fail one at a time: each failure reaches the caller as
// bad_alloc and leaves the registry answering as before, and the same registration without a failure then
// takes effect. This program replaces the global operator new.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "framework/Value.h"
#include "framework/meta/PropertySerializer.h"
#include "framework/meta/StandardTypes.h"
#include "support/FailingAllocation.h"

namespace {

using rk::zero::Value;
using rk::zero::meta::PropertySerializer;
using rk::zero::meta::PropertySerializerRegistry;
using support::Ending;

/// Writes every value as one fixed text.
class FixedText : public PropertySerializer {
 public:
  explicit FixedText(std::u16string text) : text_(std::move(text)) {}
  std::u16string serializeValue(const Value&) const override { return text_; }
  Value parseValue(const std::u16string&, const rk::zero::meta::Type&) const override {
    throw std::logic_error("not read");
  }

 private:
  std::u16string text_;
};

TEST(SerializerRegistration, AFailedRegistrationLeavesTheRegistryAnsweringAsBefore) {
  PropertySerializerRegistry& registry = *PropertySerializerRegistry::getInstance();
  const rk::zero::meta::Type type = rk::zero::meta::StandardTypes::boolean();
  const std::string format = "failing";
  registry.registerPropertySerializer(type, std::make_unique<FixedText>(u"0"), format);
  // The registry keeps what it made in growing tables: successive registrations meet each of their
  // allocations, those that grow a table included.
  constexpr int registrations = 40;
  for (int round = 1; round <= registrations; ++round) {
    const std::u16string before(1, static_cast<char16_t>(u'0' + round - 1));
    const std::u16string after(1, static_cast<char16_t>(u'0' + round));
    for (std::size_t n = 1;; ++n) {
      SCOPED_TRACE("registration " + std::to_string(round) + ", allocation " + std::to_string(n));
      auto serializer = std::make_unique<FixedText>(after);
      const std::uint64_t generation = registry.getGeneration();
      const Ending ending = support::runFailingAt(
          n, [&] { registry.registerPropertySerializer(type, std::move(serializer), format); });
      const PropertySerializer* found = registry.getPropertySerializer(type, format);
      ASSERT_NE(found, nullptr);
      if (ending == Ending::Completed) {
        EXPECT_EQ(found->serializeValue(Value()), after);
        EXPECT_NE(registry.getGeneration(), generation);
        break;
      }
      ASSERT_EQ(ending, Ending::Raised);
      EXPECT_EQ(found->serializeValue(Value()), before);
      EXPECT_EQ(registry.getGeneration(), generation);
    }
  }
}

}  // namespace

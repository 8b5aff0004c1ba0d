/*
 * Turns the integer values of an enumeration's literals into text and back, by name, decimal
 * number or public identifier. The serializer templates in the header cast between the enumeration
 * type and int and call these functions, so the lookups need no template per enumeration. Writing
 * by name or identifier searches by value, while each reading function passes its own test to one
 * shared search.
 */
#include "metapackage/EnumPropertySerializers.h"

#include <algorithm>

#include <boost/lexical_cast.hpp>

#include "foundation/TextConversion.h"

namespace rk::zero::meta {
namespace internal {
namespace {

/// The literal that answers to `matches`; refuses the text, as a failed conversion, where none does.
template <class Matches>
int valueOfLiteral(const EnumImpl& enumeration, Matches matches) {
  const std::vector<EnumLiteral> literals = enumeration.getLiterals();
  const auto found = std::ranges::find_if(literals, matches);
  // Covers an enumeration without literals too. Where several literals match, the first in the
  // list wins.
  if (found == literals.end()) throw boost::bad_lexical_cast();
  return (*found)->getValue();
}

}  // namespace

std::u16string literalName(const EnumImpl& enumeration, int value) {
  const EnumLiteral literal = enumeration.findLiteral(value);
  return literal ? literal->getName() : std::u16string();
}

std::u16string literalPublicId(const EnumImpl& enumeration, int value) {
  const EnumLiteral literal = enumeration.findLiteral(value);
  if (!literal) return {};
  return literal->getPublicIdentifier().value_or(literal->getName());
}

std::u16string decimalText(int value) {
  const std::string digits = boost::lexical_cast<std::string>(value);
  // Byte by byte, each byte widened with its sign: the digits and the sign are ASCII.
  return std::u16string(digits.begin(), digits.end());
}

int valueOfName(const EnumImpl& enumeration, const std::u16string& text) {
  return valueOfLiteral(enumeration,
                        [&text](const EnumLiteral& literal) { return literal->getName() == text; });
}

int valueOfPublicId(const EnumImpl& enumeration, const std::u16string& text) {
  return valueOfLiteral(enumeration, [&text](const EnumLiteral& literal) {
    const auto& publicId = literal->getPublicIdentifier();
    // The name counts only where there is no identifier: a literal named A with identifier X
    // answers to X, not to A. This mirrors what literalPublicId writes.
    return publicId ? *publicId == text : literal->getName() == text;
  });
}

int valueOfDecimal(const EnumImpl& enumeration, const std::u16string& text) {
  // Text such as 12a, or a number too large for int, already throws here; 12 passes, but is
  // refused below unless a literal has that value.
  const int value = boost::lexical_cast<int>(fl::i18n::ustring_to_utf8(text));
  return valueOfLiteral(enumeration,
                        [value](const EnumLiteral& literal) { return literal->getValue() == value; });
}

}  // namespace internal

// The header declares these instantiations extern, so each one declared there needs its line here,
// or users of it may fail to link.
template class DefaultPropertySerializer<compTestModel::Access>;
template class DefaultPropertySerializer<compTestModel::Direction>;
template class EnumPropertySerializerAsName<compTestModel::Access>;
template class EnumPropertySerializerAsName<compTestModel::Direction>;
template class EnumPropertySerializerAsValue<compTestModel::Access>;
template class EnumPropertySerializerAsValue<compTestModel::Direction>;
template class EnumPropertySerializerAsPublicId<compTestModel::Access>;
template class EnumPropertySerializerAsPublicId<compTestModel::Direction>;

}  // namespace rk::zero::meta

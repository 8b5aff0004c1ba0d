#include "foundation/Exception.h"

#include "foundation/MessageCatalogue.h"
#include "foundation/TextConversion.h"

namespace foundation::core::except {

std::u16string IException::convert_str(const std::u16string& text) const { return text; }

std::u16string IException::convert_str(const std::string& text) const { return fl::i18n::to_ustring(text); }

std::u16string IException::ToUstringImpl() const { return convert_str(std::string(what())); }

IMsgIDException::IMsgIDException(const resource_core::BaseMsgID& message)
    : text_(resource_core::messageText(message)) {}

std::u16string IMsgIDException::GetUnicodeMessageTxt() const { return convert_str(text_); }

std::string IMsgIDException::get_error_id(const resource_core::BaseMsgID& message) {
  return resource_core::messageIdentifier(message);
}

}  // namespace foundation::core::except

// The exception bases of the host, and the template that makes one exception type of each message class.
#pragma once

#include <exception>
#include <memory>
#include <string>

#include <boost/exception/exception.hpp>

#include "foundation/BaseMsgID.h"

namespace foundation::core::except {

/// The root of the host's exceptions. Boost.Exception can attach information to it and carry it between
/// threads.
class IException : public boost::exception_detail::clone_base, public boost::exception {
 public:
  /// In UTF-8.
  virtual const char* what() const noexcept = 0;

  std::u16string ToUstring() const { return ToUstringImpl(); }

 protected:
  virtual std::u16string convert_str(const std::u16string& text) const;
  virtual std::u16string convert_str(const std::string& text) const;
  virtual std::u16string ToUstringImpl() const;
};

/// A failure that the user caused and is shown.
class IUserException : public IException {
 public:
  /// The error identifier, such as "rk0:messages:NoSuchType".
  virtual std::string GetID() const = 0;
};

/// A user exception whose text comes from the message catalogue.
class IMsgIDException : public IUserException {
 public:
  const char* what() const noexcept override { return text_.c_str(); }
  virtual std::u16string GetUnicodeMessageTxt() const;
  virtual const resource_core::BaseMsgID& GetBaseMsgIDObj() const = 0;

 protected:
  explicit IMsgIDException(const resource_core::BaseMsgID& message);
  static std::string get_error_id(const resource_core::BaseMsgID& message);

 private:
  std::string text_;
};

/// The exception of one message class. It can also be caught as `StandardBase` or as any of the bases above.
template <class Message, class StandardBase = std::exception, class = void>
class Exception final : public IMsgIDException, public StandardBase {
 public:
  explicit Exception(const Message& message)
      : IMsgIDException(message), message_(message), errorId_(get_error_id(message)) {}

  /// The caller owns the copy.
  const clone_base* clone() const override { return std::make_unique<Exception>(*this).release(); }
  [[noreturn]] void rethrow() const override { throw *this; }

  const char* what() const noexcept override { return IMsgIDException::what(); }
  std::string GetID() const override { return errorId_; }
  const resource_core::BaseMsgID& GetBaseMsgIDObj() const override { return message_; }

 private:
  Message message_;
  std::string errorId_;
};

}  // namespace foundation::core::except

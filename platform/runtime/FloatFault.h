#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Platform {

// A failed conversion or a floating-point fault. message() is the exact text
// the user sees in the error box (UTF-8); what() is the same text as a C
// string, which ends early at a NUL byte that a pasted text may carry.
// Handlers never catch these: the event loop shows the box and the program
// carries on.
class Fault : public std::runtime_error {
  public:
    explicit Fault(const std::string& message) : std::runtime_error(message), message_(message) {}
    const std::string& message() const { return message_; }

  private:
    std::string message_;
};

// A text that is not a number; the message quotes the text as it was typed.
class ConversionError : public Fault {
  public:
    explicit ConversionError(std::string_view text);
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

// Outside the domain: a value with no 64-bit integer part, 0/0, a NaN compared.
class InvalidOperation : public Fault {
  public:
    InvalidOperation();
};

// A finite non-zero value divided by zero.
class DivisionByZero : public Fault {
  public:
    DivisionByZero();
};

// A finite result too large for the double it is stored in.
class FloatOverflow : public Fault {
  public:
    FloatOverflow();
};

// The messages, as the user reads them.
inline constexpr std::string_view kConversionErrorFormat = "'%s' は浮動小数点数ではありません";
inline constexpr std::string_view kInvalidOperationMessage = "不正な浮動小数点数演算命令";
inline constexpr std::string_view kDivisionByZeroMessage = "0 による浮動小数点数除算";
inline constexpr std::string_view kOverflowMessage = "浮動小数点数のオーバーフロー";

// Out-of-line throwers keep the checked fast paths small.
[[noreturn]] void RaiseInvalidOperation();
[[noreturn]] void RaiseDivisionByZero();
[[noreturn]] void RaiseOverflow();

}  // namespace Platform

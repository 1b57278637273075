/*
 * Gives each fault its fixed or quoted message at construction and throws the ones that carry no
 * text.
 */
#include "FloatFault.h"

namespace Platform {

namespace {

std::string QuoteInMessage(std::string_view text) {
    const auto slot = kConversionErrorFormat.find("%s");
    std::string message(kConversionErrorFormat.substr(0, slot));
    message += text;
    // Appending instead of printf formatting keeps a '%' or NUL byte in the text intact; + 2 skips
    // the "%s".
    message += kConversionErrorFormat.substr(slot + 2);
    return message;
}

}  // namespace

// text_ owns a copy, as the viewed buffer may be gone when the exception is caught.
ConversionError::ConversionError(std::string_view text)
    : Fault(QuoteInMessage(text)), text_(text) {}

InvalidOperation::InvalidOperation() : Fault(std::string(kInvalidOperationMessage)) {}

DivisionByZero::DivisionByZero() : Fault(std::string(kDivisionByZeroMessage)) {}

FloatOverflow::FloatOverflow() : Fault(std::string(kOverflowMessage)) {}

void RaiseInvalidOperation() {
    throw InvalidOperation();
}

void RaiseDivisionByZero() {
    throw DivisionByZero();
}

void RaiseOverflow() {
    throw FloatOverflow();
}

}  // namespace Platform

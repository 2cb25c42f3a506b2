#pragma once

#include <stdexcept>
#include <string>

// The exception classes of the runtime library that the engine raises and catches.
// Messages are 8-bit text in the engine's code page, as every engine string.
namespace rtl {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string &message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// A text that is not a number, date or time.
class EConvertError : public Exception {
    using Exception::Exception;
};

// A stream ended before a read was complete, or a stored value cannot be read.
class EReadError : public Exception {
    using Exception::Exception;
};

// A value cannot be written in its stored form (a string too long for its length field).
class EWriteError : public Exception {
    using Exception::Exception;
};

// A file cannot be opened or created.
class EFOpenError : public Exception {
    using Exception::Exception;
};

// A Variant operation on values of types that do not go together.
class EVariantError : public Exception {
    using Exception::Exception;
};

// An index outside a list.
class EListError : public Exception {
    using Exception::Exception;
};

// Integer division by zero and floating-point faults.
class EDivByZero : public Exception {
    using Exception::Exception;
};

class EZeroDivide : public Exception {
    using Exception::Exception;
};

class EOverflow : public Exception {
    using Exception::Exception;
};

class EInvalidOperation : public Exception {
    using Exception::Exception;
};

}  // namespace rtl

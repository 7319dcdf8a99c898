/*
 * Turns a numeric exception code into a fixed English phrase by scanning a constant table. The
 * lookup allocates nothing and needs no earlier call.
 */
#include "client/diagnostics/exception_names.h"

namespace {

struct ExceptionName {
    std::uint32_t code;
    const char* text;
};

// The texts bring their own article, so that a caller can set them straight into a sentence; the
// fallback for unlisted codes has none.
constexpr ExceptionName kNames[] = {
    {0x40010005, "a Control-C"},
    {0x40010008, "a Control-Break"},
    {0x80000002, "a Datatype Misalignment"},
    {0x80000003, "a Breakpoint"},
    {0xC0000005, "an Access Violation"},
    {0xC0000006, "an In Page Error"},
    {0xC0000017, "a No Memory"},
    {0xC000001D, "an Illegal Instruction"},
    {0xC0000025, "a Noncontinuable Exception"},
    {0xC0000026, "an Invalid Disposition"},
    {0xC000008C, "a Array Bounds Exceeded"},
    {0xC000008D, "a Float Denormal Operand"},
    {0xC000008E, "a Float Divide by Zero"},
    {0xC000008F, "a Float Inexact Result"},
    {0xC0000090, "a Float Invalid Operation"},
    {0xC0000091, "a Float Overflow"},
    {0xC0000092, "a Float Stack Check"},
    {0xC0000093, "a Float Underflow"},
    {0xC0000094, "an Integer Divide by Zero"},
    {0xC0000095, "an Integer Overflow"},
    {0xC0000096, "a Privileged Instruction"},
    {0xC00000FD, "a Stack Overflow"},
    {0xC0000142, "a DLL Initialization Failed"},
    {0xE06D7363, "an Abort raised by the program"},
};

}  // namespace

// The result is a string literal: never null, valid for the whole run and not to be freed.
const char* GetExceptionName(std::uint32_t code) {
    for (const ExceptionName& name : kNames)
        if (name.code == code) return name.text;
    return "Unknown exception type";
}

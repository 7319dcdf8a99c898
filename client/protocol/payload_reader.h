#pragma once

#include <cstddef>
#include <cstdint>

// The one way a handler reads a server payload: fields at fixed offsets or
// in sequence from a cursor, never past the payload's length. A read past
// the end yields 0 (or an empty text) and marks the reader as overrun.
// Multi-byte fields are read in host order, as the payload's converter left
// them; the *Big and *Little reads assemble raw fields of the named order.
class PayloadReader {
public:
    PayloadReader(const std::uint8_t* payload, int length);

    int Length() const { return length_; }
    int Position() const { return position_; }
    int Remaining() const { return length_ - position_; }
    bool Overrun() const { return overrun_; }
    // True when bytes [offset, offset + size) lie inside the payload.
    bool Holds(int offset, int size) const;

    std::uint8_t U8At(int offset);
    std::int8_t S8At(int offset);
    std::uint16_t U16At(int offset);
    std::int16_t S16At(int offset);
    std::uint32_t U32At(int offset);
    std::uint16_t U16BigAt(int offset);
    std::uint16_t U16LittleAt(int offset);
    std::uint32_t U32BigAt(int offset);
    std::uint32_t U32LittleAt(int offset);
    // Copies the fixed-size text field at offset into out (size outSize),
    // stopping at its first 0 byte; out is always terminated.
    void TextAt(int offset, int fieldSize, char* out, std::size_t outSize);
    // A text led by its one-byte length at offset, cut to outSize - 1: the
    // offset just past the whole text, or -1 (out empty) when the text runs
    // past the payload.
    int ShortTextAt(int offset, char* out, std::size_t outSize);
    const std::uint8_t* BytesAt(int offset, int size);

    // Sequential reads from the cursor.
    void Seek(int offset);
    void Skip(int size);
    std::uint8_t U8();
    std::int8_t S8();
    std::uint16_t U16();
    std::uint32_t U32();
    void Text(int fieldSize, char* out, std::size_t outSize);
    // A text led by a signed length byte; a negative length reads as empty.
    void LengthText(char* out, std::size_t outSize);
    // A count limited to the records of recordSize bytes that the payload
    // still holds from the cursor.
    int BoundCount(int count, int recordSize) const;

private:
    bool Take(int offset, int size);

    const std::uint8_t* payload_;
    int length_;
    int position_ = 0;
    bool overrun_ = false;
};

// Tests that a payload of a server code holds a layout of size bytes; a
// shorter payload is logged once per call and the caller ignores it.
bool PayloadHolds(int code, int length, int size);
// The log line of a payload too short for its layout.
void LogShortPayload(int code, int length);
// The log line of a payload whose fields are out of range; the caller
// ignores the payload.
void LogBadPayload(int code, int length, const char* reason);

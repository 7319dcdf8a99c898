#pragma once

#include <cstddef>
#include <cstdint>

#include "client/net/frame_codec.h"
#include "client/protocol/client_codes.h"

// The one way a builder fills a client payload: a zero-filled buffer of a
// fixed length; fields outside it are not written. Multi-byte fields are
// written in host order and the layout's converter swaps them before
// sending; the *Big writes store a field most significant byte first.
class MessageWriter {
public:
    explicit MessageWriter(int length);

    std::uint8_t* Data() { return buffer_; }
    const std::uint8_t* Data() const { return buffer_; }
    int Length() const { return length_; }

    void U8(int offset, unsigned value);
    void U16(int offset, unsigned value);
    void U32(int offset, std::uint32_t value);
    void U16Big(int offset, unsigned value);
    void U32Big(int offset, std::uint32_t value);
    void U16Little(int offset, unsigned value);
    void U32Little(int offset, std::uint32_t value);
    void Bytes(int offset, const void* data, int size);
    // Copies text into a field of fieldSize bytes, cut so that a 0 byte
    // always ends it inside the field.
    void Text(int offset, int fieldSize, const char* text);
    // The same without the terminator: a text of exactly fieldSize bytes
    // fills the field.
    void TextFilling(int offset, int fieldSize, const char* text);

    int SendTcp(ClientCode code, int parameter) const;
    int SendUdp(ClientCode code, int parameter) const;

private:
    bool Fits(int offset, int size) const;

    std::uint8_t buffer_[kMaxClientPayload] = {};
    int length_;
};

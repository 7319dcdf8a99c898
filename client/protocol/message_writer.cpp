/*
 * Fills a client payload at fixed offsets and hands it to the stream or datagram sender. Every
 * write is checked against the payload length by Fits, and one that does not fit is dropped
 * without a report. The multi-byte writes build their bytes first and pass them to Bytes, so a
 * number is stored whole or not at all.
 */
#include "client/protocol/message_writer.h"

#include <algorithm>
#include <cstring>

// A negative length becomes 0, and a too large one is cut to the buffer's size.
MessageWriter::MessageWriter(int length) : length_(std::clamp(length, 0, kMaxClientPayload)) {}

bool MessageWriter::Fits(int offset, int size) const {
    // Subtracts instead of adding offset and size, which could overflow. With length 8, offset 6
    // and size 4, the test is 4 <= 2 and fails.
    return offset >= 0 && size >= 0 && offset <= length_ && size <= length_ - offset;
}

void MessageWriter::U8(int offset, unsigned value) {
    if (Fits(offset, 1)) {
        buffer_[offset] = static_cast<std::uint8_t>(value);
    }
}

void MessageWriter::U16(int offset, unsigned value) {
    // Narrowed first, so that the copy takes the low 16 bits on any byte order.
    const auto field = static_cast<std::uint16_t>(value);
    Bytes(offset, &field, 2);
}

void MessageWriter::U32(int offset, std::uint32_t value) {
    Bytes(offset, &value, 4);
}

void MessageWriter::U16Big(int offset, unsigned value) {
    // 0x1234 is stored as 12 34 on any host; U16Little stores 34 12.
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    Bytes(offset, bytes, 2);
}

void MessageWriter::U32Big(int offset, std::uint32_t value) {
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                                   static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    Bytes(offset, bytes, 4);
}

void MessageWriter::U16Little(int offset, unsigned value) {
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
    Bytes(offset, bytes, 2);
}

void MessageWriter::U32Little(int offset, std::uint32_t value) {
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                   static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    Bytes(offset, bytes, 4);
}

void MessageWriter::Bytes(int offset, const void* data, int size) {
    if (data != nullptr && Fits(offset, size)) {
        std::memcpy(buffer_ + offset, data, static_cast<std::size_t>(size));
    }
}

void MessageWriter::Text(int offset, int fieldSize, const char* text) {
    if (fieldSize > 0) {
        // A field of 4 with "abcdef" becomes a, b, c, 0. A null text writes only the final 0.
        TextFilling(offset, fieldSize - 1, text);
        U8(offset + fieldSize - 1, 0);
    }
}

void MessageWriter::TextFilling(int offset, int fieldSize, const char* text) {
    if (text == nullptr || !Fits(offset, fieldSize)) {
        return;
    }
    // Reads at most fieldSize bytes, so a text that fills the field needs no terminator. The field
    // is then cleared, so a shorter text leaves nothing of an earlier one behind.
    const std::size_t size = strnlen(text, static_cast<std::size_t>(fieldSize));
    std::memset(buffer_ + offset, 0, static_cast<std::size_t>(fieldSize));
    std::memcpy(buffer_ + offset, text, size);
}

int MessageWriter::SendTcp(ClientCode code, int parameter) const {
    // Sends the buffer as it stands: a layout's converter must have run on Data() before.
    return SendTcpFrame(buffer_, static_cast<int>(code), length_, parameter);
}

int MessageWriter::SendUdp(ClientCode code, int parameter) const {
    return SendUdpFrame(buffer_, static_cast<int>(code), length_, parameter);
}

/*
 * Reads fields out of a message payload without passing its end, and logs messages that are
 * dropped. Reads at an offset test their range through Take, which sets the overrun mark on
 * failure; reads from the cursor use the offset read at the current position and then Skip over
 * the field. Nothing clears the mark once it is set, so a handler can read a whole layout and test
 * Overrun once at the end. ShortTextAt instead reports a bad range by its result.
 */
#include "client/protocol/payload_reader.h"

#include <algorithm>
#include <cstring>

#include "client/net/link_log.h"

// The bytes are not copied, so the payload must outlive the reader. A null payload counts as 0
// bytes, which makes Holds refuse every read of one byte or more.
PayloadReader::PayloadReader(const std::uint8_t* payload, int length)
    : payload_(payload), length_(payload == nullptr ? 0 : std::max(length, 0)) {}

bool PayloadReader::Holds(int offset, int size) const {
    // Comparing size with length_ - offset avoids the int overflow that offset + size could cause.
    // With 10 bytes, offset 8 holds a size of 2 but not 3.
    return offset >= 0 && size >= 0 && offset <= length_ && size <= length_ - offset;
}

bool PayloadReader::Take(int offset, int size) {
    if (Holds(offset, size)) {
        return true;
    }
    overrun_ = true;
    return false;
}

std::uint8_t PayloadReader::U8At(int offset) {
    return Take(offset, 1) ? payload_[offset] : 0;
}

std::int8_t PayloadReader::S8At(int offset) {
    return static_cast<std::int8_t>(U8At(offset));
}

std::uint16_t PayloadReader::U16At(int offset) {
    std::uint16_t value = 0;
    if (Take(offset, 2)) {
        std::memcpy(&value, payload_ + offset, 2);
    }
    return value;
}

std::int16_t PayloadReader::S16At(int offset) {
    return static_cast<std::int16_t>(U16At(offset));
}

std::uint32_t PayloadReader::U32At(int offset) {
    std::uint32_t value = 0;
    if (Take(offset, 4)) {
        std::memcpy(&value, payload_ + offset, 4);
    }
    return value;
}

std::uint16_t PayloadReader::U16BigAt(int offset) {
    if (!Take(offset, 2)) {
        return 0;
    }
    return static_cast<std::uint16_t>((payload_[offset] << 8) | payload_[offset + 1]);
}

std::uint16_t PayloadReader::U16LittleAt(int offset) {
    if (!Take(offset, 2)) {
        return 0;
    }
    return static_cast<std::uint16_t>(payload_[offset] | (payload_[offset + 1] << 8));
}

std::uint32_t PayloadReader::U32BigAt(int offset) {
    if (!Take(offset, 4)) {
        return 0;
    }
    const std::uint8_t* p = payload_ + offset;
    // The bytes to be shifted are widened to 32 bits first; as a plain int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::uint32_t PayloadReader::U32LittleAt(int offset) {
    if (!Take(offset, 4)) {
        return 0;
    }
    const std::uint8_t* p = payload_ + offset;
    return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
}

void PayloadReader::TextAt(int offset, int fieldSize, char* out, std::size_t outSize) {
    if (out == nullptr || outSize == 0) {
        return;
    }
    out[0] = '\0';
    if (!Take(offset, fieldSize)) {
        return;
    }
    // One byte of out is kept for the terminator: a 24-byte field read into 16 bytes gives at most
    // 15 characters.
    const std::size_t limit = std::min(static_cast<std::size_t>(fieldSize), outSize - 1);
    std::size_t n = 0;
    while (n < limit && payload_[offset + static_cast<int>(n)] != 0) {
        out[n] = static_cast<char>(payload_[offset + static_cast<int>(n)]);
        ++n;
    }
    out[n] = '\0';
}

int PayloadReader::ShortTextAt(int offset, char* out, std::size_t outSize) {
    if (out != nullptr && outSize > 0) out[0] = '\0';
    if (!Holds(offset, 1)) return -1;
    const int length = payload_[offset];
    if (!Holds(offset + 1, length)) return -1;
    TextAt(offset + 1, length, out, outSize);
    // The result steps over the whole text even when out cut it short: a length byte of 5 at
    // offset 4 gives 10.
    return offset + 1 + length;
}

const std::uint8_t* PayloadReader::BytesAt(int offset, int size) {
    return Take(offset, size) ? payload_ + offset : nullptr;
}

void PayloadReader::Seek(int offset) {
    position_ = std::clamp(offset, 0, length_);
    if (offset != position_) {
        overrun_ = true;
    }
}

void PayloadReader::Skip(int size) {
    if (Take(position_, size)) {
        position_ += size;
    } else {
        // A skip that does not fit moves the cursor to the end, so later reads of one byte or more
        // fail too instead of returning misplaced fields.
        position_ = length_;
    }
}

std::uint8_t PayloadReader::U8() {
    const std::uint8_t value = U8At(position_);
    Skip(1);
    return value;
}

std::int8_t PayloadReader::S8() {
    return static_cast<std::int8_t>(U8());
}

std::uint16_t PayloadReader::U16() {
    const std::uint16_t value = U16At(position_);
    Skip(2);
    return value;
}

std::uint32_t PayloadReader::U32() {
    const std::uint32_t value = U32At(position_);
    Skip(4);
    return value;
}

void PayloadReader::Text(int fieldSize, char* out, std::size_t outSize) {
    TextAt(position_, fieldSize, out, outSize);
    Skip(fieldSize);
}

void PayloadReader::LengthText(char* out, std::size_t outSize) {
    const int size = std::max<int>(S8(), 0);
    Text(size, out, outSize);
}

int PayloadReader::BoundCount(int count, int recordSize) const {
    if (count <= 0 || recordSize <= 0) {
        return 0;
    }
    // A count of 50 with 30 bytes left and records of 8 bytes gives 3.
    return std::min(count, Remaining() / recordSize);
}

bool PayloadHolds(int code, int length, int size) {
    if (length >= size) {
        return true;
    }
    LogShortPayload(code, length);
    return false;
}

void LogShortPayload(int code, int length) {
    LinkLog(LinkLogTarget::Debug, "Server message %d ignored: its %d bytes are short of its layout\n", code, length);
}

void LogBadPayload(int code, int length, const char* reason) {
    LinkLog(LinkLogTarget::Debug, "Server message %d (%d bytes) ignored: %s\n", code, length, reason);
}

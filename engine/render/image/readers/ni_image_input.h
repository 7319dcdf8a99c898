#pragma once

#include <cstdint>

#include "engine/core/stream/ni_byte_stream.h"

// Field reads over an image file's byte stream. A short read yields zeros
// and is remembered, so a reader can check once after its header.
class NiImageInput {
public:
    explicit NiImageInput(NiByteStream& kStream) : m_kStream(kStream) {}

    uint8_t U8();
    uint16_t U16LE();
    uint32_t U32LE();
    uint16_t U16BE();
    uint32_t U32BE();
    // Reads up to count bytes; what a short read leaves of the buffer is
    // zeroed when asked, else left as it was.
    uint32_t Bytes(void* pvBuffer, uint32_t uiCount, bool bZeroRest = false);
    void Skip(uint64_t uiCount);
    // Moves the stream by the offset from where it stands.
    void Move(int64_t iOffset);

    // Whether the file still holds at least this many bytes (true when the
    // stream cannot tell).
    bool Holds(uint64_t uiCount) const { return m_kStream.Remaining() >= uiCount; }
    uint64_t Remaining() const { return m_kStream.Remaining(); }
    bool Short() const { return m_bShort; }

private:
    NiByteStream& m_kStream;
    bool m_bShort = false;
};

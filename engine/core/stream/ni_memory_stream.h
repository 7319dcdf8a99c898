#pragma once

#include "engine/core/stream/ni_byte_stream.h"

// A byte stream over memory: reads a caller's buffer, or writes into an owned
// buffer that grows as needed and can be detached.
class NiMemoryStream : public NiByteStream {
public:
    // Reads the caller's bytes (not copied, not freed).
    NiMemoryStream(const char* pcData, uint32_t uiSize);
    // Writes into an owned buffer of 1024 bytes to begin with.
    NiMemoryStream();
    NiMemoryStream(const NiMemoryStream&) = delete;
    NiMemoryStream& operator=(const NiMemoryStream&) = delete;
    ~NiMemoryStream() override;

    bool Good() const override { return true; }
    uint32_t Read(void* pvBuffer, uint32_t uiCount) override;
    uint32_t Write(const void* pvBuffer, uint32_t uiCount) override;
    void Seek(int32_t iOffset, int iOrigin) override;
    uint64_t Remaining() const override { return m_uiSize - m_uiPos; }

    uint32_t GetSize() const { return m_uiSize; }
    // Hands the owned buffer (new[]) to the caller.
    char* Detach();

private:
    char* m_pcData;
    uint32_t m_uiPos = 0;
    uint32_t m_uiSize;
    uint32_t m_uiCapacity;
    bool m_bDetached = false;
};

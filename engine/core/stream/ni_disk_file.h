#pragma once

#include <cstdio>

#include "engine/core/stream/ni_byte_stream.h"

// A buffered disk file. Mode 0 reads, 1 writes, any other value appends. A
// file that cannot be opened gives a stream that is not good, whose reads and
// writes return 0 and whose seeks do nothing.
class NiDiskFile : public NiByteStream {
public:
    NiDiskFile(const char* pcPath, int iMode, uint32_t uiBufferSize);
    NiDiskFile(const NiDiskFile&) = delete;
    NiDiskFile& operator=(const NiDiskFile&) = delete;
    ~NiDiskFile() override;

    bool Good() const override { return m_bGood; }
    uint32_t Read(void* pvBuffer, uint32_t uiCount) override;
    uint32_t Write(const void* pvBuffer, uint32_t uiCount) override;
    void Seek(int32_t iOffset, int iOrigin) override;
    uint64_t Remaining() const override;

    // Reading: drops the buffered bytes. Writing: writes them out; false (and
    // the stream no longer good) when not all were written.
    bool Flush();

private:
    uint32_t m_uiBufferSize;
    uint32_t m_uiBuffered = 0;
    uint32_t m_uiPos = 0;
    char* m_pcBuffer = nullptr;
    std::FILE* m_pkFile = nullptr;
    int m_iMode;
    bool m_bGood = false;
    uint64_t m_uiFileSize = 0;
};

/*
 * Moves bytes between callers and a C file handle through one buffer, used in a single direction
 * for the stream's life. When reading, m_uiBuffered bytes are held and m_uiPos is the next to hand
 * out; when writing, m_uiPos counts the bytes still waiting. The handle thus stands ahead of the
 * reader or behind the writer, and Seek corrects for that. A failed write or seek clears m_bGood,
 * which stops further reads, writes and seeks.
 */
#include "engine/core/stream/ni_disk_file.h"

#include <cstring>

#include "platform/file/file_system.h"

NiDiskFile::NiDiskFile(const char* pcPath, int iMode, uint32_t uiBufferSize)
    : m_uiBufferSize(uiBufferSize), m_iMode(iMode)
{
    const char* pcMode = iMode == 0 ? "rb" : iMode == 1 ? "wb" : "ab";
    m_pkFile = pcPath ? PathOpen(pcPath, pcMode) : nullptr;
    m_bGood = m_pkFile != nullptr;
    if (!m_bGood)
        return;
    if (m_uiBufferSize)
        m_pcBuffer = new char[m_uiBufferSize];
    // Only reading needs the size, for Remaining; ftell reports failure as -1, which counts as
    // size 0.
    if (m_iMode == 0 && std::fseek(m_pkFile, 0, SEEK_END) == 0) {
        long lSize = std::ftell(m_pkFile);
        m_uiFileSize = lSize > 0 ? static_cast<uint64_t>(lSize) : 0;
        std::fseek(m_pkFile, 0, SEEK_SET);
    }
}

NiDiskFile::~NiDiskFile()
{
    if (m_bGood)
        Flush();
    if (m_pkFile)
        std::fclose(m_pkFile);
    delete[] m_pcBuffer;
}

bool NiDiskFile::Flush()
{
    if (m_iMode == 0) {
        m_uiBuffered = 0;
        m_uiPos = 0;
        return true;
    }
    if (m_uiPos && std::fwrite(m_pcBuffer, 1, m_uiPos, m_pkFile) != m_uiPos) {
        m_bGood = false;
        m_uiPos = 0;
        return false;
    }
    m_uiPos = 0;
    return true;
}

uint32_t NiDiskFile::Read(void* pvBuffer, uint32_t uiCount)
{
    if (!m_bGood || m_iMode != 0)
        return 0;
    char* pcOut = static_cast<char*>(pvBuffer);
    uint32_t uiFirst = m_uiBuffered - m_uiPos;
    if (uiFirst > uiCount)
        uiFirst = uiCount;
    if (uiFirst)
        std::memcpy(pcOut, m_pcBuffer + m_uiPos, uiFirst);
    m_uiPos += uiFirst;
    uint32_t uiRest = uiCount - uiFirst;
    if (uiRest == 0)
        return uiFirst;
    m_uiBuffered = 0;
    m_uiPos = 0;
    // A rest larger than the buffer goes straight to the caller, which also covers a buffer size
    // of 0, where m_pcBuffer is null.
    if (uiRest > m_uiBufferSize)
        return uiFirst + static_cast<uint32_t>(std::fread(pcOut + uiFirst, 1, uiRest, m_pkFile));
    m_uiBuffered = static_cast<uint32_t>(std::fread(m_pcBuffer, 1, m_uiBufferSize, m_pkFile));
    uint32_t uiSecond = uiRest < m_uiBuffered ? uiRest : m_uiBuffered;
    std::memcpy(pcOut + uiFirst, m_pcBuffer, uiSecond);
    m_uiPos = uiSecond;
    return uiFirst + uiSecond;
}

uint32_t NiDiskFile::Write(const void* pvBuffer, uint32_t uiCount)
{
    if (!m_bGood || m_iMode == 0)
        return 0;
    const char* pcIn = static_cast<const char*>(pvBuffer);
    uint32_t uiFree = m_uiBufferSize - m_uiPos;
    uint32_t uiFirst = uiCount < uiFree ? uiCount : uiFree;
    if (uiFirst)
        std::memcpy(m_pcBuffer + m_uiPos, pcIn, uiFirst);
    m_uiPos += uiFirst;
    uint32_t uiRest = uiCount - uiFirst;
    if (uiRest == 0 && m_uiPos < m_uiBufferSize)
        return uiCount;
    // Older bytes must reach the file before the rest. A write that exactly fills the buffer is
    // flushed too, so m_uiPos stays below a nonzero buffer size between calls.
    if (!Flush())
        return 0;
    if (uiRest >= m_uiBufferSize) {
        uint32_t uiDirect = static_cast<uint32_t>(std::fwrite(pcIn + uiFirst, 1, uiRest, m_pkFile));
        if (uiDirect != uiRest)
            m_bGood = false;
        return uiFirst + uiDirect;
    }
    if (uiRest)
        std::memcpy(m_pcBuffer, pcIn + uiFirst, uiRest);
    m_uiPos = uiRest;
    return uiCount;
}

void NiDiskFile::Seek(int32_t iOffset, int iOrigin)
{
    if (!m_bGood)
        return;
    int64_t iFileOffset = iOffset;
    // With 32 bytes buffered and 10 used, a move of 5 only sets m_uiPos to 15. A move of 40 aims
    // past the buffer, so the handle, standing at 32, moves 40 - 22 = 18. This must be worked out
    // before Flush zeroes the counters.
    if (m_iMode == 0 && iOrigin == 1) {
        int64_t iTarget = static_cast<int64_t>(m_uiPos) + iOffset;
        if (iTarget >= 0 && iTarget <= m_uiBuffered) {
            m_uiPos = static_cast<uint32_t>(iTarget);
            return;
        }
        // The file stands past the unread buffered bytes.
        iFileOffset -= static_cast<int64_t>(m_uiBuffered - m_uiPos);
    }
    Flush();
    if (!m_bGood)
        return;
    int iWhence = iOrigin == 0 ? SEEK_SET : iOrigin == 1 ? SEEK_CUR : SEEK_END;
    m_bGood = std::fseek(m_pkFile, static_cast<long>(iFileOffset), iWhence) == 0;
}

uint64_t NiDiskFile::Remaining() const
{
    if (!m_bGood || m_iMode != 0)
        return 0;
    long lPos = std::ftell(m_pkFile);
    uint64_t uiFilePos = lPos > 0 ? static_cast<uint64_t>(lPos) : 0;
    // For a 100-byte file with 32 bytes buffered and 10 used, 100 - 32 + 22 gives 90.
    uint64_t uiUnread = m_uiBuffered - m_uiPos;
    return uiFilePos <= m_uiFileSize ? m_uiFileSize - uiFilePos + uiUnread : uiUnread;
}

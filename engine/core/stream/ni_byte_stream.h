#pragma once

#include <cstdint>

// A small buffered byte stream: the engine reads and writes every file
// through one.
class NiByteStream {
public:
    virtual ~NiByteStream() = default;

    virtual bool Good() const = 0;
    // Returns the number of bytes delivered.
    virtual uint32_t Read(void* pvBuffer, uint32_t uiCount) = 0;
    // Returns the number of bytes accepted.
    virtual uint32_t Write(const void* pvBuffer, uint32_t uiCount) = 0;
    // Origin 0 start, 1 current, 2 end.
    virtual void Seek(int32_t iOffset, int iOrigin) = 0;
    // Bytes left to read, or UINT64_MAX when the stream cannot tell.
    virtual uint64_t Remaining() const { return UINT64_MAX; }

    // Reads one line of at most size - 1 characters: carriage returns are
    // dropped, the line feed is consumed and not stored. Returns the number
    // of bytes taken from the stream.
    uint32_t ReadLine(char* pcBuffer, uint32_t uiSize);
    // Writes the text without its terminator; returns the bytes written.
    uint32_t WriteText(const char* pcText);

    // Opens a disk file: mode 0 reads, 1 writes, other values append. Always
    // returns a stream; callers test Good.
    static NiByteStream* Open(const char* pcPath, int iMode, uint32_t uiBufferSize);
};

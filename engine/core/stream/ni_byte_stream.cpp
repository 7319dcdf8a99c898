/*
 * Builds line reading and text writing on single-byte Read and Write calls, and opens disk files.
 */
#include "engine/core/stream/ni_byte_stream.h"

#include "engine/core/stream/ni_disk_file.h"

uint32_t NiByteStream::ReadLine(char* pcBuffer, uint32_t uiSize)
{
    if (uiSize < 2) {
        if (uiSize == 1)
            pcBuffer[0] = '\0';
        return 0;
    }
    uint32_t uiStored = 0;
    uint32_t uiTaken = 0;
    // Keeps one place for the terminator. With size 4, the bytes a, b, carriage return, line feed
    // store "ab" and return 4.
    while (uiStored < uiSize - 1) {
        char c;
        if (Read(&c, 1) != 1)
            break;
        ++uiTaken;
        if (c == '\n')
            break;
        if (c != '\r')
            pcBuffer[uiStored++] = c;
    }
    pcBuffer[uiStored] = '\0';
    return uiTaken;
}

uint32_t NiByteStream::WriteText(const char* pcText)
{
    uint32_t uiWritten = 0;
    // Null text writes nothing.
    for (; pcText && pcText[uiWritten]; ++uiWritten)
        if (Write(&pcText[uiWritten], 1) != 1)
            break;
    return uiWritten;
}

NiByteStream* NiByteStream::Open(const char* pcPath, int iMode, uint32_t uiBufferSize)
{
    return new NiDiskFile(pcPath, iMode, uiBufferSize);
}

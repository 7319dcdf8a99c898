/*
 * Reads integers, byte runs and gaps from the stream through Bytes, which is where a short read is
 * noticed and the lasting m_bShort flag set; Move seeks instead and leaves the flag alone.
 */
#include "engine/render/image/readers/ni_image_input.h"

#include <algorithm>
#include <cstring>

uint32_t NiImageInput::Bytes(void* pvBuffer, uint32_t uiCount, bool bZeroRest)
{
    uint32_t uiRead = uiCount ? m_kStream.Read(pvBuffer, uiCount) : 0;
    if (uiRead < uiCount) {
        m_bShort = true;
        if (bZeroRest)
            std::memset(static_cast<uint8_t*>(pvBuffer) + uiRead, 0, uiCount - uiRead);
    }
    return uiRead;
}

uint8_t NiImageInput::U8()
{
    // Starts at zero because Bytes, unless asked, does not clear what a short read leaves.
    uint8_t ucValue = 0;
    Bytes(&ucValue, 1);
    return ucValue;
}

uint16_t NiImageInput::U16LE()
{
    uint8_t aucBytes[2] = {};
    Bytes(aucBytes, 2);
    return static_cast<uint16_t>(aucBytes[0] | (aucBytes[1] << 8));
}

uint32_t NiImageInput::U32LE()
{
    uint8_t aucBytes[4] = {};
    Bytes(aucBytes, 4);
    // The casts keep a top byte of 0x80 or more from shifting into the sign of an int.
    return aucBytes[0] | (uint32_t(aucBytes[1]) << 8) | (uint32_t(aucBytes[2]) << 16) | (uint32_t(aucBytes[3]) << 24);
}

uint16_t NiImageInput::U16BE()
{
    uint8_t aucBytes[2] = {};
    Bytes(aucBytes, 2);
    return static_cast<uint16_t>((aucBytes[0] << 8) | aucBytes[1]);
}

uint32_t NiImageInput::U32BE()
{
    uint8_t aucBytes[4] = {};
    Bytes(aucBytes, 4);
    return (uint32_t(aucBytes[0]) << 24) | (uint32_t(aucBytes[1]) << 16) | (uint32_t(aucBytes[2]) << 8) | aucBytes[3];
}

void NiImageInput::Skip(uint64_t uiCount)
{
    uint8_t aucScratch[512];
    while (uiCount) {
        uint32_t uiPiece = uiCount < sizeof(aucScratch) ? static_cast<uint32_t>(uiCount) : sizeof(aucScratch);
        // Stopping here ends the loop at the end of the file, whatever count remains.
        if (Bytes(aucScratch, uiPiece) < uiPiece)
            return;
        uiCount -= uiPiece;
    }
}

void NiImageInput::Move(int64_t iOffset)
{
    while (iOffset != 0) {
        // Seek takes 32 bits, so -3000000000 goes as -2147483648 and then -852516352.
        const int64_t iStep = std::clamp<int64_t>(iOffset, INT32_MIN, INT32_MAX);
        m_kStream.Seek(static_cast<int32_t>(iStep), 1);
        iOffset -= iStep;
    }
}

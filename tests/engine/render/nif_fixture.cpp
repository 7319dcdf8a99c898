/*
 * Produces NIF bytes in two ways: by saving a live object, or by writing each field by hand so
 * that counts, sizes and pixel total may contradict each other.
 */
#include "tests/engine/render/nif_fixture.h"

#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/image/ni_pixel_layout.h"

std::string Save(NiObject* pkObject)
{
    NiObjectStream kStream;
    kStream.InsertTopObject(pkObject);
    char* pcData = nullptr;
    uint32_t uiSize = 0;
    if (!kStream.SaveBuffer(pcData, uiSize))
        return {};
    // Copied by size because the data may hold zero bytes; the array is the caller's to delete.
    std::string kBytes(pcData, uiSize);
    delete[] pcData;
    return kBytes;
}

NifBytes PixelDataFile(uint32_t uiVersion, uint32_t uiKind, uint32_t uiLevels, uint32_t uiWidth, uint32_t uiHeight,
                       uint32_t uiTotal, uint32_t uiBytesPerPixel)
{
    const NiPixelLayout& kLayout = NiPixelLayout::RGBA32;
    NifBytes kBytes;
    kBytes.Header(uiVersion);
    if (uiVersion >= 0x0A000108)
        kBytes.U32(0);
    kBytes.U32(1).U16(1).Str("NiPixelData").U16(0).U32(0);
    kBytes.U32(0).U32(uiKind);
    for (unsigned i = 0; i < 4; ++i)
        kBytes.U32(kLayout.GetMask(i));
    kBytes.U32(32).U32(kLayout.GetDesc1()).U32(kLayout.GetDesc2());
    if (uiVersion >= 0x0A00010B)
        kBytes.U32(0);
    kBytes.U32(0xFFFFFFFF).U32(uiLevels).U32(uiBytesPerPixel);
    for (uint32_t i = 0; i < uiLevels; ++i)
        kBytes.U32(uiWidth).U32(uiHeight).U32(0);
    kBytes.U32(uiTotal);
    // The declared total is written in full but at most 4096 bytes follow, so a huge total gives a
    // short file, not a huge buffer.
    for (uint32_t i = 0; i < uiTotal && i < 4096; ++i)
        kBytes.U8(static_cast<uint8_t>(i));
    kBytes.U32(1).U32(0);
    return kBytes;
}

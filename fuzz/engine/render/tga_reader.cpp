// Arbitrary bytes read as a TGA file.
#include "engine/render/image/readers/ni_tga_reader.h"
#include "fuzz/engine/render/image_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t uiSize)
{
    static NiTgaReader s_kReader;
    FuzzImageReader(s_kReader, pucData, uiSize);
    return 0;
}

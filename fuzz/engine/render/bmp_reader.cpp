// Arbitrary bytes read as a BMP file.
#include "engine/render/image/readers/ni_bmp_reader.h"
#include "fuzz/engine/render/image_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t uiSize)
{
    static NiBmpReader s_kReader;
    FuzzImageReader(s_kReader, pucData, uiSize);
    return 0;
}

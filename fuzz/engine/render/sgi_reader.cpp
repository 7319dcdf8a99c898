// Arbitrary bytes read as a SGI file.
#include "engine/render/image/readers/ni_sgi_reader.h"
#include "fuzz/engine/render/image_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t uiSize)
{
    static NiSgiReader s_kReader;
    FuzzImageReader(s_kReader, pucData, uiSize);
    return 0;
}

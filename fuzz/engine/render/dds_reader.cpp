// Arbitrary bytes read as a DDS file.
#include "engine/render/image/readers/ni_dds_reader.h"
#include "fuzz/engine/render/image_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t uiSize)
{
    static NiDdsReader s_kReader;
    FuzzImageReader(s_kReader, pucData, uiSize);
    return 0;
}

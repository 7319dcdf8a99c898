// Arbitrary bytes read as a NIF file holding pixel data.
#include "engine/start/ni_engine_start.h"
#include "engine/render/image/readers/ni_nif_image_reader.h"
#include "fuzz/engine/render/image_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t uiSize)
{
    static NiNifImageReader* s_pkReader = [] {
        NiStartEngine();
        return new NiNifImageReader;
    }();
    FuzzImageReader(*s_pkReader, pucData, uiSize);
    return 0;
}

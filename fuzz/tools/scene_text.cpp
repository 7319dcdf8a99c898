// The scene text reader on arbitrary text. A text it accepts must save, load
// back and dump without fault, and the dump must read again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/stream/ni_object_stream.h"
#include "fuzz/engine/object_stream_fuzz.h"
#include "tools/scene_text/scene_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t uiSize)
{
    StartEngineOnce();
    const std::string kText(reinterpret_cast<const char*>(pucData), uiSize);
    const auto kNoFiles = [](const std::string&, std::string&) { return false; };
    std::vector<ObjectRef<NiObject>> kTops;
    try {
        kTops = ReadSceneText(kText, kNoFiles);
    } catch (const SceneTextError&) {
        return 0;
    }
    NiObjectStream kStream;
    for (const ObjectRef<NiObject>& spTop : kTops)
        kStream.InsertTopObject(spTop);
    RequireSaveAndReload(kStream);
    try {
        ReadSceneText(DumpSceneText(kTops), kNoFiles);
    } catch (const SceneTextError& kError) {
        std::fprintf(stderr, "the dump does not read again: line %d: %s\n", kError.Line(), kError.what());
        std::abort();
    }
    return 0;
}

// Writes NIF scenes from their text form and prints NIF files as that text.
//
//   nif_text write <scene text> <out.nif>   the text's top objects, saved by
//                                           the engine's object stream
//   nif_text dump <file.nif>                the text form on standard output
//
// A fault in the text is reported as "<file>:<line>: <reason>" and leaves no
// output file behind. OBJ files named by the text are read relative to it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "engine/core/stream/ni_object_stream.h"
#include "engine/start/ni_engine_start.h"
#include "tools/scene_text/scene_text.h"

namespace fs = std::filesystem;

namespace {

bool ReadWhole(const fs::path& kPath, std::string& kContent)
{
    std::ifstream kIn(kPath, std::ios::binary);
    if (!kIn)
        return false;
    kContent.assign(std::istreambuf_iterator<char>(kIn), {});
    return !kIn.bad();
}

int Write(const fs::path& kTextPath, const fs::path& kOutPath)
{
    std::string kText;
    if (!ReadWhole(kTextPath, kText)) {
        std::fprintf(stderr, "%s: cannot read the file\n", kTextPath.c_str());
        return 1;
    }
    const fs::path kFolder = kTextPath.parent_path();
    std::vector<ObjectRef<NiObject>> kTops;
    try {
        kTops = ReadSceneText(kText, [&](const std::string& kName, std::string& kContent) {
            return ReadWhole(kFolder / kName, kContent);
        });
    } catch (const SceneTextError& kError) {
        std::fprintf(stderr, "%s:%d: %s\n", kTextPath.c_str(), kError.Line(), kError.what());
        return 1;
    }
    // Saved beside the target and renamed, so that a failed save leaves no
    // half-written scene.
    const fs::path kPartial = kOutPath.string() + ".partial";
    NiObjectStream kStream;
    for (const ObjectRef<NiObject>& spTop : kTops)
        kStream.InsertTopObject(spTop);
    std::error_code kError;
    if (!kStream.SaveFile(kPartial.c_str()) || (fs::rename(kPartial, kOutPath, kError), kError)) {
        fs::remove(kPartial, kError);
        std::fprintf(stderr, "%s: cannot write the file\n", kOutPath.c_str());
        return 1;
    }
    return 0;
}

int Dump(const fs::path& kNifPath)
{
    NiObjectStream kStream;
    if (!kStream.LoadFile(kNifPath.c_str())) {
        std::fprintf(stderr, "%s: not a scene the engine can load\n", kNifPath.c_str());
        return 1;
    }
    std::vector<ObjectRef<NiObject>> kTops;
    for (uint32_t i = 0; i < kStream.GetTopCount(); ++i)
        kTops.emplace_back(kStream.GetTopObject(i));
    std::cout << DumpSceneText(kTops);
    return std::cout.flush() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string kCommand = argc > 1 ? argv[1] : "";
    if (!((kCommand == "write" && argc == 4) || (kCommand == "dump" && argc == 3))) {
        std::fprintf(stderr, "usage: nif_text write <scene text> <out.nif>\n       nif_text dump <file.nif>\n");
        return 2;
    }
    NiStartEngine();
    const int iStatus = kCommand == "write" ? Write(argv[2], argv[3]) : Dump(argv[2]);
    NiStopEngine();
    return iStatus;
}

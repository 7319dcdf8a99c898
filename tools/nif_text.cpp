// Writes NIF scenes from their text form and prints NIF files as that text.
//
//   nif_text write <scene text> <out.nif>   the text's top objects, saved by
//                                           the engine's object stream
//   nif_text dump <file.nif>                the text form on standard output
//   nif_text serve                          writes scenes for requests read
//                                           from standard input, one a line
//
// A fault in the text is reported as "<file>:<line>: <reason>" and leaves no
// output file behind. OBJ files named by the text are read relative to it.
//
// A serve request is "write<TAB><scene text><TAB><out.nif>"; each is answered
// on standard output by a line "ok" or "fault<TAB><reason>". The content
// pipeline writes every scene of a build through one such process instead of
// starting the tool (and the engine) again for each.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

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

// The fault of writing the scene text to the NIF file, or "" when it was
// written.
std::string Write(const fs::path& kTextPath, const fs::path& kOutPath)
{
    std::string kText;
    if (!ReadWhole(kTextPath, kText))
        return kTextPath.string() + ": cannot read the file";
    const fs::path kFolder = kTextPath.parent_path();
    std::vector<ObjectRef<NiObject>> kTops;
    try {
        kTops = ReadSceneText(kText, [&](const std::string& kName, std::string& kContent) {
            return ReadWhole(kFolder / kName, kContent);
        });
    } catch (const SceneTextError& kError) {
        return kTextPath.string() + ":" + std::to_string(kError.Line()) + ": " + kError.what();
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
        return kOutPath.string() + ": cannot write the file";
    }
    return "";
}

int WriteOnce(const fs::path& kTextPath, const fs::path& kOutPath)
{
    const std::string kFault = Write(kTextPath, kOutPath);
    if (kFault.empty())
        return 0;
    std::fprintf(stderr, "%s\n", kFault.c_str());
    return 1;
}

// Answers write requests until standard input ends; a request that is not
// one is answered with a fault and changes nothing.
int Serve()
{
    std::string kLine;
    while (std::getline(std::cin, kLine)) {
        const std::size_t kFirst = kLine.find('\t');
        const std::size_t kSecond = kFirst == std::string::npos ? kFirst : kLine.find('\t', kFirst + 1);
        std::string kFault;
        if (kLine.compare(0, kFirst, "write") != 0 || kSecond == std::string::npos ||
            kLine.find('\t', kSecond + 1) != std::string::npos) {
            kFault = "not a request: expected write<TAB><scene text><TAB><out.nif>";
        } else {
            kFault = Write(kLine.substr(kFirst + 1, kSecond - kFirst - 1), kLine.substr(kSecond + 1));
        }
        for (char& c : kFault)
            if (c == '\n' || c == '\t')
                c = ' ';
        std::cout << (kFault.empty() ? "ok" : "fault\t" + kFault) << std::endl;
    }
    return std::cout ? 0 : 1;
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
    if (!((kCommand == "write" && argc == 4) || (kCommand == "dump" && argc == 3) ||
          (kCommand == "serve" && argc == 2))) {
        std::fprintf(stderr,
                     "usage: nif_text write <scene text> <out.nif>\n       nif_text dump <file.nif>\n"
                     "       nif_text serve\n");
        return 2;
    }
    NiStartEngine();
    const int iStatus = kCommand == "write" ? WriteOnce(argv[2], argv[3])
                        : kCommand == "dump" ? Dump(argv[2])
                                             : Serve();
    NiStopEngine();
    return iStatus;
}

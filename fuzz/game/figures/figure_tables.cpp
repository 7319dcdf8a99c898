// The figure data files from untrusted bytes: the first byte picks one of the
// eleven catalogue tables (read through the CSV reader with its two header
// lines) or the bone list "animnode.dat" (read from a file); the rest is the
// file. Every accessor is then asked about the edges of its table.


#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/support/scratch_folder.h"
#include "game/figures/animation/anim_node_list.h"
#include "game/figures/catalogue/figure_catalogue_tables.h"
#include "util/csv/csv_reader.h"
#include "util/folders/data_folders.h"
#include "util/stream/memory_stream.h"

namespace {

using TableReader = int (*)(CsvReader&);
constexpr TableReader kReaders[] = {ReadFig3Map,         ReadFig3FaceMap,      ReadFig3SkinColorMap,
                                    ReadFig3EyeColorMap, ReadFig3HairColorMap, ReadFig3Tints,
                                    ReadFig3DecalMap,    ReadMeshMaterialList, ReadHorseMaterialMap,
                                    ReadHorseMap,        ReadHorseArmorThemeMap};
constexpr std::size_t kTableCount = sizeof kReaders / sizeof kReaders[0];

const std::string& UserFolder() {
    const std::string& folder = ScratchFolder("fuzz_figure_tables");
    static const bool set = (SetUserFolders(folder.c_str(), folder.c_str()), true);
    (void)set;
    return folder;
}

void AskEdges() {
    for (int edge : {-1, 0, 1, 7, 8, 24, 25, 49, 50, 63, 64, 79, 80, 249, 250, 999, 1000}) {
        GetFig3MapValue(edge, edge % 11, edge);
        GetFaceMapValue(edge, edge);
        GetSkinColorMapValue(edge, edge);
        GetEyeColorMapValue(edge, edge);
        GetHairColorValue(edge, edge % 4, edge, edge % 17);
        GetTintColor(edge);
        GetDecalMapValue(edge, edge % 17);
        GetMeshMaterialListValue(edge, edge % 33);
        GetHorseMaterialList(edge, edge % 4, edge % 41);
        GetHorseMapValue(edge % 3, edge);
        GetHorseArmorTheme(edge, edge % 4);
        GetAnimNodeName(edge);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::size_t choice = data[0] % (kTableCount + 1);
    if (choice < kTableCount) {
        MemoryStream stream;
        stream.InitCopy(data + 1, static_cast<std::int32_t>(size - 1));
        CsvReader reader(stream, 2);
        kReaders[choice](reader);
    } else {
        const std::string path = UserFolder() + "/animnode.dat";
        if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
            std::fwrite(data + 1, 1, size - 1, file);
            std::fclose(file);
        }
        if (LoadAnimNodes(path.c_str()) > kAnimNodeSlots)
            std::abort();
    }
    AskEdges();
    ClearFigureCatalogueTables();
    return 0;
}

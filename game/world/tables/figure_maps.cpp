#include "game/world/tables/figure_maps.h"

#include "game/figures/catalogue/figure_catalogue_tables.h"
#include "game/state/settings/character_versions.h"
#include "game/world/tables/game_tables.h"
#include "util/csv/csv_reader.h"

namespace {

constexpr int kHeaderLines = 2;

struct TableFile {
    const char* name;
    int (*read)(CsvReader& reader);
};

constexpr TableFile kFig3Tables[] = {
    {"fig3facemap.csv", ReadFig3FaceMap},
    {"fig3skincolormap.csv", ReadFig3SkinColorMap},
    {"fig3eyecolormap.csv", ReadFig3EyeColorMap},
    {"fig3haircolormap.csv", ReadFig3HairColorMap},
    {"fig3tints.csv", ReadFig3Tints},
    {"fig3decalmap.csv", ReadFig3DecalMap},
    {"meshmateriallist.csv", ReadMeshMaterialList},
    {"horsematerialmap.csv", ReadHorseMaterialMap},
    {"horsemap.csv", ReadHorseMap},
    {"horsearmorthememap.csv", ReadHorseArmorThemeMap},
};

bool ReadTable(const TableFile& table) {
    CsvReader reader(table.name, GameDataArchive(), kHeaderLines);
    if (!reader.IsOpen()) {
        return false;
    }
    table.read(reader);
    return true;
}

}  // namespace

void LoadFig3MapAndParts() {
    // provisional: the full version also loads or unloads the partial models by the races' figure versions
    if (SkellmoorFigures() != 0) {
        ReadTable({"fig3map.csv", ReadFig3Map});
    }
}

int LoadFig3Tables() {
    int read = 0;
    for (const TableFile& table : kFig3Tables) {
        if (!ReadTable(table)) {
            break;
        }
        ++read;
    }
    return read;
}

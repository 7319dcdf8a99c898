/*
 * Reads the text lists of a sky-city zone from its open archive into SkyCityLists. Rows are kept
 * in file order, including unusable ones, because the lists refer to each other by row number.
 * Index checks are left to the code that uses the lists.
 */
#include "game/world/skycity/sky_city_files.h"

#include "util/archive/archive_file.h"
#include "util/csv/csv_reader.h"
#include "util/ini/ini_reader.h"
#include "util/stream/archive_entry_stream.h"

namespace {

constexpr int kChunkNameSize = 64;
constexpr int kSkyNifSize = 64;

// The fields are consumed one by one, so the order of these calls is the column order. Rooms and
// props share the first eight columns and differ after that.
SkyCityPlaceLine ReadPlace(CsvReader& row, bool prop) {
    SkyCityPlaceLine line;
    line.templateIndex = static_cast<std::int16_t>(row.GetInt(-1));
    line.x = row.GetFloat(0.0f);
    line.y = row.GetFloat(0.0f);
    line.z = row.GetFloat(0.0f);
    line.angle = row.GetFloat(0.0f);
    line.axisX = row.GetFloat(0.0f);
    line.axisY = row.GetFloat(0.0f);
    line.axisZ = row.GetFloat(0.0f);
    if (prop) {
        row.SkipField();
        line.roomIndex = static_cast<std::int16_t>(row.GetInt(-1));
    } else {
        line.flagA = row.GetInt(0) != 0 ? 1 : 0;
        line.flagB = row.GetInt(0) != 0 ? 1 : 0;
    }
    return line;
}

template <typename Read>
void ForEachLine(ArchiveFile& archive, const char* entry, Read read) {
    ArchiveEntryStream stream(entry, &archive);
    CsvReader reader(stream, 0);
    // The limit is tested first, so no row beyond it is read.
    for (std::size_t count = 0; count < kSkyCityListLimit && reader.NextRow(); ++count) {
        read(reader);
    }
}

void ReadSector(ArchiveFile& archive, SkyCityLists& lists) {
    ArchiveEntryStream stream("sector.dat", &archive);
    // Without the entry the defaults in lists stand.
    if (!stream.HasData()) {
        return;
    }
    IniReader reader(stream);
    // The section has to be selected before its keys are read.
    reader.FindSection("sky");
    reader.GetInt("noskyflag", &lists.noSky, 0);
    char sky[kSkyNifSize];
    reader.GetString("skynif", sky, sizeof(sky), "");
    lists.skyNif = sky;
    reader.FindSection("dungeonfix");
    reader.GetInt("skellmoor_material_emittance", &lists.materialEmittance, 0);
    reader.GetInt("skellmoor_usevertex_emittance", &lists.vertexEmittance, 0);
}

}  // namespace

// Starts from fresh lists, so nothing from an earlier read remains.
void ReadSkyCityLists(ArchiveFile& archive, SkyCityLists& lists) {
    lists = SkyCityLists{};
    ForEachLine(archive, "skycity.chunk", [&](CsvReader& row) {
        char name[kChunkNameSize];
        row.GetString(name, sizeof(name), "");
        // A blank name is kept too, as dropping it would shift the template indices of later rows.
        lists.chunks.emplace_back(name);
    });
    ForEachLine(archive, "skycity.place", [&](CsvReader& row) { lists.rooms.push_back(ReadPlace(row, false)); });
    ForEachLine(archive, "skycity.prop", [&](CsvReader& row) { lists.props.push_back(ReadPlace(row, true)); });
    ArchiveEntryStream portals("portals.csv", &archive);
    CsvReader reader(portals, 0);
    // The first row holds the number of portals, so the list counts as found even when that number
    // is 0.
    lists.portalsFound = reader.NextRow();
    const int count = reader.GetInt(0);
    // Ends at the stated count, the limit or the last row, whichever comes first: a count of 5
    // with 3 rows gives 3 portals.
    for (int line = 0; line < count && static_cast<std::size_t>(line) < kSkyCityListLimit && reader.NextRow(); ++line) {
        SkyCityPortalLine portal;
        portal.from = static_cast<std::int16_t>(reader.GetInt(-1));
        // The middle column is not used: a row "4,1,9" links room 4 to room 9.
        reader.SkipField();
        portal.to = static_cast<std::int16_t>(reader.GetInt(-1));
        lists.portals.push_back(portal);
    }
    ReadSector(archive, lists);
}

/*
 * Parses the dungeon's text files into the lists that the rest of the dungeon code indexes by
 * number. Most loaders read a line, append a record and let CommaFields fill it from left to
 * right, so a short line leaves the remaining members at their defaults. The order of calls
 * matters: template proxies come before the templates they rename, and rooms and water planes
 * before the links between them. Counts are stored beside the vectors and serve as the bounds for
 * lookups.
 */
#include "game/world/dungeon/dungeon_files.h"

#include <cstdarg>
#include <vector>

#include "game/world/dungeon/comma_fields.h"
#include "game/world/log_hooks.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_reader.h"
#include "util/stream/memory_stream.h"
#include "util/text/bounded_text.h"
#include "util/text/file_names.h"
#include "util/text/string_utils.h"

namespace {

constexpr int kLineSize = 256;
// The number that GetFolderName turns into the directory of the template packs.
constexpr int kTemplateFolder = 18;

// The next line of the text into line; false at the end.
bool NextLine(MemoryStream& text, char (&line)[kLineSize]) {
    if (text.AtEnd()) return false;
    text.ReadLine(line, kLineSize);
    return true;
}

// True while the list has room; the first line beyond it is logged once.
bool HasRoom(int count, int capacity, const char* file) {
    if (count < capacity) return true;
    WorldDebugLog("%s holds more than %d lines; the rest are ignored\n", file, capacity);
    return false;
}

// Rooms and props begin with the same fields. The cursor is left after the axis, where each caller
// goes on with its own.
void ReadPlacementFields(CommaFields& fields, DungeonPlacement& placement) {
    fields.NextInt(placement.templateIndex);
    for (float& value : placement.position) fields.NextFloat(value);
    fields.NextFloat(placement.angle);
    for (float& value : placement.axis) fields.NextFloat(value);
}

const char* ReplaceTemplateName(const DungeonLists& lists, const char* name) {
    for (int i = 0; i < lists.templateProxyCount; ++i) {
        const NameProxy& proxy = lists.templateProxies[i];
        // The first match wins, ignoring case. Proxies with an empty name are passed over, so an
        // empty template line is not replaced. The result points into the proxy list or at the
        // given name, so the caller copies it at once.
        if (proxy.name[0] != '\0' && StringsEqualNoCase(proxy.name, name)) return proxy.replacement;
    }
    return name;
}

int LoadProxies(MemoryStream& text, std::vector<NameProxy>& proxies, int capacity) {
    char line[kLineSize];
    int count = 0;
    proxies.clear();
    // Room is tested before reading, so lines past the capacity are left without a log entry. An
    // empty line still takes up an entry.
    while (count < capacity && NextLine(text, line)) {
        CommaFields fields(line);
        NameProxy& proxy = proxies.emplace_back();
        ++count;
        fields.NextText(proxy.name, sizeof proxy.name);
        fields.NextText(proxy.replacement, sizeof proxy.replacement);
    }
    return count;
}

}  // namespace

void AddDungeonError(DungeonLists& lists, const char* format, ...) {
    ++lists.errorCount;
    std::va_list arguments;
    va_start(arguments, format);
    FormatBoundedV(lists.lastError, sizeof lists.lastError, format, arguments);
    va_end(arguments);
}

bool LoadTemplateFile(MemoryStream& text, DungeonLists& lists) {
    // A failure here returns before the list is cleared, so earlier templates stay in place.
    if (!text.HasData()) {
        AddDungeonError(lists, "_LoadTemplateFile (stream) - stream is not good!");
        return false;
    }
    char line[kLineSize];
    int count = 0;
    lists.templates.clear();
    // The line is read before the room check: a file that exactly fills the list ends without the
    // warning about ignored lines.
    while (NextLine(text, line) && HasRoom(count, kMaxDungeonTemplates, "dungeon.chunk")) {
        // Placements name a template by its position in this list, so each line gets an entry,
        // even an empty one.
        DungeonTemplate& entry = lists.templates.emplace_back();
        ++count;
        char name[kDungeonNameSize];
        CopyBounded(name, sizeof name, line);
        CopyBounded(entry.entryName, sizeof entry.entryName, ReplaceTemplateName(lists, name));
        char pack[kDungeonPathSize];
        // A name such as "hall.nif" becomes "hall.npk" and is then put behind the template folder.
        // This uses the name after replacement, so a proxy changes the pack as well.
        ChangeFileExtension(entry.entryName, "npk", pack, sizeof pack);
        FormatBounded(entry.packPath, sizeof entry.packPath, "%s/%s", GetFolderName(kTemplateFolder), pack);
    }
    lists.templateCount = count;
    return true;
}

bool LoadFixturesFile(MemoryStream& text, DungeonLists& lists) {
    if (!text.HasData()) {
        AddDungeonError(lists, "_LoadFixturesFile (stream) - stream is not good!");
        return false;
    }
    char line[kLineSize];
    int count = 0;
    lists.rooms.clear();
    while (NextLine(text, line)) {
        // Comment lines take no room number: a room's index counts the other lines before it.
        // Skipping them ahead of the room check also keeps trailing comments from causing the
        // warning.
        if (line[0] == ';') continue;
        if (!HasRoom(count, kMaxDungeonRooms, "dungeon.place")) break;
        DungeonPlacement& room = lists.rooms.emplace_back();
        ++count;
        CommaFields fields(line);
        ReadPlacementFields(fields, room);
        int value = 0;
        // The value is taken over when the field exists, so a shorter line keeps the record's
        // default.
        if (fields.NextInt(value)) room.outdoor = value != 0;
        // The level is read as a whole number; decimals in the file do not survive.
        if (fields.NextInt(value)) room.waterLevel = static_cast<float>(value);
        int liquid = 0;
        fields.NextInt(liquid);
        // A missing field leaves 0, and any number but 4 and 6 keeps the room's default liquid.
        if (liquid == 4) room.liquid = kLiquidWater;
        if (liquid == 6) room.liquid = kLiquidLava;
    }
    lists.roomCount = count;
    return true;
}

bool LoadPropsFile(MemoryStream& text, DungeonLists& lists) {
    // Emptied before the data check, unlike the templates and rooms, so an empty text leaves no
    // props from an earlier load. No dungeon error is recorded for it.
    lists.propCount = 0;
    lists.props.clear();
    if (!text.HasData()) return false;
    char line[kLineSize];
    int count = 0;
    while (NextLine(text, line) && HasRoom(count, kMaxDungeonProps, "dungeon.prop")) {
        DungeonPlacement& prop = lists.props.emplace_back();
        ++count;
        CommaFields fields(line);
        ReadPlacementFields(fields, prop);
        int unused = 0;
        // Read just to move past the field that stands between the axis and the room index.
        fields.NextInt(unused);
        fields.NextInt(prop.roomIndex);
        fields.NextFloat(prop.scale);
    }
    lists.propCount = count;
    return true;
}

bool LoadWaterFile(MemoryStream& text, DungeonLists& lists) {
    lists.waterPlaneCount = 0;
    lists.waterPlanes.clear();
    if (!text.HasData()) return false;
    char line[kLineSize];
    int count = 0;
    while (NextLine(text, line) && HasRoom(count, kMaxDungeonWaterPlanes, "dungeon.water")) {
        DungeonWaterPlane& plane = lists.waterPlanes.emplace_back();
        ++count;
        CommaFields fields(line);
        // The first field of the line is not kept; the corners start at the second.
        fields.Next();
        for (auto& corner : plane.corners) {
            for (float& value : corner) fields.NextFloat(value);
        }
        for (float& value : plane.position) fields.NextFloat(value);
        int kind = 0;
        fields.NextInt(kind);
        if (kind == 4) plane.kind = kPlaneWater;
        if (kind == 6) plane.kind = kPlaneLava;
    }
    lists.waterPlaneCount = count;
    return true;
}

bool LoadPortalsFile(MemoryStream& text, DungeonLists& lists) {
    char line[kLineSize];
    int count = 0;
    lists.portals.clear();
    // Drops the header line. With an empty text this and the loop both read nothing, and the
    // result is an empty list and true.
    NextLine(text, line);
    while (NextLine(text, line) && HasRoom(count, kMaxDungeonPortals, "portals.csv")) {
        DungeonPortal& portal = lists.portals.emplace_back();
        ++count;
        CommaFields fields(line);
        fields.NextInt(portal.fromRoom);
        fields.NextInt(portal.number);
        fields.NextInt(portal.toRoom);
    }
    lists.portalCount = count;
    return true;
}

bool LoadTemplateProxyFile(MemoryStream& text, DungeonLists& lists) {
    lists.templateProxyCount = LoadProxies(text, lists.templateProxies, kMaxTemplateProxies);
    return true;
}

bool LoadTextureProxyFile(MemoryStream& text, DungeonLists& lists) {
    lists.textureProxyCount = LoadProxies(text, lists.textureProxies, kMaxTextureProxies);
    return true;
}

// Rooms and water planes must be loaded first, because both numbers are checked against their
// counts and the plane is stored in the room.
bool LoadWaterPlaneLinks(MemoryStream& text, DungeonLists& lists) {
    if (lists.waterPlaneCount == 0) return true;
    char line[kLineSize];
    while (NextLine(text, line)) {
        if (line[0] == '\0') continue;
        CommaFields fields(line);
        int room = 0;
        int plane = 0;
        if (!fields.NextInt(room) || !fields.NextInt(plane)) {
            WorldDebugLog("dungeon.water.csv: a link without a water plane is ignored\n");
            continue;
        }
        // Checked before the room is indexed. A bad link is logged and skipped, and the load goes
        // on.
        if (room < 0 || room >= lists.roomCount || plane < 0 || plane >= lists.waterPlaneCount) {
            WorldDebugLog("dungeon.water.csv: room %d or water plane %d does not exist; the link is ignored\n", room,
                          plane);
            continue;
        }
        bool stored = false;
        for (std::int16_t& slot : lists.rooms[room].waterPlanes) {
            // -1 marks a free slot. Slots fill from the front, so the first link of a room lands
            // in slot 0, the one GetWaterPlaneDepth reads.
            if (slot == -1) {
                slot = static_cast<std::int16_t>(plane);
                stored = true;
                break;
            }
        }
        if (!stored) {
            // Stops the load here; links stored from earlier lines remain.
            AddDungeonError(lists, "Too many water planes attached to room %d.", room);
            return false;
        }
    }
    return true;
}

void ReadDungeonSector(MemoryStream& text, DungeonSector& sector) {
    IniReader reader(text);
    reader.FindSection("dungeonfix");
    reader.GetInt("applyfix", &sector.applyFix, 0);
    reader.GetInt("skellmoor_material_emittance", &sector.materialEmittance, 0);
    reader.GetInt("skellmoor_usevertex_emittance", &sector.vertexEmittance, 0);
    reader.GetInt("gb11alpha", &sector.gb11Alpha, 0);
    // The section has to be changed before its key is read, since the keys above belong to another
    // one.
    reader.FindSection("sky");
    reader.GetString("skynif", sector.skyNif, sizeof sector.skyNif, "");
}

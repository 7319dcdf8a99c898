/*
 * Loads PCX maps from zone archives and samples them; an entry in the delta archive hides the zone
 * archive's, with no falling back if it then fails to decode.
 */
#include "game/world/zones/zone_maps.h"

#include "game/world/log_hooks.h"
#include "util/archive/archive_file.h"
#include "util/image/pcx_image.h"

bool LoadZoneArchiveMap(ArchiveFile& zoneArchive, const char* name, PcxImage& image, bool withPalette) {
    // Freed before any check, so a failed lookup cannot leave the previous map in the caller's
    // image.
    image.Free();
    if (!zoneArchive.IsOpen() || !zoneArchive.HasEntry(name)) {
        return false;
    }
    std::uint32_t size = 0;
    const std::uint8_t* data = zoneArchive.ReadEntry(name, &size);
    if (data == nullptr || image.Load(data, size, withPalette) != 0) {
        WorldDebugLog("*** Error loading PCX [%s] from archive", name);
        return false;
    }
    return true;
}

bool LoadZoneMap(const char* name, ArchiveFile* deltaArchive, ArchiveFile& zoneArchive, PcxImage& image,
                 bool withPalette) {
    if (deltaArchive != nullptr && deltaArchive->IsOpen() && deltaArchive->HasEntry(name)) {
        return LoadZoneArchiveMap(*deltaArchive, name, image, withPalette);
    }
    return LoadZoneArchiveMap(zoneArchive, name, image, withPalette);
}

std::uint8_t MapPixel(const PcxImage& image, int column, int row) {
    if (!image.IsLoaded() || column < 0 || row < 0 || column >= image.Width() || row >= image.Height()) {
        return 0;
    }
    // Rows lie one after another: in a map 256 wide, column 3 of row 2 is at 2 * 256 + 3 = 515.
    return image.Pixels()[static_cast<std::size_t>(row) * static_cast<std::size_t>(image.Width()) +
                          static_cast<std::size_t>(column)];
}

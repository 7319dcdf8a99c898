#pragma once

#include <cstdint>

class ArchiveFile;
class PcxImage;

// Reads a PCX map from the delta archive when it is open and holds the entry,
// else from the zone archive. False when neither holds it or it does not
// decode ("*** Error loading PCX [%s] from archive" in the debug log); the
// image is then not loaded.
bool LoadZoneMap(const char* name, ArchiveFile* deltaArchive, ArchiveFile& zoneArchive, PcxImage& image,
                 bool withPalette = false);
// The same from the zone archive alone.
bool LoadZoneArchiveMap(ArchiveFile& zoneArchive, const char* name, PcxImage& image, bool withPalette = false);

// The pixel of a map at (column, row), 0 when the map is not loaded or the
// point lies outside it.
std::uint8_t MapPixel(const PcxImage& image, int column, int row);

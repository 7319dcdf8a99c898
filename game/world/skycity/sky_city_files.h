#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ArchiveFile;

// The lists of a sky-city zone's "DAT%03d.MPK": template NIFs (chunks),
// rooms and props that place them, and the portals between rooms. Lines end
// with CR, LF or both; every line is one record, missing fields read 0 (-1
// for indices).

struct SkyCityPlaceLine {
    std::int16_t templateIndex = -1;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float angle = 0.0f;  // radians
    float axisX = 0.0f, axisY = 0.0f, axisZ = 0.0f;
    std::uint8_t flagA = 0;
    std::uint8_t flagB = 0;
    std::int16_t roomIndex = -1;  // props only
};

struct SkyCityPortalLine {
    std::int16_t from = -1;
    std::int16_t to = -1;
};

struct SkyCityLists {
    std::vector<std::string> chunks;  // NIF names, at most 63 characters
    std::vector<SkyCityPlaceLine> rooms;
    std::vector<SkyCityPlaceLine> props;
    std::vector<SkyCityPortalLine> portals;
    bool portalsFound = false;
    // sector.dat
    int noSky = 0;
    std::string skyNif;
    int materialEmittance = 0;
    int vertexEmittance = 0;
};

// At most this many records of each list are read (the counts are 16-bit).
inline constexpr std::size_t kSkyCityListLimit = 32767;

// Reads the five entries of the open archive. Template and room indices are
// checked against the lists later, by the loader.
void ReadSkyCityLists(ArchiveFile& archive, SkyCityLists& lists);

/*
 * Cuts the input into an eight-byte header, keep records and markers, and delivers them to a new
 * map for each realm. The header gives the counts, the selection and the relic values. The
 * selection is made before the records arrive, and only then are the info lines, claimants and
 * activity markers checked.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <vector>

#include "ui/windows/frontier/realm_war_map.h"

// Keep, tower and marker records of any content, delivered to the four maps
// with any selection, stay within the maps' records and lists, and the info
// lines never run past the record's claimant field.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8) return 0;
    const int keepCount = data[0] % 40;
    const int markerCount = data[1] % 24;
    const int selection = static_cast<std::int8_t>(data[2]);
    std::int32_t relics[kWarRelicValues];
    // Five header bytes are used in turn for all the values, each reduced to 0 to 109.
    for (int i = 0; i < kWarRelicValues; ++i) relics[i] = data[3 + i % 5] % 110;
    data += 8;
    size -= 8;
    std::vector<RealmWarKeepStatus> records(static_cast<std::size_t>(keepCount));
    // Records the input is too short to fill stay zeroed, and markers get only the bytes left
    // after the records.
    const std::size_t recordBytes = std::min(size, records.size() * sizeof(RealmWarKeepStatus));
    if (recordBytes > 0) std::memcpy(records.data(), data, recordBytes);
    std::vector<RealmWarMarker> markers(static_cast<std::size_t>(markerCount));
    const std::size_t markerBytes = std::min(size - recordBytes, markers.size() * sizeof(RealmWarMarker));
    if (markerBytes > 0) std::memcpy(markers.data(), data + recordBytes, markerBytes);
    for (int map = 0; map < kWarMapRealms; ++map) {
        RealmWarMap war(map);
        // Selections 0 to 63 pick a keep from -1 to 10. The others pick a tower by a remainder
        // that keeps its sign, so -128 gives -8.
        if (selection >= 0 && selection < 64)
            war.SelectKeep(selection % 12 - 1);
        else
            war.SelectTower(selection % 30);
        war.SetKeepStatus(records.data(), keepCount);
        war.SetTowerStatus(records.data(), keepCount);
        war.SetRelicLocations(relics);
        // The unsigned product wraps, spreading the small selection over the 32 flag bits.
        war.SetRealmFlags(static_cast<std::uint32_t>(selection) * 2654435761u);
        war.SetMarkers(WarMarkerKind::Activity, markers.data(), markerCount);
        war.SetMarkers(WarMarkerKind::Presence, markers.data(), markerCount);
        for (int line = 0; line < kWarMapInfoLines; ++line)
            if (war.InfoLine(line).size() > 160) std::abort();
        for (int k = 0; k < kWarMapKeeps; ++k)
            if (std::strlen(war.Keep(k).claimant) >= kWarClaimantSize) std::abort();
        for (int list = 0; list < kWarMarkerLists; ++list)
            for (int slot = 0; slot < kWarMarkersPerList; ++slot) {
                const RealmWarMarker& marker = war.Marker(WarMarkerKind::Activity, list, slot);
                // A list of 0 marks an empty slot; filled ones count from 1. In map 1, slot list 2
                // must hold list 3 and a zone from 16 to 31.
                if (marker.list != 0 && (marker.list != list + 1 || (marker.zone >> 4) != map)) std::abort();
            }
    }
    return 0;
}

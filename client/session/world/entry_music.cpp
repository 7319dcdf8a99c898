/*
 * Picks the music for entering a region and plays it. PlayEntryMusic starts from the default track
 * and lets ChooseEntryMusic replace it when the zone data can be read. The choice is either a
 * track number or a name, and HandleOf looks it up in the sound manager accordingly.
 */
#include "client/session/world/entry_music.h"

#include <cstdio>

#include "client/state/installed_content.h"
#include "game/world/zones/region_zones.h"
#include "sound/manager/sound_manager.h"
#include "sound/system/sound_system.h"
#include "util/ini/ini_reader.h"
#include "util/stream/archive_entry_stream.h"
#include "util/text/number_text.h"

namespace {

void RegionSection(int region, char* out, std::size_t size) {
    // Region 7 gives "region007".
    std::snprintf(out, size, "region%03d", region);
}

EntryMusicChoice ChoiceOfName(const char* name) {
    EntryMusicChoice choice;
    // A name longer than 256 characters is cut to fit.
    std::snprintf(choice.name, sizeof(choice.name), "%s", name);
    if (name[0] >= '0' && name[0] <= '9') {
        choice.isTrackNumber = true;
        choice.trackNumber = ParseInt(name);
    }
    return choice;
}

int HandleOf(const EntryMusicChoice& choice) {
    return choice.isTrackNumber ? TheSoundManager().FindMp3ById(choice.trackNumber)
                                : TheSoundManager().FindByName(choice.name);
}

}  // namespace

EntryMusicChoice ChooseEntryMusic(MemoryStream& zonesDat, int region, bool ashcrownContent) {
    IniReader reader(zonesDat);
    char section[32];
    RegionSection(region, section, sizeof(section));
    reader.FindSection(section);
    int proxy = 0;
    reader.GetInt("proxy_region", &proxy, 0);
    // The proxy is followed one step: a "proxy_region" in the proxy's own section is not read.
    // From here on the keys come from the proxy's section, the Ashcrown one included.
    if (proxy != 0) {
        RegionSection(proxy, section, sizeof(section));
        reader.FindSection(section);
    }
    char name[kEntryMusicNameSize];
    reader.GetString("entry_music", name, sizeof(name), kDefaultEntryMusic);
    if (ashcrownContent) {
        char ashcrown[kEntryMusicNameSize];
        // The empty default means that a missing key leaves the ordinary entry music in place.
        reader.GetString("Ashcrown_entry_music", ashcrown, sizeof(ashcrown), "");
        if (ashcrown[0] != '\0') {
            return ChoiceOfName(ashcrown);
        }
    }
    return ChoiceOfName(name);
}

void PlayEntryMusic(int region) {
    if (SoundOutputOn == 0) {
        return;
    }
    // Set first, so that there is a track to play without zone data.
    EntryMusicChoice choice = ChoiceOfName(kDefaultEntryMusic);
    ArchiveEntryStream zonesDat(kZonesEntry, kZonesArchive);
    if (zonesDat.HasData()) {
        choice = ChooseEntryMusic(zonesDat, region, InstalledContent().ashcrownContent != 0);
    }
    PlayMusicHandle(HandleOf(choice), 1.0f, false);
}

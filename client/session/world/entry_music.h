#pragma once

class MemoryStream;

// The music that greets the player on entering a region.

inline constexpr char kDefaultEntryMusic[] = "mp3_Enter_Ruroro";
inline constexpr int kEntryMusicNameSize = 257;

// A name that begins with a digit is a track number; any other is a name.
struct EntryMusicChoice {
    bool isTrackNumber = false;
    int trackNumber = 0;
    char name[kEntryMusicNameSize] = {};
};

// The entry music of a region by "zones.dat": its section's "entry_music"
// (or the proxy region's section when "proxy_region" is set), replaced by a
// non-empty "Ashcrown_entry_music" when the Ashcrown content is installed.
EntryMusicChoice ChooseEntryMusic(MemoryStream& zonesDat, int region, bool ashcrownContent);
// Plays the entry music of the region when sound output is on: the default
// track when "zones.dat" of "zones/zones.mpk" cannot be opened.
void PlayEntryMusic(int region);

// Sound tables and zone sound regions from untrusted text. The first byte
// picks the reader: a sound table of the creatures' shape, or a zone's
// sounds.dat whose regions then run a few frames at points of the zone.

#include "fuzz/sound/silent_sound_driver.h"
#include "platform/file/memory_files.h"
#include "sound/manager/sound_manager.h"
#include "sound/system/sound_tables.h"
#include "sound/zone/zone_sound_config.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 1 << 16)
        return 0;
    SoundDriver& driver = SilentSoundDriver();
    static SoundManager manager(driver);
    const char* text = reinterpret_cast<const char*>(data + 1);
    if (data[0] % 2 == 0) {
        SoundTable table(250, 25, true, true);
        table.Load(text, size - 1, manager);
        for (int row = 0; row <= 251; row += 25)
            table.Handle(row, row % 40 - 3);
        return 0;
    }
    // The file is read from memory; the regions are made once and reset
    // after every input, as the game resets them on a change of zone.
    constexpr char kPath[] = "zones/zone001/sounds.dat";
    SetMemoryFile(kPath, std::vector<std::uint8_t>(data + 1, data + size));
    static ZoneSoundConfig zone(driver, manager);
    zone.Load(kPath);
    RegionSurroundings around;
    around.zoneUnderPlayer = data[0] == 245 ? 245 : 1;
    for (int frame = 0; frame < 8; ++frame) {
        FuzzSoundTime() += 700;
        around.underWater = frame % 3 == 0;
        around.weatherIntensity = frame % 2;
        zone.Frame(static_cast<float>(frame * 11000), frame * 1000, frame * 700, around);
        driver.SoundDriverFrame();
    }
    zone.Reset();
    driver.StopAllVoices();
    return 0;
}

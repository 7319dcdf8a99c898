/*
 * Collects facts about the display, the graphics adapter, the installed content and the chosen
 * character into one fixed byte record. BuildClientCapabilities clears the record and then places
 * each value at its own offset. The helpers either return a packed byte or write into the record
 * directly, and those that write rely on it having been cleared. Offsets and bit numbers are the
 * message format, so they cannot be moved on this side alone.
 */
#include "client/messages/client_capabilities.h"

#include <cstring>
#include <string>

#include "client/diagnostics/system_report.h"
#include "client/state/client_state.h"
#include "client/state/display_settings.h"
#include "client/state/installed_content.h"
#include "game/state/settings/character_versions.h"
#include "game/state/settings/menu_options.h"
#include "game/world/tables/world_tables.h"
#include "ui/manager/calls/ifm_capability.h"
#include "ui/pregame/screens/character_slots.h"
#include "ui/pregame/screens/pregame_capability_values.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_file.h"
#include "util/system/system_info.h"

namespace {

constexpr int kVersionBitsOffset = 8;
constexpr int kRacesPerGender = 18;
constexpr int kVersionBits = 2 * kRacesPerGender;

std::uint8_t Bit(bool on, int bit) {
    return on ? static_cast<std::uint8_t>(1u << bit) : 0;
}

std::uint8_t OptionBits() {
    // The mode is fetched once and compared twice, so at most one of bits 5 and 6 is set.
    const int figureMode = SelectFigureMode();
    return Bit(MenuOptions().tree != 0, 0) | Bit(IsOldTerrainMode(), 1) | Bit(IsOldRiverMode(), 2) |
           Bit(Client().run.windowedMode != 0, 3) | Bit(Client().run.secondInstance != 0, 4) | Bit(figureMode == 1, 5) |
           Bit(figureMode == 2, 6) | Bit(IsOldShadowMode(), 7);
}

// Bit 7, the skin precache flag, stays 0: no session precaches skins.
std::uint8_t AdapterBits() {
    int classicNameFont = 0;
    // The setting is read from the user's file on each call, and the local's 0 is also the default
    // when the entry is absent.
    IniGetInt(UserSettingsPath().c_str(), "main", "ClassicNameFont", &classicNameFont, 0, false);
    return Bit(IsFeatureSupported(0), 0) | Bit(IsFeatureSupported(1), 1) | Bit(IsFeatureSupported(2), 2) |
           Bit(IsFeatureSupported(3), 3) | Bit(IsFeatureSupported(4), 4) | Bit(classicNameFont != 0, 5) |
           Bit(PregameCapabilityValues().flag != 0, 6);
}

// Major and minor share one decimal number: version 3.0 gives 30.
std::uint8_t ShaderVersion(std::uint32_t major, std::uint32_t minor) {
    return static_cast<std::uint8_t>(major * 10 + minor);
}

// The chosen slot's first value (0 when negative) plus 100, plus 50 when its
// second value is 1; and its third value.
void WriteSlotValues(std::uint8_t* out) {
    const CharacterChoice& chosen = Client().choice;
    // Without a valid chosen slot, bytes 14 and 16 keep the 0 from the initial clear.
    if (chosen.lastSlot < 0 || chosen.lastSlot >= kCharacterSlots) {
        return;
    }
    const CharacterSlotRecord& slot = CharacterSlots[chosen.lastSlot];
    // The stored byte is read as signed, so 200 counts as -56 and is raised to 0. A first value of
    // 20 with a second value of 1 gives 170.
    const int first = static_cast<std::int8_t>(slot.values180[0]);
    out[14] = static_cast<std::uint8_t>((first < 0 ? 0 : first) + 100 + (slot.values180[1] == 1 ? 50 : 0));
    out[16] = slot.values180[2];
}

// Bytes 8..12: bit i is set when the figure version of race i (gender 0,
// i below 18) or race i - 18 (gender 1) is not 0; all clear without the
// newer figures.
void WriteFigureVersionBits(std::uint8_t* out) {
    if (SkellmoorFigures() == 0) {
        return;
    }
    for (int i = 0; i < kVersionBits; ++i) {
        const int gender = i < kRacesPerGender ? 0 : 1;
        if (GetCharacterVersion(i - gender * kRacesPerGender, gender) != 0) {
            // For i = 20 the gender is 1 and the race 2, and the result is bit 4 of byte 10. The
            // 36 bits end in the middle of byte 12.
            out[kVersionBitsOffset + i / 8] |= Bit(true, i % 8);
        }
    }
}

}  // namespace

// The caller must provide kClientCapabilitiesSize bytes. The clear comes first because the figure
// bits are added with OR and because bytes 7 and 18 to 25 are not written at all.
void BuildClientCapabilities(std::uint8_t* out) {
    std::memset(out, 0, kClientCapabilitiesSize);
    int width = 0;
    int height = 0;
    GetWorldResolution(&width, &height);
    const AdapterFacts& adapter = Adapter();
    // Sizes are sent in tens of pixels to fit a byte: 1920 by 1080 gives 192 and 108.
    out[0] = static_cast<std::uint8_t>(width / 10);
    out[1] = static_cast<std::uint8_t>(height / 10);
    out[2] = OptionBits();
    out[3] = AdapterBits();
    // Memory is counted in steps of 64 MB. Adding 1 makes up for a figure that comes out one
    // short: 8191 still gives 128.
    out[4] = static_cast<std::uint8_t>((GetPhysicalMemoryMB() + 1) / 64);
    out[5] = ShaderVersion(adapter.vertexShaderMajor, adapter.vertexShaderMinor);
    out[6] = ShaderVersion(adapter.pixelShaderMajor, adapter.pixelShaderMinor);
    WriteFigureVersionBits(out);
    out[13] = IFM_CapabilityByte();
    WriteSlotValues(out);
    // Bit 5 is set unconditionally. Bit 7 has the opposite sense to bits 0 and 1, as it reports
    // content that is missing.
    out[15] = Bit(IsHousingDataPresent(false), 0) | Bit(IsMarchfallInstalled(), 1) | Bit(true, 5) |
              Bit(InstalledContent().zoneSetAMissing != 0, 7);
    out[17] = Bit(PregameCapabilityValues().byte != 0, 0) | Bit(InstalledContent().zoneSetBMissing != 0, 1) |
              Bit(InstalledContent().tutorialPresent != 0, 2) | Bit(InstalledContent().newTownsPresent != 0, 4) |
              Bit(InstalledContent().ashcrownContent != 0, 5) | Bit(InstalledContent().quendralLoadingPresent != 0, 6);
    out[26] = static_cast<std::uint8_t>(GetWindowsVersion());
}

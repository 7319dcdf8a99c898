#pragma once

#include <array>

// What the options window shows and applies, as its controls hold it: combo
// entries and check marks.
struct OptionValues {
    static constexpr int kNameChecks = 7;
    static constexpr int kQuickbars = 3;

    int nameStyleEntry = 0;  // 0 Colored, 1 Classic
    std::array<int, 4> levels{};  // sounds, music, ambient sounds, ambient music: 0..10
    int effects = 0;
    int clipPlane = 0;
    int shadowCasters = 0;
    int figureClipEntry = 0;  // 0, 1, 2 for 0, 4, 8
    std::array<bool, kNameChecks> nameChecks{};  // check boxes 1009..1015
    std::array<bool, kQuickbars> quickbars{};
};

// The name-plate mask bit of check box 1009 + i.
int NameCheckBit(int iCheck);
// Figure clip 0, 4, 8 to entry 0, 1, 2 and back; others give entry 0 and
// clip 0.
int FigureClipEntry(int iFigureClip);
int FigureClipOfEntry(int iEntry);

// The live settings as the window shows them.
OptionValues ReadCurrentOptions();
// OK: name plates, effects, shadows, clip distances, quick bars, then the
// option menus. The volumes are not touched: they apply when chosen.
void ApplyOptionValues(const OptionValues& kValues);
// A volume combo 0..3 applies its level at once.
void ApplyVolume(int iVolume, int iLevel);

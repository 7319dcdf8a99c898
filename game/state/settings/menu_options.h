#pragma once

#include <cstdint>
#include <string>

// The player's settings in user.dat: the option menus (each item stored as
// the index of its choice under [section] "item%d"), looked up in user.dat,
// then the graphics card's profile file, then the installation's menu.dat;
// the saved account name; and the first-run defaults.

inline constexpr int kMenuSectionCount = 9;

enum MenuSection : int {
    kMenuResolution = 0,
    kMenuGame = 1,
    kMenuConfigure = 2,
    kMenuPerformance = 3,
    kMenuShadows = 4,
    kMenuWater = 5,
    kMenuInterface = 6,
    kMenuSound = 7,
    kMenuInternal = 8,
};

// Item numbers that other code writes directly; the options window and the
// sleep command use these so that every writer and the load agree.
inline constexpr int kPerformanceClipPlaneItem = 1;
inline constexpr int kPerformanceFigureLodItem = 2;
inline constexpr int kPerformanceFigureClipItem = 3;
inline constexpr int kPerformanceWindowedItem = 6;
inline constexpr int kPerformancePrecacheItem = 7;
inline constexpr int kPerformanceSleepItem = 8;
inline constexpr int kWaterKindItem = 1;
inline constexpr int kWaterReflectionQualityItem = 2;
inline constexpr int kWaterReflectionUpdateItem = 3;
inline constexpr int kInterfaceSkinItem = 1;

// The values the option menus set.
struct MenuOptionWords {
    int screenSize = 0;
    int mouseCapture = 0;
    int mouseLook = 0;
    int mouseSensitivity = 0;
    int clipPlane = 0;
    int figureLod = 0;
    int figureClip = 0;
    int windowed = 0;
    int precache = 0;
    int sleepMode = 0;
    int shadow = 0;          // shadow detail; 2 the classic shadows
    int shadowCasters = 0;
    int quality = 0;         // water kind; 1 the classic water, 2 the older figure water
    int reflectionSize = 0;  // pixels: 128, 256 or 512
    int reflectionInterval = 0;  // frames: 2, 5 or 10
    int skin = 0;
    int chatFont = 0;
    int soundVolume = 0;
    int musicVolume = 0;
    int ambientVolume = 0;
    int ambientMusicVolume = 0;
    int tree = 1;            // tree kind; 0 the classic trees
    int terrain = 1;         // 0 the classic terrain textures
    int interfaceChoice = 0;
    int hardwareFigures = 0;
    int waterCompat = 0;
};
MenuOptionWords& MenuOptions();
// The figure-shadow texture exponent of a shadow-detail choice: 10 for high
// detail (0), 9 for low detail (1), else 0 (no projected figure shadow).
int ShadowTextureExponent(int shadowChoice);

// The section's name, nullptr outside 0..8.
const char* MenuSectionName(int section);
// The number of choices of an item (0 for a navigation-only item count of
// its entries); -1 when there is no such item.
int MenuItemChoiceCount(int section, int item);
// The chosen index of an item: user.dat, then the card profile, then
// menu.dat; 0 when missing everywhere.
int GetMenuOption(int section, int item);
void SetMenuOption(int section, int item, int index);
// Reads every item, resets indexes outside the item's choices to 0 and sets
// the bound values.
void LoadMenuOptions();
// Only the skins at indexes 0, 4 and 7 may stay chosen.
void RestrictSkinChoice();

// What the start-up learned of the display adapter.
struct AdapterTraits {
    std::uint32_t quirks = 0;  // the adapter quirk bits
    int pixelShaderMajor = 0;
    int vertexShaderMajor = 0;
};
void SetAdapterTraits(const AdapterTraits& traits);
// The card profile file: "gf2.dat", "gf3.dat", "gf4.dat" or "gffx5200.dat".
const char* SelectCardProfile();

// Login fields: every byte below 255 raised by one, and back.
void EncodeSavedField(std::string& text);
std::string DecodeSavedField(const std::string& text);
// Saves the account name encoded under [main] "account" (empty when saving
// is off). The password is never stored: a password left by an older
// client is removed.
void SaveLoginFields(const char* account, bool save);
// The saved account name, decoded; empty when none.
std::string LoadSavedAccount();


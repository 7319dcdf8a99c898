/*
 * Turns a font definitions file into the numbered fonts of a set. Loading empties every slot,
 * reads the shared defaults once, and then either walks one section per slot or, when the
 * definitions cannot be opened, fills the slots from a fixed table. A section builds its font
 * according to its type, taking missing face settings from the defaults. System-face fonts also
 * receive the set's shared face files, so they depend on the set staying alive.
 */
#include "ui/framework/text/font_set.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "util/text/code_page.h"
#include "platform/file/file_system.h"
#include "ui/framework/text/gdi_pixel_font.h"
#include "ui/framework/text/pixel_font.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_file.h"

namespace {

constexpr const char* kDefaultsFile = "fonts\\defaults.dat";
constexpr const char* kDefaultsSection = "defaults";

struct BuiltInFont {
    const char* file;
    int colors;
};

// The position in the table is the slot number, so arial11.bmp is built three times, for slots 1,
// 8 and 10. Reordering rows would change which font a number draws.
constexpr BuiltInFont kBuiltIn[] = {
    {"9font.bmp", 7},     {"arial11.bmp", 11}, {"14font.bmp", 7},   {"16font.bmp", 7}, {"cbasker9.bmp", 7},
    {"arial9.bmp", 11},   {"brit9gry.bmp", 11}, {"brt11blk.bmp", 7}, {"arial11.bmp", 11}, {"5font.bmp", 7},
    {"arial11.bmp", 11},  {"arial9.bmp", 11},  {"9font.bmp", 7},
};

struct FontDefaults {
    int charsetMode = 0;
    char ttf[64] = {};
    char face[64] = {};
};

FontDefaults ReadDefaults()
{
    FontDefaults kDefaults;
    int iCharset = 0;
    IniGetInt(kDefaultsFile, kDefaultsSection, "charset", &iCharset, 0, false);
    // Values other than 1 and 2 fall back to 0, so 3 or -1 acts like a missing key.
    kDefaults.charsetMode = iCharset == 1 || iCharset == 2 ? iCharset : 0;
    IniGetString(kDefaultsFile, kDefaultsSection, "ttf", kDefaults.ttf, sizeof(kDefaults.ttf), "", false);
    // The active code page picks which face key is read, so one defaults file can name two faces.
    IniGetString(kDefaultsFile, kDefaultsSection, IsOemCodePage() ? "face" : "english_face", kDefaults.face,
                 sizeof(kDefaults.face), "", false);
    return kDefaults;
}

// A null name counts as a file that cannot be opened. The file is closed at once, since the ini
// calls take its name.
bool CanOpen(const char* pcFileName)
{
    std::FILE* pkFile = pcFileName ? PathOpen(pcFileName, "r") : nullptr;
    if (!pkFile)
        return false;
    std::fclose(pkFile);
    return true;
}

std::unique_ptr<PixelFont> MakeGdiFont(const char* pcFile, const char* pcSection, const FontDefaults& kDefaults,
                                       GlyphFaceFiles& kFaceFiles)
{
    // The key's presence alone selects the alternate colour set.
    char acProbe[8];
    const bool bColorSet = IniGetString(pcFile, pcSection, "colorset", acProbe, sizeof(acProbe), nullptr, false) != 0;
    // Any non-zero value sets the flag, so 2 works like 1, while a missing key reads as 0 and adds
    // nothing.
    auto Flag = [&](const char* pcKey, int iFlag) {
        int iValue = 0;
        IniGetInt(pcFile, pcSection, pcKey, &iValue, 0, false);
        return iValue != 0 ? iFlag : 0;
    };
    int iHeight = 0;
    IniGetInt(pcFile, pcSection, "height", &iHeight, 0, false);
    const int iFlags = Flag("bold", GdiPixelFont::FLAG_BOLD) | Flag("shadow", GdiPixelFont::FLAG_SHADOW) |
                       Flag("antialias", GdiPixelFont::FLAG_ANTIALIAS) | Flag("rgb", GdiPixelFont::FLAG_RGB);
    char acTtf[256];
    char acFace[256];
    // The section's own value wins, and the one from the defaults file is passed as the fallback.
    IniGetString(pcFile, pcSection, "ttf", acTtf, sizeof(acTtf), kDefaults.ttf, false);
    IniGetString(pcFile, pcSection, "face", acFace, sizeof(acFace), kDefaults.face, false);
    return std::make_unique<GdiPixelFont>(iHeight, iFlags, kDefaults.charsetMode,
                                          bColorSet ? GdiPixelFont::COLOR_SET_ALTERNATE
                                                    : GdiPixelFont::COLOR_SET_NORMAL,
                                          acFace, acTtf, &kFaceFiles);
}

}  // namespace

FontSet::FontSet() = default;
FontSet::~FontSet() = default;

void FontSet::SetSlot(int iSlot, std::unique_ptr<PixelFont> spFont)
{
    if (iSlot < 0 || iSlot >= kSlots)
        return;
    m_aspSlots[iSlot].reset();
    m_aspSlots[iSlot] = std::move(spFont);
}

void FontSet::ReleaseSlot(int iSlot) { SetSlot(iSlot, nullptr); }

void FontSet::ReleaseAll()
{
    for (int i = 0; i < kSlots; ++i)
        ReleaseSlot(i);
}

PixelFont* FontSet::Get(int iSlot) const
{
    return iSlot >= 0 && iSlot < kSlots ? m_aspSlots[iSlot].get() : nullptr;
}

FontSet& LoadFontSet(FontSet& kSet, const char* pcFileName, int)
{
    // Slots whose section names no known type are not written below, so without this they would
    // keep the fonts of an earlier load.
    kSet.ReleaseAll();
    const FontDefaults kDefaults = ReadDefaults();
    if (!CanOpen(pcFileName)) {
        for (int i = 0; i < static_cast<int>(std::size(kBuiltIn)); ++i)
            kSet.SetSlot(i, std::make_unique<BitmapPixelFont>(GetFolderPath(kFontsFolder, kBuiltIn[i].file),
                                                              kBuiltIn[i].colors));
        return kSet;
    }
    for (int i = 0; i < FontSet::kSlots; ++i) {
        char acSection[16];
        // The precision pads to two digits, giving font00 for slot 0 and font15 for slot 15.
        std::snprintf(acSection, sizeof(acSection), "font%-2.2d", i);
        char acType[63];
        // A missing type reads as "none", which matches neither branch and leaves the slot empty.
        // The comparison ignores case.
        IniGetString(pcFileName, acSection, "type", acType, sizeof(acType), "none", false);
        if (strcasecmp(acType, "bitmap") == 0) {
            char acFile[63];
            int iColors = 1;
            IniGetString(pcFileName, acSection, "file", acFile, sizeof(acFile), "none", false);
            IniGetInt(pcFileName, acSection, "colors", &iColors, 1, false);
            kSet.SetSlot(i, std::make_unique<BitmapPixelFont>(acFile, iColors));
        } else if (strcasecmp(acType, "gdi") == 0) {
            kSet.SetSlot(i, MakeGdiFont(pcFileName, acSection, kDefaults, kSet.GetFaceFiles()));
        }
    }
    return kSet;
}

#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/framework/text/pixel_font.h"

class GlyphFace;
class GlyphFaceFiles;

// The fixed colour table of every 8-bit text canvas: 256 distinct colours
// roughly ordered by brightness, black first and white last. Entries are
// red, green, blue and a zero byte, the order the pixel copier reads. Made
// once, on first use, and shared by all GDI pixel fonts.
class GdiTextPalette {
public:
    static constexpr int kEntries = 256;

    static const GdiTextPalette& Get();

    const std::uint8_t* Entries() const { return m_aucEntries.data(); }
    // The entry nearest to the colour among entries 1 to 255: ink never
    // takes entry 0, the canvas's transparent colour.
    int NearestInk(int iRed, int iGreen, int iBlue) const;

private:
    GdiTextPalette();

    std::array<std::uint8_t, 4 * kEntries> m_aucEntries{};
};

// A pixel font rendered from a system face: the whole text is drawn into a
// canvas 1600 pixels wide and at most 200 high (8-bit with the shared
// palette, or 32-bit in rgb mode) and the used rectangle is copied out with
// the cleared pixel as the colour key. Each draw clears, paints and copies
// only the canvas's corner that the text and its shadow reach and the target
// shows, so the canvas and the coverage are held only as large as the largest
// such corner so far, and are not cleared when made.
class GdiPixelFont : public PixelFont {
public:
    enum Flags : int { FLAG_BOLD = 1, FLAG_ANTIALIAS = 2, FLAG_SHADOW = 8, FLAG_RGB = 16 };
    enum ColorSet : int { COLOR_SET_NORMAL = 101, COLOR_SET_ALTERNATE = 102 };
    static constexpr int kCanvasWidth = 1600;
    static constexpr int kCanvasHeight = 200;
    static constexpr int kIndexedColors = 12;
    static constexpr std::uint32_t kShadowColor = 0x010101;

    // The face is opened through the given files, which must outlive the
    // font, or on its own without them.
    GdiPixelFont(int iHeight, int iFlags, int iCharsetMode, int iColorSet, const char* pcFace, const char* pcFontFile,
                 GlyphFaceFiles* pkFaceFiles = nullptr);
    ~GdiPixelFont() override;

    void MeasureWide(const char16_t* pwText, PixelTextSize& kSize) override;
    void MeasureNarrow(const char* pcText, PixelTextSize& kSize) override;
    int DrawNarrow(int iX, int iY, int iColor, const char* pcText, UIImageElement* pkTarget) override;
    int DrawWide(int iX, int iY, int iColor, const char16_t* pwText, UIImageElement* pkTarget) override;
    int GetHeight() override { return m_iHeight + 2; }
    int GetColorCount() override { return 11; }

    int GetFlags() const { return m_iFlags; }
    int GetColorSet() const { return m_iColorSet; }
    // 129 for Korean, 128 for Japanese, 1 for the default set.
    int GetCharset() const { return m_iCharset; }
    int GetRequestedHeight() const { return m_iHeight; }
    const std::string& GetFace() const { return m_kFace; }
    const std::string& GetFontFile() const { return m_kFontFile; }
    // The text colour as 0xRRGGBB: an index below 12 into the colour set's
    // table, any other value a colour with red in the low byte.
    std::uint32_t ResolveColor(int iColor) const;

private:
    // The text's advance and the face's height; piReach, when given, takes
    // the furthest the pen gets along the text from where it starts.
    PixelTextSize Extent(const char16_t* pwText, int* piReach = nullptr) const;
    // The corner of the canvas a draw clears, paints and copies from.
    struct CanvasWindow {
        int columns;
        int rows;
    };
    // Paints the text, laid out over iColumns columns, into the window.
    void Paint(const char16_t* pwText, int iX, int iY, std::uint32_t uiRgb, int iColumns, const CanvasWindow& kWindow);
    // Makes the canvas and the coverage hold at least the window.
    void HoldCanvas(const CanvasWindow& kWindow);
    void StoreInk(int iX, int iY, std::uint8_t ucCoverage, std::uint32_t uiRgb);
    int DrawText(int iX, int iY, int iColor, const char16_t* pwText, UIImageElement* pkTarget);

    std::unique_ptr<GlyphFace> m_spFace;
    // None in rgb mode.
    const GdiTextPalette* m_pkPalette = nullptr;
    int m_iHeight;
    int m_iFlags;
    int m_iColorSet;
    int m_iCharset;
    bool m_bShadow;
    bool m_bRgb;
    std::string m_kFace;
    std::string m_kFontFile;
    int m_iBytesPerPixel;
    int m_iCanvasRows;
    CanvasWindow m_kHeld{0, 0};
    std::unique_ptr<std::uint8_t[]> m_spCanvas;
    std::unique_ptr<std::uint8_t[]> m_spCoverage;
    std::array<std::int16_t, 256> m_aiInkCache{};
};

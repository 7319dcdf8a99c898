#pragma once

#include <cstdint>
#include <string>

#include "engine/core/object/object_ref.h"
#include "ui/framework/core/blink_timer.h"

class FontWidthTable;
class IconTable;
class ScreenImage;
class UIImageElement;
class UIOverlay;
class UITexture;

// What is being dragged or held: a slot kind, an index and a value.
struct DragSelection {
    int kind = -1;
    int index = -1;
    int object = 0;
};

// A small picture of one icon with an optional label, a tint and a timed
// pulse or flash, shown as a screen image (the interface's drag icon, and
// the slots of some code-built windows).
class DragIcon {
public:
    static constexpr size_t kLabelCapacity = 31;
    static constexpr float kDimmed = 0.8f;

    // Labels are drawn in font 9 of the font table (none without one).
    DragIcon(FontWidthTable* pkFonts, const IconTable* pkIcons, bool bBig);
    virtual ~DragIcon();
    DragIcon(const DragIcon&) = delete;
    DragIcon& operator=(const DragIcon&) = delete;

    // Redraws when asked, then steps the blink (once a frame, and after
    // every change).
    virtual void Update();
    virtual void Undim();
    virtual void Dim();

    // Tint components 0 to 255; -1 shows nothing.
    void SetIcon(int iId, float fRed, float fGreen, float fBlue);
    void SetPosition(int iX, int iY);
    void SetLabel(const char* pcText, uint16_t usColor);
    // A pulse (1) or flash (2) for the time; 0 ms stops it.
    void SetFlash(int iMode, int iMilliseconds);
    void ApplyBrightness(float fBrightness);
    void Draw(UIOverlay* pkOverlay);
    // One blink step at a tick count.
    void StepBlink(uint32_t uiNow);

    DragSelection selection;
    // The owner sets it; the interface draws its drag icon only while set.
    bool active = false;

    int GetIconId() const { return m_iIconId; }
    int GetAlpha() const { return m_iAlpha; }
    float GetBrightness() const { return m_fBrightness; }
    bool IsDimmed() const { return m_bDimmed; }
    int GetSize() const { return m_iSize; }
    int GetX() const { return m_iX; }
    int GetY() const { return m_iY; }
    const std::string& GetLabel() const { return m_kLabel; }
    uint16_t GetLabelColor() const { return m_usLabelColor; }
    const BlinkTimer& GetBlink() const { return m_kBlink; }
    ScreenImage* GetImage() const { return m_spImage; }
    UIImageElement* GetPicture() const { return m_spPicture; }

private:
    void Show(bool bShown);
    void Redraw();
    void DrawLabel();

    FontWidthTable* m_pkFonts;
    const IconTable* m_pkIcons;
    int m_iAlpha = 0;
    float m_fBrightness = 1.0f;
    uint16_t m_usLabelColor = 0;
    float m_afTint[3] = {255.0f, 255.0f, 255.0f};
    int m_iX = 0;
    int m_iY = 0;
    int m_iIconId = -1;
    bool m_bBig;
    int m_iSize;
    bool m_bDimmed = false;
    bool m_bRedraw = false;
    BlinkTimer m_kBlink;
    std::string m_kLabel;
    ObjectRef<UIImageElement> m_spPicture;
    ObjectRef<UITexture> m_spTexture;
    ObjectRef<ScreenImage> m_spImage;
};

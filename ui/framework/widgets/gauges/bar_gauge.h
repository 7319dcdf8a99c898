#pragma once

#include "engine/core/object/object_ref.h"

class ScreenImage;
class UIImageElement;
class UIOverlay;
class UITexture;

// A code-built gauge of a background picture and a fill picture showing a
// percentage: the fill shows the left part of its picture unscaled. The
// owner writes the percent and sets dirty.
class BarGauge {
public:
    BarGauge(int iX, int iY, int iWidth, int iHeight, const char* pcBackgroundFile, const char* pcFillFile);
    ~BarGauge();
    BarGauge(const BarGauge&) = delete;
    BarGauge& operator=(const BarGauge&) = delete;

    void SetPosition(int iX, int iY);
    // Applies when dirty.
    void Update();
    void SetAlphaPercent(int iPercent);
    void Draw(UIOverlay* pkOverlay);

    int percent = 100;
    bool dirty = true;

    int GetShownPercent() const { return m_iShownPercent; }
    ScreenImage* GetBackground() const { return m_spBackground; }
    ScreenImage* GetFill() const { return m_spFill; }

private:
    void Apply();

    int m_iX, m_iY, m_iWidth, m_iHeight;
    int m_iShownPercent = -1;
    ObjectRef<UIImageElement> m_spBackgroundPicture;
    ObjectRef<UIImageElement> m_spFillPicture;
    ObjectRef<UITexture> m_spBackgroundTexture;
    ObjectRef<UITexture> m_spFillTexture;
    ObjectRef<ScreenImage> m_spBackground;
    ObjectRef<ScreenImage> m_spFill;
};

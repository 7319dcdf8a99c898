#pragma once

#include <memory>

#include "engine/core/math/ni_vec3.h"
#include "engine/core/object/object_ref.h"

class ModelPreview;
class ScreenImage;
class UIOverlay;
class UITexture;

// One character or creature model, by figure number, rendered into a
// texture for the interface. While rendering it borrows the shared figure
// template, turns it to face the viewer and puts it back afterwards.
class FigureView {
public:
    static constexpr int kImageWidth = 112;
    static constexpr int kImageHeight = 170;
    static constexpr int kImageDrop = 10;

    // With the image flag the view draws itself at 112 by 170; without it
    // the owner shows the texture. Mode 1 frames a whole figure.
    FigureView(bool bImage, int iMode);
    ~FigureView();
    FigureView(const FigureView&) = delete;
    FigureView& operator=(const FigureView&) = delete;

    // False for a number outside 0..999 or without a loaded template;
    // renders at once unless deferred, then stores the values.
    bool SetFigure(int iPoseValue, int iFigureNumber, int iAnimation);
    // When deferred, renders the stored values; true then.
    bool Refresh();
    void SetPosition(int iX, int iY);
    void SetAlphaPercent(int iPercent);
    void Draw(UIOverlay* pkOverlay);

    void SetDeferred(bool bDeferred) { m_bDeferred = bDeferred; }
    int GetFigureNumber() const { return m_iFigureNumber; }
    int GetPoseValue() const { return m_iPoseValue; }
    int GetAnimation() const { return m_iAnimation; }
    float GetAngle() const { return m_fAngle; }
    int GetRenderCount() const { return m_iRenders; }
    UITexture* GetTexture() const { return m_spTexture; }
    ScreenImage* GetImage() const { return m_spImage; }

private:
    // Renders a figure whose template is loaded; false otherwise.
    bool Render(int iFigureNumber, int iPoseValue);

    std::unique_ptr<ModelPreview> m_spPreview;
    ObjectRef<ScreenImage> m_spImage;
    ObjectRef<UITexture> m_spTexture;
    bool m_bDeferred = false;
    int m_iFigureNumber = 0;
    int m_iAnimation = 0;
    int m_iPoseValue = 0;
    NiVec3 m_kAxis{0.0f, 0.0f, 1.0f};
    float m_fAngle;
    int m_iRenders = 0;
};

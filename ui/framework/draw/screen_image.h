#pragma once

#include "engine/core/object/ni_object.h"
#include "engine/core/object/object_ref.h"
#include "ui/framework/draw/screen_quad.h"

// A screen polygon of exactly one quad.
class ScreenImage : public NiObject {
public:
    ScreenImage(const UIScreenRect& kRect, const UIFloatRect& kTexture, UITexture* pkTexture);
    ScreenImage(const UIScreenRect& kRect, const UIFloatRect& kTexture, NiTexture* pkTexture);
    ~ScreenImage() override;

    void SetColor(float fRed, float fGreen, float fBlue, float fAlpha);
    void SetAlpha(float fAlpha);
    void SetAlphaPercent(int iPercent);
    void Draw(UIOverlay* pkOverlay);

    // Its owner moves it with SetQuadRect(0, ...) and changes the shown part
    // with SetQuadTextureRect(0, ...).
    ScreenQuad* GetQuad() const { return m_spQuad; }

private:
    ObjectRef<ScreenQuad> m_spQuad;
};

// A fixed-size image of the normal or the pressed cell of one button in a
// button sheet: 16 rows of two buttons, normal cell first.
class TexturedRectImage {
public:
    static TexturedRectImage* Create(UITexture* pkTexture, int iWidth, int iHeight, int iIndex);
    ~TexturedRectImage();

    void ShowPressed();
    void ShowNormal();
    void SetPosition(int iX, int iY);
    void Draw(UIOverlay* pkOverlay);

    bool IsPressed() const { return m_iPressed != 0; }
    ScreenImage* GetImage() const { return m_spImage; }

private:
    TexturedRectImage() = default;
    void ShowCell(const float* pfU);

    int m_iPressed = 0;
    int m_iWidth = 0;
    int m_iHeight = 0;
    int m_iIndex = 0;
    float m_afNormalU[2] = {};
    float m_afPressedU[2] = {};
    float m_afV[2] = {};
    ObjectRef<ScreenImage> m_spImage;
    ObjectRef<UITexture> m_spTexture;
};

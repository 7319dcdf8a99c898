#pragma once

#include <optional>
#include <vector>

#include "engine/core/math/ni_color.h"
#include "engine/core/object/object_ref.h"
#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_control.h"
#include "ui/framework/draw/screen_quad.h"

class UITexture;
struct FullResizeImageTemplate;
struct HorizontalResizeImageTemplate;
struct VerticalResizeImageTemplate;

// The pieces of an image that stretches by repeating its middle: every piece
// shows a texture rectangle of its own size; all are drawn by one polygon.
class ResizeImage : public UIControl {
public:
    ResizeImage(UIPoint kPosition, UITexture* pkTexture, int iControlId, int iWidth, int iHeight, uint32_t uiAlignment,
                UIWindowBase* pkWindow);
    ~ResizeImage() override;

    void Draw(UIOverlay* pkOverlay) override;
    void ApplyAlpha(float fAlpha) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override;
    void ApplyPosition(UIPoint kPosition) override;

    int GetPieceCount() const { return static_cast<int>(m_kScreenRects.size()); }
    // The quads drawn: the pieces, with neighbours that show the same
    // texels in a row or column of one value each joined into one quad.
    int GetDrawnCount() const { return static_cast<int>(m_kDrawnRects.size()); }
    const std::vector<UIFloatRect>& GetScreenRects() const { return m_kScreenRects; }
    const std::vector<UIRect>& GetTexturePixels() const { return m_kTexturePixels; }
    ScreenQuad* GetQuads() const { return m_spQuads; }

protected:
    // Drops the pieces, with room for iPieces new ones.
    void ClearPieces(int iPieces);
    void AddPiece(int iDx, int iDy, UIPoint kTexture, int iWidth, int iHeight);
    // A row of pieces at y: left, repeated middles, right.
    void AddRow(int iY, int iHeight, int iTotalWidth, UIPoint kLeft, int iLeftWidth, UIPoint kRepeat, int iRepeatWidth,
                UIPoint kRight, int iRightWidth);
    // The polygon takes the pieces and the control's alpha.
    void Submit(const NiRGBA* pkColor);

private:
    void Move(UIPoint kDelta);
    void JoinPieces();
    // Joins the drawn quad d and piece p side by side (along x) or one above
    // the other; false when they are not neighbours showing the same texels.
    bool Join(size_t d, const UIFloatRect& kRect, const UIRect& kTexels, bool bAlongX);
    UIFloatRect TextureCoords(const UIRect& kTexels) const;
    // TexelsRepeatAlong over the image's texture. The pieces of a row or
    // column ask about one rectangle again and again: the answer for the
    // last one asked is kept while the pieces are joined.
    bool TexelsRepeat(const UIRect& kTexels, bool bAlongX);

    struct RepeatAnswer {
        UIRect texels;
        bool alongX = false;
        bool repeats = false;
    };
    std::optional<RepeatAnswer> m_kLastRepeat;

    std::vector<UIFloatRect> m_kScreenRects;
    std::vector<UIRect> m_kTexturePixels;
    std::vector<UIFloatRect> m_kDrawnRects;
    std::vector<UIRect> m_kDrawnTexels;
    std::vector<UIFloatRect> m_kDrawnCoords;
    ObjectRef<ScreenQuad> m_spQuads;
    ObjectRef<UITexture> m_spTexture;
};

// Fixed height, any width: left, repeated middle and right pieces.
class HorizontalResizeImage : public ResizeImage {
public:
    HorizontalResizeImage(UIPoint kPosition, const HorizontalResizeImageTemplate& kTemplate, UITexture* pkTexture,
                          int iControlId, int iWidth, uint32_t uiAlignment, UIWindowBase* pkWindow);

    void Refresh() override;
    void ApplySize(UISize kSize) override;
    int GetMinWidth() const override;
    int GetControlType() const override { return CONTROL_TYPE_HORIZONTAL_RESIZE_IMAGE; }
    void SetColor(const NiRGBA& kColor);

private:
    void Rebuild(int iWidth, int iHeight);

    const HorizontalResizeImageTemplate& m_kTemplate;
    NiRGBA m_kColor{1.0f, 1.0f, 1.0f, 1.0f};
};

// Fixed width, any height: top, repeated middle and bottom pieces.
class VerticalResizeImage : public ResizeImage {
public:
    VerticalResizeImage(UIPoint kPosition, const VerticalResizeImageTemplate& kTemplate, UITexture* pkTexture,
                        int iControlId, int iHeight, uint32_t uiAlignment);

    void Refresh() override;
    void ApplySize(UISize kSize) override;
    int GetMinHeight() const override;
    int GetControlType() const override { return CONTROL_TYPE_VERTICAL_RESIZE_IMAGE; }

private:
    void Rebuild(int iWidth, int iHeight);

    const VerticalResizeImageTemplate& m_kTemplate;
};

// A nine-piece frame of any size.
class FullResizeImage : public ResizeImage {
public:
    FullResizeImage(UIPoint kPosition, const FullResizeImageTemplate& kTemplate, UITexture* pkTexture, int iControlId,
                    int iWidth, int iHeight, uint32_t uiAlignment);

    void Refresh() override;
    void ApplySize(UISize kSize) override;
    int GetMinHeight() const override;
    int GetMinWidth() const override;
    int GetControlType() const override { return CONTROL_TYPE_FULL_RESIZE_IMAGE; }
    void SetColor(const NiRGBA& kColor);

private:
    void Rebuild(int iWidth, int iHeight);

    const FullResizeImageTemplate& m_kTemplate;
};

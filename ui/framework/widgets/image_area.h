/*
 * Declares two controls that draw pictures through ScreenImage quads, one for a rectangle of a
 * named texture and one for a whole canvas split into tiles. The quads are held by
 * reference-counted pointers, and the controls' Place methods keep them in step with origin and
 * position.
 */
#pragma once

#include <vector>

#include "engine/core/object/object_ref.h"
#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_control.h"

class ScreenImage;
class UIImageElement;
class WidgetFactory;
class UITexture;
struct ImageAreaTemplate;

// One rectangle of a texture; the only control that can be rotated.
class ImageArea : public UIControl {
public:
    ImageArea(UIPoint kPosition, const ImageAreaTemplate& kTemplate, WidgetFactory& kFactory, int iControlId,
              uint32_t uiAlignment);
    ~ImageArea() override;

    void Draw(UIOverlay* pkOverlay) override;
    // Shows the part of the texture of the current size.
    void Refresh() override;
    void ApplyAlpha(float fAlpha) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override;
    void ApplyPosition(UIPoint kPosition) override;
    void SetRotation(float fAngle) override;
    void SetRotationCenter(UIPoint kCenter) override;
    int GetControlType() const override { return CONTROL_TYPE_IMAGE_AREA; }

    // Null when the template's texture was not found.
    ScreenImage* GetImage() const { return m_spImage; }

private:
    void Place(UIPoint kOrigin, UIPoint kPosition);

    ObjectRef<ScreenImage> m_spImage;
    ObjectRef<UITexture> m_spTexture;
    // A reference, not a copy: the template has to live as long as the control.
    const ImageAreaTemplate& m_kTemplate;
};

// A whole canvas image at its own size, cut into tiles whose sides are
// powers of two up to 256.
class StaticFileImage : public UIControl {
public:
    static constexpr uint32_t kLargestTile = 256;

    StaticFileImage(UIPoint kPosition, int iControlId, UIImageElement* pkCanvas);
    ~StaticFileImage() override;

    void Draw(UIOverlay* pkOverlay) override;
    void ApplyAlpha(float fAlpha) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override;
    void ApplyPosition(UIPoint kPosition) override;
    int GetControlType() const override { return CONTROL_TYPE_STATIC_FILE_IMAGE; }

    // One piece of the canvas with its own pixels, texture and quad; rect is relative to the
    // control's top left corner.
    struct Tile {
        ObjectRef<UITexture> texture;
        ObjectRef<UIImageElement> image;
        ObjectRef<ScreenImage> screenImage;
        UIRect rect;
    };
    // Ordered row by row, so a tile's index is row * GetColumns() + column.
    const std::vector<Tile>& GetTiles() const { return m_kTiles; }
    int GetRows() const { return m_iRows; }
    int GetColumns() const { return m_iColumns; }

private:
    void Place(UIPoint kTopLeft);

    ObjectRef<UIImageElement> m_spCanvas;
    std::vector<Tile> m_kTiles;
    // Both counts stay 0 when there is no canvas or it has no pixels.
    int m_iRows = 0;
    int m_iColumns = 0;
};

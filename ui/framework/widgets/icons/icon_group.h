#pragma once

#include <vector>

#include "engine/core/object/object_ref.h"
#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_control.h"
#include "ui/framework/draw/screen_quad.h"

class UITexture;

// A fixed set of picture slots at positions inside the control, drawn in
// batches, one per texture; the batches are rebuilt on the first draw after
// a change.
class IconGroup : public UIControl {
public:
    struct Slot {
        bool shown = false;
        ObjectRef<UITexture> texture;
        int width = 0;
        int height = 0;
        UIFloatRect textureRect;
        int x = 0;
        int y = 0;
    };

    IconGroup(UIPoint kPosition, int iControlId, UISize kSize, uint32_t uiAlignment);
    ~IconGroup() override;

    void Draw(UIOverlay* pkOverlay) override;
    void ApplyScreenOrigin(UIPoint) override { m_bDirty = true; }
    void ApplyPosition(UIPoint) override { m_bDirty = true; }
    int GetControlType() const override { return CONTROL_TYPE_ICON_GROUP; }

    // A slot at (x, y) with no picture, not shown.
    void AddSlot(int iX, int iY);
    // Gives a slot a picture (a rectangle of a texture) and shows it.
    void SetSlotPicture(int iSlot, UITexture* pkTexture, int iWidth, int iHeight, const UIFloatRect& kTextureRect);
    void ShowSlot(int iSlot, bool bShown);

    int GetSlotCount() const { return static_cast<int>(m_kSlots.size()); }
    const std::vector<ObjectRef<ScreenQuad>>& GetBatches() const { return m_kBatches; }
    bool IsDirty() const { return m_bDirty; }
    int GetRebuildCount() const { return m_iRebuilds; }

private:
    void Rebuild();

    std::vector<Slot> m_kSlots;
    std::vector<ObjectRef<ScreenQuad>> m_kBatches;
    bool m_bDirty = true;
    int m_iRebuilds = 0;
};

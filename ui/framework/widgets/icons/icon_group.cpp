/*
 * Gathers the shown slots into one ScreenQuad per texture, so slots sharing a texture are drawn
 * together. Changes to slots or to the control's place only set a dirty flag, and the next Draw
 * rebuilds once however many changes came before. Batches are kept between rebuilds and given new
 * textures as needed.
 */
#include "ui/framework/widgets/icons/icon_group.h"

#include <map>

#include "ui/framework/draw/ui_texture.h"

IconGroup::IconGroup(UIPoint kPosition, int iControlId, UISize kSize, uint32_t uiAlignment)
    : UIControl(kPosition, iControlId, kSize.width, kSize.height, uiAlignment, nullptr)
{
    SetHitRect(UIRect{0, 0, kSize.height, kSize.width});
}

IconGroup::~IconGroup() = default;

// Slots are addressed by the order in which they were added, starting at 0.
void IconGroup::AddSlot(int iX, int iY)
{
    Slot kSlot;
    kSlot.x = iX;
    kSlot.y = iY;
    m_kSlots.push_back(kSlot);
    m_bDirty = true;
}

void IconGroup::SetSlotPicture(int iSlot, UITexture* pkTexture, int iWidth, int iHeight,
                               const UIFloatRect& kTextureRect)
{
    if (iSlot < 0 || iSlot >= GetSlotCount())
        return;
    Slot& kSlot = m_kSlots[static_cast<size_t>(iSlot)];
    kSlot.texture = pkTexture;
    kSlot.width = iWidth;
    kSlot.height = iHeight;
    kSlot.textureRect = kTextureRect;
    kSlot.shown = true;
    m_bDirty = true;
}

void IconGroup::ShowSlot(int iSlot, bool bShown)
{
    if (iSlot < 0 || iSlot >= GetSlotCount())
        return;
    // Hiding keeps the picture, so the slot can be shown again without setting it anew.
    m_kSlots[static_cast<size_t>(iSlot)].shown = bShown;
    m_bDirty = true;
}

void IconGroup::Rebuild()
{
    // Every batch is emptied first, so one that finds no texture this time holds no stale quads.
    for (auto& spBatch : m_kBatches)
        spBatch->Clear();
    std::map<const UITexture*, ScreenQuad*> kByTexture;
    size_t uiNextBatch = 0;
    const UIPoint kTopLeft = GetScreenOrigin() + GetPosition();
    const NiRGBA kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    for (const Slot& kSlot : m_kSlots) {
        if (!kSlot.shown)
            continue;
        // A texture seen for the first time yields a null entry, filled below through this
        // reference. Slots with textures A, B, A thus give two batches, the first with two quads.
        // Batches draw in order of first appearance, so overlapping slots with different textures
        // may not follow slot order.
        ScreenQuad*& pkBatch = kByTexture[kSlot.texture.Get()];
        if (!pkBatch) {
            // Existing batches are reused before a new one is made. The map's pointers survive
            // growth of the vector, which moves the references and not the quads.
            if (uiNextBatch == m_kBatches.size())
                m_kBatches.emplace_back(new ScreenQuad(GetSlotCount(), kSlot.texture.Get()));
            else
                m_kBatches[uiNextBatch]->SetTexture(kSlot.texture.Get());
            pkBatch = m_kBatches[uiNextBatch++];
        }
        // Quads hold absolute screen coordinates, which is why moving the control also marks the
        // group dirty.
        const UIPoint kCorner = kTopLeft + UIPoint{kSlot.x, kSlot.y};
        pkBatch->AddQuad(UIScreenRect{kCorner.y, kCorner.x, kCorner.y + kSlot.height, kCorner.x + kSlot.width},
                         kSlot.textureRect, kWhite);
    }
    m_bDirty = false;
    ++m_iRebuilds;
}

void IconGroup::Draw(UIOverlay* pkOverlay)
{
    if (m_bDirty)
        Rebuild();
    for (auto& spBatch : m_kBatches)
        spBatch->Draw(pkOverlay);
}

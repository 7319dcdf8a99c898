/*
 * Builds the emblem picker's cloak once, then retextures and redraws that same model for each
 * choice. The constructor makes the preview before it loads the model; ShowEmblem writes the
 * emblem onto the kept cloak and lends it to the preview, whose texture GetTexture hands out.
 * After a failed load there is no cloak, and ShowEmblem leaves the texture as it was.
 */
#include "game/render/preview/cloak_emblem_preview.h"

#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "game/figures/textures/emblem_texture.h"
#include "game/render/preview/model_preview.h"
#include "game/world/scene/node_walkers.h"
#include "game/world/scene/render_group.h"

namespace {

// Three quarters of a turn.
constexpr float kCloakTurn = 4.712385f;

}  // namespace

CloakEmblemPreview::CloakEmblemPreview() : preview_(std::make_unique<ModelPreview>(0)) { LoadCloakModel(); }

CloakEmblemPreview::~CloakEmblemPreview() = default;

NiRenderedTexture* CloakEmblemPreview::GetTexture() const { return preview_->GetTexture(); }

bool CloakEmblemPreview::LoadCloakModel()
{
    // Dropped first, so that a failed reload leaves no cloak rather than the former one.
    cloak_ = nullptr;
    NiObjectStream stream;
    if (!stream.LoadFile("stylemap/cloak.nif") || stream.GetTopCount() == 0)
        return false;
    auto* model = NiDynamicCast<NiNode>(stream.GetTopObject(0));
    if (!model)
        return false;
    ObjectRef<NiNode> cloak = new NiNode;
    cloak->AddChild(model);
    NormalizeMaterialsRecursive(cloak, 0);
    ReattachTexturingRecursive(cloak);
    SetRenderGroupRecursive(cloak, 0);
    ObjectRef<NiVertexColorProperty> colours = new NiVertexColorProperty;
    colours->m_eSource = NiVertexColorProperty::SOURCE_AMB_DIFF;
    colours->m_eLighting = NiVertexColorProperty::LIGHTING_E_A_D;
    cloak->AddProperty(colours);
    cloak->m_localRotate.SetRotationZ(kCloakTurn);
    cloak_ = cloak;
    return true;
}

void CloakEmblemPreview::ShowEmblem(int pattern, int colourA, int colourB, int insignia)
{
    if (!cloak_)
        return;
    // Both colours travel in one number: colourA 3 and colourB 2 give 3 + 8 * 2 = 19.
    ApplyEmblemTexture(cloak_, pattern, colourA + 8 * colourB, kEmblemSkin, insignia, -1);
    preview_->Render(cloak_, kDistance);
}

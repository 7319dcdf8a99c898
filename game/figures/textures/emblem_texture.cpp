/*
 * Builds a texturing property from up to three maps (pattern strip, emblem skin, insignia picture)
 * and swaps it onto a node together with a shader colour and a material. The entry points find the
 * node by name, by equipment slot or in a model tree and meet in ApplyEmblemTexture, which returns
 * 0 for a null node, so a failed search can be passed straight on. The insignia number decides how
 * the colour is read: as a strip index when it is non-zero, otherwise as an RGB tint.
 */
#include "game/figures/textures/emblem_texture.h"

#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_texture_slot.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/texture/ni_source_texture.h"
#include "game/figures/equipment/object_nodes.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/skins/figure_skins.h"
#include "game/figures/textures/emblem_colour.h"
#include "game/figures/textures/texture_targets.h"
#include "game/render/textures/game_data_textures.h"
#include "game/world/scene/node_walkers.h"

namespace {

constexpr std::uint8_t kAlphaTestReference = 128;
// The alpha property's test mode that passes texels above the reference.
constexpr std::uint32_t kTestGreater = 4;

ObjectRef<NiTexturingProperty> EmblemTexturing(int pattern, int colour, int emblemSkin, int insignia) {
    ObjectRef<NiTexturingProperty> texturing = new NiTexturingProperty;
    // Strips are numbered pattern by pattern: pattern 2 with colour 5 is entry 2 * kPatternColours
    // + 5. Without an insignia the colour may be an RGB value such as 0xFF0000, so it must stay
    // out of the index.
    const int entry = insignia != 0 ? colour + kPatternColours * pattern : kGreyPatternEntry;
    // An out-of-range pair still gets a base map slot, but one without a texture, and the table is
    // not asked for that entry.
    const bool validEntry = insignia == 0 || (colour >= 0 && colour < kPatternColours && pattern >= 0 &&
                                              pattern < kPatternKinds);
    texturing->SetBaseMap(new NiTextureSlot(validEntry ? GetPatternTexture(entry) : nullptr, 0));
    if (emblemSkin != 0) {
        // A skin that cannot be fetched leaves map 2 unset; the rest of the emblem is still built.
        if (ObjectRef<NiSourceTexture> skin = GetSkinTexture(emblemSkin, kPlainSkins)) {
            texturing->SetMap2(new NiTextureSlot(skin, 2, NiTextureSlot::WRAP_S_WRAP_T,
                                                 NiTextureSlot::FILTER_BILERP_MIPNEAREST));
        }
    }
    if (NiSourceTexture* picture = GetInsigniaTexture(insignia)) {
        texturing->SetMap1(new NiTextureSlot(picture, 1, NiTextureSlot::CLAMP_S_CLAMP_T,
                                             NiTextureSlot::FILTER_BILERP_MIPNEAREST));
    }
    texturing->SetBaseFilterMode(NiTextureSlot::FILTER_NEAREST);
    texturing->SetBaseClampMode(NiTextureSlot::CLAMP_S_CLAMP_T);
    return texturing;
}

}  // namespace

int ApplyEmblemTexture(NiAVObject* node, int pattern, int colour, int emblemSkin, int insignia, int figure) {
    if (node == nullptr) return 0;
    ReattachTexturingRecursive(node);
    // With an insignia the strip carries the colour, so the tint is white; a strip index such as 5
    // used as RGB would be almost black. Without one, 0xFF0000 tints the grey strip red.
    const std::uint32_t tint = insignia != 0 || colour == 0 ? kWhite : static_cast<std::uint32_t>(colour);
    ShadeFigureNode(node, figure, tint);
    // Passing true gives a material even to a node that had none.
    TintNodeMaterial(node, tint, true);
    node->TakeProperty(NiProperty::TEXTURING);
    node->AddProperty(EmblemTexturing(pattern, colour, emblemSkin, insignia));
    return 1;
}

int ApplyEmblemToNamedNode(NiAVObject* root, const char* nodeName, int pattern, int colour, int emblemSkin,
                           int insignia, int figure) {
    return ApplyEmblemTexture(FindTextureTarget(root, nodeName), pattern, colour, emblemSkin, insignia, figure);
}

int FigureApplyEmblem(int figure, const char* nodeName, int pattern, int colour, int emblemSkin, int insignia,
                      bool alphaTest) {
    NiAVObject* node = FindTextureTarget(GetFigureRoot(figure), nodeName);
    if (ApplyEmblemTexture(node, pattern, colour, emblemSkin, insignia, figure) == 0) return 0;
    // A node that is not geometry skips the alpha test and still reports success.
    if (alphaTest && NiDynamicCast<NiGeometry>(node) != nullptr) {
        node->TakeProperty(NiProperty::ALPHA);
        ObjectRef<NiAlphaProperty> alpha = new NiAlphaProperty;
        alpha->SetAlphaBlending(false);
        alpha->SetAlphaTesting(true);
        alpha->SetTestMode(kTestGreater);
        alpha->SetTestRef(kAlphaTestReference);
        node->AddProperty(alpha);
        node->RefreshPropertyState();
    }
    return 1;
}

int EquipmentApplyEmblem(int figure, int slot, int pattern, int colour, int emblemSkin, int insignia) {
    return ApplyEmblemTexture(EquipmentTarget(figure, slot, "emblem"), pattern, colour, emblemSkin, insignia, figure);
}

int ApplyEmblemToTree(NiAVObject* root, int pattern, int colour, int emblemSkin, int insignia) {
    if (root == nullptr) return 0;
    NiAVObject* node = FindTextureTarget(root, "emblem");
    if (node == nullptr) node = FindTextureTarget(root, "item");
    // A bare tree has no figure index, so -1 selects the shader call that needs none.
    const int result = ApplyEmblemTexture(node, pattern, colour, emblemSkin, insignia, -1);
    RefreshTextureTree(root);
    return result;
}

int ObjectApplyEmblem(int objectNode, int pattern, int colour, int emblemSkin, int insignia) {
    return ApplyEmblemToTree(GetObjectNodeModel(objectNode), pattern, colour, emblemSkin, insignia);
}

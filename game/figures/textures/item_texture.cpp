/*
 * Puts a skin on a named node, either as a material drawn by the material shaders or as a plain
 * texturing property with the figure shader and a tinted material. The figure, equipment and
 * object entry points find a root and pass it to ApplyItemTexture, which tries the material path
 * first and falls back to the plain one. Both paths replace the node's texturing property, so
 * extra layers have to be added after the skin.
 */
#include "game/figures/textures/item_texture.h"

#include "engine/core/property/ni_texture_slot.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/render/geometry/ni_geometry.h"
#include "game/figures/equipment/object_nodes.h"
#include "game/figures/instances/fig_extra_data.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/skins/figure_skins.h"
#include "game/figures/skins/material_skins.h"
#include "game/figures/textures/layer_textures.h"
#include "game/figures/textures/texture_targets.h"
#include "game/render/shaders/library/game_shaders.h"
#include "game/render/shaders/material/material_shaders.h"
#include "game/render/shaders/material/vantor_material.h"
#include "game/world/scene/node_names.h"
#include "game/world/scene/node_walkers.h"

namespace {

constexpr int kEquipmentShaderStage = 1;

// With the hardware skinning shaders, a skin that names a material skin is
// drawn by the material shaders; false when that path does not apply.
bool ApplySkinMaterial(NiAVObject* node, int skinNumber, std::uint32_t colour, std::uint32_t secondColour,
                       int shaderStage, int materialStage, bool materialFlag) {
    if (!gspSkinningShaders) return false;
    ObjectRef<VantorMaterial> material = CreateMaterialSkinProperty(skinNumber, materialStage);
    NiGeometry* geometry = static_cast<NiGeometry*>(FindFirstTriShape(node));
    // Checked before the node is touched, so a false return here leaves its texturing in place for
    // the plain path.
    if (!material || geometry == nullptr) return false;
    if (materialFlag) material->SetFlagA(true);
    node->TakeProperty(NiProperty::TEXTURING);
    node->AddProperty(material);
    // When this returns false the material is already attached; ApplyItemTexture then replaces it
    // with the plain texturing property.
    return ApplyMaterialShader(shaderStage, geometry, material, colour, secondColour, VantorMaterial::MAX_SHADER_LEVEL);
}

}  // namespace

int ApplyItemTexture(NiAVObject* root, const char* nodeName, int skinNumber, std::uint32_t colour,
                     std::uint32_t secondColour, int figure, bool perFigure, int shaderStage, int materialStage,
                     bool materialFlag) {
    NiAVObject* node = FindTextureTarget(root, nodeName);
    if (node == nullptr) return 0;
    ReattachTexturingRecursive(node);
    if (ApplySkinMaterial(node, skinNumber, colour, secondColour, shaderStage, materialStage, materialFlag)) return 1;
    ObjectRef<NiTexturingProperty> texturing = CreateSkinProperty(skinNumber, perFigure ? figure : 0);
    texturing->SetBaseFilterMode(NiTextureSlot::FILTER_BILERP_MIPNEAREST);
    node->TakeProperty(NiProperty::TEXTURING);
    node->AddProperty(texturing);
    // The mark is looked up on the root, not on the textured node. White is substituted here
    // because ShadeFigureNode passes 0 on as black, whereas TintNodeMaterial turns 0 into white
    // itself.
    if (!HasNoShadeMark(root)) ShadeFigureNode(node, figure, colour != 0 ? colour : 0xFFFFFF);
    TintNodeMaterial(node, colour, false);
    return 1;
}

int FigureApplyItemTexture(int figure, const char* nodeName, int skinNumber, std::uint32_t colour,
                           std::uint32_t secondColour, bool perFigure, int shaderStage) {
    return ApplyItemTexture(GetFigureRoot(figure), nodeName, skinNumber, colour, secondColour, figure, perFigure,
                            shaderStage, 0, false);
}

int EquipmentApplyItemTexture(int figure, int slot, std::uint32_t colour, int skinNumber, int layer1, int layer2,
                              int layer3) {
    NiAVObject* item = EquipmentTarget(figure, slot, nullptr);
    if (item == nullptr) return 0;
    // Comes before the skin: AddEnvironmentMap puts kNoShadeMark on the item, and ApplyItemTexture
    // then leaves out the figure shader.
    if (layer1 != 0) {
        AddEnvironmentMap(item, item->GetName(), layer1, GetFigExtraData(GetFigureRoot(figure)), slot);
    }
    const int result =
        ApplyItemTexture(item, item->GetName(), skinNumber, colour, 0, figure, false, kEquipmentShaderStage, 0, false);
    // Comes after the skin, because a layer is added to the texturing property that
    // ApplyItemTexture has just put in place. A layer that fails does not change the result, which
    // is the skin's alone.
    for (const int layer : {layer2, layer3}) {
        if (layer != 0) AddLayerTexture(item, item->GetName(), layer, figure, false, 0);
    }
    return result;
}

int ApplyItemTextureToTree(NiAVObject* root, int skinNumber) {
    if (root == nullptr) return 0;
    // Figure -1 stands for no figure, so the shading goes through the call without an index.
    const int result = ApplyItemTexture(root, "item", skinNumber, 0, 0, -1, false, 0, 0, false);
    RefreshTextureTree(root);
    return result;
}

int ObjectApplyItemTexture(int objectNode, int skinNumber) {
    return ApplyItemTextureToTree(GetObjectNodeModel(objectNode), skinNumber);
}

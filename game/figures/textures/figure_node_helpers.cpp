/*
 * Small operations on figure templates and scene nodes, which do nothing when the template or node
 * is missing.
 */
#include "game/figures/textures/figure_node_helpers.h"

#include <strings.h>

#include <cstring>

#include "engine/core/scene/ni_node.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/templates/figure_template.h"
#include "game/render/shaders/material/vantor_material.h"

void SetTemplatePartNumber(int templateNumber, int value, int partSlot) {
    if (partSlot < 0 || partSlot >= kFigurePartSlots || !IsFigureTemplateLoaded(templateNumber)) return;
    if (FigureTemplate* figureTemplate = GetFigureTemplate(templateNumber)) {
        figureTemplate->SetPartNumber(partSlot, value);
    }
}

void ShowNamedNodeHidePrefix(NiAVObject* node, const char* name, const char* prefix) {
    if (node == nullptr) return;
    const char* nodeName = node->GetName();
    // The name is tested before the prefix: with name "Helm_2" and prefix "Helm_", Helm_2 is shown
    // and Helm_1 hidden. A null name or prefix switches off its half of the work.
    if (nodeName != nullptr && name != nullptr && strcasecmp(nodeName, name) == 0) {
        node->SetAppCulled(false);
        return;
    }
    if (nodeName != nullptr && prefix != nullptr && strncasecmp(nodeName, prefix, std::strlen(prefix)) == 0) {
        node->SetAppCulled(true);
    }
    // Nodes just hidden are searched too, since the named node may lie below them.
    if (auto* parent = NiDynamicCast<NiNode>(node)) {
        for (unsigned i = 0; i < parent->GetArrayCount(); ++i) ShowNamedNodeHidePrefix(parent->GetChildAt(i), name, prefix);
    }
}

void FigureShowNamedNode(int figure, const char* name, const char* prefix) {
    ShowNamedNodeHidePrefix(GetFigureRoot(figure), name, prefix);
}

void SetMaterialPartFlag(NiAVObject* node, int value) {
    if (node == nullptr) return;
    // A material takes the place of the texturing property, so it is looked up under that type and
    // then told apart by the cast.
    if (auto* material = NiDynamicCast<VantorMaterial>(node->FindProperty(NiProperty::TEXTURING))) {
        material->SetFlagA(value == 1);
    }
}

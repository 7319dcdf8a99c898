/*
 * Loads effect models into two tables by template id and hands out copies of them.
 * LoadEffectTemplate fills a place, GetEffectTemplate lends the stored node, and
 * CloneEffectTemplate makes the copy that effects attach and change. The tables and the last error
 * text share one static object.
 */
#include "game/figures/effects/effect_templates.h"

#include <array>

#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/core/stream/ni_stream_error.h"
#include "game/figures/effects/effect_instances.h"
#include "game/figures/scene/named_copy.h"
#include "game/figures/templates/figure_model_file.h"
#include "game/render/textures/texture_palettes.h"
#include "util/text/bounded_text.h"

namespace {

using TemplateTable = std::array<ObjectRef<NiNode>, kEffectTemplateTableSize>;

struct Templates {
    TemplateTable first;
    TemplateTable second;
    char error[256] = {};
};

Templates& Tables()
{
    static Templates kTables;
    return kTables;
}

// The table place of an id; null outside 1..899 and 10001..10899.
ObjectRef<NiNode>* Place(int iId)
{
    // Place 0 of each table is not used: id 5 gives first[5], 10005 gives second[5], and 900 or
    // 10000 gives null.
    if (iId >= 1 && iId < kEffectTemplateTableSize)
        return &Tables().first[static_cast<std::size_t>(iId)];
    const int iSecond = iId - kSecondEffectTableBase;
    if (iSecond >= 1 && iSecond < kEffectTemplateTableSize)
        return &Tables().second[static_cast<std::size_t>(iSecond)];
    return nullptr;
}

}  // namespace

// The place is written only at the end, so a failed load leaves an earlier template in use. A
// success does not clear the error text, so read it only after false.
bool LoadEffectTemplate(int templateId, const char* nifPath)
{
    Templates& kTables = Tables();
    ObjectRef<NiNode>* pspPlace = Place(templateId);
    if (!pspPlace) {
        FormatBounded(kTables.error, sizeof kTables.error, "effect template id %d is outside the tables", templateId);
        return false;
    }
    if (!nifPath) {
        CopyBounded(kTables.error, sizeof kTables.error, "no file name");
        return false;
    }
    NiObjectStream kStream;
    PrepareNifStream(kEffectPalette, kStream);
    // Cleared first so that a text found below belongs to this load.
    NiResetStreamError();
    const bool bRead = kStream.LoadFile(nifPath);
    NiNode* pkTop = bRead ? FirstTopNode(kStream) : nullptr;
    if (!pkTop) {
        const char* pcText = NiGetStreamErrorText();
        CopyBounded(kTables.error, sizeof kTables.error,
                    !bRead && pcText && pcText[0] ? pcText : bRead ? "the file holds no node" : "file not found");
        return false;
    }
    // The extra node on top lets the file's own top node keep its name and transform; the path set
    // here becomes the name of each effect's content.
    ObjectRef<NiNode> spTemplate = new NiNode;
    spTemplate->AddChild(pkTop);
    spTemplate->SetName(nifPath);
    *pspPlace = spTemplate;
    return true;
}

const char* LastEffectTemplateError()
{
    return Tables().error;
}

void FreeEffectTemplates()
{
    // Live effects go first, while the templates they were copied from still exist.
    FreeAllEffects();
    for (ObjectRef<NiNode>& spTemplate : Tables().first)
        spTemplate = nullptr;
    for (ObjectRef<NiNode>& spTemplate : Tables().second)
        spTemplate = nullptr;
}

// Lends the shared node; a caller that wants to attach or change it must take a clone.
NiNode* GetEffectTemplate(int templateId)
{
    ObjectRef<NiNode>* pspPlace = Place(templateId);
    return pspPlace ? pspPlace->Get() : nullptr;
}

ObjectRef<NiNode> CloneEffectTemplate(int templateId)
{
    NiNode* pkTemplate = GetEffectTemplate(templateId);
    if (!pkTemplate)
        return nullptr;
    ObjectRef<NiAVObject> spCopy = CopyKeepingNames(pkTemplate);
    return NiDynamicCast<NiNode>(spCopy.Get());
}

// Writes a sample scene NIF: a root node with a given number of child nodes,
// each carrying render properties and extra data, with point lights under
// the root. Usage: make_nif_sample <out.nif> [node count]
#include <cstdio>
#include <cstdlib>

#include "engine/core/extra/ni_floats_extra_data.h"
#include "engine/core/extra/ni_string_extra_data.h"
#include "engine/core/light/ni_point_light.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/start/ni_engine_start.h"
#include "engine/core/stream/ni_object_stream.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_nif_sample <out.nif> [node count]\n");
        return 2;
    }
    // atoi gives 0 for text that is not a number, which the next check raises to 1, so the scene
    // has at least one child node.
    int iNodes = argc > 2 ? std::atoi(argv[2]) : 8;
    if (iNodes < 1)
        iNodes = 1;
    NiStartEngine();
    bool bSaved = false;
    {
        // The inner block makes the root, material and stream go out of scope before NiStopEngine
        // runs; bSaved sits outside so the result survives.
        ObjectRef<NiNode> spRoot = new NiNode;
        spRoot->SetName("scene root");
        ObjectRef<NiMaterialProperty> spMaterial;
        for (int i = 0; i < iNodes; ++i) {
            // Ten nodes in a row share one material, so 25 nodes use 3 materials, while each node
            // gets an alpha property of its own. This gives the file both shared and unshared
            // links.
            if (i % 10 == 0)
                spMaterial = new NiMaterialProperty;
            NiNode* pkNode = new NiNode;
            char acName[32];
            std::snprintf(acName, sizeof(acName), "node%05d", i);
            pkNode->SetName(acName);
            pkNode->SetTranslation(static_cast<float>(i), 0.0f, 1.0f);
            pkNode->AddProperty(spMaterial);
            NiAlphaProperty* pkAlpha = new NiAlphaProperty;
            // Blending is on for even nodes and off for odd ones.
            pkAlpha->SetAlphaBlending(i % 2 == 0);
            pkNode->AddProperty(pkAlpha);
            NiStringExtraData* pkTag = new NiStringExtraData("sgoKeep");
            pkTag->SetName("tag");
            pkNode->AddExtraData(pkTag);
            NiFloatsExtraData* pkValues = new NiFloatsExtraData;
            float afValues[4] = {static_cast<float>(i), 0.5f, -1.0f, 2.0f};
            pkValues->SetArray(4, afValues);
            pkNode->AddExtraData(pkValues);
            if (i % 100 == 0) {
                // Nodes 0, 100, 200 and so on carry a light. It is linked twice, as a child of its
                // node and as an effect of the root, so 250 nodes give 3 lights.
                NiPointLight* pkLight = new NiPointLight;
                pkLight->SetConstantAttenuation(1.0f);
                pkNode->AddChild(pkLight);
                spRoot->AddEffect(pkLight);
            }
            spRoot->AddChild(pkNode);
        }
        NiObjectStream kStream;
        kStream.InsertTopObject(spRoot);
        bSaved = kStream.SaveFile(argv[1]);
    }
    NiStopEngine();
    if (!bSaved) {
        std::fprintf(stderr, "make_nif_sample: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

/*
 * Owns the shared shader instances and hands them to scene geometry. Start-up loads the shader
 * library through registry callbacks and creates the instances; the Apply functions then find a
 * tree's first geometry and attach one, and release drops the references. Per-object data travels
 * in the geometry's shader parameter and extra data, because one shader instance serves many
 * objects. Dungeon fixtures are the exception: each geometry gets an instance of its own.
 */
#include "game/render/shaders/library/game_shaders.h"

#include <cstring>
#include <initializer_list>
#include <string>

#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/shader/ni_d3d_shader_registry.h"
#include "game/render/setup/render_adapter.h"
#include "engine/core/scene/ni_node.h"
#include "game/render/scene/scene_search.h"
#include "game/render/scene/scene_values.h"
#include "game/render/shaders/figure/figure_shader.h"
#include "game/render/shaders/figure/look_shaders.h"
#include "game/render/shaders/library/vantor_shader_library.h"
#include "game/render/shaders/pipeline/dungeon_fixture_shader.h"
#include "game/render/shaders/skinning/skinning_shaders.h"
#include "game/render/shaders/trees/speed_tree_shader.h"

ObjectRef<FigureShader> gspFigureShader;
ObjectRef<StealthOnlyFigureShader> gspStealthFigureShader;
ObjectRef<SkinningShaderSet> gspSkinningShaders;
ObjectRef<NiD3DShaderInterface> gspTreeShader;
ObjectRef<CSkylineShader> gspSkylineShader;
ObjectRef<WarlockShader> gspWarlockShader;
ObjectRef<CDynamicAlphaShader> gspDynamicAlphaShader;

namespace {

// The libraries to load; an empty name ends the list.
constexpr const char* LIBRARY_FILES[] = {"VantorShaderLibrary.nl9", ""};

// Installed as the registry's error callback, so load errors are swallowed here and callers learn
// of a failure only from the returned bool.
int IgnoreShaderErrors(const char*, uint32_t, bool) { return 0; }

// Returns true whenever the tree has a geometry, even if it kept a shader of its own or the shared
// shader is null. Callers therefore still write their parameter and tag onto geometry drawn by
// another shader.
bool ApplyToFirstGeometry(NiAVObject* pkTree, NiD3DShaderInterface* pkShader, NiGeometry*& pkGeometry)
{
    pkGeometry = FindFirstGeometry(pkTree);
    if (!pkGeometry)
        return false;
    if (!pkGeometry->GetShader() && pkShader)
        NiD3DShaderRegistry::AttachShaderObject(pkGeometry, pkShader);
    return true;
}

}  // namespace

bool LoadShaderLibraries(int iSkip, const char* pcFolder)
{
    if (iSkip != 0 || !pcFolder)
        return false;
    NiD3DShaderRegistry::SetErrorCallback(&IgnoreShaderErrors);
    return LoadShaderLibraryFiles(pcFolder);
}

bool LoadShaderLibraryFiles(const char* pcFolder)
{
    // The creation callback has to be in place before the loop, since it is what turns a library
    // file name into a library object.
    NiD3DShaderRegistry::SetClassCreate(&CreateGameShaderLibrary);
    const std::string kPrograms = std::string(pcFolder) + "\\Data\\DX9";
    NiD3DShaderRegistry::SetProgramDirectory(kPrograms.c_str());
    // The registry takes an array of writable char pointers, so the folder is copied into a string
    // that outlives the loop.
    std::string kFolder = pcFolder;
    char* apcFolders[] = {kFolder.data()};
    for (const char* pcLibrary : LIBRARY_FILES) {
        if (!*pcLibrary)
            break;
        // The first library that fails ends the loading; libraries registered before it are not
        // undone.
        if (!LoadAndRegisterShaderLibrary(pcLibrary, 1, apcFolders, true))
            return false;
    }
    return true;
}

bool CreateGameShaderLibrary(const char* pcLibraryName, NiRenderer* pkRenderer, int, char*[], bool,
                             NiShaderLibraryBase*& pkLibrary)
{
    // This exit comes before the output is cleared, so without a renderer pkLibrary keeps the
    // caller's value; the other failure sets it to null.
    if (!pkRenderer)
        return false;
    pkLibrary = nullptr;
    // A substring test, so the file name "VantorShaderLibrary.nl9" matches as well as the bare
    // name.
    if (!pcLibraryName || !std::strstr(pcLibraryName, VantorShaderLibrary::NAME))
        return false;
    auto* pkGameLibrary = new VantorShaderLibrary;
    pkGameLibrary->SetRenderer(NiDynamicCast<NiDX9Renderer>(pkRenderer));
    pkLibrary = pkGameLibrary;
    return true;
}

void CreateGameShaders()
{
    NiDX9Renderer* pkRenderer = NiDynamicCast<NiDX9Renderer>(NiRenderer::GetRenderer());
    gspFigureShader = new FigureShader;
    gspStealthFigureShader = new StealthOnlyFigureShader;
    const AdapterShaderVersions& kAdapter = RenderAdapterShaderVersions();
    // Both shader kinds are needed; an adapter reporting 0 for either leaves the skinning set
    // null, so its users must check. The set receives the renderer in its constructor and is
    // therefore absent from the binding loop below.
    if (kAdapter.pixelMajor != 0 && kAdapter.vertexMajor != 0)
        gspSkinningShaders = new SkinningShaderSet(pkRenderer);
    gspTreeShader = new SpeedTreeShader;
    gspSkylineShader = new CSkylineShader;
    gspWarlockShader = new WarlockShader;
    gspDynamicAlphaShader = new CDynamicAlphaShader;
    // A shader draws nothing until it is bound to the renderer; the shared
    // ones are bound here, as the registry binds the shaders it makes.
    if (pkRenderer) {
        for (NiD3DShaderInterface* pkShader :
             std::initializer_list<NiD3DShaderInterface*>{gspFigureShader, gspStealthFigureShader, gspTreeShader,
                                                          gspSkylineShader, gspWarlockShader, gspDynamicAlphaShader})
            pkShader->Initialize(pkRenderer);
    }
}

// Drops only the references held here. A later ApplyToFirstGeometry sees a null shader, attaches
// nothing and still reports the geometry.
void ReleaseGameShaders()
{
    gspSkinningShaders = nullptr;
    gspFigureShader = nullptr;
    gspStealthFigureShader = nullptr;
    gspTreeShader = nullptr;
    gspWarlockShader = nullptr;
    gspSkylineShader = nullptr;
    gspDynamicAlphaShader = nullptr;
}

bool ApplyFigureShaderFor(int iFigure, NiAVObject* pkTree, uint32_t uiColour)
{
    NiGeometry* pkGeometry = nullptr;
    if (!ApplyToFirstGeometry(pkTree, gspFigureShader, pkGeometry))
        return false;
    pkGeometry->SetShaderParameter(uiColour);
    return SetIntegerExtraData(iFigure, pkGeometry, "FigAssociation");
}

// Index -1 marks geometry of no figure, the case for which RenderModeAlphaFor returns null.
bool ApplyFigureShader(NiAVObject* pkTree, uint32_t uiColour) { return ApplyFigureShaderFor(-1, pkTree, uiColour); }

bool ApplyStealthFigureShader(int iFigure, NiAVObject* pkTree)
{
    NiGeometry* pkGeometry = nullptr;
    if (!ApplyToFirstGeometry(pkTree, gspStealthFigureShader, pkGeometry))
        return false;
    return SetIntegerExtraData(iFigure, pkGeometry, "FigAssociation");
}

// The geometry comes back even when it already had a shader and kept it; null means only that the
// tree holds no geometry.
NiGeometry* ApplyTreeShader(NiAVObject* pkTree)
{
    NiGeometry* pkGeometry = nullptr;
    return ApplyToFirstGeometry(pkTree, gspTreeShader, pkGeometry) ? pkGeometry : nullptr;
}

NiGeometry* ApplyWarlockShader(uint32_t uiHigh, NiAVObject* pkTree, uint32_t uiLow)
{
    NiGeometry* pkGeometry = ApplyShaderToFirstGeometry(pkTree, gspWarlockShader, true);
    // Each value is cut to four bits so that neither spills into the other's cell. High 5 and low
    // 18 give 0x50 | 0x02 = 0x52; high 17 wraps to cell 1.
    if (pkGeometry)
        pkGeometry->SetShaderParameter(((uiHigh * 16) & 0xFF) | (uiLow & 0x0F));
    return pkGeometry;
}

void ApplySkylineShader(NiAVObject* pkTree)
{
    if (pkTree && gspSkylineShader)
        ApplyShaderToFirstGeometry(pkTree, gspSkylineShader, false);
}

void ApplyDynamicAlphaShader(NiAVObject* pkTree)
{
    if (pkTree && gspDynamicAlphaShader)
        ApplyShaderToFirstGeometry(pkTree, gspDynamicAlphaShader, false);
}

// Walks the tree depth first. The null test also covers empty child slots, and geometry that has a
// shader is left alone, so a second call on the same tree creates nothing new.
void ApplyDungeonFixtureShaders(NiAVObject* pkTree)
{
    if (!pkTree)
        return;
    if (auto* pkGeometry = NiDynamicCast<NiGeometry>(pkTree)) {
        if (!pkGeometry->GetShader()) {
            // The local reference keeps the new shader alive while it is being attached.
            ObjectRef<DungeonFixtureShader> spShader = new DungeonFixtureShader;
            NiD3DShaderRegistry::AttachShaderObject(pkGeometry, spShader);
        }
        return;
    }
    if (auto* pkNode = NiDynamicCast<NiNode>(pkTree))
        for (uint32_t i = 0; i < pkNode->GetArrayCount(); ++i)
            ApplyDungeonFixtureShaders(pkNode->GetChildAt(i));
}

/*
 * Passes the start-up loads on to their loaders with the install folder's archive path or the
 * loose-file setting, and works out at each request whether body parts may be merged.
 */
#include "game/figures/tables/figure_tables.h"

#include "game/figures/animation/animation_tables.h"
#include "game/figures/animation/animation_templates.h"
#include "game/figures/skins/figure_skins.h"
#include "game/render/setup/render_adapter.h"
#include "game/render/setup/render_hooks.h"
#include "util/folders/data_folders.h"
#include "util/stream/loose_files.h"

namespace {

// Adapters with this quirk draw merged body parts wrongly.
constexpr int kMergeQuirk = 1;

bool g_bCombineBodyParts = false;

}  // namespace

void WldLoadAnimations() {
    LoadAnimationTemplates(GetFolderPath(kInstallFolder, "gamedata.mpk"));
}

void LoadAnimationTables() {
    LoadAnimationTables(GetFolderPath(kInstallFolder, "gamedata.mpk"));
}

void LoadEmoteTable() {
    LoadEmoteTable(GetFolderPath(kInstallFolder, "gamedata.mpk"));
}

void WldLoadFigureSkins(bool delayLoading) {
    LoadSkinTables(gUseLooseFiles, delayLoading, true);
}

void SetCombineBodyParts(bool on) {
    const AdapterShaderVersions& versions = RenderAdapterShaderVersions();
    // The minor version counts only when the major is 1: shader 2.0 passes though its minor 0 is
    // below 1, while pixel shader 1.3 fails.
    const bool vertexShaders = versions.vertexMajor > 1 || (versions.vertexMajor == 1 && versions.vertexMinor >= 1);
    const bool pixelShaders = versions.pixelMajor > 1 || (versions.pixelMajor == 1 && versions.pixelMinor >= 4);
    // Stores the outcome, not the request, so CombineBodyParts can stay false after a call with
    // true.
    g_bCombineBodyParts = on && vertexShaders && pixelShaders && !RenderTestAdapterQuirk(kMergeQuirk);
}

bool CombineBodyParts() {
    return g_bCombineBodyParts;
}

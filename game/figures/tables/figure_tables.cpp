#include "game/figures/tables/figure_tables.h"

#include "game/figures/animation/animation_tables.h"
#include "game/figures/animation/animation_templates.h"
#include "util/folders/data_folders.h"

namespace {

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

void WldLoadFigureSkins() {
    // provisional: the full version loads the figure skins
}

void SetCombineBodyParts(bool on) {
    // provisional: the full version also requires vertex shaders 1.1, pixel shaders 1.4 and no adapter quirk 1
    g_bCombineBodyParts = on;
}

bool CombineBodyParts() {
    return g_bCombineBodyParts;
}

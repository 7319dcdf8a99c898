/*
 * Keeps a fixed table of body part models by index, each with its name and a number supplied by
 * the caller. LoadPartialModel reads a model from a numbered archive or a loose file, prepares it
 * and only then writes the entry. The getters look an entry up without loading anything, and an
 * entry counts as loaded exactly when it holds a model.
 */
#include "game/figures/templates/partial_models.h"

#include <array>

#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_node.h"
#include "game/figures/templates/figure_model_file.h"
#include "game/figures/templates/prepare_figure_model.h"
#include "game/world/log_hooks.h"
#include "util/folders/data_folders.h"
#include "util/text/bounded_text.h"
#include "util/text/file_names.h"

namespace {

struct PartialModel {
    char acName[64] = {};
    ObjectRef<NiNode> spModel;
    int iValue = 0;
};

std::array<PartialModel, kPartialModels>& Partials()
{
    static std::array<PartialModel, kPartialModels> partials;
    return partials;
}

bool IsLoadableIndex(int iIndex)
{
    // Index 0 lies inside the table but can be neither loaded nor unloaded.
    return iIndex >= 1 && iIndex < kPartialModels;
}

PartialModel* Loaded(int iIndex)
{
    if (!IsLoadableIndex(iIndex))
        return nullptr;
    PartialModel& kEntry = Partials()[static_cast<std::size_t>(iIndex)];
    return kEntry.spModel ? &kEntry : nullptr;
}

}  // namespace

int LoadPartialModel(int iIndex, const char* pcName, int iArchive, int iValue)
{
    if (!pcName)
        pcName = "";
    if (!IsLoadableIndex(iIndex)) {
        WorldCriticalLog("Invalid partial index %d [%s]\n", iIndex, pcName);
        return 0;
    }
    char acEntry[96];
    FormatBounded(acEntry, sizeof acEntry, "%s.nif", pcName);
    ObjectRef<NiNode> spModel;
    if (iArchive != 0) {
        char acArchive[160];
        // Archive number 12 becomes "fig012.mpk"; number 0 selects the loose file instead.
        FormatBounded(acArchive, sizeof acArchive, "%s/fig3/fig%03d.mpk", GetFolderName(kFiguresFolder), iArchive);
        spModel = ReadFirstNodeEntry(acArchive, acEntry, "fig3");
    } else {
        char acPath[160];
        FormatBounded(acPath, sizeof acPath, "%s/fig3/%s", GetFolderName(kFiguresFolder), acEntry);
        // A missing loose file is skipped without a log line, while a missing archive or entry is
        // logged by the reader.
        if (FileExists(acPath))
            spModel = ReadFirstNodeFile(acPath);
    }
    // Leaves before the table is touched, so a failed load keeps the model that the index already
    // had.
    if (!spModel)
        return 0;
    PrepareFigureModel(true, false, spModel);
    PartialModel& kEntry = Partials()[static_cast<std::size_t>(iIndex)];
    kEntry.spModel = spModel;
    CopyBounded(kEntry.acName, sizeof kEntry.acName, pcName);
    kEntry.iValue = iValue;
    return 1;
}

int UnloadPartialModel(int iIndex)
{
    if (!IsLoadableIndex(iIndex)) {
        WorldCriticalLog("Invalid partial index %d\n", iIndex);
        return 0;
    }
    // Assigning a fresh entry clears name, value and model together and releases the table's
    // reference to the model. An index that held nothing also returns 1.
    Partials()[static_cast<std::size_t>(iIndex)] = PartialModel{};
    return 1;
}

bool IsPartialModelLoaded(int iIndex)
{
    if (!IsLoadableIndex(iIndex)) {
        WorldCriticalLog("Invalid partial index %d\n", iIndex);
        return false;
    }
    return Loaded(iIndex) != nullptr;
}

int GetPartialModelValue(int iIndex)
{
    // Accepts index 0 and unloaded entries, unlike the model and name getters; both give 0, the
    // default value.
    return iIndex >= 0 && iIndex < kPartialModels ? Partials()[static_cast<std::size_t>(iIndex)].iValue : 0;
}

NiNode* GetPartialModel(int iIndex)
{
    const PartialModel* pkEntry = Loaded(iIndex);
    return pkEntry ? pkEntry->spModel.Get() : nullptr;
}

const char* GetPartialModelName(int iIndex)
{
    const PartialModel* pkEntry = Loaded(iIndex);
    // The pointer leads into the table itself, so its text changes when the index is loaded again
    // or unloaded.
    return pkEntry ? pkEntry->acName : "";
}

void FreePartialModels()
{
    for (PartialModel& kEntry : Partials())
        kEntry = PartialModel{};
}

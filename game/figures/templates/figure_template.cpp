/*
 * Keeps one template per figure number and loads its model either at registration or on first use.
 * RegisterFigureTemplate fills a slot and loads hardware-skinned and pinned templates at once,
 * while the others wait until GetFigureTemplate asks for them. A load reads the file, prepares the
 * model and keeps it only if CheckFigure finds one of the expected nodes. The tried and loaded
 * flags on each template stop a failed load from being repeated until Unload clears them.
 */
#include "game/figures/templates/figure_template.h"

#include <array>
#include <vector>

#include "game/figures/scene/figure_node_search.h"
#include "game/figures/templates/figure_model_file.h"
#include "game/figures/templates/partial_models.h"
#include "game/figures/templates/prepare_figure_model.h"
#include "game/state/settings/character_versions.h"
#include "game/world/log_hooks.h"
#include "util/folders/data_folders.h"
#include "util/text/bounded_text.h"
#include "util/text/file_names.h"

namespace {

std::array<ObjectRef<FigureTemplate>, kFigureTemplateSlots>& Templates()
{
    // Built on first call, so registration does not depend on the order in which static objects of
    // other files are constructed.
    static std::array<ObjectRef<FigureTemplate>, kFigureTemplateSlots> templates;
    return templates;
}

bool g_bDataError = false;

bool IsFig3Kind(int iKind)
{
    return iKind == kFxaFigureKind || iKind == kFig3FigureKind;
}

bool IsTemplateNumber(int iNumber)
{
    // Slot 0 exists in the array but is never handed out, which leaves numbers 1 to 999.
    return iNumber >= 1 && iNumber < kFigureTemplateSlots;
}

FigureTemplate* TemplateAt(int iNumber)
{
    return IsTemplateNumber(iNumber) ? Templates()[static_cast<std::size_t>(iNumber)].Get() : nullptr;
}

}  // namespace

FigureTemplate::FigureTemplate(int iNumber, int iKind, const char* pcFolder, const char* pcName, bool bHardwareSkinned,
                               int iCatalogueRow, int iSkeletonArchive, bool bPinned)
    : m_iNumber(iNumber),
      m_iCatalogueRow(iCatalogueRow),
      m_iSkeletonArchive(iSkeletonArchive),
      m_bHardwareSkinned(bHardwareSkinned),
      m_bPinned(bPinned),
      m_iKind(iKind)
{
    // The path has no extension; ReadModel adds it. Folder "F" and name "x" give "F/fig3/x" for a
    // fig3 kind and "F/x" for the others.
    FormatBounded(m_acPath, sizeof m_acPath, IsFig3Kind(iKind) ? "%s/fig3/%s" : "%s/%s", pcFolder, pcName);
    CopyBounded(m_acName, sizeof m_acName, pcName);
}

int FigureTemplate::GetPartNumber(int iSlot) const
{
    return iSlot >= 0 && iSlot < kFigurePartSlots ? m_aiPartNumbers[iSlot] : 0;
}

void FigureTemplate::SetPartNumber(int iSlot, int iPart)
{
    if (iSlot >= 0 && iSlot < kFigurePartSlots && m_spModel)
        m_aiPartNumbers[iSlot] = iPart;
}

ObjectRef<NiNode> FigureTemplate::ReadModel()
{
    // With no model to read, Load always fails for this kind and leaves the template tried but not
    // loaded.
    if (m_iKind == kFxaFigureKind)
        return nullptr;
    char acEntry[160];
    if (IsFig3Kind(m_iKind) && m_iSkeletonArchive != 0) {
        // Inside an archive the entry goes by the bare name, without the folder path used for
        // loose files. Archive number 7 becomes "sfig007.mpk".
        FormatBounded(acEntry, sizeof acEntry, "%s_skeleton.nif", m_acName);
        char acArchive[160];
        FormatBounded(acArchive, sizeof acArchive, "%s/fig3/sfig%03d.mpk", GetFolderName(kFiguresFolder),
                      m_iSkeletonArchive);
        return ReadFigureModelEntry(acArchive, acEntry, "sfig3");
    }
    FormatBounded(acEntry, sizeof acEntry, IsFig3Kind(m_iKind) ? "%s_skeleton.nif" : "%s.nif", m_acPath);
    return ReadFigureModelFile(acEntry);
}

void FigureTemplate::Load()
{
    if (m_bLoadTried || m_bLoaded)
        return;
    // Set before reading, so a failure counts as a try and later requests do not go back to the
    // disk.
    m_bLoadTried = true;
    m_spModel = ReadModel();
    if (!m_spModel)
        return;
    PrepareFigureModel(m_bHardwareSkinned, m_iCatalogueRow != 0, m_spModel);
    // CheckFigure looks at the stored model, so m_spModel must be assigned first; a model that
    // fails is dropped again below.
    m_bLoaded = CheckFigure(this);
    if (!m_bLoaded)
        m_spModel = nullptr;
}

void FigureTemplate::LoadOnDemand()
{
    // Returning here also keeps a broken figure from being logged and reported on every request.
    if (m_bLoadTried)
        return;
    Load();
    if (m_bLoaded)
        return;
    WorldCriticalAndDebugLog("Failed on-demand load of figure #%d [%s]\n", m_iNumber, m_acPath);
    WorldReportClientError(m_acPath);
    // Stays set for the rest of the run; neither Unload nor a later successful load clears it.
    g_bDataError = true;
}

void FigureTemplate::Unload()
{
    m_spModel = nullptr;
    // Clearing the tried flag lets the next request load again, even after an earlier failure.
    m_bLoadTried = false;
    m_bLoaded = false;
}

bool CheckFigure(FigureTemplate* pkTemplate)
{
    NiNode* pkModel = pkTemplate ? pkTemplate->GetModel() : nullptr;
    for (const char* pcName : {"Body1", "Body", "Bip01"}) {
        if (FindObjectNoCase(pkModel, pcName))
            return true;
    }
    if (pkTemplate)
        WorldCriticalAndDebugLog("CheckFigure failed on %d [%s]\n", pkTemplate->GetNumber(), pkTemplate->GetPath());
    return false;
}

int RegisterFigureTemplate(int iNumber, int iKind, const char* pcFolder, const char* pcName, bool bHardwareSkinned,
                           int iCatalogueRow, int iSkeletonArchive, int iPinKind)
{
    if (!IsTemplateNumber(iNumber) || !pcFolder || !pcName)
        return 0;
    if (IsFig3Kind(iKind)) {
        // Counts as success although nothing is registered, so the slot keeps what it held.
        if (!SkellmoorFigures())
            return 1;
    } else {
        char acFile[160];
        FormatBounded(acFile, sizeof acFile, "%s/%s.nif", pcFolder, pcName);
        if (!FileExists(acFile))
            return 0;
    }
    ObjectRef<FigureTemplate> spTemplate = new FigureTemplate(iNumber, iKind, pcFolder, pcName, bHardwareSkinned,
                                                              iCatalogueRow, iSkeletonArchive,
                                                              iPinKind == 1 || iPinKind == 2);
    // Replaces whatever template the number had before and drops the slot's reference to it.
    Templates()[static_cast<std::size_t>(iNumber)] = spTemplate;
    if (bHardwareSkinned || spTemplate->IsPinned()) {
        spTemplate->Load();
        if (!spTemplate->IsLoaded()) {
            WorldCriticalAndDebugLog("Failed startup load of figure #%d [%s]\n", iNumber, spTemplate->GetPath());
            // A fig3 kind still reports success after a failed startup load; a whole model reports
            // 0. The template stays in its slot either way.
            if (!IsFig3Kind(iKind))
                return 0;
        }
    }
    return 1;
}

int UnregisterFigureTemplate(int iNumber)
{
    if (!TemplateAt(iNumber))
        return 0;
    Templates()[static_cast<std::size_t>(iNumber)] = nullptr;
    return 1;
}

bool IsFigureTemplateLoaded(int iNumber)
{
    const FigureTemplate* pkTemplate = TemplateAt(iNumber);
    return pkTemplate && pkTemplate->IsLoaded();
}

FigureTemplate* GetFigureTemplate(int iNumber)
{
    FigureTemplate* pkTemplate = TemplateAt(iNumber);
    // The template is returned even if its load failed, so a non-null result does not mean that
    // GetModel gives a model.
    if (pkTemplate)
        pkTemplate->LoadOnDemand();
    return pkTemplate;
}

bool IsFigureTemplateUsable(int iNumber)
{
    const FigureTemplate* pkTemplate = TemplateAt(iNumber);
    if (!pkTemplate)
        return false;
    const int iKind = pkTemplate->GetKind();
    // Whole models count as usable whatever their load state.
    if (iKind == 0 || iKind == 1)
        return true;
    if (!IsFig3Kind(iKind) || !SkellmoorFigures())
        return false;
    // An untried fig3 template counts as usable; it is ruled out once a load has been tried and
    // failed. Asking never starts a load.
    return !(pkTemplate->IsLoadTried() && !pkTemplate->IsLoaded());
}

void FreeFigureTemplates()
{
    for (auto& spTemplate : Templates())
        spTemplate = nullptr;
    FreePartialModels();
}

void UnloadUnusedFigureTemplates()
{
    for (auto& spTemplate : Templates()) {
        // The templates skipped here are those that registration loads at once; the rest come back
        // through GetFigureTemplate.
        if (spTemplate && !spTemplate->IsHardwareSkinned() && !spTemplate->IsPinned())
            spTemplate->Unload();
    }
}

bool FigureDataErrorSeen()
{
    return g_bDataError;
}

#pragma once

#include <cstdint>

#include "engine/core/object/ni_object.h"
#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_node.h"
#include "game/figures/templates/figure_part_names.h"

inline constexpr int kFigureTemplateSlots = 1000;

// Template kinds: 0 and 1 a whole NIF model; 2 a fig3 figure with a ".fxa"
// skeleton (that format does not load); 3 a fig3 figure with a NIF skeleton
// whose parts come from the partial models.
inline constexpr int kFxaFigureKind = 2;
inline constexpr int kFig3FigureKind = 3;

// A character or creature model by figure number (1..999): the loaded model
// every figure of that number is copied from.
class FigureTemplate : public NiObject {
public:
    FigureTemplate(int iNumber, int iKind, const char* pcFolder, const char* pcName, bool bHardwareSkinned,
                   int iCatalogueRow, int iSkeletonArchive, bool bPinned);

    NiNode* GetModel() const { return m_spModel; }
    int GetNumber() const { return m_iNumber; }
    int GetKind() const { return m_iKind; }
    int GetCatalogueRow() const { return m_iCatalogueRow; }
    bool IsHardwareSkinned() const { return m_bHardwareSkinned; }
    bool IsPinned() const { return m_bPinned; }
    bool IsLoadTried() const { return m_bLoadTried; }
    bool IsLoaded() const { return m_bLoaded; }
    const char* GetPath() const { return m_acPath; }
    const char* GetName() const { return m_acName; }

    // Part number per slot 0..10 (0 no part); taken only while the model is
    // loaded.
    int GetPartNumber(int iSlot) const;
    void SetPartNumber(int iSlot, int iPart);

    // Loads the skeleton or model once; a tried load is not repeated until
    // Unload.
    void Load();
    // Load when not tried yet; a failure is logged and reported to the
    // service as a data error.
    void LoadOnDemand();
    void Unload();

private:
    ObjectRef<NiNode> ReadModel();

    ObjectRef<NiNode> m_spModel;
    int m_iNumber;
    int m_iCatalogueRow;
    int m_iSkeletonArchive;
    bool m_bHardwareSkinned;
    bool m_bLoadTried = false;
    bool m_bLoaded = false;
    bool m_bPinned;
    char m_acPath[128] = {};
    char m_acName[128] = {};
    int m_aiPartNumbers[kFigurePartSlots] = {};
    int m_iKind;
};

// user.dat [main] "SkellmoorFigures" (on only where hardware figures are
// supported) decides whether fig3 kinds exist at all.
int RegisterFigureTemplate(int iNumber, int iKind, const char* pcFolder, const char* pcName, bool bHardwareSkinned,
                           int iCatalogueRow, int iSkeletonArchive, int iPinKind);
int UnregisterFigureTemplate(int iNumber);
bool IsFigureTemplateLoaded(int iNumber);
// Loads on demand; none outside 1..999 or for an empty slot.
FigureTemplate* GetFigureTemplate(int iNumber);
bool IsFigureTemplateUsable(int iNumber);
void FreeFigureTemplates();
// Between zones: unloads every template neither hardware skinned nor pinned.
void UnloadUnusedFigureTemplates();
// The model holds "Body1", "Body" or "Bip01" (without case).
bool CheckFigure(FigureTemplate* pkTemplate);
// The loaded state of the client's data: set by a figure that failed to
// load on demand.
bool FigureDataErrorSeen();

/*
 * Loads the icon sheets as pairs of big and small pictures and copies single icons out of them.
 * Load appends to the list, and a sheet's position there is the upper part of its icon ids, so
 * LoadAll has to run once on an empty set for the ids to match the name table. SetIcon and
 * SetSmallIcon split an id into sheet and cell and leave the copy to one helper.
 */
#include "ui/manager/core/icon_sheets.h"

#include "ui/framework/draw/blit.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/manager/skins/skin_loader.h"

namespace {

// The order is part of the icon ids: WPNS1 at position 2 holds ids 200 to 299. Inserting or moving
// a name would change the picture behind the ids that follow.
constexpr const char* kSheetNames[IconSheetSet::kSheetCount] = {
    "SPL1",  "ITM1",  "WPNS1", "SPL2",  "SKILL1", "ITM2",  "COMBAT1", "COMBAT2", "SPL3",  "SPL4",  "SPL5",
    "SPL6",  "SPL7",  "SPL8",  "SPL9",  "SPL10",  "COMBAT3", "COMBAT4", "COMBAT5", "SPL11", "SPL12", "SPL13",
    "ITM3",  "SPL14", "WPNS2", "WPNS3", "SPL15",  "SPL16", "ITM4",    "SPL17",   "SPL18", "SPL19", "SPL20",
    "SPL21", "SPL22", "SPL23", "SPL24", "SPL25",  "COMBAT6", "SPL26", "SPL27",   "ITM5"};

}  // namespace

const char* IconSheetSet::SheetName(int iSheet)
{
    return iSheet >= 0 && iSheet < kSheetCount ? kSheetNames[iSheet] : nullptr;
}

void IconSheetSet::LoadAll(UITemplateStore& kStore)
{
    for (const char* pcName : kSheetNames)
        Load(kStore, pcName);
}

void IconSheetSet::Load(UITemplateStore& kStore, const char* pcName)
{
    IconSheet kSheet;
    kSheet.name = pcName;
    const std::string kBig = std::string(pcName) + "_b";
    const std::string kSmall = std::string(pcName) + "_s";
    kSheet.big = SkinLoader::LoadIconImage((kBig + ".bmp").c_str());
    kSheet.small = SkinLoader::LoadIconImage((kSmall + ".bmp").c_str());
    kStore.AddCanvas(kBig.c_str(), kSheet.big);
    kStore.AddCanvas(kSmall.c_str(), kSheet.small);
    // Moved last, because the canvases above are registered from this local sheet.
    m_kSheets.push_back(std::move(kSheet));
}

namespace {

void CopyIcon(UIImageElement* pkSheet, int iSize, UIImageElement& kTarget, int iIconId, int iX, int iY)
{
    if (!pkSheet)
        return;
    const int iIndex = iIconId % IconSheetSet::kIconsPerSheet;
    // Icon 1234 lies on sheet 12 at index 34, which is column 4, row 3; at 32 pixels the copied
    // square runs from (128, 96) to (160, 128).
    const int iLeft = (iIndex % IconSheetSet::kColumns) * iSize;
    const int iTop = (iIndex / IconSheetSet::kColumns) * iSize;
    BlitPixelData(*pkSheet, kTarget, iX, iY, iLeft, iTop, iLeft + iSize, iTop + iSize, false);
}

}  // namespace

void IconSheetSet::SetIcon(UIImageElement& kTarget, int iIconId, int iX, int iY) const
{
    // Tested against the sheets loaded so far, not kSheetCount, so an early call copies nothing.
    if (iIconId >= 0 && iIconId / kIconsPerSheet < GetSheetCount())
        CopyIcon(m_kSheets[static_cast<size_t>(iIconId / kIconsPerSheet)].big, kBigSize, kTarget, iIconId, iX, iY);
}

void IconSheetSet::SetSmallIcon(UIImageElement& kTarget, int iIconId, int iX, int iY) const
{
    if (iIconId >= 0 && iIconId / kIconsPerSheet < GetSheetCount())
        CopyIcon(m_kSheets[static_cast<size_t>(iIconId / kIconsPerSheet)].small, kSmallSize, kTarget, iIconId, iX,
                 iY);
}

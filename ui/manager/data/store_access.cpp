#include "ui/manager/data/store_access.h"

#include <cstdio>

#include "ui/framework/core/ui_color.h"
#include "ui/framework/data/interface_data_store.h"
#include "util/text_table/list_model.h"

void SetStoreNumber(InterfaceDataStore& kStore, const char* pcKey, float fValue)
{
    if (ProgressValue* pkValue = kStore.FindNumber(pcKey))
        pkValue->Set(fValue);
}

void SetStoreText(InterfaceDataStore& kStore, const char* pcKey, std::string_view kText)
{
    if (DataStoreText* pkText = kStore.FindText(pcKey)) {
        pkText->text.assign(kText.data(), kText.size());
        pkText->changed = true;
    }
}

void SetStoreColorIndex(InterfaceDataStore& kStore, const char* pcKey, int iPaletteIndex)
{
    if (DataStoreColor* pkColour = kStore.FindColor(pcKey)) {
        const NiRGBA kRgba = UIColor::FromPaletteIndex(iPaletteIndex);
        *pkColour = {kRgba.r, kRgba.g, kRgba.b, kRgba.a, true, iPaletteIndex};
    }
}

std::string IndexedKey(const char* pcFormat, int iIndex)
{
    char acKey[64];
    std::snprintf(acKey, sizeof(acKey), pcFormat, iIndex);
    return acKey;
}

void SetStoreCell(ListModel& kList, const StoreCell& kCell)
{
    ListCellData kData;
    kData.row = kCell.row;
    kData.column = kCell.column;
    kData.text = kCell.text;
    kData.iconId = kCell.icon;
    kData.value = kCell.value;
    kData.highlighted = kCell.highlighted ? 1 : 0;
    kData.greyed = kCell.greyed ? 1 : 0;
    kList.SetCell(kData);
}

int SelectedStoreRow(const InterfaceDataStore& kStore, const char* pcKey)
{
    return kStore.GetSelectedRow(pcKey);
}

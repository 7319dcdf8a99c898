#include "ui/framework/core/ui_color.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/data/chat_buffer.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/data/store_writers.h"
#include "util/string_table.h"

namespace {

enum SummaryKind : int {
    kSummaryPlayerHits = 25,
    kSummaryPlayerEndurance = 26,
    kSummaryPlayerPower = 27,
    kSummaryExperience = 28,
    kSummaryTargetHits = 29,
    kSummaryPetLife = 30,
};

void SetNumber(InterfaceDataStore& kStore, const char* pcKey, float fValue)
{
    if (ProgressValue* pkValue = kStore.FindNumber(pcKey))
        pkValue->Set(fValue);
}

void SetText(InterfaceDataStore& kStore, const char* pcKey, const char* pcText)
{
    if (DataStoreText* pkText = kStore.FindText(pcKey)) {
        pkText->text = pcText ? pcText : "";
        pkText->changed = true;
    }
}

}  // namespace

void InterfaceManager::AddSystemLine(const char* pcText, int iCategory)
{
    if (ChatBuffer* pkBuffer = m_spDataStore->FindChatBuffer("system"))
        pkBuffer->AddLine(pcText ? pcText : "", ChatBuffer::kDisplayTime, iCategory);
}

void InterfaceManager::AddChatLine(const char* pcText, int iCategory)
{
    if (ChatBuffer* pkBuffer = m_spDataStore->FindChatBuffer("chat"))
        pkBuffer->AddLine(pcText ? pcText : "", ChatBuffer::kDisplayTime, iCategory);
}

void InterfaceManager::SetInterfaceAlpha(int iPercent)
{
    if (iPercent < 0 || iPercent > 100)
        return;
    m_iInterfaceAlpha = iPercent;
    for (UILayer* pkLayer : m_kZOrder)
        pkLayer->SetAlphaPercent(m_iInterfaceAlpha);
}

void InterfaceManager::SetCharacterSheet(const std::uint8_t* pucRecord)
{
    if (WriteCharacterSheet(*m_spDataStore, pucRecord, kAutoPlaceLevelCap))
        autoPlaceTimer = 0;
}

void InterfaceManager::SetSummaryValue(int iKind, int iValue)
{
    InterfaceDataStore& kStore = *m_spDataStore;
    switch (iKind) {
    case kSummaryPlayerHits: SetNumber(kStore, "summary_player_hits", static_cast<float>(iValue)); break;
    case kSummaryPlayerEndurance: SetNumber(kStore, "summary_player_end", static_cast<float>(iValue)); break;
    case kSummaryPlayerPower: SetNumber(kStore, "summary_player_power", static_cast<float>(iValue)); break;
    case kSummaryExperience: {
        SetExperienceValues(kStore, iValue);
        const ProgressValue* pkLevel = kStore.FindNumber("stats_level");
        if (iValue == 0 && pkLevel && pkLevel->value == 1.0f && !defaultQuickbarFilled && IsQuickbarEmpty(0))
            FillDefaultQuickbar();
        break;
    }
    case kSummaryTargetHits:
        SetNumber(kStore, "summary_target_hits", static_cast<float>(iValue));
        SetText(kStore, "summary_hit_label", iValue >= 0 ? GetGameText("Hit", 846) : "");
        break;
    case kSummaryPetLife: SetNumber(kStore, "mini_pet_life", static_cast<float>(iValue)); break;
    default: break;
    }
}

void InterfaceManager::SetSummaryTitle(const char* pcText) { SetText(*m_spDataStore, "summary_title", pcText); }

void InterfaceManager::SetSummaryTargetName(const char* pcName, int iRelation)
{
    InterfaceDataStore& kStore = *m_spDataStore;
    SetText(kStore, "summary_target", pcName);
    if (DataStoreColor* pkColour = kStore.FindColor("summary_target_color")) {
        const int iPalette = UIColor::PaletteIndexOfKind(iRelation);
        const NiRGBA kRgba = UIColor::FromPaletteIndex(iPalette);
        *pkColour = {kRgba.r, kRgba.g, kRgba.b, kRgba.a, true, iPalette};
    }
}

void InterfaceManager::SetSummaryTarget(const char* pcName, int iHealth, int iRelation)
{
    SetSummaryTargetName(pcName, iRelation);
    SetNumber(*m_spDataStore, "summary_target_hits", static_cast<float>(iHealth));
}

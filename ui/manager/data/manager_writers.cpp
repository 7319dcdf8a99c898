#include "ui/framework/core/ui_color.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/data/chat_line_buffer.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/data/store_access.h"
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

}  // namespace

void InterfaceManager::AddSystemLine(const char* pcText, int iCategory)
{
    if (ChatLineBuffer* pkBuffer = m_spDataStore->FindChatBuffer("system"))
        pkBuffer->AddLine(pcText ? pcText : "", ChatLineBuffer::kDisplayTime, iCategory);
}

void InterfaceManager::AddChatLine(const char* pcText, int iCategory)
{
    if (ChatLineBuffer* pkBuffer = m_spDataStore->FindChatBuffer("chat"))
        pkBuffer->AddLine(pcText ? pcText : "", ChatLineBuffer::kDisplayTime, iCategory);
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
    case kSummaryPlayerHits: SetStoreNumber(kStore, "summary_player_hits", static_cast<float>(iValue)); break;
    case kSummaryPlayerEndurance: SetStoreNumber(kStore, "summary_player_end", static_cast<float>(iValue)); break;
    case kSummaryPlayerPower: SetStoreNumber(kStore, "summary_player_power", static_cast<float>(iValue)); break;
    case kSummaryExperience: {
        SetExperienceValues(kStore, iValue);
        const ProgressValue* pkLevel = kStore.FindNumber("stats_level");
        if (iValue == 0 && pkLevel && pkLevel->value == 1.0f && !defaultQuickbarFilled && IsQuickbarEmpty(0))
            FillDefaultQuickbar();
        break;
    }
    case kSummaryTargetHits:
        SetStoreNumber(kStore, "summary_target_hits", static_cast<float>(iValue));
        SetStoreText(kStore, "summary_hit_label", iValue >= 0 ? GetGameText("Hit", 846) : "");
        break;
    case kSummaryPetLife: SetStoreNumber(kStore, "mini_pet_life", static_cast<float>(iValue)); break;
    default: break;
    }
}

void InterfaceManager::SetSummaryTitle(const char* pcText)
{
    SetStoreText(*m_spDataStore, "summary_title", pcText ? pcText : "");
}

void InterfaceManager::SetSummaryTargetName(const char* pcName, int iRelation)
{
    InterfaceDataStore& kStore = *m_spDataStore;
    SetStoreText(kStore, "summary_target", pcName ? pcName : "");
    SetStoreColorIndex(kStore, "summary_target_color", UIColor::PaletteIndexOfKind(iRelation));
}

void InterfaceManager::SetSummaryTarget(const char* pcName, int iHealth, int iRelation)
{
    SetSummaryTargetName(pcName, iRelation);
    SetStoreNumber(*m_spDataStore, "summary_target_hits", static_cast<float>(iHealth));
}

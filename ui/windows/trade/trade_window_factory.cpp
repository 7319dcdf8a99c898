#include "ui/windows/trade/trade_window_factory.h"

#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/trade/emblem_picker_window.h"
#include "ui/windows/trade/merchant_window.h"
#include "ui/windows/trade/money_selector_window.h"
#include "ui/windows/trade/player_market_results_window.h"
#include "ui/windows/trade/player_merchant_window.h"
#include "ui/windows/trade/siege_window.h"
#include "ui/windows/trade/trade_window.h"
#include "util/time/clock.h"

namespace {

// The interface's clock in milliseconds (GetTime counts tenths of one).
uint32_t ClockMs() { return static_cast<uint32_t>(GetTime() / 10); }

}  // namespace

std::unique_ptr<GridPanel> MakeTradeCodeBuiltWindow(int iWindowIndex, UIImageElement* pkImage, UIFont*,
                                                    IconSheetSet* pkIcons)
{
    // The processor-drawn texts need a pixel font, which the interface does
    // not hand these windows yet: they show their parts without texts.
    switch (iWindowIndex) {
    case kWindowTrade:
        return std::make_unique<TradeWindow>(pkImage, kWindowTrade, TradeWindowLayout::FromSkin(), nullptr, pkIcons,
                                             nullptr, ClockMs);
    case kWindowMoneySelector:
        return std::make_unique<MoneySelectorWindow>(pkImage, nullptr);
    case kWindowPlayerMerchant:
        return std::make_unique<PlayerMerchantWindow>(pkImage, nullptr);
    case kWindowMarketResults:
        return std::make_unique<PlayerMarketResultsWindow>(pkImage, nullptr);
    default:
        return nullptr;
    }
}

std::unique_ptr<UIWindow> MakeTradeTemplateWindow(int iWindowIndex, const WindowDef& kDef, UITemplateStore& kStore)
{
    if (iWindowIndex == kWindowSiege)
        return std::make_unique<SiegeWindow>(kDef, kStore);
    if (iWindowIndex == kWindowEmblemPicker)
        return std::make_unique<EmblemPickerWindow>(kDef, kStore);
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (iWindowIndex != kWindowMerchant || !pkManager || !pkManager->GetDataStore())
        return nullptr;
    return std::make_unique<MerchantWindow>(kDef, kStore, *pkManager->GetDataStore());
}

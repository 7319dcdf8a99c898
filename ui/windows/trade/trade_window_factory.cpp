/*
 * Builds this family's windows from the manager's window index by two routes: panels laid out in
 * code from the shared skin, fonts and buttons, and windows made from a template definition. The
 * caller owns the result. Null says that nothing was built here, which lets the window registry go
 * on to its next builder for a code-built panel.
 */
#include "ui/windows/trade/trade_window_factory.h"

#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_factory.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/trade/emblem_picker_window.h"
#include "ui/windows/trade/merchant_window.h"
#include "ui/windows/trade/money_selector_window.h"
#include "ui/windows/trade/player_market_results_window.h"
#include "ui/windows/trade/player_market_search_window.h"
#include "ui/windows/trade/player_merchant_window.h"
#include "ui/windows/trade/siege_window.h"
#include "ui/windows/trade/trade_window.h"
#include "util/time/clock.h"

namespace {

// The pixel fonts of the windows' texts.
constexpr int kTradeFont = 1;
constexpr int kMoneySelectorFont = 1;
constexpr int kPlayerMerchantFont = 1;
constexpr int kMarketResultsFont = 1;
constexpr int kMarketSearchFont = 1;

// The interface's clock in milliseconds (GetTime counts tenths of one).
uint32_t ClockMs() { return static_cast<uint32_t>(GetTime() / 10); }

}  // namespace

std::unique_ptr<GridPanel> MakeTradeCodeBuiltWindow(int iWindowIndex, const CodeBuiltParts& kParts)
{
    switch (iWindowIndex) {
    case kWindowTrade:
        // The null argument is the slot lookup, so the window is given none here. The clock goes
        // in as a function because AcceptDelay needs the time at the moment it is asked.
        return std::make_unique<TradeWindow>(kParts.skin, kWindowTrade, TradeWindowLayout::FromSkin(),
                                             kParts.Font(kTradeFont), kParts.icons, nullptr, ClockMs, kParts.buttons);
    case kWindowMoneySelector:
        return std::make_unique<MoneySelectorWindow>(kParts.skin, kParts.Font(kMoneySelectorFont), kParts.buttons);
    case kWindowPlayerMerchant:
        return std::make_unique<PlayerMerchantWindow>(kParts.skin, kParts.Font(kPlayerMerchantFont));
    case kWindowMarketSearch:
        return std::make_unique<PlayerMarketSearchWindow>(kParts.skin, kParts.Font(kMarketSearchFont), kParts.buttons,
                                                          nullptr);
    case kWindowMarketResults:
        return std::make_unique<PlayerMarketResultsWindow>(kParts.skin, kParts.Font(kMarketResultsFont));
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
    // The merchant window is handed the data store by reference, so it can be built only while a
    // manager with a store exists. Without one its index gives null, the same answer as for an
    // index that isn't handled here.
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (iWindowIndex != kWindowMerchant || !pkManager || !pkManager->GetDataStore())
        return nullptr;
    return std::make_unique<MerchantWindow>(kDef, kStore, *pkManager->GetDataStore());
}

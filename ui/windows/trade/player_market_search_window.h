#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/play/input/text_input_line.h"
#include "ui/framework/widgets/lists/cell_panel.h"
#include "ui/windows/trade/consignment_view.h"
#include "ui/windows/trade/money_selector_window.h"

class PixelFont;
class UITexture;

// The code-built window in which the player composes a search of the
// player-run market (window kind 40): a keyword, eleven criteria stepped
// with minus and plus buttons, a price range chosen with the money selector
// and the visual-effects toggle. Its search buttons hand the search to the
// market commands as the pending action; the commands send it and the
// results window shows the answer.
class PlayerMarketSearchWindow : public CellPanel, public MoneyAnswerTarget {
public:
    static constexpr int32_t kWindowIndex = 92;
    static constexpr int32_t kPressFrames = 5;
    static constexpr size_t kKeywordCharacters = 63;
    enum Cell : int32_t {
        kSearchButton = 1,
        kSecondButton = 2,
        kLowestPriceButton = 3,
        kHighestPriceButton = 4,
        kSendSearch = 5,
        kRefresh = 6,
        // The keyword's edit field: a click there types into it.
        kKeywordField = 7,
        kFirstMinus = 100,
        kFirstPlus = 200,
        kVisualEffects = 300,
    };
    // The stepped rows, top to bottom.
    enum Row : int32_t {
        kRowSlot,
        kRowSkill,
        kRowBonus,
        kRowResist,
        kRowHits,
        kRowPower,
        kRowProc,
        kRowLowestQuality,
        kRowHighestQuality,
        kRowLowestLevel,
        kRowHighestLevel,
        kSteppedRows,
    };
    // The money selector's answer fields of the two prices.
    enum PriceField : int32_t { kFieldLowestPrice = 3, kFieldHighestPrice = 4 };
    // The selector's mode: both its buttons close it.
    static constexpr int32_t kSelectorMode = 7;
    static constexpr int32_t kSelectorFit = 128;

    struct Query {
        std::string keyword;
        int32_t slot = -1;
        // An entry of the skill list, -1 for none.
        int32_t skill = -1;
        int32_t bonus = -1;
        int32_t resist = -1;
        int32_t hits = 0;
        int32_t power = 0;
        int32_t proc = 0;
        int32_t lowestQuality = 84;
        int32_t highestQuality = 100;
        int32_t lowestLevel = 0;
        int32_t highestLevel = 52;
        int32_t lowestPrice = 1;
        int32_t highestPrice = -1;
        int32_t visualEffects = 0;
    };

    // The player's realm mask (see MarketRealmMask), read whenever the
    // skill row steps, decides which skills can be chosen.
    using RealmMaskSource = int32_t (*)();
    PlayerMarketSearchWindow(UIImageElement* pkSkin, PixelFont* pkFont, UITexture* pkButtons,
                             RealmMaskSource pfnRealmMask);
    ~PlayerMarketSearchWindow() override;

    void ResetQuery();
    const Query& GetQuery() const { return m_kQuery; }
    // The edit field's text; the search takes at most 63 characters of it.
    void SetKeyword(const char* pcText);
    // The edit field: typed characters reach it while it holds the keyboard
    // (from a click on it until Enter, Escape or the window's close).
    const TextInputLine& KeywordField() const { return m_kKeywordField; }
    bool IsTypingKeyword() const;
    // Adds the step to a row's value and wraps it within the row's range.
    void Step(int32_t iRow, int32_t iStep);
    // A click on a cell at a screen point.
    void OnClick(int32_t iCell, int32_t iX, int32_t iY);
    // The money selector's amount for the lowest or highest price.
    void TakeMoney(int32_t iField, int32_t iValue) override;

    // The query as the search record: the criteria block and the keyword.
    void PackSearch(MarketSearchState& kSearch) const;
    // What the market commands read and page through.
    MarketSearchState& SearchState() { return m_kSearch; }
    // Client message 17 with the query and the page the window holds.
    void SendSearch();

    // What a row's value label and the price boxes show after a redraw.
    const std::string& ValueText(int32_t iRow) const { return m_akValues[static_cast<size_t>(iRow)]; }
    const std::string& PriceText(int32_t iWhich) const { return m_akPrices[iWhich == 0 ? 0 : 1]; }
    int32_t GetPressedButton() const { return m_iPressed; }
    int32_t GetPressTimer() const { return m_iPressTimer; }

    void OnRegionClick(const HotRegion& kRegion, int32_t iX, int32_t iY, UILayer&, InterfaceHost*) override;
    void OnRedraw() override;
    void OnUpdate() override;
    void OnClose() override;

private:
    void ReleaseKeyword();
    void Press(int32_t iCell);
    void Post(int32_t iState);
    void StepSkill(int32_t iStep);
    void OpenMoneySelector(int32_t iField, int32_t iX, int32_t iY);
    void RefreshValues();

    PixelFont* m_pkFont;
    RealmMaskSource m_pfnRealmMask;
    Query m_kQuery;
    TextInputLine m_kKeywordField;
    bool m_bTypingShown = false;
    MarketSearchState m_kSearch;
    std::array<std::string, kSteppedRows> m_akValues;
    std::array<std::string, 2> m_akPrices;
    int32_t m_iPressed = 0;
    int32_t m_iPressTimer = 0;
};

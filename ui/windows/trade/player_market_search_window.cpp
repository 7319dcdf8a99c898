/*
 * Holds one market query in m_kQuery, lets clicks and typing change it, and turns it into the
 * criteria block and keyword of a search. OnRegionClick hands the cell number to OnClick, which
 * changes the query through Step, TakeMoney's price answers or the keyword field. The search
 * button packs the query and leaves a pending action in selection; kSendSearch later packs again
 * and sends the page held by then. OnUpdate copies typed text into the query, and OnRedraw
 * rebuilds the labels from it.
 */
#include "ui/windows/trade/player_market_search_window.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "game/play/input/chat_entry.h"
#include "game/state/relations/object_relations.h"
#include "ui/framework/core/money_text.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/draw/blit.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/text/pixel_font.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"
#include "ui/manager/mouse/mouse_codes.h"
#include "ui/windows/trade/market_search_values.h"
#include "ui/windows/trade/panel_text.h"
#include "ui/windows/trade/selection_actions.h"
#include "ui/windows/trade/trade_links.h"
#include "util/string_table.h"

namespace {

constexpr int32_t kQueryTitleY = 4;
constexpr int32_t kQueryKeywordY = 40;
constexpr int32_t kQueryCaptionX = 50;
constexpr int32_t kQueryKeywordFieldX = 155;
constexpr size_t kQueryKeywordFieldCapacity = 255;
constexpr int32_t kQueryKeywordFieldRight = 312;
constexpr int32_t kQueryFirstRowY = 60;
constexpr int32_t kQueryRowStep = 20;
constexpr int32_t kQueryValueX = 170;
constexpr int32_t kQueryValueWidth = 125;
constexpr size_t kQueryValueCapacity = 64;
constexpr int32_t kQueryMinusX = 152;
constexpr int32_t kQueryPlusX = 297;
constexpr int32_t kQueryButtonSize = 16;
constexpr int32_t kQueryLowestPriceY = 280;
constexpr int32_t kQueryHighestPriceY = 300;
constexpr int32_t kQueryPriceBoxX = 152;
constexpr int32_t kQueryPriceBoxRight = kQueryPlusX + kQueryButtonSize - 1;
constexpr int32_t kQueryVisualEffectsY = 320;
constexpr int32_t kQuerySearchButtonY = 345;
constexpr int32_t kQueryWideButtonWidth = 58;
// The button sheet's cells of the minus and plus buttons and the two wide
// buttons.
constexpr int kQueryMinusCell = 8;
constexpr int kQueryPlusCell = 7;
constexpr int kQuerySearchCell = 12;
constexpr int kQuerySecondCell = 13;
// OnClick uses this for the hits row only. 205 is a multiple of 5, so stepping lands exactly on
// both ends of that range.
constexpr int kQueryHitsStep = 5;

struct QueryRange {
    int32_t low;
    int32_t high;
};

// The wrapping ranges of the stepped rows (the skill row steps through the
// skill list instead).
constexpr QueryRange kQueryRanges[PlayerMarketSearchWindow::kSteppedRows] = {
    {-1, 18}, {-1, kMarketSkills - 1}, {-1, 20}, {-1, 8}, {0, 205}, {0, 26},
    {0, 7},   {84, 100},               {84, 100}, {0, 52}, {0, 52},
};

struct QueryCaption {
    const char* text;
    std::uint16_t id;
};

// Indexed by Row. Adding or moving a row means changing this table, kQueryRanges, the pointer
// table in Step and the list in RefreshValues together.
constexpr QueryCaption kQueryRowCaptions[PlayerMarketSearchWindow::kSteppedRows] = {
    {"Slot", 1416},        {"Skill", 1417},       {"Bonus", 1730},     {"Resist", 1419},
    {"Hits", 1420},        {"Power", 1421},       {"Proc", 1422},      {"Min Quality", 1423},
    {"Max Quality", 1424}, {"Min Level", 1425},   {"Max Level", 1426},
};

// Row 0 is at 60 and row 10, the last, at 60 + 20 * 10 = 260, which leaves 280 for the lowest
// price.
int32_t RowY(int32_t iRow) { return kQueryFirstRowY + kQueryRowStep * iRow; }

const char* DontCare() { return GetGameText("Don't Care", 1369); }

std::string Number(const char* pcFormat, int32_t iValue)
{
    char acText[kQueryValueCapacity];
    std::snprintf(acText, sizeof(acText), pcFormat, iValue);
    return acText;
}

// 84 is the low end of the range and reads as no limit for either quality row; 85 gives "85%".
std::string QualityText(int32_t iValue) { return iValue == 84 ? DontCare() : Number("%d%%", iValue); }

std::string LevelText(int32_t iValue)
{
    if (iValue == 52)
        return "52+";
    return iValue == -1 ? DontCare() : Number("%d", iValue);
}

std::string PriceValueText(int32_t iValue)
{
    // A fresh query has -1 as its highest price and shows Don't Care, while its lowest price of 1
    // is formatted as money.
    if (iValue == -1 || iValue == 0)
        return DontCare();
    char acText[kQueryValueCapacity] = {};
    FormatMoneyText(acText, sizeof(acText), iValue);
    return acText;
}

// Wraps a value stepped out of its range to the other end.
int32_t Wrap(int32_t iValue, const QueryRange& kRange)
{
    // The excess is dropped, not carried over: hits at 205 plus 5 is 210 and becomes 0, and 0
    // minus 5 becomes 205.
    if (iValue < kRange.low)
        return kRange.high;
    if (iValue > kRange.high)
        return kRange.low;
    return iValue;
}

// Stands in when the constructor gets no realm source. It asks Relations() at each call, so the
// skill row follows the current rule set and realm.
int32_t PlayerRealmMask()
{
    const RelationSources& kSources = Relations();
    return MarketRealmMask(kSources.ruleSet(), kSources.playerRealm());
}

}  // namespace

// Lays out the regions once; the cell number given to a region is what OnClick later receives.
// Without a button sheet the pictures are left out but the regions still work.
PlayerMarketSearchWindow::PlayerMarketSearchWindow(UIImageElement* pkSkin, PixelFont* pkFont, UITexture* pkButtons,
                                                   RealmMaskSource pfnRealmMask)
    : CellPanel(pkSkin, kWindowIndex),
      m_pkFont(pkFont),
      m_pfnRealmMask(pfnRealmMask ? pfnRealmMask : PlayerRealmMask),
      // Typing stops one short of a line's capacity.
      m_kKeywordField(static_cast<int>(kQueryKeywordFieldCapacity) + 1)
{
    auto kPicture = [&](int iCell, int32_t iX, int32_t iY, int32_t iWidth) {
        if (pkButtons)
            GetCells().PushBack(std::make_unique<ListCellImage>(pkButtons, iCell, iX, iY, iWidth, kQueryButtonSize));
    };
    auto kButton = [&](int32_t iX, int32_t iY, int32_t iWidth, int32_t iCell) {
        AddRegion(iX, iX + iWidth - 1, iY, iY + kQueryButtonSize - 1, iCell, kCellTypeButton, 0);
    };
    AddRegion(0, width - 11, 0, 9, kCellIdMoveHandle, kCellTypeButton, 0);
    AddRegion(width - 10, width - 1, 0, 9, kCellIdClose, kCellTypeButton, 0);
    kButton(kQueryKeywordFieldX, kQueryKeywordY, kQueryKeywordFieldRight - kQueryKeywordFieldX + 1, kKeywordField);
    for (int32_t iRow = 0; iRow < kSteppedRows; ++iRow) {
        // The row number is added to both bases, so row 3 gets 103 for minus and 203 for plus;
        // OnClick undoes this sum.
        kButton(kQueryMinusX, RowY(iRow), kQueryButtonSize, kFirstMinus + iRow);
        kButton(kQueryPlusX, RowY(iRow), kQueryButtonSize, kFirstPlus + iRow);
        kPicture(kQueryMinusCell, kQueryMinusX, RowY(iRow), kQueryButtonSize);
        kPicture(kQueryPlusCell, kQueryPlusX, RowY(iRow), kQueryButtonSize);
        m_akValues[static_cast<size_t>(iRow)] = GetGameText("none", 248);
    }
    kButton(kQueryPriceBoxX, kQueryLowestPriceY, kQueryPriceBoxRight - kQueryPriceBoxX + 1, kLowestPriceButton);
    kButton(kQueryPriceBoxX, kQueryHighestPriceY, kQueryPriceBoxRight - kQueryPriceBoxX + 1, kHighestPriceButton);
    kButton(kQueryMinusX, kQueryVisualEffectsY, kQueryButtonSize, kVisualEffects);
    // Two free columns stay between the wide buttons: in a window 340 wide they cover 111 to 168
    // and 171 to 228.
    const int32_t iSearchX = width / 2 - kQueryWideButtonWidth - 1;
    const int32_t iSecondX = width / 2 + 1;
    kButton(iSearchX, kQuerySearchButtonY, kQueryWideButtonWidth, kSearchButton);
    kButton(iSecondX, kQuerySearchButtonY, kQueryWideButtonWidth, kSecondButton);
    kPicture(kQuerySearchCell, iSearchX, kQuerySearchButtonY, kQueryWideButtonWidth);
    kPicture(kQuerySecondCell, iSecondX, kQuerySearchButtonY, kQueryWideButtonWidth);
    ResetQuery();
}

// The keyboard focus may still be on m_kKeywordField, which is destroyed with the window, so it
// has to be given up first.
PlayerMarketSearchWindow::~PlayerMarketSearchWindow() { ReleaseKeyword(); }

// Puts the criteria back to the Query defaults but keeps the keyword, which is copied out before
// the assignment wipes it.
void PlayerMarketSearchWindow::ResetQuery()
{
    const std::string kKeyword = m_kQuery.keyword;
    m_kQuery = Query{};
    m_kQuery.keyword = kKeyword;
    redraw = true;
}

// Null counts as empty, and text past 255 characters is cut. The query takes its copy back from
// the field, so OnUpdate finds the two equal.
void PlayerMarketSearchWindow::SetKeyword(const char* pcText)
{
    m_kKeywordField.SetText(std::string(pcText ? pcText : "").substr(0, kQueryKeywordFieldCapacity).c_str());
    m_kQuery.keyword = m_kKeywordField.Text();
    redraw = true;
}

bool PlayerMarketSearchWindow::IsTypingKeyword() const { return &FocusedLine() == &m_kKeywordField; }

// Gives up the focus only if this field has it, so closing the window cannot take the keyboard
// from another text line.
void PlayerMarketSearchWindow::ReleaseKeyword()
{
    if (IsTypingKeyword())
        ReleaseTextFocus();
}

void PlayerMarketSearchWindow::Step(int32_t iRow, int32_t iStep)
{
    int32_t* aiValues[kSteppedRows] = {&m_kQuery.slot,          &m_kQuery.skill,          &m_kQuery.bonus,
                                       &m_kQuery.resist,        &m_kQuery.hits,           &m_kQuery.power,
                                       &m_kQuery.proc,          &m_kQuery.lowestQuality,  &m_kQuery.highestQuality,
                                       &m_kQuery.lowestLevel,   &m_kQuery.highestLevel};
    if (iRow < 0 || iRow >= kSteppedRows)
        return;
    // The skill row uses only the sign of the step, because skills of other realms have to be
    // skipped.
    if (iRow == kRowSkill)
        StepSkill(iStep);
    else
        *aiValues[iRow] = Wrap(*aiValues[iRow] + iStep, kQueryRanges[iRow]);
    redraw = true;
}

void PlayerMarketSearchWindow::StepSkill(int32_t iStep)
{
    const int32_t iMask = m_pfnRealmMask();
    const int32_t iDirection = iStep < 0 ? -1 : 1;
    int32_t iEntry = m_kQuery.skill;
    // Walks the list from the current entry; past either end comes -1.
    do {
        // The walk stops at -1 or at a skill whose realms share a bit with the mask. It passes -1
        // on each round, so it ends even when the mask fits no skill. Down from -1 gives -2, which
        // becomes the last entry; up from the last entry gives -1.
        iEntry += iDirection;
        if (iEntry >= kMarketSkills)
            iEntry = -1;
        else if (iEntry < -1)
            iEntry = kMarketSkills - 1;
    } while (iEntry != -1 && (MarketSkillRealms(iEntry) & iMask) == 0);
    m_kQuery.skill = iEntry;
}

// The field number is the one OpenMoneySelector gave to SetAnswer. Any number other than the two
// prices changes nothing.
void PlayerMarketSearchWindow::TakeMoney(int32_t iField, int32_t iValue)
{
    if (iField == kFieldLowestPrice)
        m_kQuery.lowestPrice = iValue;
    else if (iField == kFieldHighestPrice)
        m_kQuery.highestPrice = iValue;
    else
        return;
    redraw = true;
}

// Leaves the page alone, so the same query can be packed again while paging without losing the
// place.
void PlayerMarketSearchWindow::PackSearch(MarketSearchState& kSearch) const
{
    const Query& q = m_kQuery;
    // This is the order of the criteria block, not of the rows: resist comes before bonus, and
    // proc before hits and power. The entries are all int32_t, so a swapped pair would still
    // compile but search for the wrong thing.
    const int32_t aiCriteria[] = {q.slot,          MarketSkillCode(q.skill), q.resist,        q.bonus,
                                  q.proc,          q.hits,                   q.power,         q.lowestQuality,
                                  q.highestQuality, q.lowestLevel,           q.highestLevel,  q.lowestPrice,
                                  q.highestPrice,  q.visualEffects};
    // Catches a missing or extra entry, which would make the copy fall short of the block or run
    // past it; it cannot catch a wrong order.
    static_assert(sizeof(aiCriteria) == sizeof(SearchCriteriaBlock));
    std::copy(std::begin(aiCriteria), std::end(aiCriteria), std::begin(kSearch.criteria));
    // The field holds up to 255 characters, so a keyword of 100 is shown whole but searched by its
    // first 63.
    kSearch.text = q.keyword.substr(0, kKeywordCharacters);
}

void PlayerMarketSearchWindow::SendSearch()
{
    PackSearch(m_kSearch);
    GetTradeLinks().sendMarketSearch(m_kSearch.criteria, m_kSearch.text.c_str(), m_kSearch.page);
}

void PlayerMarketSearchWindow::Press(int32_t iCell)
{
    m_iPressed = iCell;
    m_iPressTimer = kPressFrames;
    redraw = true;
}

// There is one selection, so a second Post before the first is read replaces it.
void PlayerMarketSearchWindow::Post(int32_t iState)
{
    selection.kind = kWindowIndex;
    selection.index = iState;
}

void PlayerMarketSearchWindow::OpenMoneySelector(int32_t iField, int32_t iX, int32_t iY)
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (!pkManager)
        return;
    // Keeps 128 pixels free to the right and below: on a screen 1024 wide, a click at 1000 opens
    // the selector at 896. The outer max holds the position at 0 on a screen narrower than that.
    const int32_t iLeft = std::max(0, std::min(iX, pkManager->GetScreenWidth() - kSelectorFit));
    const int32_t iTop = std::max(0, std::min(iY, pkManager->GetScreenHeight() - kSelectorFit));
    pkManager->ShowWindow(kWindowMoneySelector, true);
    if (auto* pkSelector = dynamic_cast<MoneySelectorWindow*>(pkManager->GetWindowByIndex(kWindowMoneySelector))) {
        pkSelector->SetButtonAction(MoneySelectorWindow::kFirstButton, kSlotMoneySelector, kSelectorMode);
        pkSelector->SetButtonAction(MoneySelectorWindow::kSecondButton, kSlotMoneySelector, kSelectorMode);
        pkSelector->SetAnswer(this, iField);
    }
    pkManager->CancelDrag(kSelectionDrag);
    if (UILayer* pkLayer = pkManager->GetLayer(kWindowMoneySelector))
        pkLayer->SetPosition(iLeft, iTop);
}

void PlayerMarketSearchWindow::OnClick(int32_t iCell, int32_t iX, int32_t iY)
{
    switch (iCell) {
    case kSearchButton:
    case kSecondButton:
        Press(iCell);
        if (iCell == kSearchButton) {
            PackSearch(m_kSearch);
            // A new search starts at the first page, even if the last one had been paged forward.
            m_kSearch.page = 0;
        }
        Post(iCell);
        return;
    case kLowestPriceButton:
        OpenMoneySelector(kFieldLowestPrice, iX, iY);
        return;
    case kHighestPriceButton:
        OpenMoneySelector(kFieldHighestPrice, iX, iY);
        return;
    case kSendSearch:
        SendSearch();
        return;
    case kRefresh:
        redraw = true;
        return;
    case kKeywordField:
        if (!IsTypingKeyword())
            FocusTextLine(m_kKeywordField);
        // A flag left over from an earlier entry would make the next OnUpdate drop the focus at
        // once.
        m_kKeywordField.entered = 0;
        redraw = true;
        return;
    default:
        break;
    }
    // The ranges are tested from the highest base down, because a cell of 300 would also pass the
    // test for a plus button.
    if (iCell >= kVisualEffects) {
        m_kQuery.visualEffects = m_kQuery.visualEffects ? 0 : 1;
        redraw = true;
        return;
    }
    // Cell 204 gives row 4 and, for hits, a step of +5; cell 104 gives the same row and -5.
    const bool bPlus = iCell >= kFirstPlus;
    const int32_t iRow = iCell - (bPlus ? kFirstPlus : kFirstMinus);
    // Turns away the gaps between the ranges, such as 50, 111 or 211.
    if (iCell < kFirstMinus || iRow >= kSteppedRows)
        return;
    const int32_t iStep = iRow == kRowHits ? kQueryHitsStep : 1;
    Press(iCell);
    Step(iRow, bPlus ? iStep : -iStep);
}

void PlayerMarketSearchWindow::OnRegionClick(const HotRegion& kRegion, int32_t iX, int32_t iY, UILayer&,
                                             InterfaceHost*)
{
    OnClick(kRegion.cellId, iX, iY);
}

void PlayerMarketSearchWindow::RefreshValues()
{
    const Query& q = m_kQuery;
    // Handles -1 here so that the name functions are not called with it. Proc has no -1 in its
    // range and goes straight to its name function.
    const auto Named = [](int32_t iValue, const char* (*pfnName)(int32_t)) {
        return std::string(iValue == -1 ? DontCare() : pfnName(iValue));
    };
    m_akValues = {Named(q.slot, MarketSlotName),
                  Named(q.skill, MarketSkillName),
                  Named(q.bonus, MarketBonusName),
                  Named(q.resist, MarketResistName),
                  q.hits == 0 ? DontCare() : Number("%d", q.hits),
                  q.power == 0 ? DontCare() : Number("%d", q.power),
                  MarketProcName(q.proc),
                  QualityText(q.lowestQuality),
                  QualityText(q.highestQuality),
                  LevelText(q.lowestLevel),
                  LevelText(q.highestLevel)};
    for (std::string& kText : m_akValues)
        kText.resize(std::min(kText.size(), kQueryValueCapacity - 1));
    m_akPrices = {PriceValueText(q.lowestPrice), PriceValueText(q.highestPrice)};
}

void PlayerMarketSearchWindow::OnRedraw()
{
    // Comes before the checks below, so ValueText and PriceText are current even when there is no
    // font or picture to draw with.
    RefreshValues();
    if (source && picture)
        BlitWholeImage(*source, *picture, 0, 0);
    if (!m_pkFont || !picture)
        return;
    const auto Centred = [this](int32_t iLeft, int32_t iWidth, int32_t iY, const char* pcText) {
        PixelTextSize kSize;
        m_pkFont->MeasureNarrow(pcText, kSize);
        m_pkFont->DrawNarrow(iLeft + (iWidth - kSize.width) / 2, iY, kPanelTextColour, pcText, picture);
    };
    const auto Text = [this](int32_t iX, int32_t iY, const char* pcText) {
        m_pkFont->DrawNarrow(iX, iY, kPanelTextColour, pcText, picture);
    };
    Centred(0, width, kQueryTitleY, GetGameText("Player Market Search", 1414));
    Text(kQueryCaptionX, kQueryKeywordY, GetGameText("Keyword", 1415));
    const std::string kKeyword = m_bTypingShown ? m_kKeywordField.TextWithCaret() : m_kQuery.keyword;
    Text(kQueryKeywordFieldX, kQueryKeywordY, kKeyword.c_str());
    for (int32_t iRow = 0; iRow < kSteppedRows; ++iRow) {
        Text(kQueryCaptionX, RowY(iRow), GetGameText(kQueryRowCaptions[iRow].text, kQueryRowCaptions[iRow].id));
        Centred(kQueryValueX, kQueryValueWidth, RowY(iRow), m_akValues[static_cast<size_t>(iRow)].c_str());
    }
    Text(kQueryCaptionX, kQueryLowestPriceY, GetGameText("Min Price", 1427));
    Text(kQueryPriceBoxX, kQueryLowestPriceY, m_akPrices[0].c_str());
    Text(kQueryCaptionX, kQueryHighestPriceY, GetGameText("Max Price", 1428));
    Text(kQueryPriceBoxX, kQueryHighestPriceY, m_akPrices[1].c_str());
    Text(kQueryCaptionX, kQueryVisualEffectsY, GetGameText("Visual Effects", 0));
    Text(kQueryMinusX, kQueryVisualEffectsY, m_kQuery.visualEffects ? "X" : "-");
}

void PlayerMarketSearchWindow::OnClose() { ReleaseKeyword(); }

void PlayerMarketSearchWindow::OnUpdate()
{
    // Handled first, so that IsTypingKeyword below already answers false and the caret goes in the
    // same update.
    if (m_kKeywordField.entered) {
        m_kKeywordField.entered = 0;
        ReleaseKeyword();
    }
    const bool bTyping = IsTypingKeyword();
    // The field is polled, not listened to. A change of focus alone also needs a redraw, to show
    // or remove the caret.
    if (m_kKeywordField.Text() != m_kQuery.keyword || bTyping != m_bTypingShown) {
        m_kQuery.keyword = m_kKeywordField.Text();
        m_bTypingShown = bTyping;
        redraw = true;
    }
    // Tested before the decrement: a press sets the timer to 5, and the fifth update clears the
    // mark as the timer goes from 1 to 0.
    if (m_iPressTimer == 1)
        m_iPressed = 0;
    if (m_iPressTimer > 0)
        --m_iPressTimer;
}

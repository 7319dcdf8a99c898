/*
 * Connects the trade skill window to the interface manager and to the recipe file behind
 * GetRecipeFile. BuildTradeSkillPanel composes the material words and loads the recipes, then
 * creates the window; the later calls find that window through the manager each time.
 * SetCraftRealm reloads the shared recipes, and the window's destructor frees them. The quick-bar
 * and description functions need no window: they split a recipe number into skill, group and index
 * and read the item directly.
 */
#include "ui/windows/crafting/crafting_setup.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "ui/framework/core/ui_layer.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/manager_hooks.h"
#include "ui/manager/core/window_factory.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/crafting/item_names.h"
#include "ui/windows/crafting/recipe_file.h"
#include "ui/windows/crafting/trade_skill_window.h"
#include "util/string_table.h"

namespace {

// The recipe information: a name of at most 256 characters, ten component
// places of at most 128, and the level line's text number.
constexpr size_t kRecipeNameSize = 257;
constexpr int kRecipeComponentLines = 10;
constexpr size_t kRecipeComponentSize = 129;
constexpr std::uint16_t kLevelText = 993;

// The interface's trade skill window: the recipes live as long as it does.
class GameTradeSkillWindow : public TradeSkillWindow {
public:
    using TradeSkillWindow::TradeSkillWindow;
    // This body runs before the base class destructor, so the recipes are already freed there and
    // the base destructor must not read them.
    ~GameTradeSkillWindow() override { FreeRecipeFile(); }
};

// Each hook asks for the current manager when it is called instead of holding a pointer, so
// without a manager begin and cancel do nothing and active reports false.
TradeSkillWindow::DragHooks ManagerDrag()
{
    TradeSkillWindow::DragHooks kDrag;
    kDrag.begin = [](int32_t iIcon, int32_t iKind, int32_t iId, int32_t iValue, int32_t iX, int32_t iY) {
        if (InterfaceManager* pkManager = InterfaceManager::Current())
            pkManager->BeginDrag(iIcon, iKind, iId, iValue, iX, iY);
    };
    kDrag.active = [] {
        InterfaceManager* pkManager = InterfaceManager::Current();
        return pkManager && pkManager->IsDragging();
    };
    kDrag.cancel = [] {
        if (InterfaceManager* pkManager = InterfaceManager::Current())
            pkManager->CancelDrag(TradeSkillWindow::kRecipeDragKind);
    };
    return kDrag;
}

// Without a manager the layer pointer is left untouched, so callers start it at null. Layer and
// window are separate lookups and either can be null, so a caller that uses both must test both.
TradeSkillWindow* Window(UILayer** ppkLayer)
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (!pkManager)
        return nullptr;
    *ppkLayer = pkManager->GetLayer(kWindowTradeSkill);
    return dynamic_cast<TradeSkillWindow*>(pkManager->GetWindowByIndex(kWindowTradeSkill));
}

}  // namespace

void SetTradeSkillIcons(uint8_t* pucRecords)
{
    // No texts means no recipes are loaded, and the records keep the icons they came with.
    if (GetRecipeFile().GetTextCount() == 0)
        return;
    for (int32_t i = 0; i < TradeSkillWindow::kSkillRecords; ++i) {
        // The records are raw bytes, so fields are copied with memcpy, which needs no alignment.
        // With records of 92 bytes, record 2 starts at byte 184.
        uint8_t* pucRecord = pucRecords + i * TradeSkillWindow::kSkillRecordSize;
        int32_t iSkill = 0;
        std::memcpy(&iSkill, pucRecord + TradeSkillWindow::kRecordSkill, sizeof iSkill);
        if (const TradeskillEntry* pkEntry = GetTradeskillEntry(iSkill)) {
            const int32_t iIcon = pkEntry->icon;
            std::memcpy(pucRecord + TradeSkillWindow::kRecordIcon, &iIcon, sizeof iIcon);
        }
    }
}

std::unique_ptr<GridPanel> BuildTradeSkillPanel(int iWindowIndex, const CodeBuiltParts& kParts)
{
    // Tested before any loading, so asking for another window leaves the words and recipes as they
    // are.
    if (iWindowIndex != kWindowTradeSkill)
        return nullptr;
    const ManagerHooks& kHooks = GetManagerHooks();
    ComposeItemName();
    // Realm 1 is used when no hook supplies the player's realm.
    LoadRecipeFile(kHooks.playerRealm ? kHooks.playerRealm() : 1);
    return std::make_unique<GameTradeSkillWindow>(kParts.skin, GetRecipeFile(), kParts.fonts, kParts.icons,
                                                  TradeSkillWindow::Layout::FromSkin(), ManagerDrag());
}

void ToggleTradeSkillWindow(int iSkill)
{
    UILayer* pkLayer = nullptr;
    TradeSkillWindow* pkWindow = Window(&pkLayer);
    if (!pkWindow || !pkLayer)
        return;
    // With the window open on skill 3, asking for 3 hides it, while asking for 5 changes the skill
    // and leaves it open. A hidden window is shown even if it was last on the requested skill.
    if (pkLayer->IsVisible() && pkWindow->GetCurrentSkill() == iSkill) {
        pkLayer->SetVisible(false);
        return;
    }
    pkWindow->ShowSkill(iSkill);
    pkLayer->SetVisible(true);
}

void SetTradeSkills(uint8_t* pucRecords)
{
    // Writes the icons into the caller's records first, so the window receives them complete; the
    // records are updated even when there is no window.
    SetTradeSkillIcons(pucRecords);
    UILayer* pkLayer = nullptr;
    if (TradeSkillWindow* pkWindow = Window(&pkLayer))
        pkWindow->SetSkillList(pucRecords);
}

void SetCraftRealm(int iRealm)
{
    // The reload comes first and happens even without a window. Showing the current skill again
    // then makes the window pick up the new recipes.
    LoadRecipeFile(iRealm);
    UILayer* pkLayer = nullptr;
    if (TradeSkillWindow* pkWindow = Window(&pkLayer))
        pkWindow->ShowSkill(pkWindow->GetCurrentSkill());
}

bool GetRecipeQuickbarEntry(int iRecipe, int& iIcon, int& iObjectIndex)
{
    if (iRecipe < 0)
        return false;
    const RecipeId kId = SplitRecipeId(iRecipe);
    const RecipeItem& kItem = GetRecipeItem(kId.skill, kId.group, kId.index);
    // A name text of 0 marks a place without an item. The two outputs are left unchanged whenever
    // false is returned.
    if (kItem.nameText == 0)
        return false;
    iIcon = kItem.icon;
    iObjectIndex = kItem.quickbarIndex;
    return true;
}

void DescribeRecipe(int iRecipe, std::string& kTitle, std::string& kText)
{
    const RecipeId kId = SplitRecipeId(iRecipe);
    const RecipeItem& kItem = GetRecipeItem(kId.skill, kId.group, kId.index);
    char acName[kRecipeNameSize];
    GetCraftedItemName(kId.skill, kId.group, kId.index, acName, sizeof acName);
    kTitle = acName;
    kText.clear();
    // A level of 0 adds no line, so the text is still empty when the components start.
    if (kItem.skillLevel != 0) {
        char acLevel[64];
        // The string table's text is used as the format, so every translation has to keep exactly
        // one %d.
        std::snprintf(acLevel, sizeof acLevel, GetGameText("Level: %d", kLevelText), kItem.skillLevel);
        kText = acLevel;
    }
    for (int iLine = 0; iLine < kRecipeComponentLines; ++iLine) {
        char acLine[kRecipeComponentSize];
        // Indices beyond the item's ingredients are refused as well, so they take this same path
        // as empty places.
        if (!FormatIngredient(iLine, kItem, acLine, sizeof acLine)) {
            kText += '\n';
            continue;
        }
        // The break goes before a line, not after it. With level 500, ingredients A and C and an
        // empty place between them, the text begins "Level: 500", A, a blank line, C.
        if (!kText.empty())
            kText += '\n';
        kText += acLine;
    }
}

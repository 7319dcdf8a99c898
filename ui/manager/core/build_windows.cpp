/*
 * Builds the interface manager's windows, quick bars and effect icons in one fixed sequence and
 * gives each its layer, starting visibility and position. Each new layer goes to the back of the z
 * order, so the sequence of the calls is also the stacking order from front to back. Windows come
 * either from a named template or from code through the window factory, and whatever cannot be
 * built is left out while the rest continues. The manager owns the results and also keeps plain
 * pointers to them by window index.
 */
#include <memory>

#include "ui/framework/core/quickbar_layer.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/factory/ui_window.h"
#include "ui/framework/draw/drag_icon.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/draw/ui_texture.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/managed_effect_icons.h"
#include "ui/manager/core/managed_quickbar.h"
#include "ui/manager/core/window_factory.h"
#include "ui/manager/skins/skin_loader.h"
#include "ui/manager/windows/manager_windows.h"
#include "platform/system/clock.h"

namespace {

// How a window starts: shown, hidden or with the layer as it was made.
enum class Start { Shown, Hidden, LayerVisible };

// Template leaves the position untouched; the other values set a fixed point or the centre
// position worked out in BuildWindows.
enum class Place { Template, At100, At200, Origin, Centred };

// The name must be one the template store knows. It is used only during the call that builds the
// window, so a temporary string will do.
struct TemplateRow {
    int index;
    const char* name;
    Start start;
    Place place;
    // Built as a plain template window, not the game's class of the index.
    bool plain = false;
};

// The image number is loaded for the window before its panel is made; several windows may share
// one number.
struct CodeBuiltRow {
    int index;
    int image;
    Start start;
    Place place;
};

// The interface image whose cells are the code-built windows' buttons.
constexpr int kButtonSheetImage = 60;
// Half of a 256 by 96 area. On a 1024 by 768 screen the position becomes 512 - 128 = 384 and 384 -
// 48 = 336, whatever the real size of the window.
constexpr int kCentreHalfWidth = 128;
constexpr int kCentreHalfHeight = 48;
// The effect icons sit at the top of the screen, right of its middle.
constexpr int kEffectIconsX = 600;
constexpr int kEffectIconsY = 8;

}  // namespace

// The start of the vector is the back, so a layer added later lies behind all those added before
// it.
void InterfaceManager::AddLayerAtBack(UILayer* pkLayer) { m_kZOrder.insert(m_kZOrder.begin(), pkLayer); }

// Builds one template window and its layer. An unknown template name adds nothing, and the index
// then keeps no layer from this call.
void InterfaceManager::AddTemplateWindow(int iWindowIndex, const char* pcTemplate, bool bPlain)
{
    const WindowDef* pkDef = m_spTemplates->FindWindowTemplate(pcTemplate);
    if (!pkDef)
        return;
    const WindowFactory& kFactory = GetWindowFactory();
    // The manager's own windows are tried first, even for a plain row. Only if none is made does
    // the factory get its turn, which a plain row skips, and last comes a general UIWindow, so a
    // known template always ends up with a window.
    std::unique_ptr<UIWindow> spWindow = BuildManagerWindow(iWindowIndex, *pkDef, *m_spTemplates, m_spDataStore.get());
    if (!spWindow && !bPlain && kFactory.templateWindow)
        spWindow = kFactory.templateWindow(iWindowIndex, *pkDef, *m_spTemplates);
    if (!spWindow)
        spWindow = std::make_unique<UIWindow>(*pkDef, *m_spTemplates);
    auto spLayer = std::make_unique<WindowLayer>(iWindowIndex);
    // The layer gets only a plain pointer; the window itself is owned by m_kWindows, so it must
    // stay there as long as the layer uses it.
    spLayer->SetWindow(spWindow.get());
    // The plain pointers are taken before the moves below, which empty the unique_ptrs. The
    // objects themselves do not move, so the pointers stay valid.
    m_apkLayerOf[static_cast<size_t>(iWindowIndex)] = spLayer.get();
    m_apkWindowOf[static_cast<size_t>(iWindowIndex)] = spWindow.get();
    m_kLayersById.push_back(spLayer.get());
    AddLayerAtBack(spLayer.get());
    m_kWindows.push_back(std::move(spWindow));
    m_kLayers.push_back(std::move(spLayer));
}

// Builds one window whose panel comes from the factory. Unlike a template window, it is recorded
// in m_apkPanelOf rather than m_apkWindowOf, and its layer is not added to m_kLayersById.
void InterfaceManager::AddCodeBuiltWindow(int iWindowIndex, int iImage)
{
    const WindowFactory& kFactory = GetWindowFactory();
    if (!kFactory.codeBuiltWindow)
        return;
    ObjectRef<UIImageElement> spImage = SkinLoader::LoadInterfaceImage(iImage, true);
    // The button sheet is shared by all code-built windows and must be loaded before this point;
    // BuildWindows does so ahead of its first row.
    const CodeBuiltParts kParts{spImage, SkinLoader::GetFontWidthTable(), &m_kIconSheets, m_spButtonSheet};
    std::unique_ptr<GridPanel> spPanel = kFactory.codeBuiltWindow(iWindowIndex, kParts);
    if (!spPanel)
        return;
    auto spLayer = std::make_unique<UILayer>();
    // The pointer is noted before AddChild takes the panel over. From then on the layer owns the
    // panel, and the two are destroyed together.
    m_apkPanelOf[static_cast<size_t>(iWindowIndex)] = spPanel.get();
    spLayer->AddChild(std::move(spPanel));
    m_apkLayerOf[static_cast<size_t>(iWindowIndex)] = spLayer.get();
    AddLayerAtBack(spLayer.get());
    m_kLayers.push_back(std::move(spLayer));
}

// Does nothing if the factory has no hook for the icons or the hook returns none; m_pkEffectIcons
// then stays as it was.
void InterfaceManager::AddEffectIcons()
{
    const WindowFactory& kFactory = GetWindowFactory();
    if (!kFactory.effectIcons)
        return;
    std::unique_ptr<ManagedEffectIcons> spIcons = kFactory.effectIcons(this, &m_kIconSheets);
    if (!spIcons)
        return;
    m_pkEffectIcons = spIcons.get();
    auto spLayer = std::make_unique<UILayer>();
    spLayer->AddChild(std::move(spIcons));
    spLayer->SetPosition(kEffectIconsX, kEffectIconsY);
    // The grid is the manager's own, not a window: it has no window index.
    AddLayerAtBack(spLayer.get());
    m_kLayers.push_back(std::move(spLayer));
}

void InterfaceManager::BuildWindows()
{
    // Stays set until the closing update is done, so the whole build and that update count as
    // building.
    m_bBuilding = true;
    m_uiLastTick = GetTickCount();
    // Without the code-built hook no panel will be made, so the sheet is not loaded.
    if (GetWindowFactory().codeBuiltWindow)
        m_spButtonSheet = SkinLoader::LoadInterfaceTexture(kButtonSheetImage);
    // The screen size is read once here, so windows placed in the centre do not follow a later
    // change of size by this code.
    const int iCentreX = GetScreenWidth() / 2 - kCentreHalfWidth;
    const int iCentreY = GetScreenHeight() / 2 - kCentreHalfHeight;
    // Sets the starting state of a window that has just been built. A missing layer means that the
    // window could not be made, and its row is then skipped.
    auto kApply = [&](int iIndex, Start eStart, Place ePlace) {
        UILayer* pkLayer = GetLayer(iIndex);
        if (!pkLayer)
            return;
        // A layer kept as made stays visible; a template window on it stays
        // hidden as it was built, and its layer follows it at the next update.
        if (eStart != Start::LayerVisible)
            pkLayer->SetVisible(eStart != Start::Hidden);
        switch (ePlace) {
        case Place::At100: pkLayer->SetPosition(100, 100); break;
        case Place::At200: pkLayer->SetPosition(200, 200); break;
        case Place::Origin: pkLayer->SetPosition(0, 0); break;
        case Place::Centred: pkLayer->SetPosition(iCentreX, iCentreY); break;
        case Place::Template: break;
        }
    };
    // The window is built first because kApply finds its layer by index, and the layer is
    // registered only during the build.
    auto kTemplate = [&](const TemplateRow& kRow) {
        AddTemplateWindow(kRow.index, kRow.name, kRow.plain);
        kApply(kRow.index, kRow.start, kRow.place);
    };
    // The same two steps for a code-built window; if the factory makes no panel, the row ends
    // without effect.
    auto kCodeBuilt = [&](const CodeBuiltRow& kRow) {
        AddCodeBuiltWindow(kRow.index, kRow.image);
        kApply(kRow.index, kRow.start, kRow.place);
    };

    // From here on the order of the rows matters: the chat is built first and so starts in front
    // of all the others. Moving a row changes which windows cover it.
    kTemplate({kWindowChat, "chat", Start::Shown, Place::Template});
    kTemplate({kWindowCompass, "compass", Start::Hidden, Place::Template});
    kTemplate({kWindowClock, "clock", Start::Shown, Place::Template, true});
    // The braced list keeps its order in the loop, so these panels stack one behind the other as
    // written.
    for (const CodeBuiltRow& kRow : {CodeBuiltRow{kWindowHousingIntOptions, 32, Start::Hidden, Place::At100},
                                     CodeBuiltRow{kWindowHousingExtOptions, 32, Start::Hidden, Place::At100},
                                     CodeBuiltRow{kWindowHousingGarden, 49, Start::Hidden, Place::At100},
                                     CodeBuiltRow{kWindowHousingLevelPermissions, 32, Start::Hidden, Place::At100},
                                     CodeBuiltRow{kWindowHousingPermissionsList, 32, Start::Hidden, Place::At100},
                                     CodeBuiltRow{kWindowHousingIntRotation, 25, Start::Hidden, Place::At100},
                                     CodeBuiltRow{kWindowMoneySelector, 29, Start::Hidden, Place::At100}})
        kCodeBuilt(kRow);
    kTemplate({kWindowCommunity, "community", Start::Hidden, Place::At100});
    for (const CodeBuiltRow& kRow : {CodeBuiltRow{kWindowPlayerMerchant, 58, Start::Hidden, Place::At100},
                                     CodeBuiltRow{kWindowMarketSearch, 32, Start::Hidden, Place::At100},
                                     CodeBuiltRow{kWindowMarketResults, 32, Start::Hidden, Place::At100}})
        kCodeBuilt(kRow);
    // LayerVisible makes kApply skip SetVisible, which differs from Shown: Shown would call
    // SetVisible(true) on the layer.
    kTemplate({kWindowMasterLevel, "master_level", Start::LayerVisible, Place::Template, true});
    kCodeBuilt({kWindowStats, 36, Start::Hidden, Place::Template});
    for (const TemplateRow& kRow : {TemplateRow{kWindowStatsIndex, "stats_index", Start::Shown, Place::Template},
                                    TemplateRow{kWindowStatsAttributes, "stats_attributes", Start::Hidden,
                                                Place::Template},
                                    TemplateRow{kWindowStatsGroup, "stats_group", Start::Hidden, Place::Template},
                                    TemplateRow{kWindowStatsSpells, "stats_spells", Start::Hidden, Place::Template},
                                    TemplateRow{kWindowStatsSpecAbil, "stats_spec_abil", Start::Hidden,
                                                Place::Template},
                                    TemplateRow{kWindowStatsCombat, "stats_combat", Start::Hidden, Place::Template},
                                    TemplateRow{kWindowMiniGroup, "mini_group", Start::Hidden, Place::Template},
                                    TemplateRow{kWindowPerformance, "performance", Start::Hidden, Place::Template},
                                    TemplateRow{kWindowGroupResults, "group_results", Start::Hidden,
                                                Place::Template}})
        kTemplate(kRow);
    // The kinds of building alternate from here because each row has to hold its place in the
    // stack; grouping template and code-built windows would reorder them.
    kCodeBuilt({kWindowTrade, 43, Start::Shown, Place::Origin});
    kCodeBuilt({kWindowTradeSkill, 20, Start::LayerVisible, Place::Origin});
    kTemplate({kWindowConcentration, "concentration", Start::Shown, Place::Template});
    kTemplate({kWindowMiniFriends, "mini_friends", Start::Shown, Place::Template});
    kCodeBuilt({kWindowHelpText, 11, Start::Shown, Place::Centred});
    kCodeBuilt({kWindowHelpTopics, 31, Start::Shown, Place::Centred});
    for (const TemplateRow& kRow :
         {TemplateRow{kWindowMiniCraft, "mini_craft", Start::Shown, Place::Template},
          TemplateRow{kWindowMiniPet, "mini_pet", Start::Shown, Place::Template},
          TemplateRow{kWindowMiniInfo, "mini_info", Start::Shown, Place::Template},
          TemplateRow{kWindowOptions, "options_window", Start::Shown, Place::Centred},
          TemplateRow{kWindowCommand, "command", Start::Shown, Place::Template},
          TemplateRow{kWindowSiege, "siege", Start::Hidden, Place::Template},
          TemplateRow{kWindowTimer, "timer", Start::Hidden, Place::Template, true},
          TemplateRow{kWindowEmblemPicker, "emblem_picker", Start::Hidden, Place::Centred},
          TemplateRow{kWindowInfo, "info", Start::Shown, Place::Template},
          TemplateRow{kWindowNewQuest, "new_quest", Start::Hidden, Place::Template},
          TemplateRow{kWindowNewQuestFinish, "new_quest_finish", Start::Hidden, Place::Template},
          TemplateRow{kWindowNewQuestJournal, "new_quest_journal", Start::Hidden, Place::Template},
          TemplateRow{kWindowMinoRelic, "mino_relic", Start::Hidden, Place::Template},
          TemplateRow{kWindowSubclass, "vesk_subclass", Start::Hidden, Place::Template},
          TemplateRow{kWindowChatConfig, "chat_config", Start::Shown, Place::Template}})
        kTemplate(kRow);
    // This must follow the loop above, which creates the layer. The test covers a picker whose
    // template was not found.
    if (UILayer* pkEmblem = GetLayer(kWindowEmblemPicker))
        pkEmblem->SetAlphaPercent(100);
    // The drag icon gets no layer and no place in the z order here. It receives the icon table as
    // a plain pointer, so the table must outlive it.
    m_spDragIcon = std::make_unique<DragIcon>(SkinLoader::GetFontWidthTable(), m_spIconTable.get(), true);
    const WindowFactory& kFactory = GetWindowFactory();
    // The hook is tested in the loop's condition, so without it no bar is built. A bar the factory
    // declines is skipped, and the later bars still keep their own numbers and indices.
    for (int iBar = 0; iBar < kQuickbars && kFactory.quickbar; ++iBar) {
        std::unique_ptr<ManagedQuickbar> spBar = kFactory.quickbar(iBar, &m_kIconSheets);
        if (!spBar)
            continue;
        // The pointer is stored before the bar is moved into its layer, which owns it from then
        // on.
        m_apkQuickbars[static_cast<size_t>(iBar)] = spBar.get();
        auto spLayer = std::make_unique<QuickbarLayer>(std::move(spBar));
        // Bars are counted from 0 but share the window index range, so the table turns the bar's
        // number into the index under which its layer is found.
        const int iIndex = kQuickbarIndices[iBar];
        m_apkLayerOf[static_cast<size_t>(iIndex)] = spLayer.get();
        // Each bar starts hidden at the origin, set directly since bars do not pass through
        // kApply.
        spLayer->SetVisible(false);
        spLayer->SetPosition(0, 0);
        AddLayerAtBack(spLayer.get());
        m_kLayers.push_back(std::move(spLayer));
    }
    // Called here so that the icons lie behind the quick bars and in front of the windows built
    // below.
    AddEffectIcons();
    for (const TemplateRow& kRow :
         {TemplateRow{kWindowVault, "vault_window", Start::Hidden, Place::Template},
          TemplateRow{kWindowInteract, "interact", Start::Hidden, Place::Template},
          TemplateRow{kWindowTrain, "train", Start::Hidden, Place::Template},
          TemplateRow{kWindowMerchant, "merchant", Start::Hidden, Place::Template},
          TemplateRow{kWindowHelp, "help", Start::Hidden, Place::Template}})
        kTemplate(kRow);
    // Code-built windows again take their turn between template rows, which puts these two behind
    // the help window and in front of the summary.
    kCodeBuilt({kWindowAlpha, 25, Start::Hidden, Place::Origin});
    kCodeBuilt({kWindowAmountChooser, 25, Start::Hidden, Place::Origin});
    for (const TemplateRow& kRow :
         {TemplateRow{kWindowSummary, "summary", Start::Shown, Place::Template},
          TemplateRow{kWindowQuiver, "quiver", Start::Hidden, Place::Template},
          TemplateRow{kWindowValueChooser, "value_chooser", Start::Hidden, Place::Template, true},
          TemplateRow{kWindowAlphaChooser, "alpha_chooser", Start::Hidden, Place::Template, true},
          TemplateRow{kWindowLookingForGroup, "looking_for_group", Start::Hidden, Place::At200},
          TemplateRow{kWindowCandidate, "candidate_window", Start::Hidden, Place::At100},
          TemplateRow{kWindowKeepUpgrade, "keep_upgrade", Start::Hidden, Place::At200},
          TemplateRow{kWindowKeepStatus, "keep_status", Start::Hidden, Place::At200, true},
          TemplateRow{kWindowHookpointStore, "hookpoint_store", Start::Hidden, Place::At200},
          TemplateRow{kWindowRealmWarHib, "realmwar_hib", Start::Hidden, Place::At200},
          TemplateRow{kWindowRealmWarAlb, "realmwar_alb", Start::Hidden, Place::At200},
          TemplateRow{kWindowRealmWarMid, "realmwar_mid", Start::Hidden, Place::At200},
          TemplateRow{kWindowRealmWarRoruzer, "realmwar_roruzer", Start::Hidden, Place::At200},
          TemplateRow{kWindowRealmWarKey, "realmwar_key", Start::Hidden, Place::At200, true},
          TemplateRow{kWindowRealmBonuses, "realm_bonuses", Start::Hidden, Place::At200},
          TemplateRow{kWindowGroupBuffs, "group_buffs", Start::Hidden, Place::At200, true},
          TemplateRow{kWindowMap, "map_window", Start::Hidden, Place::At100},
          TemplateRow{kWindowMapKey, "map_key", Start::Hidden, Place::At100, true},
          TemplateRow{kWindowKeyConfig, "key_config", Start::Hidden, Place::At100},
          TemplateRow{kWindowTitle, "title", Start::Shown, Place::Template},
          TemplateRow{kWindowMount, "mount", Start::Shown, Place::Template}})
        kTemplate(kRow);
    // The last index is included, hence the <=. The first round builds "custom0_window" at
    // kWindowCustomFirst, the next "custom1_window" one index higher. A custom window without a
    // template is simply left out.
    for (int iCustom = 0; iCustom <= kWindowCustomLast - kWindowCustomFirst; ++iCustom) {
        // The string must live until kTemplate returns, as the row holds only a pointer to its
        // characters.
        const std::string kName = "custom" + std::to_string(iCustom) + "_window";
        kTemplate({kWindowCustomFirst + iCustom, kName.c_str(), Start::Hidden, Place::Template, true});
    }
    // Raised before the update below, so that update already runs with the flag set.
    m_bLayoutChanged = true;
    // The first update brings the layers in line with their windows; that
    // too keeps the order the windows were built in.
    Update(0.0f);
    // Cleared only after the update; clearing it earlier would let that update run as an ordinary
    // one.
    m_bBuilding = false;
}

/*
 * Builds the game's interface, runs it frame by frame and takes it down again. The constructor
 * prepares skin, event queue, overlay, templates and data store before the windows, which bind to
 * them. Update moves the clocks and layers on and then clears the data store's change marks; Draw
 * paints the layers in m_kZOrder, whose last element is in front. ShowWindow and SetSelectMode
 * decide which layers are visible, finding them through index tables or the list m_kLayersById.
 * Parts supplied from outside, such as the tooltip driver, window factory and manager hooks, are
 * tested before use because they may be unset.
 */
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/tooltip_driver.h"

#include <algorithm>

#include "engine/render/renderer/ni_renderer.h"
#include "platform/system/clock.h"
#include "platform/window/picture_point.h"
#include "platform/window/window.h"
#include "ui/framework/core/quickbar_layer.h"
#include "ui/framework/core/ui_events.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/core/ui_log.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/draw/drag_icon.h"
#include "ui/framework/draw/icon_table.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/draw/ui_overlay.h"
#include "ui/framework/draw/ui_texture.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/icons/dock_host.h"
#include "ui/manager/core/managed_quickbar.h"
#include "ui/manager/core/manager_hooks.h"
#include "ui/manager/data/community_writers.h"
#include "ui/manager/data/interface_values.h"
#include "ui/manager/data/store_writers.h"
#include "ui/manager/records/sheet_tables.h"
#include "ui/manager/skins/skin_loader.h"
#include "util/folders/data_folders.h"

namespace {

constexpr int kDataFolder = 8;
constexpr const char* kCursorFiles[] = {"arrow.cur", "diag.cur", "updn.cur", "leftright.cur", "4way.cur"};
constexpr int kAutoPlaceWindowMs = 1000;
constexpr int kTemplateTextSize = 0;

// Set in the constructor before the windows are built, so code running during the build can
// already reach the manager through Current.
InterfaceManager* g_pkCurrent = nullptr;

// Indices whose layer comes to the front when it is shown.
bool ShowsAtFront(int iIndex)
{
    switch (iIndex) {
    case kWindowHelpText:
    case kWindowInfo:
    case kWindowTimer:
    case kWindowMiniCraft:
    case kWindowMiniInfo:
    case kWindowOptions:
    case kWindowCommand:
    case kWindowMoneySelector:
    case kWindowPlayerMerchant:
    case kWindowHelpTopics:
    case kWindowSubclass:
    case kWindowNewQuest:
    case kWindowNewQuestFinish:
    case kWindowNewQuestJournal:
    case kWindowMinoRelic:
    case kWindowInteract:
        return true;
    default:
        return false;
    }
}

// Flags a text as changed without altering it, so that readers of the mark take it up again.
// Update clears the marks at its end, so the flag has to be set before the update pass that should
// see it. A missing store or key is ignored.
void MarkTextChanged(InterfaceDataStore* pkStore, const char* pcKey)
{
    if (DataStoreText* pkText = pkStore ? pkStore->FindText(pcKey) : nullptr)
        pkText->changed = true;
}

}  // namespace

InterfaceManager* InterfaceManager::Current() { return g_pkCurrent; }

InterfaceManager::InterfaceManager(const InterfaceCreateParams& kParams) : m_kParams(kParams)
{
    UILog_Start();
    // The skin is chosen first because the icon sheets and the template folder below come from the
    // skin loader.
    SkinLoader::SelectSkin(kParams.skinSet);
    m_spEventQueue = std::make_unique<UIEventQueue>();
    m_spEventQueue->Init();
    SetUIEventQueue(m_spEventQueue.get());
    m_pkOverlay = UIOverlay::Create(kParams.camera);
    // In order: mini group, concentration, mini pet, mini friends. ShowWindow uses the same
    // positions; the mini group starts detached from the character sheet.
    attachedWindows = {false, true, true, true};
    m_spSheet = std::make_unique<SheetTables>();
    // One zeroed block with room for all spell lines, laid out line after line.
    m_kPreviousSpells.assign(static_cast<size_t>(kSpellLines) * kLineSize, 0);
    LoadCursors();
    m_spTemplates = std::make_unique<UITemplateStore>();
    // The sheets add their canvases to the template store before the template file is read and
    // before the icon table is built on that store.
    m_kIconSheets.LoadAll(*m_spTemplates);
    m_spTemplates->LoadTemplateFile("uimain.xml", "ui", SkinLoader::TemplateFolder().c_str(), "ui/",
                                    kTemplateTextSize);
    m_spDataStore = std::make_unique<InterfaceDataStore>();
    RegisterInterfaceValues(*m_spDataStore);
    if (GetWindowFactory().clock)
        m_spClock = GetWindowFactory().clock(*m_spDataStore);
    WriteMemberHeaders(*m_spDataStore);
    m_spIconTable = std::make_unique<IconTable>(*m_spTemplates);
    if (GetWindowFactory().dockTable)
        m_spDockTable = GetWindowFactory().dockTable();
    // The controls bind to the data store through the host as they are
    // built.
    g_pkCurrent = this;
    SetInterfaceHost(this);
    BuildWindows();
    for (auto& akBind : quickBinds)
        akBind.fill(0);
    if (const TooltipDriver& kTooltip = GetTooltipDriver(); kTooltip.create)
        kTooltip.create(*m_spTemplates, kParams.mainWindow);
}

InterfaceManager::~InterfaceManager()
{
    // Switched off before the teardown begins to take windows and layers away.
    m_bLayoutSaveEnabled = false;
    if (const TooltipDriver& kTooltip = GetTooltipDriver(); kTooltip.destroy)
        kTooltip.destroy();
    // The globals are cleared only if they still point here, so a manager set up in the meantime
    // keeps its place.
    if (g_pkCurrent == this)
        g_pkCurrent = nullptr;
    if (GetInterfaceHost() == this)
        SetInterfaceHost(nullptr);
    // Has to happen while the data store still exists, since the chat buffers are written from it.
    if (m_spDataStore)
        WriteChatBuffersFile(*m_spDataStore);
    // The lists of plain pointers are emptied before the layers and windows they refer to.
    // Templates and data store follow later, because the windows' controls bind to the data store.
    m_kZOrder.clear();
    m_kLayersById.clear();
    m_kLayers.clear();
    m_kWindows.clear();
    m_spDragIcon.reset();
    m_spIconTable.reset();
    m_spTemplates.reset();
    m_spDataStore.reset();
    for (HCURSOR hCursor : m_ahCursors)
        if (hCursor)
            DestroyCursor(hCursor);
    SkinLoader::Shutdown();
    if (m_pkOverlay)
        UIOverlay::Destroy(m_pkOverlay);
    // Compared with this manager's own queue, which is still alive at this point; the global
    // pointer would otherwise outlive it.
    if (GetUIEventQueue() == m_spEventQueue.get())
        SetUIEventQueue(nullptr);
    UILog("UI log ending\n");
}

void InterfaceManager::LoadCursors()
{
    // Kinds 1..5: arrow, diagonal, up-down, left-right, four-way.
    for (int i = 0; i < 5; ++i) {
        const char* pcPath = GetFolderPath(kDataFolder, kCursorFiles[i]);
        // Cursors loaded from a file without sharing belong to the caller, so the destructor
        // destroys them. A failed load leaves a null handle, which the destructor skips.
        m_ahCursors[static_cast<size_t>(i + 1)] =
            static_cast<HCURSOR>(LoadImageA(nullptr, pcPath, IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
    }
    m_hCurrentCursor = m_ahCursors[kCursorArrow];
}

// Answers null for anything outside arrow to four-way, and also for a cursor whose file failed to
// load.
HCURSOR InterfaceManager::GetCursorHandle(int iCursor) const
{
    return iCursor >= kCursorArrow && iCursor <= kCursorFourWay ? m_ahCursors[static_cast<size_t>(iCursor)] : nullptr;
}

void InterfaceManager::SetCursor(int iCursor)
{
    if (iCursor < kCursorCurrent || iCursor > kCursorFourWay)
        return;
    // kCursorCurrent leaves the choice alone and just applies the last cursor again. The leading
    // :: on the call below picks the Windows function; without it the name would mean this class's
    // own method.
    if (iCursor != kCursorCurrent)
        m_hCurrentCursor = m_ahCursors[static_cast<size_t>(iCursor)];
    ::SetCursor(m_hCurrentCursor);
}

void InterfaceManager::ApplyCursor() { ::SetCursor(m_hCurrentCursor); }

// Turns a point in the window's client area into interface pixels, using the size of the drawn
// picture, which can differ from the client area.
UIPoint InterfaceManager::ScreenPointOfClient(int iX, int iY) const
{
    const POINT kPoint = PicturePointOfClient(m_kParams.mainWindow, POINT{iX, iY}, GetScreenWidth(), GetScreenHeight());
    return {static_cast<int>(kPoint.x), static_cast<int>(kPoint.y)};
}

// Prefers the renderer's target width and falls back to the size given at creation while there is
// no overlay or renderer. GetScreenHeight follows the same rule, so the two stay consistent.
int InterfaceManager::GetScreenWidth() const
{
    NiRenderer* pkRenderer = m_pkOverlay ? m_pkOverlay->GetRenderer() : nullptr;
    return pkRenderer ? static_cast<int>(pkRenderer->GetTargetWidth()) : m_kParams.screenWidth;
}

int InterfaceManager::GetScreenHeight() const
{
    NiRenderer* pkRenderer = m_pkOverlay ? m_pkOverlay->GetRenderer() : nullptr;
    return pkRenderer ? static_cast<int>(pkRenderer->GetTargetHeight()) : m_kParams.screenHeight;
}

ObjectRef<UIImageElement> InterfaceManager::LoadInterfaceImage(int iImage)
{
    return SkinLoader::LoadInterfaceImage(iImage, true);
}

int InterfaceManager::GetSkinSetting(const char* pcSection, const char* pcKey)
{
    return SkinLoader::GetSkinSetting(0, pcSection, pcKey);
}

void InterfaceManager::Update(float fSeconds)
{
    const uint32_t uiNow = GetTickCount();
    // Unsigned subtraction stays right when the tick count wraps around: from 0xFFFFFFF0 to 0x10
    // gives 32 ms.
    m_iFrameDelta = static_cast<int>(uiNow - m_uiLastTick);
    m_uiLastTick = uiNow;
    m_dInterfaceClock += m_iFrameDelta;
    // The clock values are stepped before the layers update, so the layers see this frame's time.
    StepInterfaceClock(*m_spDataStore, m_iLastClockMinute);
    if (m_spClock)
        m_spClock->Update();
    // A layer's update may show or hide its window, which reorders the
    // layers; the walk goes over this frame's order.
    m_kUpdateOrder.assign(m_kZOrder.begin(), m_kZOrder.end());
    for (UILayer* pkLayer : m_kUpdateOrder)
        pkLayer->Update();
    if (m_spDragIcon)
        m_spDragIcon->Update();
    // Cleared after the layers and the drag icon have updated, so they had one pass in which to
    // notice a change. Clearing earlier would hide changes from them.
    m_spDataStore->ClearChangeMarks();
    (void)fSeconds;
    // A negative timer is idle; setting it to 0 starts it. At 16 ms a frame it reaches 992 after
    // 62 frames and 1008 on the 63rd, which passes the limit and sets it back to -1.
    if (autoPlaceTimer >= 0) {
        autoPlaceTimer += m_iFrameDelta;
        if (autoPlaceTimer > kAutoPlaceWindowMs)
            autoPlaceTimer = -1;
    }
    // Stops at zero instead of going below: with 10 ms left, a 16 ms frame gives 0.
    if (countdown > 0)
        countdown = std::max(0, countdown - m_iFrameDelta);
    if (const TooltipDriver& kTooltip = GetTooltipDriver(); kTooltip.update)
        kTooltip.update(m_iFrameDelta);
}

void InterfaceManager::Draw()
{
    if (!m_pkOverlay)
        return;
    m_pkOverlay->BeginDraw();
    // A first pass measures what every layer would draw, so that layers
    // wholly behind opaque windows in front of them are left out, and so are
    // the sets of quads of the others that opaque quads drawn later cover.
    ScreenOcclusion& kOcclusion = m_pkOverlay->GetOcclusion();
    ScreenQuadCover& kCover = m_pkOverlay->GetQuadCover();
    kOcclusion.Reset();
    kCover.Reset();
    m_pkOverlay->GetQuadBatch().BeginFrame();
    m_pkOverlay->SetMeasuring(true);
    for (UILayer* pkLayer : m_kZOrder) {
        // Called for hidden layers too, so the occlusion's layer numbers match the positions in
        // m_kZOrder that the second pass asks about. Skipping hidden ones would shift the answers
        // onto the wrong layers.
        kOcclusion.BeginLayer();
        if (pkLayer->IsShown())
            pkLayer->Draw(m_pkOverlay);
    }
    m_pkOverlay->SetMeasuring(false);
    // The order matters: the layers are decided first, and the decision about single sets of quads
    // takes that result as input.
    kOcclusion.Decide(kCover);
    m_pkOverlay->GetTextureSurvey().Prune();
    kCover.Decide(*m_pkOverlay, kOcclusion);
    // The quads gathered are handed to the renderer after every second layer
    // drawn, so that it rasterises the frame while the rest is drawn: each
    // hand-over keeps later sets from joining the runs before it, and
    // handing over at every layer cost more draws than it gained.
    constexpr int kLayersPerHandOver = 2;
    // Counts layers really drawn, not positions: with five drawn out of nine, the quads are
    // flushed after the second and the fourth.
    int iDrawn = 0;
    for (size_t i = 0; i < m_kZOrder.size(); ++i) {
        if (!m_kZOrder[i]->IsShown() || kOcclusion.IsHidden(static_cast<int>(i)))
            continue;
        m_kZOrder[i]->Draw(m_pkOverlay);
        if (++iDrawn % kLayersPerHandOver == 0)
            m_pkOverlay->FlushQuads();
    }
    // The tooltip and the dragged icon lie over everything: nothing past
    // here is left out.
    kCover.Reset();
    if (const TooltipDriver& kTooltip = GetTooltipDriver(); kTooltip.draw)
        kTooltip.draw(m_pkOverlay);
    if (m_spDragIcon && m_spDragIcon->active)
        m_spDragIcon->Draw(m_pkOverlay);
    m_pkOverlay->EndDraw();
}

// Passes the hover on to the tooltip driver; like the two region methods below, it does nothing if
// the driver lacks the function.
void InterfaceManager::SetTooltipActive(UIControl* pkControl, int iTooltipId)
{
    if (const TooltipDriver& kTooltip = GetTooltipDriver(); kTooltip.reportHover)
        kTooltip.reportHover(iTooltipId, pkControl);
}

void InterfaceManager::AddTooltipRegion(int iId, const UIRect& kRect, UIWindowBase* pkOwner)
{
    if (const TooltipDriver& kTooltip = GetTooltipDriver(); kTooltip.addRegion)
        kTooltip.addRegion(iId, kRect, pkOwner);
}

void InterfaceManager::DisableTooltipRegion(int iId)
{
    if (const TooltipDriver& kTooltip = GetTooltipDriver(); kTooltip.disableRegion)
        kTooltip.disableRegion(iId);
}

// Reads the index table, where an entry can still be null, so callers have to test the result even
// for a valid index.
UILayer* InterfaceManager::GetLayer(int iWindowIndex) const
{
    return iWindowIndex >= 0 && iWindowIndex < kWindowIndexCount ? m_apkLayerOf[static_cast<size_t>(iWindowIndex)]
                                                                  : nullptr;
}

UIWindowBase* InterfaceManager::GetTemplateWindow(int iWindowIndex) const
{
    return iWindowIndex >= 0 && iWindowIndex < kWindowIndexCount ? m_apkWindowOf[static_cast<size_t>(iWindowIndex)]
                                                                  : nullptr;
}

ManagedQuickbar* InterfaceManager::GetQuickbar(int iBar) const
{
    return iBar >= 0 && iBar < kQuickbars ? m_apkQuickbars[static_cast<size_t>(iBar)] : nullptr;
}

// Asking for a panel also marks it for redraw, so this is no plain getter. A quick bar's index
// marks the bar and answers null, and so does an index not listed below, but without marking
// anything.
GridPanel* InterfaceManager::GetWindowByIndex(int iWindowIndex)
{
    for (int iBar = 0; iBar < kQuickbars; ++iBar)
        if (kQuickbarIndices[iBar] == iWindowIndex) {
            if (ManagedQuickbar* pkBar = GetQuickbar(iBar))
                pkBar->MarkRedraw();
            return nullptr;
        }
    switch (iWindowIndex) {
    case kWindowStats:
    case kWindowAmountChooser:
    case kWindowHelpText:
    case kWindowTrade:
    case kWindowTradeSkill:
    case kWindowHousingIntOptions:
    case kWindowHousingExtOptions:
    case kWindowHousingGarden:
    case kWindowHousingLevelPermissions:
    case kWindowHousingPermissionsList:
    case kWindowHousingIntRotation:
    case kWindowMoneySelector:
    case kWindowPlayerMerchant:
    case kWindowMarketSearch:
    case kWindowMarketResults:
        break;
    default:
        return nullptr;
    }
    GridPanel* pkPanel = m_apkPanelOf[static_cast<size_t>(iWindowIndex)];
    if (pkPanel)
        pkPanel->redraw = true;
    return pkPanel;
}

// Gives the first layer with this index, whereas MoveLayersById and SetWindowsShownById act on
// every match.
WindowLayer* InterfaceManager::FindLayerById(int iWindowIndex) const
{
    for (WindowLayer* pkLayer : m_kLayersById)
        if (pkLayer->GetWindowIndex() == iWindowIndex)
            return pkLayer;
    return nullptr;
}

UIWindowBase* InterfaceManager::FindWindowById(int iWindowIndex) const
{
    WindowLayer* pkLayer = FindLayerById(iWindowIndex);
    return pkLayer ? pkLayer->GetWindow() : nullptr;
}

// Compares addresses without reading through the pointer, so it can be asked about a layer that
// may no longer exist.
bool InterfaceManager::IsLayer(const UILayer* pkLayer) const
{
    return std::find(m_kLayersById.begin(), m_kLayersById.end(), pkLayer) != m_kLayersById.end();
}

void InterfaceManager::MoveLayersById(int iWindowIndex, int iX, int iY)
{
    for (WindowLayer* pkLayer : m_kLayersById)
        if (pkLayer->GetWindowIndex() == iWindowIndex)
            pkLayer->SetPosition(iX, iY);
}

void InterfaceManager::SetWindowsShownById(int iWindowIndex, bool bShow)
{
    for (WindowLayer* pkLayer : m_kLayersById)
        if (pkLayer->GetWindowIndex() == iWindowIndex)
            pkLayer->SetVisible(bShow);
}

bool InterfaceManager::IsWindowIdShown(int iWindowIndex) const
{
    WindowLayer* pkLayer = FindLayerById(iWindowIndex);
    return pkLayer && pkLayer->IsVisible();
}

void InterfaceManager::MoveToFront(UILayer* pkLayer)
{
    // The back of the list is the front of the screen, because Draw goes from first to last. A
    // layer not in the list is left alone, and the others keep their order.
    auto it = std::find(m_kZOrder.begin(), m_kZOrder.end(), pkLayer);
    if (it == m_kZOrder.end())
        return;
    m_kZOrder.erase(it);
    m_kZOrder.push_back(pkLayer);
}

void InterfaceManager::RaiseLayer(UILayer* pkLayer)
{
    if (pkLayer)
        MoveToFront(pkLayer);
}

// Finds the layer that holds the window and moves it to the front; a window without a layer
// changes nothing.
void InterfaceManager::RaiseWindow(UIWindowBase* pkWindow)
{
    // The windows' first visibility keeps the order they were built in.
    if (m_bBuilding)
        return;
    // Each window is built with a layer of its own.
    for (WindowLayer* pkLayer : m_kLayersById)
        if (pkLayer->GetWindow() == pkWindow) {
            MoveToFront(pkLayer);
            return;
        }
}

void InterfaceManager::SetGrabOffset(int iX, int iY)
{
    grabX = iX;
    grabY = iY;
}

void InterfaceManager::SetLayerVisible(int iWindowIndex, bool bShow)
{
    if (UILayer* pkLayer = GetLayer(iWindowIndex))
        pkLayer->SetVisible(bShow);
}

// Resolves the alias indices, applies the rule of the window concerned, and then resets the cursor
// and runs an update. That last part also happens for an index without a layer.
void InterfaceManager::ShowWindow(int iWindowIndex, bool bShow)
{
    int iIndex = iWindowIndex;
    if (iIndex == kWindowSummaryAlias)
        iIndex = kWindowSummary;
    if (iIndex == kWindowGroupResultsAlias)
        iIndex = kWindowGroupResults;
    // The master level window is looked up in the id list instead of the index table, here and in
    // IsWindowShown.
    UILayer* pkLayer = GetLayer(iIndex);
    if (iIndex == kWindowMasterLevel)
        pkLayer = FindLayerById(iIndex);
    // The stats window may pass without a layer because its case goes through SetLayerVisible,
    // which ignores missing layers. The other cases use pkLayer directly and rely on this test.
    if (iIndex >= 0 && iIndex < kWindowIndexCount && (pkLayer || iIndex == kWindowStats)) {
        switch (iIndex) {
        case kWindowMiniGroup:
        case kWindowConcentration:
        case kWindowMiniPet:
            // Remembers the choice, so the next showing of the character sheet brings the window
            // back or leaves it hidden.
            attachedWindows[iIndex == kWindowMiniGroup ? 0 : iIndex == kWindowConcentration ? 1 : 2] = bShow;
            pkLayer->SetVisible(bShow);
            break;
        case kWindowStats:
            for (int iPart : {kWindowStats, kWindowStatsAttributes, kWindowStatsGroup})
                SetLayerVisible(iPart, bShow);
            // Hiding the sheet hides the attached windows but keeps their flags: one with a true
            // flag returns with the sheet, one with a false flag stays away.
            SetLayerVisible(kWindowMiniGroup, attachedWindows[0] && bShow);
            SetLayerVisible(kWindowConcentration, attachedWindows[1] && bShow);
            SetLayerVisible(kWindowMiniPet, attachedWindows[2] && bShow);
            SetLayerVisible(kWindowMiniFriends, attachedWindows[3] && bShow);
            break;
        case kWindowTrain: {
            const ProgressValue* pkLevel = m_spDataStore->FindNumber("stats_level");
            const float fLevel = pkLevel ? pkLevel->value : 0.0f;
            // At level 1 the window can be closed but not opened; above it both work. With no
            // level value the level counts as 0 and nothing happens.
            if (fLevel > 1.0f || (!bShow && fLevel == 1.0f))
                pkLayer->SetVisible(bShow);
            break;
        }
        case kWindowChatConfig:
            MoveToFront(pkLayer);
            pkLayer->SetVisible(bShow);
            break;
        default:
            // Raised only when being shown; hiding leaves the order as it is.
            if (bShow && ShowsAtFront(iIndex))
                MoveToFront(pkLayer);
            pkLayer->SetVisible(bShow);
            break;
        }
        if (iIndex == kWindowInfo || iIndex == kWindowTimer)
            MarkTextChanged(m_spDataStore.get(), "timer_text");
        if (iIndex == kWindowInteract) {
            MarkTextChanged(m_spDataStore.get(), "interact_text");
            MarkTextChanged(m_spDataStore.get(), "interact_title");
        }
        const ManagerHooks& kHooks = GetManagerHooks();
        // The lines go out on showing, not on hiding, and just when the hook is set.
        if (bShow && kHooks.sendTypedLine) {
            if (iIndex == kWindowCommunity)
                kHooks.sendTypedLine("/gc info 2", 2);
            if (iIndex == kWindowTitle)
                kHooks.sendTypedLine("/settitle", 2);
        }
    }
    m_hCurrentCursor = m_ahCursors[kCursorArrow];
    ApplyCursor();
    m_bLayoutChanged = true;
    // Runs a pass at once, so the marks set above reach the layers and are then cleared. Time is
    // not counted twice, because the frame delta is measured from the previous pass.
    Update(0.0f);
}

bool InterfaceManager::IsWindowShown(int iWindowIndex)
{
    int iIndex = iWindowIndex == kWindowSummaryAlias ? kWindowSummary : iWindowIndex;
    // These indices are reported as not shown even while their layer is visible. ToggleWindow
    // therefore shows them on each call and does not hide them.
    if (iIndex == 11 || iIndex == kWindowGroupResults || iIndex == kWindowTrade || iIndex == kWindowTradeSkill ||
        iIndex == kWindowAmountChooser || iIndex == kWindowRealmWarRoruzer || iIndex == kWindowKeyConfig ||
        (iIndex >= kWindowStatsIndex && iIndex <= kWindowStatsSpecAbil))
        return false;
    const UILayer* pkLayer = GetLayer(iIndex);
    if (iIndex == kWindowMasterLevel)
        pkLayer = FindLayerById(iIndex);
    return pkLayer && pkLayer->IsVisible();
}

void InterfaceManager::ToggleWindow(int iWindowIndex) { ShowWindow(iWindowIndex, !IsWindowShown(iWindowIndex)); }

// Modes 0 to 5 choose a page of the character sheet and mode 6 closes it. The mode is stored
// first, even if it lies outside that range and nothing else happens.
void InterfaceManager::SetSelectMode(int iMode)
{
    m_iSelectMode = iMode;
    constexpr int kPages[] = {kWindowStatsAttributes, -1, kWindowStatsSpecAbil, kWindowStatsCombat,
                              kWindowStatsSpells, kWindowStatsGroup};
    if (iMode < 0 || iMode > 6)
        return;
    // The sheet and its index take the mode, also when the layout gives it.
    if (const auto kShowPage = GetWindowFactory().statsPage)
        kShowPage(GetWindowByIndex(kWindowStats), GetTemplateWindow(kWindowStatsIndex), iMode);
    if (iMode == 6) {
        for (int iIndex : {kWindowStats, kWindowStatsAttributes, kWindowStatsGroup, kWindowStatsSpells,
                           kWindowStatsSpecAbil, kWindowStatsCombat})
            SetLayerVisible(iIndex, false);
        return;
    }
    SetLayerVisible(kWindowStats, true);
    // One page is shown and the others hidden in the same loop: mode 3 shows combat. Mode 1 has no
    // page of its own, so the sheet stays up with all five pages hidden.
    for (int iPage = 0; iPage < 6; ++iPage)
        if (kPages[iPage] >= 0)
            SetLayerVisible(kPages[iPage], iPage == iMode);
    // The index is the sheet's header and close button: a page never shows
    // without it, also after the index's own close button hid it.
    SetLayerVisible(kWindowStatsIndex, true);
    RaiseLayer(GetLayer(kWindowStatsIndex));
}

// Moves layers back inside the screen, for instance after its size has changed. Hidden layers are
// moved as well, so they are in place when shown later.
void InterfaceManager::KeepWindowsOnScreen()
{
    const int iW = GetScreenWidth();
    const int iH = GetScreenHeight();
    for (UILayer* pkLayer : m_kZOrder) {
        int32_t iX = 0;
        int32_t iY = 0;
        pkLayer->GetPosition(iX, iY);
        const int iWidth = pkLayer->GetWidth();
        const int iHeight = pkLayer->GetHeight();
        if (iX < 0)
            iX = 0;
        // Checked after the left edge: on a screen 1024 wide, a layer 300 wide at x 900 would end
        // at 1200 and is moved to 724.
        if (iX + iWidth > iW)
            iX = iW - iWidth;
        if (iY < 0)
            iY = 0;
        if (iY + iHeight > iH)
            iY = iH - iHeight;
        pkLayer->SetPosition(iX, iY);
    }
    // The sizes stay the same; the windows go through SetSize again once the positions of the
    // layers are settled.
    for (const auto& spWindow : m_kWindows)
        spWindow->SetSize(spWindow->GetSize());
}

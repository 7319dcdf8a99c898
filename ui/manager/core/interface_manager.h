#pragma once

#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/window/cursor_image.h"
#include "ui/framework/core/grid_panel.h"
#include "ui/framework/core/interface_host.h"
#include "ui/manager/core/icon_sheets.h"
#include "ui/manager/core/window_factory.h"
#include "ui/manager/core/window_index.h"

class DockHost;
class DragIcon;
class MemoryStream;
class IconTable;
class InterfaceDataStore;
class ManagedEffectIcons;
struct AmountChooserRequest;
class ManagedQuickbar;
class NiCamera;
class UIEventQueue;
class UILayer;
class UIOverlay;
class UITemplateStore;
class UIWindowBase;
class WindowLayer;
struct LayoutFile;
struct SheetTables;

// What the interface is created with.
struct InterfaceCreateParams {
    int recipeArgument = 0;
    // The camera whose renderer the interface draws on; none runs headless.
    NiCamera* camera = nullptr;
    HWND mainWindow = nullptr;
    int skinSet = 0;
    int value = 0;
    // The screen size without a renderer.
    int screenWidth = 1024;
    int screenHeight = 768;
};

// Cursor kinds of SetCursor.
enum ManagerCursor : int {
    kCursorCurrent = 0,
    kCursorArrow = 1,
    kCursorDiagonal = 2,
    kCursorUpDown = 3,
    kCursorLeftRight = 4,
    kCursorFourWay = 5,
};

// Hands each line of a topic of the help file ("help.txt" of "data/ihf.mpk";
// topic names compare without regard to case) to the callback; false when
// the archive or the topic is missing.
bool ReadHelpTopic(const char* pcTopic, const std::function<void(const char*)>& kLine);

// The in-game interface: every window and its layer, the z-order of the
// layers (front to the back: the vector's end is the frontmost layer), the
// cursors, the icon sheets, the template store, the data store and the
// interface clock. One exists while the player is in the world.
class InterfaceManager : public InterfaceHost {
public:
    static constexpr int kInterfaceAlphaDefault = 100;
    static constexpr int kMacros = 100;
    static constexpr int kNewsPages = 4;
    static constexpr int kNewsEntries = 5;
    static constexpr int kQuickBinds = 320;
    static constexpr int kQuickBindValues = 6;
    static constexpr int kHousingHelpTopics = 33;
    static constexpr int kTitles = 50;
    static constexpr int kTitleRecordSize = 66;
    static constexpr int kAutoPlaceLevelCap = 5;
    // Drag kinds of the player's tables.
    static constexpr int kDragKindAbility = 8;
    static constexpr int kDragKindItem = 9;
    static constexpr int kDragKindSpell = 10;
    static constexpr int kDragKindIconBar = 11;
    static constexpr int kDragKindStyle = 35;
    static constexpr int kDragKindSpecialization = 36;
    static constexpr int kDragKindCommand = 63;
    // An item slot's index: the use x this unit + the item's inventory slot.
    static constexpr int kItemIndexUnit = 1000;

    explicit InterfaceManager(const InterfaceCreateParams& kParams);
    ~InterfaceManager() override;
    InterfaceManager(const InterfaceManager&) = delete;
    InterfaceManager& operator=(const InterfaceManager&) = delete;

    // The manager the windows use, or none.
    static InterfaceManager* Current();

    virtual void Update(float fSeconds);
    virtual void ShowWindow(int iWindowIndex, bool bShow) override;
    virtual bool IsWindowShown(int iWindowIndex);
    virtual void ToggleWindow(int iWindowIndex) override;
    virtual bool OnMouseButtonDown(int iX, int iY, int iCode);
    virtual bool OnMouseButtonUp(int iX, int iY, int iCode);
    virtual void OnMouseMove(int iX, int iY, int iCode);

    // Draws every shown layer from the back to the front and the drag icon.
    void Draw();

    // Layers and windows by index.
    UILayer* GetLayer(int iWindowIndex) const;
    UIWindowBase* GetTemplateWindow(int iWindowIndex) const;
    // The code-built window or quick bar of the index, marked for redraw.
    GridPanel* GetWindowByIndex(int iWindowIndex);
    ManagedQuickbar* GetQuickbar(int iBar) const;
    // The player's effect icons, or none without the game's windows.
    ManagedEffectIcons* GetEffectIcons() const { return m_pkEffectIcons; }
    WindowLayer* FindLayerById(int iWindowIndex) const;
    UIWindowBase* FindWindowById(int iWindowIndex) const;
    bool IsLayer(const UILayer* pkLayer) const;
    void MoveLayersById(int iWindowIndex, int iX, int iY);
    void SetWindowsShownById(int iWindowIndex, bool bShow);
    bool IsWindowIdShown(int iWindowIndex) const;
    void RaiseLayer(UILayer* pkLayer);
    const std::vector<UILayer*>& GetZOrder() const { return m_kZOrder; }

    // Mouse routing helpers.
    UILayer* BringWindowToFront(int iX, int iY);
    UILayer* FindLayerAt(int iX, int iY) const;
    bool ShiftClickWindow(int iX, int iY);
    bool ShiftRightClickWindow(int iX, int iY);

    // Drag and drop.
    void BeginDrag(int iIcon, int iKind, int iIndex, int iValue, int iX, int iY);
    void CancelDrag(int iKind);
    void SetDragActive(bool bActive);
    SelectionRecord* GetSelectionRecord(int iKind);
    // The target kind and index under a screen point; false when none.
    bool IdentifyDropTarget(int iX, int iY, SelectionRecord& kOut);
    void SetQuickbarSlot(int iSlot, int iBar, int iKind, int iValue, bool bEightWide, const char* pcLabel, int iExtra);
    void ClearQuickbarSlot(int iSlot, int iBar, bool bEightWide);
    bool OnQuickbarClick(int iBar, int iX, int iY);
    void OnQuickbarRelease(int iBar, int iX, int iY);
    // A drag that a press elsewhere picked up, released over a quick bar,
    // is put down on the slot under the pointer.
    void DropOnQuickbarAt(int iX, int iY);
    DragIcon* GetDragIcon() const { return m_spDragIcon.get(); }
    bool IsDragging() const;

    // The amount chooser (window index 46): opened at a point for a money
    // cell or a dragged stack, kept on the screen; its clicks change the
    // value and confirm or drop it. The chooser's own click handler: false
    // when the point holds none of its controls.
    void OpenAmountChooser(const AmountChooserRequest& kRequest);
    bool OnAmountChooserClick(int iX, int iY);
    // A dragged backpack stack (slots 40-79) or vault stack with a count
    // above 0 put on an empty backpack slot: the chooser, titled with the stack's name, asks
    // how many of it go there; false when no chooser opens.
    bool OpenStackSplit(int iTargetSlot, int iCount, const char* pcName, int iX, int iY);
    // Moves the "value_chooser" window (index 104) to the point when it
    // exists.
    void MoveValueChooser(int iX, int iY);
    // The dragged count: the amount confirmed in the chooser for the drag
    // under way (a stack's part, a money amount); every new or cancelled
    // drag starts it at 0, the whole of what is dragged.
    int amountSelection = 0;

    // Data-store writers of the manager.
    void AddSystemLine(const char* pcText, int iCategory);
    void AddChatLine(const char* pcText, int iCategory);
    void SetInterfaceAlpha(int iPercent);
    void SetSummaryValue(int iKind, int iValue);
    // The player record of 1616 bytes into the character sheet's values; a
    // level gain up to the auto-place cap opens the auto-place window.
    void SetCharacterSheet(const std::uint8_t* pucRecord);
    void SetSummaryTitle(const char* pcText);
    void SetSummaryTarget(const char* pcName, int iHealth, int iRelation);
    void SetSummaryTargetName(const char* pcName, int iRelation);

    // Operations behind the flat calls.
    void SetCombatMode(int iMode);
    void SetRelicTimer(unsigned uiTime, unsigned uiMaximum);
    void ScrollAtPoint(int iX, int iY, int iAmount);
    // Fills "help_text" with the topic of "help.txt" in "data/ihf.mpk" (names
    // compare without regard to case) and shows the help window; false when
    // the archive or the topic is missing.
    bool ShowHelpTopic(const char* pcTopic, const char* pcTitle);

    // Quick-bar slot maintenance: reuse timers, the automatic placing of what
    // the player newly learnt while the auto-place window is open, the
    // default first bar of a new character, and slot remapping.
    void SetSlotTimer(int iMilliseconds, int iKind, int iIndex);
    // 80 and 60 list records of 92 bytes.
    void SetAbilityList(const std::uint8_t* pucRecords);
    void SetSpecializationList(const std::uint8_t* pucRecords);
    // 10 and 30 lines of 6668 bytes.
    void SetCombatStyles(const std::uint8_t* pucLines);
    void SetSpellLines(const std::uint8_t* pucLines);
    void FillDefaultQuickbar();
    bool IsQuickbarEmpty(int iBar);
    void RemapSpellSlots(const std::uint8_t* pucPrevious, const std::uint8_t* pucNext);
    void SwapQuickbarItemSlots(int iSlotA, int iSlotB);
    void SetIconBarLine(const std::uint8_t* pucLine);
    // The (kind, value) of the shown bar's slot under the point; (-1, -1)
    // when none.
    std::pair<int, int> GetSlotAtPoint(int iBar, int iX, int iY);
    bool IsAutoPlaceOpen() const;
    // The player's tables as the character sheet shows them.
    SheetTables& Sheet();
    const std::vector<std::uint8_t>& PreviousSpellTable() const { return m_kPreviousSpells; }

    // The layout file. Saving replaces the character file whole; false when it
    // could not be written (the old file then stays as it was).
    bool SaveLayout();
    void LoadLayout(const char* pcCharacterName, bool bApplyChatBuffers, bool bApplyGroupOptions);
    void KeepWindowsOnScreen();
    // The layout's text written to and read from open files and streams.
    void WriteLayout(std::FILE* pkFile);
    void ReadLayout(MemoryStream& kCharacter, MemoryStream& kDefaults, bool bApplyGroupOptions);
    void SetLayoutSaveEnabled(bool bEnabled) { m_bLayoutSaveEnabled = bEnabled; }
    bool IsLayoutSaveEnabled() const { return m_bLayoutSaveEnabled; }
    void SetServerNumber(int iServer) { m_iServerNumber = iServer; }
    int GetServerNumber() const { return m_iServerNumber; }
    // The character file's name ("<name>-<server>.ini"), empty before a load.
    const std::string& GetLayoutFileName() const { return m_kLayoutFile; }

    void SetCursor(int iCursor) override;
    void RaiseWindow(UIWindowBase* pkWindow) override;
    WindowLayer* FindWindowAt(int iX, int iY) override;
    // A point of the main window's client area in the interface's screen.
    // The picture is drawn at the screen's size and stretched over the
    // client area, so a window resized to another size scales its points.
    UIPoint ScreenPointOfClient(int iX, int iY) const;
    int GetScreenWidth() const override;
    int GetScreenHeight() const override;
    void SetSelectMode(int iMode) override;
    // Keeps the recipe as the shown one and writes its name, level and
    // components into the info window.
    void ShowRecipeInfo(int iRecipe);
    WindowLayer* GetAlphaTargetLayer() override { return m_pkAlphaTarget; }
    InterfaceDataStore* GetDataStore() override { return m_spDataStore.get(); }
    void SetGrabOffset(int iX, int iY) override;
    float GetFrameDeltaMs() const override { return static_cast<float>(m_iFrameDelta); }
    void SetTooltipActive(UIControl* pkControl, int iTooltipId) override;
    void AddTooltipRegion(int iId, const UIRect& kRect, UIWindowBase* pkOwner) override;
    void DisableTooltipRegion(int iId) override;
    ObjectRef<UIImageElement> LoadInterfaceImage(int iImage) override;
    int GetSkinSetting(const char* pcSection, const char* pcKey) override;
    DockHost* GetDockHost() override { return m_spDockTable.get(); }

    UITemplateStore* GetTemplateStore() const { return m_spTemplates.get(); }
    IconSheetSet* GetIconSheets() { return &m_kIconSheets; }
    HCURSOR GetCurrentCursor() const { return m_hCurrentCursor; }
    HCURSOR GetCursorHandle(int iCursor) const;
    int GetInterfaceAlpha() const { return m_iInterfaceAlpha; }
    bool IsLayoutChanged() const { return m_bLayoutChanged; }
    void ClearLayoutChanged() { m_bLayoutChanged = false; }
    double GetInterfaceClock() const { return m_dInterfaceClock; }

    // Flat-call state.
    int modalFlag = 0;
    // The recipe the info window shows; -1 before any.
    int shownRecipe = -1;
    bool interfaceHidden = false;
    int autoPlaceTimer = -1;
    int vaultFirstSlot = 0;
    int vaultSlotCount = 0;
    bool defaultQuickbarFilled = false;
    bool abilitiesReceived = false;
    // Set once the service's spell and style line tables are complete.
    int linesReady = 0;
    int countdown = 0;
    int timedMarkerValue = 0;
    int shownMasterLevel = 0;
    // The second experience flag: while set, the summary window's
    // experience toggle offers the champion experience after the realm
    // points (no service message sets it yet).
    bool secondExperience = false;
    // Per row of the quest journal list: the quest number x 11 for the
    // quest's rows, -1 for the other rows.
    static constexpr int kJournalLines = 800;
    std::array<int32_t, kJournalLines> journalLines = [] {
        std::array<int32_t, kJournalLines> lines{};
        lines.fill(-1);
        return lines;
    }();
    int namePlateVisibility = 126;
    int namePlateColoring = 1;
    int layoutVersion = 0;
    int debugValue = 0;
    // The realm whose recipes the crafting windows show (1-3, 0 before one
    // is chosen).
    int recipeRealm = 0;
    std::array<std::string, kMacros> macroTexts;
    std::array<std::string, kMacros> macroNames;
    // The community panel record's values (invite, note and promotion
    // permissions, the further button) and the guild action value.
    struct CommunityValues {
        int invite = 0;
        int note = 0;
        int promotion = 0;
        int further = 0;
        int guildAction = -1;
    } community;
    // The house windows' context: the house they work on, the interior lock
    // and the object the rotate window turns (choice x 1000 + value, and its
    // flag).
    struct HouseContext {
        int currentHouse = 0;
        bool interiorLocked = false;
        int rotateObject = 0;
        bool rotateFlag = false;
    } house;
    // The news pages 0-3 of five entries each.
    std::array<std::array<std::string, kNewsEntries>, kNewsPages> news;
    std::array<uint8_t, kHousingHelpTopics> helpSeen{};
    std::array<std::array<int32_t, kQuickBindValues>, kQuickBinds> quickBinds{};
    std::array<std::array<uint8_t, kTitleRecordSize>, kTitles> titles{};
    std::array<bool, 4> attachedWindows{};
    // The grab offset of a window move.
    int grabX = 0;
    int grabY = 0;
    int lastMouseCode = 0;
    bool resizeUnderWay = false;
    // Set while the pointer is over a shown window, refreshed on every
    // mouse move.
    bool pointerOverWindow = false;
    bool redrawRequest = false;
    int keyCaptureRow = -1;
    // The layout lines' last values, so that what this interface does not
    // show (window options, chat filters) goes back to the file unchanged.
    std::map<std::string, std::string> layoutValues;

    // The mount window's items and saddlebag pages, the siege window's
    // timers and move button (ui/manager/core/mount_and_siege.cpp).
    void SetMountItems(const std::uint8_t* pucRecords);
    void RefreshMountSlots(int iPage);
    void SetSiegeState(int iMilliseconds, int iState);
    void SetSiegeMoving(bool bMoving, int iHits);
    // Re-reads the icons of the quick-bar slots bound to items, or to spell
    // and style entries, and clears those whose entry is gone
    // (ui/manager/core/quickbar_icon_refresh.cpp).
    void RefreshQuickbarItemIcons();
    void RefreshQuickbarSpellIcons();
    bool backpackChanged = false;
    int siegeState = 0;
    bool siegeMoving = false;

private:
    void BuildWindows();
    void AddEffectIcons();
    void AddTemplateWindow(int iWindowIndex, const char* pcTemplate, bool bPlain);
    void AddCodeBuiltWindow(int iWindowIndex, int iImage);
    void AddLayerAtBack(UILayer* pkLayer);
    void SetLayerVisible(int iWindowIndex, bool bShow);
    void MoveToFront(UILayer* pkLayer);
    void LoadCursors();
    void ApplyCursor();
    void RouteLeftPress(int iX, int iY, bool& bResult);
    void RouteRightPress(int iX, int iY, bool& bResult, bool& bReturnNow);
    // The recipe of a right-pressed cell: a recipe cell of the trade skill
    // window or a shown quick bar's slot cell bound to a recipe; -1 for none.
    int RightPressedRecipe(const UILayer* pkHit, const HotRegion& kCell) const;
    // Hides the info window when it shows the recipe, else shows the recipe
    // in it.
    void ToggleRecipeInfo(int iRecipe);
    void OpenAlphaChooser(UILayer* pkLayer, int iX, int iY);
    void EndMoves(UILayer* pkTop);
    template <class Visit>
    void ForEachQuickbarSlot(Visit&& kVisit);
    bool FirstBarHolds(int iKind, int iIndex);
    void PlaceOnFirstBar(int iKind, int iIndex);
    void SetLearntList(const std::uint8_t* pucRecords, int iCount, int iKind, std::uint8_t* pucCurrent);

    InterfaceCreateParams m_kParams;
    UIOverlay* m_pkOverlay = nullptr;
    std::unique_ptr<UIEventQueue> m_spEventQueue;
    std::unique_ptr<UITemplateStore> m_spTemplates;
    std::unique_ptr<InterfaceDataStore> m_spDataStore;
    // Refers to a text of the data store, so it goes before it.
    std::unique_ptr<InterfaceFrameValue> m_spClock;
    std::unique_ptr<IconTable> m_spIconTable;
    // The dock table of the dockable icons; made before the windows and
    // destroyed after them.
    std::unique_ptr<DockHost> m_spDockTable;
    std::unique_ptr<DragIcon> m_spDragIcon;
    IconSheetSet m_kIconSheets;
    // The button sheet of the code-built windows' buttons.
    ObjectRef<UITexture> m_spButtonSheet;
    std::unique_ptr<SheetTables> m_spSheet;
    // The spell lines as last received, kept to find new entries; it only
    // grows.
    std::vector<std::uint8_t> m_kPreviousSpells;

    // Every layer, owned; the z-order names them back to front.
    std::vector<std::unique_ptr<UILayer>> m_kLayers;
    std::vector<UILayer*> m_kZOrder;
    std::vector<UILayer*> m_kUpdateOrder;
    // The template windows in creation order, owned.
    std::vector<std::unique_ptr<UIWindowBase>> m_kWindows;
    std::vector<WindowLayer*> m_kLayersById;
    std::array<UILayer*, kWindowIndexCount> m_apkLayerOf{};
    std::array<UIWindowBase*, kWindowIndexCount> m_apkWindowOf{};
    std::array<GridPanel*, kWindowIndexCount> m_apkPanelOf{};
    // The state records of the template windows: what a click on one of
    // their slots reports (index -1 while nothing is selected).
    std::array<SelectionRecord, kWindowIndexCount> m_akTemplateSelections{};
    std::array<ManagedQuickbar*, kQuickbars> m_apkQuickbars{};
    ManagedEffectIcons* m_pkEffectIcons = nullptr;

    std::array<HCURSOR, 6> m_ahCursors{};
    HCURSOR m_hCurrentCursor = nullptr;
    WindowLayer* m_pkAlphaTarget = nullptr;
    int m_iInterfaceAlpha = kInterfaceAlphaDefault;
    uint32_t m_uiLastTick = 0;
    int m_iFrameDelta = 0;
    double m_dInterfaceClock = 0.0;
    int m_iLastClockMinute = -1;
    bool m_bLayoutChanged = true;
    bool m_bLayoutSaveEnabled = false;
    int m_iServerNumber = 0;
    std::string m_kCharacterName;
    std::string m_kLayoutFile;
    int m_iSelectMode = 6;
    bool m_bBuilding = false;
    // Where the quick-bar drag under way was picked up: bar and slot, -1 for
    // none.
    int m_iDragBar = -1;
    // The quick bar the left press being held went to, -1 for none.
    int m_iPressedBar = -1;
    int m_iDragSlot = -1;
};

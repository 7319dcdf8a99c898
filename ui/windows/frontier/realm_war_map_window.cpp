/*
 * Draws one realm's war map and handles its clicks. Deliveries reach every war map window through
 * the calls connected at the end; the RealmWarMap inside each window keeps what concerns its
 * realm, and the Show functions then redraw the controls from it. Icons and markers are placed
 * relative to the zone images, and a marker whose zone is not on this map is hidden. Clicks change
 * the selection, switch to another map's window or post events. The fourth map, Roruzer, has no
 * keep layout and no info lines, so those steps are skipped for it.
 */
#include "ui/windows/frontier/realm_war_map_window.h"

#include <cstdio>

#include "game/world/maps/zone_database.h"
#include "game/state/relations/object_relations.h"
#include "ui/framework/core/ui_events.h"
#include "ui/framework/core/ui_log.h"
#include "ui/framework/factory/template_widget_factory.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/check_box.h"
#include "ui/framework/widgets/gauges/status_icon.h"
#include "ui/framework/widgets/image_area.h"
#include "ui/framework/widgets/invisible_button.h"
#include "ui/manager/calls/ifm_realm_war.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"
#include "ui/manager/data/store_access.h"

namespace {

// Control ids of the map templates.
enum : int {
    // Most entries are the first id of a run, with the element's index added: the owner icon of
    // tower 5 is 1305. The runs must stay as long as the layout counts.
    kZoneImages = 1000,
    kKeepMarks = 1100,
    kHighlight = 1107,
    kHomeMarks = 1109,
    kKeepSieges = 1200,
    // The strength indicator must directly follow the power one, since PlaceMapIcons reaches it as
    // this id plus 1.
    kPowerIndicator = 1207,
    kStrengthIndicator = 1208,
    kTowerOwners = 1300,
    kKeepOwners = 1400,
    kTempleIcons = 1407,  // power, then strength
    kBorderKeepIcons = 1409,
    kLamps = 1500,
    kTowerSieges = 1600,
    kActivityMarkers = 1700,
    kPresenceMarkers = 1800,
    kTabs = 2000,
    kKeyButton = 2010,
    kKeepActionButton = 2012,
    kPlayerMarker = 2013,
    kTowerButtons = 3300,
    kKeepButtons = 3400,
    kTempleButtons = 3407,
    kBorderKeepButtons = 3409,
};

// Click events of the map's controls.
enum : int {
    // The events encode the selection by their offset: 339 to 366 are towers 0 to 27, and 367 to
    // 377 are keep selections 0 to 10, so 374 selects the power temple.
    kSelectTowerFirst = 339,
    kSelectTowerLast = 366,
    kSelectKeepFirst = 367,
    kSelectKeepLast = 377,
    kMapShownEvent = 378,
    kMapRequestEvent = 379,
    kKeepActionEvent = 380,
    kToggleKeyEvent = 220,
};

// Indexed by map realm. The tab order, the window factory and the broadcast to the maps all use
// this table.
constexpr int kTabWindows[kWarMapRealms] = {kWindowRealmWarHib, kWindowRealmWarMid, kWindowRealmWarAlb,
                                            kWindowRealmWarRoruzer};
constexpr const char* kInfoKeys[kWarMapRealmsWithKeeps] = {"realmwar_info_hib%d", "realmwar_info_mid%d",
                                                          "realmwar_info_alb%d"};
constexpr int kSpecialMarkers = 30;
constexpr int kMarkerGrid = 4;
constexpr int kUnitsPerPixel = 500;
constexpr int kRoruzerUnitsPerPixel = 250;
// Zone positions in the zone database count in steps of this many units.
constexpr int kRegionUnits = 8192;

// The line is passed as an argument and not as the format, so a percent sign in it is printed as
// it stands.
void WriteInterfaceLine(const char* line) { UILog("%s", line); }

bool IsInRange(int id, int first, int count) { return id >= first && id < first + count; }

}  // namespace

RealmWarMapWindow::RealmWarMapWindow(const WindowDef& kDef, UITemplateStore& kStore, int iMapRealm)
    : UIWindow(kDef, kStore), m_kStore(kStore), m_spZones(std::make_unique<ZoneDatabase>()), m_kMap(iMapRealm)
{
    m_spZones->Load(false, WriteInterfaceLine);
    // The layout of the last map is empty, so placing icons from it would move them all to one
    // point.
    if (iMapRealm != kWarMapRealms - 1)
        PlaceMapIcons();
    // Until told otherwise, keys 0 to 29 are the special markers, ten to each type: key 14 starts
    // with type 2.
    for (int i = 0; i < kSpecialMarkers; ++i) {
        m_aiSpecialKeys[i] = i;
        m_aiSpecialTypes[i] = i / 10 + 1;
    }
    // No place yet: the player marker stays hidden until the player is on the map.
    SetPlayerLocation(m_iPlayerZone, m_iPlayerX, m_iPlayerY);
}

RealmWarMapWindow::~RealmWarMapWindow()
{
    // The map holds plain pointers; the window received the controls themselves through
    // AddControl, so they are taken out there.
    for (auto& [iKey, kMarker] : m_kGroupMarkers)
        RemoveControl(kMarker.control);
}

// Returns null for an index out of range, so callers can pass on the -1 of ZoneImageIndex or an
// unchecked marker nibble and test only the result.
UIControl* RealmWarMapWindow::ZoneImage(int iImage) const
{
    if (iImage < 0 || iImage >= kWarMapZoneImages)
        return nullptr;
    return dynamic_cast<ImageArea*>(FindControlById(kZoneImages + iImage));
}

// Centres the icon on the point: with the image at (10, 20), point (92, 19) and a 16 by 16 icon,
// the corner lands at (94, 31). If the icon or the image is missing, nothing moves.
void RealmWarMapWindow::PlaceIcon(int iControlId, const WarMapPoint& kPoint)
{
    UIControl* pkIcon = FindControlById(iControlId);
    const UIControl* pkImage = ZoneImage(kPoint.image);
    if (pkIcon == nullptr || pkImage == nullptr)
        return;
    const UIPoint kOrigin = pkImage->GetPosition();
    pkIcon->SetPosition(UIPoint{kOrigin.x + kPoint.x - pkIcon->GetWidth() / 2,
                                kOrigin.y + kPoint.y - pkIcon->GetHeight() / 2});
}

// An id that is missing from the template, or is not a status icon, is passed over, so templates
// may leave icons out.
void RealmWarMapWindow::SetIconFrame(int iControlId, int iFrame)
{
    if (auto* pkIcon = dynamic_cast<StatusIcon*>(FindControlById(iControlId)))
        pkIcon->SetFrame(iFrame);
}

void RealmWarMapWindow::SetShown(int iControlId, bool bShown)
{
    if (UIControl* pkControl = FindControlById(iControlId))
        pkControl->SetVisible(bShown);
}

// Puts every control that belongs to one place on the same point, so owner icon, siege mark and
// button lie over each other. It reads the positions of the zone images, which must therefore
// already be in place.
void RealmWarMapWindow::PlaceMapIcons()
{
    const RealmWarLayout& kLayout = m_kMap.Layout();
    for (int k = 0; k < kWarMapKeeps; ++k) {
        for (int iId : {kKeepOwners + k, kKeepMarks + k, kKeepSieges + k, kKeepButtons + k})
            PlaceIcon(iId, kLayout.keeps[k]);
        // A starting frame only; ShowKeeps replaces it from the records.
        SetIconFrame(kKeepOwners + k, k % 5);
    }
    for (int i = 0; i < kWarMapLamps; ++i) {
        PlaceIcon(kLamps + i, kLayout.lamps[i]);
        SetIconFrame(kLamps + i, i % 2);
    }
    const WarMapPoint akTemples[] = {kLayout.powerTemple, kLayout.strengthTemple};
    for (int i = 0; i < 2; ++i)
        for (int iId : {kTempleIcons + i, kPowerIndicator + i, kTempleButtons + i})
            PlaceIcon(iId, akTemples[i]);
    // The border keep marks show only on the map of the player's own realm. This is settled here,
    // at construction, from the realm known at that moment.
    const bool bHome = MapRealmNumber(m_kMap.MapRealm()) == Relations().playerRealm();
    for (int i = 0; i < kWarMapBorderKeeps; ++i) {
        for (int iId : {kBorderKeepIcons + i, kHomeMarks + i, kBorderKeepButtons + i})
            PlaceIcon(iId, kLayout.borderKeeps[i]);
        SetIconFrame(kBorderKeepIcons + i, 0);
        SetShown(kHomeMarks + i, bHome);
    }
    for (int t = 0; t < kWarMapTowers; ++t) {
        // Tower points carry a kind as well, so the position is copied into the plain point
        // PlaceIcon takes.
        const WarMapPoint kPoint{kLayout.towers[t].x, kLayout.towers[t].y, kLayout.towers[t].image};
        for (int iId : {kTowerOwners + t, kTowerSieges + t, kTowerButtons + t})
            PlaceIcon(iId, kPoint);
        SetIconFrame(kTowerOwners + t, (t / 4) % 5);
    }
}

// Redraws all seven keeps from the stored records and not just those delivered, so a delivery for
// another realm draws the same picture again.
void RealmWarMapWindow::ShowKeeps()
{
    for (int k = 0; k < kWarMapKeeps; ++k) {
        const int iFlags = m_kMap.Keep(k).flags;
        SetShown(kKeepSieges + k, (iFlags & kWarUnderSiege) != 0);
        SetShown(kKeepMarks + k, (iFlags & kWarKeepMark) != 0);
        SetIconFrame(kKeepOwners + k, OwnerIconFrame(iFlags));
    }
}

void RealmWarMapWindow::ShowTowers()
{
    for (int t = 0; t < kWarMapTowers; ++t) {
        const int iFlags = m_kMap.Tower(t).flags;
        SetShown(kTowerSieges + t, (iFlags & kWarUnderSiege) != 0);
        SetIconFrame(kTowerOwners + t, OwnerIconFrame(iFlags));
    }
}

void RealmWarMapWindow::ShowLamps()
{
    for (int i = 0; i < kWarMapLamps; ++i)
        SetIconFrame(kLamps + i, m_kMap.LampFrame(i));
    SetShown(kPowerIndicator, m_kMap.PowerIndicatorShown());
    SetShown(kStrengthIndicator, m_kMap.StrengthIndicatorShown());
}

// Publishes the selection: highlight, action button and info lines. Call it after any change that
// can alter the lines or the selection.
void RealmWarMapWindow::ShowSelectionInfo()
{
    SetShown(kHighlight, m_kMap.HighlightShown());
    if (UIControl* pkButton = FindControlById(kKeepActionButton)) {
        pkButton->SetVisible(m_kMap.KeepActionShown());
        pkButton->SetDisabled(!m_kMap.KeepActionShown());
    }
    InterfaceManager* pkManager = InterfaceManager::Current();
    const int iMap = m_kMap.MapRealm();
    // Leaves before kInfoKeys is indexed, since Roruzer has no entry there; the highlight and
    // button above are still updated.
    if (pkManager == nullptr || iMap < 0 || iMap >= kWarMapRealmsWithKeeps)
        return;
    // All lines are written, empty ones too, so text from the previous selection does not remain
    // in the store.
    for (int iLine = 0; iLine < kWarMapInfoLines; ++iLine) {
        char acKey[32];
        std::snprintf(acKey, sizeof acKey, kInfoKeys[iMap], iLine);
        SetStoreText(*pkManager->GetDataStore(), acKey, m_kMap.InfoLine(iLine));
    }
}

// Only moves the highlight; whether it is visible is decided in ShowSelectionInfo. With nothing
// selected no branch applies and it stays where it was.
void RealmWarMapWindow::PlaceSelectionHighlight()
{
    const RealmWarLayout& kLayout = m_kMap.Layout();
    const int iKeep = m_kMap.SelectedKeep();
    const int iTower = m_kMap.SelectedTower();
    if (iTower >= 0)
        PlaceIcon(kHighlight, WarMapPoint{kLayout.towers[iTower].x, kLayout.towers[iTower].y,
                                          kLayout.towers[iTower].image});
    else if (iKeep >= 0 && iKeep < kWarMapKeeps)
        PlaceIcon(kHighlight, kLayout.keeps[iKeep]);
    else if (iKeep == kWarMapPowerTemple)
        PlaceIcon(kHighlight, kLayout.powerTemple);
    else if (iKeep == kWarMapStrengthTemple)
        PlaceIcon(kHighlight, kLayout.strengthTemple);
    else if (iKeep >= kWarMapFirstBorderKeep)
        PlaceIcon(kHighlight, kLayout.borderKeeps[iKeep - kWarMapFirstBorderKeep]);
}

void RealmWarMapWindow::SetKeepStatus(const RealmWarKeepStatus* pkRecords, int iCount)
{
    m_kMap.SetKeepStatus(pkRecords, iCount);
    ShowKeeps();
    // The new records may belong to the selected keep, whose lines the model has just rebuilt.
    ShowSelectionInfo();
}

void RealmWarMapWindow::SetTowerStatus(const RealmWarKeepStatus* pkRecords, int iCount)
{
    m_kMap.SetTowerStatus(pkRecords, iCount);
    ShowTowers();
    ShowSelectionInfo();
}

void RealmWarMapWindow::SetRealmFlags(std::uint32_t uiFlags)
{
    m_kMap.SetRealmFlags(uiFlags);
    // The flags feed the lamps and temple indicators but no info line, so the selection needs no
    // update.
    ShowLamps();
}

void RealmWarMapWindow::SetRelicLocations(const std::int32_t (&aiValues)[kWarRelicValues])
{
    m_kMap.SetRelicLocations(aiValues);
    ShowSelectionInfo();
}

// Walks the marker controls as three runs of ten: list 2, slot 4 of the activity markers is
// control 1724. Each control is shown or hidden on every call, so markers gone from the model
// disappear.
void RealmWarMapWindow::ShowMarkers(WarMarkerKind eKind, int iFirstControl)
{
    for (int iList = 0; iList < kWarMarkerLists; ++iList) {
        for (int iSlot = 0; iSlot < kWarMarkersPerList; ++iSlot) {
            UIControl* pkMarker = FindControlById(iFirstControl + iList * kWarMarkersPerList + iSlot);
            if (pkMarker == nullptr)
                continue;
            const RealmWarMarker& kEntry = m_kMap.Marker(eKind, iList, iSlot);
            const UIControl* pkImage = ZoneImage(kEntry.zone & 0x0F);
            // The image test also protects the size and position reads below, as a zone nibble
            // above 3 yields no image.
            const bool bShown = kEntry.list != 0 && kEntry.weight != 0 && pkImage != nullptr;
            pkMarker->SetVisible(bShown);
            if (!bShown)
                continue;
            const int iW = pkImage->GetWidth();
            const int iH = pkImage->GetHeight();
            const int iColumn = (kEntry.cell >> 4) % kMarkerGrid;
            const int iRow = (kEntry.cell & 0x0F) % kMarkerGrid;
            const UIPoint kOrigin = pkImage->GetPosition();
            // The image is divided into four columns and the marker centred in its own: with width
            // 128 and column 2 the offset is 64 + 16 = 80.
            const int iX = kOrigin.x + iColumn * iW / 4 + iW / 8;
            const int iY = kOrigin.y + iRow * iW / 4 + iH / 8;
            pkMarker->SetPosition(UIPoint{iX - pkMarker->GetWidth() / 2, iY - pkMarker->GetHeight() / 2});
            if (auto* pkIcon = dynamic_cast<StatusIcon*>(pkMarker))
                pkIcon->SetFrame(RealmWarMap::MarkerFrame(eKind, kEntry.icon));
        }
    }
}

void RealmWarMapWindow::SetActivityMarkers(const RealmWarMarker* pkMarkers, int iCount)
{
    m_kMap.SetMarkers(WarMarkerKind::Activity, pkMarkers, iCount);
    ShowMarkers(WarMarkerKind::Activity, kActivityMarkers);
}

void RealmWarMapWindow::SetPresenceMarkers(const RealmWarMarker* pkMarkers, int iCount)
{
    m_kMap.SetMarkers(WarMarkerKind::Presence, pkMarkers, iCount);
    ShowMarkers(WarMarkerKind::Presence, kPresenceMarkers);
}

// Converts world units to pixels on the zone image and centres the control there. Coordinates may
// be relative to the zone or to its region; the flag tells which.
void RealmWarMapWindow::PlaceOnZoneImage(UIControl* pkControl, int iX, int iY, int iZone, bool bRegionCoordinates)
{
    if (pkControl == nullptr)
        return;
    const int iImage = ZoneImageIndex(m_kMap.MapRealm(), iZone);
    const UIControl* pkImage = ZoneImage(iImage);
    const MapZoneEntry* pkZone = m_spZones->GetZoneEntry(iZone);
    // Every war map receives the same locations, so this is what keeps a marker off the maps that
    // do not show its zone.
    if (pkImage == nullptr || pkZone == nullptr) {
        pkControl->SetVisible(false);
        return;
    }
    // With a zone at worldX 10 and no map offset, region x 90000 becomes 90000 - 81920 = 8080,
    // which is pixel 16 at 500 units per pixel.
    if (bRegionCoordinates) {
        iX -= pkZone->worldX * kRegionUnits;
        iY -= pkZone->worldY * kRegionUnits;
    }
    // The offset is taken off in world units, so it has to happen before the division by the
    // scale.
    iX -= pkZone->mapOffsetX;
    iY -= pkZone->mapOffsetY;
    const int iScale = m_kMap.MapRealm() == kWarMapRealms - 1 ? kRoruzerUnitsPerPixel : kUnitsPerPixel;
    const UIPoint kOrigin = pkImage->GetPosition();
    pkControl->SetPosition(UIPoint{kOrigin.x + iX / iScale - pkControl->GetWidth() / 2,
                                   kOrigin.y + iY / iScale - pkControl->GetHeight() / 2});
    pkControl->SetVisible(true);
}

void RealmWarMapWindow::SetPlayerLocation(int iZone, int iX, int iY)
{
    m_iPlayerZone = iZone;
    m_iPlayerX = iX;
    m_iPlayerY = iY;
    // The player's coordinates are used as zone-relative, unlike those of the group markers. If
    // the marker control is missing, the cast gives null and only the stored location changes.
    PlaceOnZoneImage(dynamic_cast<ImageArea*>(FindControlById(kPlayerMarker)), iX, iY, iZone, false);
}

// Creates a marker at the first update for a key and moves it afterwards. The template is chosen
// only at creation, so a later change of the special keys or types does not alter a marker that
// already exists.
void RealmWarMapWindow::UpdateGroupMarker(int iKey, int iRegion, int iX, int iY, int iExtra)
{
    auto it = m_kGroupMarkers.find(iKey);
    if (it == m_kGroupMarkers.end()) {
        const char* pcTemplate = "group_location";
        // A key found in the special table gets the relic template of its type; a type outside 1
        // to 3 falls back to the group template.
        for (int i = 0; i < kSpecialMarkers; ++i) {
            if (m_aiSpecialKeys[i] != iKey)
                continue;
            static constexpr const char* kRelicTemplates[] = {"mino_relic_1", "mino_relic_2", "mino_relic_3"};
            const int iType = m_aiSpecialTypes[i];
            if (iType >= 1 && iType <= 3)
                pcTemplate = kRelicTemplates[iType - 1];
            break;
        }
        std::unique_ptr<ImageArea> spMarker =
            TemplateWidgetFactory(m_kStore).CreateImageArea(pcTemplate, iKey, UIPoint{0, 0}, 0);
        // No entry is stored on failure, so the next update for this key tries again.
        if (!spMarker)
            return;
        spMarker->SetWindow(this);
        spMarker->SetScreenOrigin(GetScreenPosition());
        GroupMarker kMarker;
        // The pointer must be taken before the move below, which hands the control to the window
        // and leaves spMarker empty.
        kMarker.control = spMarker.get();
        AddControl(std::move(spMarker));
        it = m_kGroupMarkers.emplace(iKey, kMarker).first;
    }
    GroupMarker& kMarker = it->second;
    // The zone is looked up again at each update, so a marker that crosses a zone border changes
    // image or is hidden.
    kMarker.zone = m_spZones->FindAreaAt(iRegion, static_cast<float>(iX), static_cast<float>(iY));
    kMarker.x = iX;
    kMarker.y = iY;
    kMarker.extra = iExtra;
    PlaceOnZoneImage(kMarker.control, iX, iY, kMarker.zone, true);
}

void RealmWarMapWindow::RemoveGroupMarker(int iKey)
{
    auto it = m_kGroupMarkers.find(iKey);
    if (it == m_kGroupMarkers.end())
        return;
    // The control goes first, while the entry that holds its pointer still exists.
    RemoveControl(it->second.control);
    m_kGroupMarkers.erase(it);
}

// Affects only markers created after the call; an index outside the table is ignored.
void RealmWarMapWindow::SetSpecialMarkerKey(int iIndex, int iKey)
{
    if (iIndex >= 0 && iIndex < kSpecialMarkers)
        m_aiSpecialKeys[iIndex] = iKey;
}

void RealmWarMapWindow::SetSpecialMarkerType(int iIndex, int iType)
{
    if (iIndex >= 0 && iIndex < kSpecialMarkers)
        m_aiSpecialTypes[iIndex] = iType;
}

void RealmWarMapWindow::Update()
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (auto* pkKey = dynamic_cast<ButtonBase*>(FindControlById(kKeyButton))) {
        // The key window can be opened or closed by other means than this button, so the pressed
        // state is copied from the window itself.
        const bool bShown = pkManager != nullptr && pkManager->IsWindowIdShown(kWindowRealmWarKey);
        if (pkKey->IsPressed() != bShown)
            pkKey->SetPressed(bShown);
    }
    // Places the markers anew from their stored coordinates, so they follow the zone images if
    // these have moved.
    for (auto& [iKey, kMarker] : m_kGroupMarkers)
        PlaceOnZoneImage(kMarker.control, kMarker.x, kMarker.y, kMarker.zone, true);
}

// Tabs are recognised by control id and everything else by click event. Only the tower and keep
// selections reach the refresh at the end; the other branches return early because they leave the
// selection alone.
void RealmWarMapWindow::OnControlClick(UIControl* pkControl)
{
    const int iId = pkControl->GetControlId();
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (IsInRange(iId, kTabs, kWarMapRealms)) {
        const int iTab = iId - kTabs;
        if (iTab != m_kMap.MapRealm() && pkManager != nullptr) {
            // The other map is moved to this window's place before it is shown, so the maps appear
            // to swap on the spot. A click on the tab of the current map does nothing here.
            const UIPoint kHere = GetScreenPosition();
            pkManager->MoveLayersById(kTabWindows[iTab], kHere.x, kHere.y);
            pkManager->SetWindowsShownById(kTabWindows[iTab], true);
            pkManager->SetWindowsShownById(GetWindowId(), false);
        }
        return;
    }
    const int iEvent = pkControl->GetClickEvent();
    if (iEvent >= kSelectTowerFirst && iEvent <= kSelectTowerLast) {
        m_kMap.SelectTower(iEvent - kSelectTowerFirst);
    } else if (iEvent >= kSelectKeepFirst && iEvent <= kSelectKeepLast) {
        m_kMap.SelectKeep(iEvent - kSelectKeepFirst);
    } else if (iEvent == kToggleKeyEvent) {
        if (pkManager != nullptr)
            pkManager->ToggleWindow(kWindowRealmWarKey);
        return;
    } else if (iEvent == kKeepActionEvent) {
        // The event carries the service's keep number and not the selection index: keep 3 on map 0
        // sends 103, and no keep selection sends 0.
        PostUIEvent(GetWindowId(), iId, kKeepActionEvent, m_kMap.SelectedKeepNumber(), 0);
        return;
    } else if (iEvent == kMapRequestEvent) {
        PostUIEvent(GetWindowId(), iId, kMapRequestEvent, m_kMap.MapRealm(), 0);
        return;
    } else {
        UIWindow::OnControlClick(pkControl);
        return;
    }
    ShowSelectionInfo();
    PlaceSelectionHighlight();
}

// Runs for hiding as well as showing, so each opening starts with its own tab checked and nothing
// selected.
void RealmWarMapWindow::ApplyVisible(bool bVisible)
{
    for (int iTab = 0; iTab < kWarMapRealms; ++iTab)
        if (auto* pkTab = dynamic_cast<CheckBox*>(FindControlById(kTabs + iTab)))
            pkTab->SetChecked(iTab == m_kMap.MapRealm());
    m_kMap.ClearSelection();
    if (m_kMap.MapRealm() != kWarMapRealms - 1)
        ShowSelectionInfo();
    // Asks for fresh data only when the map opens and the request is enabled. The control id is -1
    // because no control was clicked, and the request sent here carries 0 where the button's
    // carries the map realm.
    if (bVisible && m_bRequestOnShow) {
        PostUIEvent(GetWindowId(), -1, kMapShownEvent, m_kMap.MapRealm(), 0);
        PostUIEvent(GetWindowId(), -1, kMapRequestEvent, 0, 0);
    }
}

// The position of the window index in the tab table becomes the map realm. Null tells the caller
// that the index is not a war map.
std::unique_ptr<UIWindow> MakeRealmWarMapWindow(int iWindowIndex, const WindowDef& kDef, UITemplateStore& kStore)
{
    for (int iMap = 0; iMap < kWarMapRealms; ++iMap)
        if (kTabWindows[iMap] == iWindowIndex)
            return std::make_unique<RealmWarMapWindow>(kDef, kStore, iMap);
    return nullptr;
}

namespace {

// Looks up the manager and the windows at each call and stores no pointers. A map whose window is
// not found is skipped and the delivery is not kept for it.
template <class Call>
void ForEachWarMap(Call&& call)
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (pkManager == nullptr)
        return;
    for (int iIndex : kTabWindows)
        if (auto* pkMap = dynamic_cast<RealmWarMapWindow*>(pkManager->FindWindowById(iIndex)))
            call(*pkMap);
}

}  // namespace

// Connects the war map calls to the windows. The handlers capture nothing and find the windows
// when they run, so the windows need not exist yet when this is called.
void ConnectRealmWarMapCalls()
{
    RealmWarMapCalls kCalls;
    kCalls.setKeeps = [](const RealmWarKeepStatus* pkRecords, int iCount) {
        // All maps get the complete list, including records of other realms; each RealmWarMap
        // picks out its own.
        ForEachWarMap([&](RealmWarMapWindow& kMap) { kMap.SetKeepStatus(pkRecords, iCount); });
    };
    kCalls.setTowers = [](const RealmWarKeepStatus* pkRecords, int iCount) {
        ForEachWarMap([&](RealmWarMapWindow& kMap) { kMap.SetTowerStatus(pkRecords, iCount); });
    };
    kCalls.setPlayerLocation = [](int iZone, int iX, int iY) {
        ForEachWarMap([&](RealmWarMapWindow& kMap) { kMap.SetPlayerLocation(iZone, iX, iY); });
    };
    kCalls.setRealmFlags = [](std::uint32_t uiFlags) {
        ForEachWarMap([&](RealmWarMapWindow& kMap) { kMap.SetRealmFlags(uiFlags); });
    };
    kCalls.setRelicLocations = [](const std::int32_t (&aiValues)[kWarRelicValues]) {
        ForEachWarMap([&](RealmWarMapWindow& kMap) { kMap.SetRelicLocations(aiValues); });
    };
    kCalls.setActivityMarkers = [](const RealmWarMarker* pkMarkers, int iCount) {
        ForEachWarMap([&](RealmWarMapWindow& kMap) { kMap.SetActivityMarkers(pkMarkers, iCount); });
    };
    kCalls.setPresenceMarkers = [](const RealmWarMarker* pkMarkers, int iCount) {
        ForEachWarMap([&](RealmWarMapWindow& kMap) { kMap.SetPresenceMarkers(pkMarkers, iCount); });
    };
    kCalls.updateGroupMarker = [](int iKey, int iRegion, int iX, int iY, int iExtra) {
        ForEachWarMap([&](RealmWarMapWindow& kMap) { kMap.UpdateGroupMarker(iKey, iRegion, iX, iY, iExtra); });
    };
    kCalls.removeGroupMarker = [](int iKey) {
        ForEachWarMap([&](RealmWarMapWindow& kMap) { kMap.RemoveGroupMarker(iKey); });
    };
    kCalls.setMarkerState = [](int iTable, int iEntry, int iValue) {
        ForEachWarMap([&](RealmWarMapWindow& kMap) {
            // Table 0 sets the key of a special marker and table 1 its type; other table numbers
            // are ignored.
            if (iTable == 0)
                kMap.SetSpecialMarkerKey(iEntry, iValue);
            else if (iTable == 1)
                kMap.SetSpecialMarkerType(iEntry, iValue);
        });
    };
    SetRealmWarMapCalls(kCalls);
}

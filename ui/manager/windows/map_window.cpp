/*
 * Shows a region, zone or area map and places the markers for the player, the group and tracked
 * objects on it. The shown zone and area numbers are the central state: a zone of -1 stands for
 * the region map and an area of -1 for the whole zone, and marker placement, list selection and
 * following all go by them. The periodic Update finds the player's zone and area, switches the map
 * while following is on and refreshes the tracked markers. A choice in the zone or area list goes
 * through the same Show methods but ends following.
 */
#include "ui/manager/windows/map_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/state/player/player_position.h"
#include "game/state/table/game_object_table.h"
#include "game/world/maps/zone_database.h"
#include "game/world/zones/zone_coordinates.h"
#include "ui/framework/core/ui_events.h"
#include "ui/framework/core/ui_log.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/draw/ui_texture.h"
#include "ui/framework/factory/template_widget_factory.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/image_area.h"
#include "ui/framework/widgets/menus/combo_box.h"
#include "ui/framework/widgets/pictures/dynamic_image.h"
#include "util/string_table.h"
#include "util/text/file_names.h"

namespace {

// Highest zone or region number that the Show methods accept; it also keeps the number in an image
// name to three digits.
constexpr int kLastMapNumber = 511;
// Zones whose map image is another zone's.
constexpr struct {
    int zone;
    int map;
} kSharedMaps[] = {{73, 30},  {130, 30}, {74, 31},  {131, 31}, {75, 32},  {132, 32}, {76, 33},  {133, 33},
                   {77, 34},  {134, 34}, {81, 38},  {138, 38}, {82, 39},  {139, 39}, {84, 41},  {141, 41},
                   {85, 42},  {142, 42}, {86, 43},  {143, 43}, {87, 44},  {144, 44}};
// Regions whose map image is another's.
constexpr struct {
    int region;
    int map;
} kSharedRegionMaps[] = {{73, 30}, {130, 30}};

// A tracked group member farther than this from the player is not shown.
constexpr float kMarkerRange = 4000.0f;
// Replaces kMarkerRange for objects whose specialFigure is set.
constexpr float kFarMarkerRange = 6000.0f;
constexpr int kFallbackSize = 64;

const char* NoDescription() { return GetGameText("No description available.", 2084); }

// Redirects only the picture: zone 130 shows the image of zone 30, but its text and areas still
// come from its own number. A zone that isn't listed maps to itself.
int SharedZoneMap(int iZone)
{
    for (const auto& kShared : kSharedMaps)
        if (kShared.zone == iZone)
            return kShared.map;
    return iZone;
}

int SharedRegionMap(int iRegion)
{
    for (const auto& kShared : kSharedRegionMaps)
        if (kShared.region == iRegion)
            return kShared.map;
    return iRegion;
}

void WriteInterfaceLog(const char* pcLine) { UILog("%s", pcLine); }

// An open height range (lower bound -1, or a bound plus range of -1) holds
// every height.
bool HoldsHeight(const MapArea& kArea, int iZ)
{
    if (kArea.z == -1 || kArea.z + kArea.depth == -1)
        return true;
    // The lower bound is outside and the upper one inside: z 100 with depth 50 holds 101 to 150.
    return kArea.z < iZ && iZ <= kArea.z + kArea.depth;
}

// As with the height, left and top edges are outside and right and bottom edges inside, so two
// boxes that meet at an edge don't both hold a point on it.
bool HoldsPoint(const MapArea& kArea, int iX, int iY, int iZ)
{
    return kArea.x < iX && iX <= kArea.x + kArea.width && kArea.y < iY && iY <= kArea.y + kArea.height &&
           HoldsHeight(kArea, iZ);
}

}  // namespace

// The zone database is loaded first, since the Show and Fill methods read from it. Controls that
// the template lacks stay null, and the methods test for that.
MapWindow::MapWindow(const WindowDef& kDef, UITemplateStore& kStore, InterfaceDataStore* pkValues, int iSkinSet,
                     int iPlayerRealm)
    : UIWindow(kDef, kStore),
      m_spZones(std::make_unique<ZoneDatabase>()),
      m_pkValues(pkValues),
      m_iSkinSet(iSkinSet),
      m_iPlayerRealm(iPlayerRealm),
      m_kStore(kStore)
{
    m_spZones->Load(iSkinSet == kCustomSkinSet, WriteInterfaceLog);
    m_pkMapImage = dynamic_cast<DynamicImage*>(FindControlById(kMapImage));
    m_pkZoneList = dynamic_cast<ComboBox*>(FindControlById(kZoneList));
    m_pkAreaList = dynamic_cast<ComboBox*>(FindControlById(kAreaList));
    m_pkPlayerMarker = FindControlById(kPlayerMarker);
    m_pkDescription = FindControlById(kDescription);
    m_pkMapInfo = pkValues ? pkValues->FindText("map_info") : nullptr;
    ObjectRef<UIImageElement> spBlank = new UIImageElement(1, kFallbackSize, kFallbackSize);
    // Stands in for a map whose picture can't be loaded, so that the image control doesn't keep
    // showing the previous map.
    m_spFallbackTexture = UITexture::CreateFromPixels(spBlank->GetPixels());
    // Each slot starts with its own number as key until SetRelicKey replaces it.
    for (int i = 0; i < kRelicKeys; ++i)
        m_aiRelicKeys[static_cast<size_t>(i)] = i;
    for (int iTemplate : {1050, 1051})
        if (UIControl* pkTemplate = FindControlById(iTemplate))
            pkTemplate->SetVisible(false);
    // Both heights are taken while the window still has its full template size; SetExpanded
    // computes the collapsed height from them.
    m_iExpandedHeight = GetHeight();
    m_iDescriptionHeight = m_pkDescription ? m_pkDescription->GetHeight() : 0;
}

MapWindow::~MapWindow() = default;

// A custom map wins only if its file exists. The standard path is returned unchecked, so
// LoadMapImage tests it again.
std::string MapWindow::MapImagePath(const char* pcName, int iSkinSet)
{
    if (iSkinSet == kCustomSkinSet) {
        const std::string kCustom = std::string("ui/custom/maps/") + pcName;
        if (FileExists(kCustom.c_str()))
            return kCustom;
    }
    return std::string("ui/maps/") + pcName;
}

// Zone 130 with area 2 gives "z030_02.dds", and with area -1 "z030.dds".
std::string MapWindow::ZoneMapName(int iZone, int iArea)
{
    char acName[32];
    if (iArea < 0)
        std::snprintf(acName, sizeof(acName), "z%03d.dds", SharedZoneMap(iZone));
    else
        std::snprintf(acName, sizeof(acName), "z%03d_%02d.dds", SharedZoneMap(iZone), iArea);
    return acName;
}

std::string MapWindow::RegionMapName(int iRegion)
{
    char acName[32];
    std::snprintf(acName, sizeof(acName), "r%03d.dds", SharedRegionMap(iRegion));
    return acName;
}

const MapZoneEntry* MapWindow::Zone(int iZone) const { return m_spZones->GetZoneEntry(iZone); }

// A realm below 1 is open to everyone; other zones and areas are listed only for the player's own
// realm.
bool MapWindow::ListsRealm(int iRealm) const { return iRealm < 1 || iRealm == m_iPlayerRealm; }

// The text lives in the data store, so the changed mark has to be set along with it.
void MapWindow::SetMapInfo(const std::string& kText)
{
    if (!m_pkMapInfo)
        return;
    m_pkMapInfo->text = kText;
    m_pkMapInfo->changed = true;
}

void MapWindow::LoadMapImage(const std::string& kName)
{
    const std::string kPath = MapImagePath(kName.c_str(), m_iSkinSet);
    UITexture* pkTexture = FileExists(kPath.c_str()) ? UITexture::LoadByName(kPath.c_str()) : nullptr;
    // The image control takes the picture's own size, which a texture made
    // from a file only knows once it holds renderer data or the pixels.
    if (pkTexture)
        pkTexture->LoadPixels();
    // An empty path records that the fallback texture is showing.
    m_kShownImage = pkTexture ? kPath : std::string();
    m_spMapTexture = pkTexture ? pkTexture : m_spFallbackTexture.Get();
    if (m_pkMapImage && m_spMapTexture) {
        const UISize kSize{static_cast<int>(m_spMapTexture->GetWidth()),
                           static_cast<int>(m_spMapTexture->GetHeight())};
        m_pkMapImage->Setup(m_spMapTexture, UIPoint{0, 0}, kSize);
    }
}

void MapWindow::ShowCaptions(bool bShow)
{
    for (int iCaption : {kZoneCaption, kAreaCaption})
        if (UIControl* pkCaption = FindControlById(iCaption))
            pkCaption->SetVisible(bShow);
}

void MapWindow::ShowRegionMap(int iRegion)
{
    if (iRegion < 0 || iRegion > kLastMapNumber)
        return;
    m_iRegion = iRegion;
    SetMapInfo(m_spZones->RegionName(iRegion));
    // Tells MarkerPosition that a region map is up. It also makes the next ShowZoneMap count as a
    // new zone, which refills the area list hidden below and shows it again if it has areas.
    m_iShownZone = -1;
    m_iShownArea = -1;
    LoadMapImage(RegionMapName(iRegion));
    ShowCaptions(false);
    if (m_pkAreaList)
        m_pkAreaList->SetVisible(false);
}

// Takes the area before the zone, the reverse of ShowAt. An area that the database doesn't have
// falls back to the map of the whole zone, and the text falls back from area name to zone
// description to a fixed phrase.
void MapWindow::ShowZoneMap(int iArea, int iZone)
{
    if (iZone < 0 || iZone > kLastMapNumber)
        return;
    const MapArea* pkArea = iArea >= 0 ? m_spZones->GetArea(iZone, iArea) : nullptr;
    const MapZoneEntry* pkZone = Zone(iZone);
    if (pkArea && !pkArea->name.empty())
        SetMapInfo(pkArea->name);
    else if (pkZone && !pkZone->description.empty())
        SetMapInfo(pkZone->description);
    else
        SetMapInfo(NoDescription());
    // Both comparisons need the old values, so they come before the assignments. They decide below
    // whether the area list is refilled or just the group markers are placed again.
    const bool bNewZone = iZone != m_iShownZone;
    const bool bNewArea = iArea != m_iShownArea;
    m_iShownZone = iZone;
    m_iShownArea = pkArea ? iArea : -1;
    if (pkArea) {
        m_aiAreaBox[0] = pkArea->x;
        m_aiAreaBox[1] = pkArea->y;
        m_aiAreaBox[2] = pkArea->width;
        m_aiAreaBox[3] = pkArea->height;
    }
    LoadMapImage(ZoneMapName(iZone, m_iShownArea));
    ShowCaptions(true);
    if (bNewZone)
        FillAreaList(iZone);
    else if (bNewArea)
        PlaceGroupMarkers();
}

// Collects the zones of the region that the player's realm may see. The array of zone numbers is
// filled even without a list control, because the selection code works from it.
void MapWindow::FillZoneList(int iZone)
{
    m_iRegion = m_spZones->GetZoneRegion(iZone);
    const MapZoneEntry* apkZones[kListedZones] = {};
    const MapRegionEntry* pkRegion = nullptr;
    const int iCount = m_spZones->GetZonesOfRegion(apkZones, kListedZones, &pkRegion, m_iRegion);
    m_iListedZones = 0;
    for (int i = 0; i < iCount; ++i)
        if (apkZones[i] && ListsRealm(apkZones[i]->realm))
            m_aiListedZones[static_cast<size_t>(m_iListedZones++)] = apkZones[i]->zone;
    // With two or more zones the list starts with the region itself, which shifts the zones by
    // one: entry 0 is the region and entry 2 the second zone. A single zone stays at entry 0.
    m_bListStartsWithRegion = m_iListedZones >= 2;
    if (!m_pkZoneList)
        return;
    m_pkZoneList->Clear();
    if (m_bListStartsWithRegion)
        m_pkZoneList->AddEntry(m_spZones->RegionName(m_iRegion));
    for (int i = 0; i < m_iListedZones; ++i) {
        const MapZoneEntry* pkZone = Zone(m_aiListedZones[static_cast<size_t>(i)]);
        // A zone without an entry still gets an empty line, so that list positions and
        // m_aiListedZones stay in step.
        m_pkZoneList->AddEntry(pkZone ? pkZone->name : "");
    }
}

// Entry 0 is the overview, so entry n stands for m_aiListedAreaIndex[n - 1]. That array holds
// database numbers, which can skip: if area 1 of 0, 1 and 2 belongs to another realm, entries 1
// and 2 are areas 0 and 2.
void MapWindow::FillAreaList(int iZone)
{
    m_iListedAreas = 0;
    if (m_pkAreaList) {
        m_pkAreaList->Clear();
        m_pkAreaList->AddEntry(GetGameText("Overview", 2165));
    }
    const int iCount = m_spZones->GetAreaCount(iZone);
    for (int i = 0; i < iCount && m_iListedAreas < static_cast<int>(m_aiListedAreaIndex.size()); ++i) {
        const MapArea* pkArea = m_spZones->GetArea(iZone, i);
        if (!pkArea || !ListsRealm(pkArea->realm))
            continue;
        m_aiListedAreaIndex[static_cast<size_t>(m_iListedAreas++)] = i;
        if (!m_pkAreaList)
            continue;
        if (!pkArea->name.empty()) {
            m_pkAreaList->AddEntry(pkArea->name.c_str());
        } else {
            char acName[32];
            std::snprintf(acName, sizeof(acName), "Area %d", i);
            m_pkAreaList->AddEntry(acName);
        }
    }
    // The overview entry doesn't count, so a zone without listed areas hides and disables both the
    // list and its caption.
    const bool bAny = m_iListedAreas > 0;
    for (UIControl* pkControl : {static_cast<UIControl*>(m_pkAreaList), FindControlById(kAreaCaption)}) {
        if (!pkControl)
            continue;
        pkControl->SetVisible(bAny);
        pkControl->SetDisabled(!bAny);
    }
    SelectListsFor(iZone, m_iShownArea);
}

void MapWindow::SelectListsFor(int iZone, int iArea)
{
    if (m_pkZoneList)
        for (int i = 0; i < m_iListedZones; ++i)
            if (m_aiListedZones[static_cast<size_t>(i)] == iZone)
                m_pkZoneList->SetSelection(i + (m_bListStartsWithRegion ? 1 : 0));
    if (!m_pkAreaList)
        return;
    // The overview is chosen first, so it stays selected when the area is -1 or isn't listed.
    m_pkAreaList->SetSelection(0);
    for (int i = 0; i < m_iListedAreas; ++i)
        if (m_aiListedAreaIndex[static_cast<size_t>(i)] == iArea)
            m_pkAreaList->SetSelection(i + 1);
}

// The first area that holds the point wins. A hit also overwrites m_aiAreaBox with that area's
// box, on which MarkerPosition relies; without a hit the box keeps its earlier values.
int MapWindow::FindArea(int iZone, int iX, int iY, int iZ)
{
    const int iCount = m_spZones->GetAreaCount(iZone);
    for (int i = 0; i < iCount; ++i) {
        const MapArea* pkArea = m_spZones->GetArea(iZone, i);
        if (pkArea && HoldsPoint(*pkArea, iX, iY, iZ)) {
            m_aiAreaBox[0] = pkArea->x;
            m_aiAreaBox[1] = pkArea->y;
            m_aiAreaBox[2] = pkArea->width;
            m_aiAreaBox[3] = pkArea->height;
            return i;
        }
    }
    return -1;
}

void MapWindow::ShowAt(int iZone, int iArea)
{
    ShowZoneMap(iArea, iZone);
    // ShowZoneMap selects in the lists only when the zone is new, so a change of area within the
    // same zone needs this call.
    SelectListsFor(iZone, m_iShownArea);
    PostUIEvent(GetWindowId(), 0, kMapChangedEvent, 0, 0);
}

// Takes the player's place in coordinates of the zone. A dirty region rebuilds the zone list and
// shows the zone map first; only then is the player placed and, if following, the map switched to
// the player's area.
void MapWindow::Update(int iZone, int iX, int iY, int iZ)
{
    if (m_bRegionDirty) {
        m_bRegionDirty = false;
        FillZoneList(iZone);
        ShowZoneMap(-1, iZone);
        SelectListsFor(iZone, -1);
        const MapRegionEntry* pkRegion = nullptr;
        const MapZoneEntry* apkUnused[1] = {};
        // Called just for the region pointer; the one-element array only satisfies the signature.
        m_spZones->GetZonesOfRegion(apkUnused, 1, &pkRegion, m_iRegion);
        // Comes after ShowZoneMap, which has set the zone's own text, so that the region's
        // description replaces it.
        SetMapInfo(pkRegion && !pkRegion->description.empty() ? pkRegion->description : NoDescription());
    }
    if (m_pkPlayerMarker)
        PlaceMarker(m_pkPlayerMarker, iZone, iX, iY, iZ, false);
    const int iArea = FindArea(iZone, iX, iY, iZ);
    if (m_bFollow && (iZone != m_iShownZone || iArea != m_iShownArea))
        ShowAt(iZone, iArea);
    // Remembered even when not following, so that SetFollow can jump here at once.
    m_iPlayerZone = iZone;
    m_iPlayerX = iX;
    m_iPlayerY = iY;
    m_iPlayerArea = iArea;
}

// Computes the top left corner that centres the marker on its point of the shown map, or returns
// false when the point isn't on that map. With bGlobal the zone's world origin is subtracted
// first, so both kinds of coordinates end up relative to the zone.
bool MapWindow::MarkerPosition(const UIControl& kMarker, int iZone, int iX, int iY, int iZ, bool bGlobal,
                               UIPoint& kTopLeft)
{
    if (!m_pkMapImage || !m_spMapTexture)
        return false;
    const MapZoneEntry* pkZone = Zone(iZone);
    // Width and height are divisors below, so a zone without a size can't be placed.
    if (!pkZone || pkZone->width <= 0 || pkZone->height <= 0)
        return false;
    const UIPoint kImage = m_pkMapImage->GetPosition();
    const int iImageW = m_pkMapImage->GetWidth();
    const int iImageH = m_pkMapImage->GetHeight();
    const UIPoint kHalf{kMarker.GetWidth() / 2, kMarker.GetHeight() / 2};
    if (m_iShownZone < 0) {
        if (pkZone->region != m_iRegion)
            return false;
        if (bGlobal) {
            iX -= pkZone->worldX;
            iY -= pkZone->worldY;
        }
        const MapRegionEntry* pkRegion = nullptr;
        const MapZoneEntry* apkUnused[1] = {};
        m_spZones->GetZonesOfRegion(apkUnused, 1, &pkRegion, m_iRegion);
        const int iRegionW = pkRegion ? pkRegion->zoneWidth : 0;
        const int iRegionH = pkRegion ? pkRegion->zoneHeight : 0;
        // With the image at 10, a zone offset of 40, zone width 1000, region cell width 100 and
        // half a marker of 4, x 250 gives 10 + 40 + 25 - 4 = 71. Multiplying before dividing keeps
        // the integer result from dropping to 0.
        kTopLeft = UIPoint{kImage.x + pkZone->mapOffsetX + iX * iRegionW / pkZone->width - kHalf.x,
                           kImage.y + pkZone->mapOffsetY + iY * iRegionH / pkZone->height - kHalf.y};
        return true;
    }
    if (iZone != m_iShownZone)
        return false;
    if (bGlobal) {
        iX -= pkZone->worldX;
        iY -= pkZone->worldY;
    }
    // A negative map edge counts as 0 and shifts nothing.
    iX -= std::max(pkZone->mapLeft, 0);
    iY -= std::max(pkZone->mapTop, 0);
    const int iArea = FindArea(iZone, iX, iY, iZ);
    if (m_iShownArea >= 0) {
        const bool bInShownArea = iArea == m_iShownArea;
        // When the areas match, FindArea has just written the shown area's box, so the scaling
        // below uses the right one.
        if (!bInShownArea || m_aiAreaBox[2] <= 0 || m_aiAreaBox[3] <= 0)
            return false;
        // A box from 2000 with width 4000 puts x 3000 at a quarter of the picture: pixel 128 of
        // 512.
        const float fX = static_cast<float>(iX - m_aiAreaBox[0]) / static_cast<float>(m_aiAreaBox[2]) * iImageW;
        const float fY = static_cast<float>(iY - m_aiAreaBox[1]) / static_cast<float>(m_aiAreaBox[3]) * iImageH;
        kTopLeft = UIPoint{kImage.x + static_cast<int>(fX) - kHalf.x, kImage.y + static_cast<int>(fY) - kHalf.y};
        return true;
    }
    kTopLeft = UIPoint{kImage.x + iX * iImageW / pkZone->width - kHalf.x,
                       kImage.y + iY * iImageH / pkZone->height - kHalf.y};
    return true;
}

// A marker without a place on the shown map is hidden, not left at its old spot.
void MapWindow::PlaceMarker(UIControl* pkMarker, int iZone, int iX, int iY, int iZ, bool bGlobal)
{
    if (!pkMarker)
        return;
    UIPoint kTopLeft;
    const bool bShown = MarkerPosition(*pkMarker, iZone, iX, iY, iZ, bGlobal, kTopLeft);
    if (bShown)
        pkMarker->SetPosition(kTopLeft);
    pkMarker->SetVisible(bShown);
}

// Reads each member's place from data store numbers such as "group_zone0", in zone coordinates. A
// number that is missing reads as -1.
void MapWindow::PlaceGroupMarkers()
{
    for (int i = 0; i < kGroupMarkers; ++i) {
        UIControl* pkMarker = FindControlById(kGroupMarkerFirst + i);
        if (!pkMarker)
            continue;
        char acKey[32];
        auto kNumber = [&](const char* pcFormat) {
            std::snprintf(acKey, sizeof(acKey), pcFormat, i);
            const ProgressValue* pkValue = m_pkValues ? m_pkValues->FindNumber(acKey) : nullptr;
            return pkValue ? static_cast<int>(pkValue->value) : -1;
        };
        const int iZone = kNumber("group_zone%d");
        const int iX = kNumber("group_xpos%d");
        const int iY = kNumber("group_ypos%d");
        const int iZ = kNumber("group_zpos%d");
        // The height isn't tested here, as a place below zero is still a place; a missing zone, x
        // or y hides the marker.
        if (iZone < 0 || iX < 0 || iY < 0 || !m_bShowMarkers) {
            pkMarker->SetVisible(false);
            continue;
        }
        PlaceMarker(pkMarker, iZone, iX, iY, iZ, false);
    }
}

UIControl* MapWindow::FindObjectMarker(int iKey) const
{
    const auto it = m_kMarkers.find(iKey);
    return it != m_kMarkers.end() ? it->second.control : nullptr;
}

// Takes world coordinates and ignores objects outside the listed region. The marker control is
// created on the first call for a key; later calls only move it.
void MapWindow::PlaceObjectMarker(int iKey, int iZone, int iX, int iY, int iZ)
{
    if (m_iRegion < 0 || m_spZones->GetZoneRegion(iZone) != m_iRegion)
        return;
    // The result is used as a zone number and replaces the reported zone when the point lies in
    // another one.
    const int iFound = m_spZones->FindAreaAt(m_iRegion, static_cast<float>(iX), static_cast<float>(iY));
    if (iFound >= 0)
        iZone = iFound;
    auto it = m_kMarkers.find(iKey);
    if (it == m_kMarkers.end()) {
        const char* pcTemplate = "group_location";
        // Kind 1 stays at the place last reported to this method; kind 0 follows the entry of the
        // game object table that has the same key.
        int iKind = (iKey & kSecondKindBit) ? 1 : 0;
        for (int i = 0; i < kRelicKeys; ++i) {
            if (m_aiRelicKeys[static_cast<size_t>(i)] == iKey) {
                static const char* const kRelicTemplates[] = {"mino_relic_1", "mino_relic_2", "mino_relic_3"};
                // Ten slots share a template: slot 14 gives index 1. The three templates cover
                // slots 0 to 29, so more relic keys would need more names.
                pcTemplate = kRelicTemplates[i / 10];
                iKind = 1;
                break;
            }
        }
        std::unique_ptr<ImageArea> spMarker =
            TemplateWidgetFactory(m_kStore).CreateImageArea(pcTemplate, 0, UIPoint{0, 0}, 0);
        if (!spMarker)
            return;
        spMarker->SetWindow(this);
        spMarker->SetScreenOrigin(GetScreenPosition());
        Marker kMarker;
        // The plain pointer is taken before AddControl receives the ownership; it is valid only
        // until RemoveControl.
        kMarker.control = spMarker.get();
        kMarker.kind = iKind;
        AddControl(std::move(spMarker));
        it = m_kMarkers.emplace(iKey, kMarker).first;
    }
    it->second.zone = iZone;
    it->second.x = iX;
    it->second.y = iY;
    it->second.z = iZ;
    PlaceMarker(it->second.control, iZone, iX, iY, iZ, true);
}

void MapWindow::RemoveObjectMarker(int iKey)
{
    const auto it = m_kMarkers.find(iKey);
    if (it == m_kMarkers.end())
        return;
    // The control leaves the window before the map entry that points to it is erased.
    RemoveControl(it->second.control);
    m_kMarkers.erase(it);
}

// The template is picked when a marker is created, so a new key doesn't change the look of markers
// that already exist.
void MapWindow::SetRelicKey(int iIndex, int iKey)
{
    if (iIndex >= 0 && iIndex < kRelicKeys)
        m_aiRelicKeys[static_cast<size_t>(iIndex)] = iKey;
}

// Places markers of kind 1 again from their stored position, whatever the marker setting or the
// distance. Those of kind 0 take their position from the object table, and are removed for good
// once the object is no longer in use.
void MapWindow::PlaceTrackedMarkers()
{
    for (auto it = m_kMarkers.begin(); it != m_kMarkers.end();) {
        Marker& kMarker = it->second;
        if (kMarker.kind == 1) {
            PlaceMarker(kMarker.control, kMarker.zone, kMarker.x, kMarker.y, kMarker.z, true);
            ++it;
            continue;
        }
        const GameObject& kObject = GetGameObject(it->first);
        if (kMarker.kind != 0 || !kObject.inUse) {
            RemoveControl(kMarker.control);
            // Erasing returns the next element, so this path must not advance the iterator again.
            it = m_kMarkers.erase(it);
            continue;
        }
        if (!m_bShowMarkers) {
            kMarker.control->SetVisible(false);
        } else {
            float fPlayerX = 0.0f;
            float fPlayerY = 0.0f;
            float fPlayerZ = 0.0f;
            GetPlayerPosition(fPlayerX, fPlayerY, fPlayerZ);
            const float fRange = kObject.specialFigure ? kFarMarkerRange : kMarkerRange;
            // The distance ignores height: offsets of 3000 and 2500 give about 3905, which is
            // within 4000.
            if (std::hypot(kObject.x - fPlayerX, kObject.y - fPlayerY) > fRange) {
                kMarker.control->SetVisible(false);
            } else {
                PlaceMarker(kMarker.control, kObject.zoneId, static_cast<int>(kObject.x),
                            static_cast<int>(kObject.y), static_cast<int>(kObject.z), true);
            }
        }
        ++it;
    }
}

// A hidden window skips the player's part, but the tracked markers are still handled, so those of
// vanished objects don't pile up.
void MapWindow::Update()
{
    float fX = 0.0f;
    float fY = 0.0f;
    float fZ = 0.0f;
    if (IsVisible() && GetPlayerPosition(fX, fY, fZ)) {
        const int iZone = WldGetZoneAtPoint(fX, fY);
        if (iZone >= 0)
            Update(iZone, WldGetPlayerZoneX(), WldGetPlayerZoneY(), static_cast<int>(fZ));
    }
    PlaceTrackedMarkers();
}

void MapWindow::SetExpanded(bool bOn)
{
    m_bExpanded = bOn;
    if (bOn) {
        if (m_pkDescription)
            m_pkDescription->SetVisible(true);
        SetSize(UISize{GetWidth(), m_iExpandedHeight});
        return;
    }
    if (m_pkDescription)
        m_pkDescription->SetVisible(false);
    // A full height of 500 with a description of 120 collapses to 380.
    SetSize(UISize{GetWidth(), m_iExpandedHeight - m_iDescriptionHeight});
}

// Switching on jumps to the last known player position at once, without waiting for the next
// Update.
void MapWindow::SetFollow(bool bOn)
{
    m_bFollow = bOn;
    if (bOn && m_iPlayerZone >= 0 && (m_iPlayerZone != m_iShownZone || m_iPlayerArea != m_iShownArea))
        ShowAt(m_iPlayerZone, m_iPlayerArea);
}

// Also sets the toggle button, so that it agrees when the call doesn't come from a click. Object
// markers take up the setting on the next PlaceTrackedMarkers.
void MapWindow::SetShowMarkers(bool bOn)
{
    m_bShowMarkers = bOn;
    if (auto* pkToggle = dynamic_cast<ButtonBase*>(FindControlById(kMarkersToggle)))
        pkToggle->SetPressed(bOn);
    PlaceGroupMarkers();
}

void MapWindow::OnControlClick(UIControl* pkControl)
{
    switch (pkControl->GetControlId()) {
    case kExpandToggle: SetExpanded(!m_bExpanded); break;
    case kFollowToggle: SetFollow(!m_bFollow); break;
    case kMarkersToggle: SetShowMarkers(!m_bShowMarkers); break;
    default: UIWindow::OnControlClick(pkControl); break;
    }
}

void MapWindow::OnControlSelectionChanged(UIControl* pkControl, int iIndex)
{
    if (pkControl == m_pkZoneList) {
        // Following ends here, because the next Update would otherwise switch back to the player's
        // map.
        m_bFollow = false;
        if (m_bListStartsWithRegion && iIndex == 0) {
            ShowRegionMap(m_iRegion);
        } else {
            const int iEntry = iIndex - (m_bListStartsWithRegion ? 1 : 0);
            if (iEntry < 0 || iEntry >= m_iListedZones)
                return;
            ShowZoneMap(-1, m_aiListedZones[static_cast<size_t>(iEntry)]);
        }
        PostUIEvent(GetWindowId(), 0, kMapChangedEvent, 0, 0);
    } else if (pkControl == m_pkAreaList) {
        m_bFollow = false;
        // Entry 0, the overview, and positions outside the list give -1, the map of the whole
        // zone.
        const int iArea = iIndex >= 1 && iIndex <= m_iListedAreas ? m_aiListedAreaIndex[static_cast<size_t>(iIndex - 1)]
                                                                  : -1;
        ShowZoneMap(iArea, m_iShownZone);
        PostUIEvent(GetWindowId(), 0, kMapChangedEvent, 0, 0);
    }
}

#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/core/object/object_ref.h"
#include "ui/framework/factory/ui_window.h"

class ComboBox;
class DynamicImage;
class InterfaceDataStore;
class UITexture;
class ZoneDatabase;
struct DataStoreText;
struct MapArea;
struct MapZoneEntry;

// The "map_window" window: the map image of the player's region, of one zone
// or of one area of a zone, the region's zones and the zone's areas to browse,
// the zone's description in "map_info", and markers for the player, the group
// members, relics and tracked objects. Positions given with a zone are
// relative to that zone; positions given globally are region (world)
// coordinates.
class MapWindow : public UIWindow {
public:
    enum ControlId : int {
        kMapImage = 1000,
        kZoneList = 1001,
        kAreaList = 1002,
        kExpandToggle = 1003,
        kPlayerMarker = 1004,
        kDescription = 1005,
        kFollowToggle = 1006,
        kZoneCaption = 1007,
        kAreaCaption = 1008,
        kMarkersToggle = 1009,
        kGroupMarkerFirst = 1100,
    };
    static constexpr int kGroupMarkers = 8;
    static constexpr int kListedZones = 20;
    static constexpr int kRelicKeys = 30;
    // Keys of the second marker kind carry this bit.
    static constexpr int kSecondKindBit = 0x10000000;
    // The event posted when the shown map changes under the player's feet or
    // by a list choice.
    static constexpr int kMapChangedEvent = 430;
    static constexpr int kCustomSkinSet = 7;

    // Where the window's zone data comes from (loaded by the window), the
    // interface's skin set and the player's realm (areas and zones of other
    // realms are not listed).
    MapWindow(const WindowDef& kDef, UITemplateStore& kStore, InterfaceDataStore* pkValues, int iSkinSet,
              int iPlayerRealm);
    ~MapWindow() override;

    // The player's position: zone and zone-relative x, y; z is the height.
    void Update(int iZone, int iX, int iY, int iZ);
    // Places every marker; while the world knows the player's position it is
    // fed to Update first.
    void Update() override;
    void OnControlClick(UIControl* pkControl) override;
    void OnControlSelectionChanged(UIControl* pkControl, int iIndex) override;

    void ShowRegionMap(int iRegion);
    // Area -1 is the whole zone.
    void ShowZoneMap(int iArea, int iZone);
    // The first area of the zone whose box holds the point, -1 none; its box
    // is remembered.
    int FindArea(int iZone, int iX, int iY, int iZ);
    // Places a marker control; hidden when the point is not on the shown map.
    void PlaceMarker(UIControl* pkMarker, int iZone, int iX, int iY, int iZ, bool bGlobal);
    void PlaceGroupMarkers();
    // A tracked object's or a relic's marker at a region position.
    void PlaceObjectMarker(int iKey, int iZone, int iX, int iY, int iZ);
    void RemoveObjectMarker(int iKey);
    // Relic key 0..29.
    void SetRelicKey(int iIndex, int iKey);
    void SetExpanded(bool bOn);
    void SetFollow(bool bOn);
    void SetShowMarkers(bool bOn);

    // The image file of a name: the custom skin set's own copy when it has
    // one, else the standard folder's.
    static std::string MapImagePath(const char* pcName, int iSkinSet);
    // The file of a zone's map (area -1) or of an area's, and of a region's.
    static std::string ZoneMapName(int iZone, int iArea);
    static std::string RegionMapName(int iRegion);

    int GetShownZone() const { return m_iShownZone; }
    int GetShownArea() const { return m_iShownArea; }
    int GetShownRegion() const { return m_iRegion; }
    const std::string& GetShownImage() const { return m_kShownImage; }
    bool IsExpanded() const { return m_bExpanded; }
    bool IsFollowing() const { return m_bFollow; }
    bool ShowsMarkers() const { return m_bShowMarkers; }
    int GetListedZoneCount() const { return m_iListedZones; }
    int GetListedAreaCount() const { return m_iListedAreas; }
    UIControl* FindObjectMarker(int iKey) const;
    const ZoneDatabase& GetZones() const { return *m_spZones; }

private:
    struct Marker {
        UIControl* control = nullptr;
        int kind = 0;
        int zone = -1;
        int x = 0;
        int y = 0;
        int z = 0;
    };

    void LoadMapImage(const std::string& kName);
    void FillZoneList(int iZone);
    void FillAreaList(int iZone);
    void SelectListsFor(int iZone, int iArea);
    void ShowAt(int iZone, int iArea);
    void SetMapInfo(const std::string& kText);
    bool ListsRealm(int iRealm) const;
    // The marker position over the map, or false when it is not on it.
    bool MarkerPosition(const UIControl& kMarker, int iZone, int iX, int iY, int iZ, bool bGlobal,
                        UIPoint& kTopLeft);
    void PlaceTrackedMarkers();
    void ShowCaptions(bool bShow);
    const MapZoneEntry* Zone(int iZone) const;

    std::unique_ptr<ZoneDatabase> m_spZones;
    ObjectRef<UITexture> m_spMapTexture;
    ObjectRef<UITexture> m_spFallbackTexture;
    DynamicImage* m_pkMapImage = nullptr;
    ComboBox* m_pkZoneList = nullptr;
    ComboBox* m_pkAreaList = nullptr;
    UIControl* m_pkPlayerMarker = nullptr;
    UIControl* m_pkDescription = nullptr;
    InterfaceDataStore* m_pkValues;
    DataStoreText* m_pkMapInfo = nullptr;
    int m_iSkinSet;
    int m_iPlayerRealm;
    int m_iRegion = -1;
    int m_iShownZone = -1;
    int m_iShownArea = -1;
    int m_iPlayerZone = -1;
    int m_iPlayerX = 0;
    int m_iPlayerY = 0;
    int m_iPlayerArea = -1;
    bool m_bRegionDirty = true;
    bool m_bExpanded = true;
    bool m_bFollow = true;
    bool m_bShowMarkers = true;
    std::array<int, kListedZones> m_aiListedZones{};
    int m_iListedZones = 0;
    bool m_bListStartsWithRegion = false;
    int m_iListedAreas = 0;
    std::array<int, 64> m_aiListedAreaIndex{};
    int m_iExpandedHeight = 0;
    int m_iDescriptionHeight = 0;
    // The box of the area last found: x, y, width, height.
    int m_aiAreaBox[4] = {};
    std::array<int, kRelicKeys> m_aiRelicKeys{};
    std::map<int, Marker> m_kMarkers;
    std::string m_kShownImage;
    UITemplateStore& m_kStore;
};

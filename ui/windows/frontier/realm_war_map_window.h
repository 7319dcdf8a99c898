#pragma once

#include <map>
#include <memory>

#include "ui/framework/factory/ui_window.h"
#include "ui/windows/frontier/realm_war_map.h"

class ImageArea;
class ZoneDatabase;

// One of the four realm-war maps: the frontier of a realm drawn over four
// zone images with an icon for every keep, tower, realm lamp, relic temple
// and border keep, the markers of fighting and presence, the player and the
// group members; clicking an icon fills the seven info lines.
class RealmWarMapWindow : public UIWindow {
public:
    RealmWarMapWindow(const WindowDef& kDef, UITemplateStore& kStore, int iMapRealm);
    ~RealmWarMapWindow() override;

    void SetKeepStatus(const RealmWarKeepStatus* pkRecords, int iCount);
    void SetTowerStatus(const RealmWarKeepStatus* pkRecords, int iCount);
    void SetRealmFlags(std::uint32_t uiFlags);
    void SetRelicLocations(const std::int32_t (&aiValues)[kWarRelicValues]);
    void SetActivityMarkers(const RealmWarMarker* pkMarkers, int iCount);
    void SetPresenceMarkers(const RealmWarMarker* pkMarkers, int iCount);
    void SetPlayerLocation(int iZone, int iX, int iY);
    void UpdateGroupMarker(int iKey, int iRegion, int iX, int iY, int iExtra);
    void RemoveGroupMarker(int iKey);
    // Index above 29 ignored.
    void SetSpecialMarkerKey(int iIndex, int iKey);
    void SetSpecialMarkerType(int iIndex, int iType);

    void Update() override;
    void OnControlClick(UIControl* pkControl) override;
    void ApplyVisible(bool bVisible) override;

    const RealmWarMap& GetMap() const { return m_kMap; }

private:
    struct GroupMarker {
        ImageArea* control = nullptr;
        int zone = -1, x = 0, y = 0, extra = 0;
    };

    void PlaceMapIcons();
    void PlaceIcon(int iControlId, const WarMapPoint& kPoint);
    void ShowKeeps();
    void ShowTowers();
    void ShowLamps();
    void ShowMarkers(WarMarkerKind eKind, int iFirstControl);
    void ShowSelectionInfo();
    void PlaceSelectionHighlight();
    void PlaceOnZoneImage(UIControl* pkControl, int iX, int iY, int iZone, bool bRegionCoordinates);
    void SetIconFrame(int iControlId, int iFrame);
    void SetShown(int iControlId, bool bShown);
    UIControl* ZoneImage(int iImage) const;

    UITemplateStore& m_kStore;
    std::unique_ptr<ZoneDatabase> m_spZones;
    RealmWarMap m_kMap;
    bool m_bRequestOnShow = true;
    int m_iPlayerZone = -1, m_iPlayerX = -1, m_iPlayerY = -1;
    int m_aiSpecialKeys[30];
    int m_aiSpecialTypes[30];
    std::map<int, GroupMarker> m_kGroupMarkers;
};

// The realm-war map of a window index (132..135), or none for another.
std::unique_ptr<UIWindow> MakeRealmWarMapWindow(int iWindowIndex, const WindowDef& kDef, UITemplateStore& kStore);

// Hands the four maps' marker calls to the interface's flat call layer.
void ConnectRealmWarMapCalls();

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/manager/calls/ifm_realm_war.h"
#include "ui/windows/frontier/realm_war_layout.h"

// What one realm-war map knows of its realm's frontier: the keep and tower
// records the service delivers for all realms (only this map's are kept),
// the realm flags, the relic locations, the activity and presence markers,
// and the selection with its seven info lines.

inline constexpr int kWarMapInfoLines = 7;
inline constexpr int kWarMarkerLists = 3;
inline constexpr int kWarMarkersPerList = 10;
inline constexpr int kWarRelicValues = kRealmWarRelicValues;
inline constexpr int kWarMapNoSelection = -1;
// Keep selections 0..6 are the keeps; then the temples and border keeps.
inline constexpr int kWarMapPowerTemple = 7;
inline constexpr int kWarMapStrengthTemple = 8;
inline constexpr int kWarMapFirstBorderKeep = 9;
inline constexpr int kWarMapLastBorderKeep = 10;

// Flag bits of a keep or tower record.
inline constexpr int kWarOwnerMask = 0x03;
inline constexpr int kWarClaimed = 0x04;
inline constexpr int kWarUnderSiege = 0x08;
inline constexpr int kWarKeepMark = 0x10;


// The realm number (1 Ruroro, 2 Zazired, 3 Dizazaze, 4 Roruzer) of map
// realm 0..3; 0 for any other.
int MapRealmNumber(int mapRealm);
// The keep number of keep 0 of the map (100, 75, 50); 0 for Roruzer.
int KeepNumberBase(int mapRealm);
// Border keep 0 or 1 of the map as the service numbers it.
int BorderKeepNumber(int mapRealm, int border);
// The keep and tower icon frame of an owner realm.
int OwnerIconFrame(int owner);

enum class WarMarkerKind { Activity, Presence };

class RealmWarMap {
public:
    explicit RealmWarMap(int mapRealm);

    // Records of other realms, keep index 7 and tower numbers 5..7 are
    // ignored; the claimant is always terminated.
    void SetKeepStatus(const RealmWarKeepStatus* records, int count);
    void SetTowerStatus(const RealmWarKeepStatus* records, int count);
    void SetRealmFlags(std::uint32_t flags);
    void SetRelicLocations(const std::int32_t (&values)[kWarRelicValues]);
    void SetMarkers(WarMarkerKind kind, const RealmWarMarker* markers, int count);

    // Selects a keep (0..10) or a tower (0..27), or clears both, and fills
    // the info lines.
    void SelectKeep(int keep);
    void SelectTower(int tower);
    void ClearSelection();

    int MapRealm() const { return mapRealm_; }
    const RealmWarLayout& Layout() const { return layout_; }
    const RealmWarKeepStatus& Keep(int keep) const { return keeps_[keep]; }
    const RealmWarKeepStatus& Tower(int tower) const { return towers_[tower]; }
    // Frame 0 or 1 of realm lamp 0..3.
    int LampFrame(int lamp) const;
    bool PowerIndicatorShown() const;
    bool StrengthIndicatorShown() const;
    const RealmWarMarker& Marker(WarMarkerKind kind, int list, int slot) const;
    // The marker's icon frame.
    static int MarkerFrame(WarMarkerKind kind, int icon);
    int SelectedKeep() const { return selectedKeep_; }
    int SelectedTower() const { return selectedTower_; }
    const std::string& InfoLine(int line) const { return info_[line]; }
    bool KeepActionShown() const { return keepAction_; }
    bool HighlightShown() const { return selectedKeep_ != kWarMapNoSelection || selectedTower_ != kWarMapNoSelection; }
    // The keep number event 380 carries for the keep selection (the border
    // keep's own number, else the base plus the selection); 0 with none.
    int SelectedKeepNumber() const;

private:
    void StoreRecords(const RealmWarKeepStatus* records, int count, bool towers);
    void RefreshKeepSelection();
    void ShowKeepInfo(int keep);
    void ShowTowerInfo(int tower);
    void ShowTempleInfo(bool power);
    void ShowBorderKeepInfo(int border);
    void ShowStatusLines(const RealmWarKeepStatus& status);
    void ClearLines();

    int mapRealm_;
    RealmWarLayout layout_;
    RealmWarKeepStatus keeps_[kWarMapKeeps];
    RealmWarKeepStatus towers_[kWarMapTowers];
    std::uint32_t flags_ = 0;
    std::int32_t relics_[kWarRelicValues] = {};
    RealmWarMarker markers_[2][kWarMarkerLists][kWarMarkersPerList] = {};
    int selectedKeep_ = kWarMapNoSelection;
    int selectedTower_ = kWarMapNoSelection;
    std::string info_[kWarMapInfoLines];
    bool keepAction_ = false;
};

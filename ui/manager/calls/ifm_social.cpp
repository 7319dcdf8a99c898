#include "ui/manager/calls/ifm_social.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "game/world/tables/record_icons.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/calls/call_watch.h"
#include "ui/manager/calls/ifm_map_markers.h"
#include "ui/manager/calls/ifm_pet.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/data/character_writers.h"
#include "ui/manager/data/store_access.h"
#include "ui/manager/windows/map_window.h"

namespace {

constexpr int kFriendNameSize = 32;
constexpr int kFriendNames = 40;

}  // namespace

void IFM_SetMiniFriendsText(const char (*names)[32], int count) {
    WatchCall("IFM_SetMiniFriendsText", names, count);
    DataStoreText* text = InterfaceText("mini_friends_text");
    if (text == nullptr) return;
    text->text.clear();
    for (int i = 0; i < std::min(count, kFriendNames); ++i) {
        const std::string name(names[i], strnlen(names[i], kFriendNameSize));
        if (name.empty()) continue;
        if (i > 0) text->text += '\n';
        text->text += name;
    }
    text->changed = true;
}

// Template windows follow their data-store values every frame; a code-built
// window or a quick bar is marked for redrawing.
void IFM_RefreshWindow(int window) {
    WatchCall("IFM_RefreshWindow", window);
    InterfaceManager* manager = InterfaceManager::Current();
    const int index = IFM_WindowKindToIndex(window);
    if (manager != nullptr && index >= 0) manager->GetWindowByIndex(index);
}

// The second target is the player's pet: its level is the pet window's
// title, the two display values its stance (1-3) and movement (1-4)
// switches, its health the window's bar.
void IFM_SetSecondTarget(const char* level, int first, int second, int health) {
    char title[kSecondTargetLevelSize];
    std::snprintf(title, sizeof title, "%s", level != nullptr ? level : "");
    WatchCall("IFM_SetSecondTarget", level, first, second, health);
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager == nullptr) return;
    WritePetWindow(*manager->GetDataStore(), title, first, second);
    IFM_SetProgressValue(health);
}

// The six effect icons of the pet window: the icons of the spells, -1 for
// the places past the count.
void IFM_SetSecondTargetIcons(const int* spells, int count) {
    const int shown = std::clamp(count, 0, kSecondTargetSpellIcons);
    WatchCall("IFM_SetSecondTargetIcons", spells, shown);
    std::uint8_t records[kPetEffects * kEffectRecordSize] = {};
    for (int i = 0; i < kPetEffects; ++i) {
        const std::int16_t icon = static_cast<std::int16_t>(i < shown ? SpellRowIcon(spells[i]) : -1);
        std::memcpy(records + i * kEffectRecordSize + kEffectIcon, &icon, sizeof icon);
    }
    IFM_SetPetEffects(records);
}

void IFM_AddRealmMapMarker(const std::int32_t (&values)[5]) {
    WatchCall("IFM_AddRealmMapMarker", values);
    if (RealmWarMaps().updateGroupMarker != nullptr)
        RealmWarMaps().updateGroupMarker(values[0], values[1], values[2], values[3], values[4]);
    AddMapMarkerInRegion(values[0], values[1], values[2], values[3]);
}

void IFM_RemoveRealmMapMarker(std::int32_t value) {
    WatchCall("IFM_RemoveRealmMapMarker", value);
    if (RealmWarMaps().removeGroupMarker != nullptr) RealmWarMaps().removeGroupMarker(value);
    IFM_RemoveMapMarker(value);
}

void IFM_SetRealmMapState(int table, int entry, std::int32_t value) {
    WatchCall("IFM_SetRealmMapState", table, entry, value);
    if (RealmWarMaps().setMarkerState != nullptr) RealmWarMaps().setMarkerState(table, entry, value);
    MapWindow* map = MapWindowOfInterface();
    if (table == 0 && map != nullptr) map->SetRelicKey(entry, value);
}

/*
 * Holds the table that says, for each server code the client accepts, when it is accepted, how
 * long its payload must be, how it is converted and who handles it. A second table, built from the
 * first at compile time, maps a code straight to its row, so a lookup costs one index instead of a
 * search. The dispatcher asks FindServerMessage for the row and then IsAcceptedIn whether the
 * row's states include the current one. Both tables are constant, so lookups need no set-up and no
 * locking.
 */
#include "client/dispatch/server_message_table.h"

#include <array>

#include "client/handlers/combat/combat_state.h"
#include "client/handlers/frontier/doors_and_seats.h"
#include "client/handlers/frontier/keep_messages.h"
#include "client/handlers/frontier/keep_windows.h"
#include "client/handlers/frontier/siege_action.h"
#include "client/handlers/housing/house_updates.h"
#include "client/handlers/info/character_sheet_messages.h"
#include "client/handlers/info/info_pages.h"
#include "client/handlers/interface/window_value_messages.h"
#include "client/handlers/key_exchange.h"
#include "client/handlers/lists/group_and_timer_messages.h"
#include "client/handlers/lists/list_messages.h"
#include "client/handlers/mounts/horse_messages.h"
#include "client/handlers/login_messages.h"
#include "client/handlers/object_updates.h"
#include "client/handlers/objects/appearance_messages.h"
#include "client/handlers/presentation/emote_event.h"
#include "client/handlers/presentation/object_presentation.h"
#include "client/handlers/quests/quest_messages.h"
#include "client/handlers/social/social_messages.h"
#include "client/handlers/stealth_state.h"
#include "client/handlers/spells/spell_events.h"
#include "client/handlers/spells/spell_result_text.h"
#include "client/handlers/trade/inventory_messages.h"
#include "client/handlers/trade/item_windows.h"
#include "client/handlers/trade/store_pages.h"
#include "client/handlers/world_events/world_event_messages.h"
#include "client/handlers/world_messages.h"
#include "client/state/client_state.h"

namespace {

using enum AcceptedIn;

// code, name, accepting states, minimum length, converter, handler.
constexpr ServerMessageRow kServerMessages[] = {
    {ServerCode::Inventory, "inventory", World, 0, nullptr, ApplyInventory},
    {ServerCode::WindowList3, "window list 3", World, 4, ConvertServerWord2, ApplyWindowList3},
    {ServerCode::Teleport, "teleport", World, 16, ConvertServer4, ApplyTeleport},
    {ServerCode::WindowList5, "window list 5", World, 4, ConvertServerWord2, ApplyWindowList5},
    {ServerCode::HouseMessage8, "house message 8", World, 18, ConvertServer8, ApplyHouseMessage8},
    {ServerCode::HouseExteriorItems, "house exterior items", World, 4, ConvertServerWord0, ApplyHouseExteriorItems},
    {ServerCode::HouseMessage10, "house message 10", World, 4, ConvertServerWords0And2, ApplyHouseMessage10},
    {ServerCode::HouseState, "house state", World, 3, ConvertServerWord0, ApplyHouseState},
    {ServerCode::EmblemObjectCreate, "emblem object create", World, 29, ConvertServer18, ApplyEmblemObjectCreate},
    {ServerCode::WindowText19, "window text 19", World, 6, nullptr, ApplyWindowText19},
    {ServerCode::WornItems, "worn items", World, 5, ConvertServerWord0, ApplyWornItems},
    {ServerCode::ListData, "list data", World, 4, nullptr, ApplyListData},
    {ServerCode::StorePage, "store page", World, 4, nullptr, ApplyStorePage},
    {ServerCode::InterfaceValues24, "interface values 24", World, 4, ConvertServerWord0, ApplyInterfaceValues24},
    {ServerCode::SpellVisual, "spell visual", World, 10, ConvertServerWords0To6, ApplySpellVisual},
    {ServerCode::SheetValuesDirect, "sheet values direct", World, 8, ConvertServerWords2To6, ApplySheetValuesDirect},
    {ServerCode::MarketResults, "market results", World, 4, nullptr, ApplyMarketResults},
    {ServerCode::PlayerObject, "player object", AnyState, 22, ConvertServer32, HandlePlayerObject},
    {ServerCode::AccountPrivilege, "account privilege", AnyState, 1, nullptr, HandleAccountPrivilege},
    {ServerCode::KeyExchange, "key exchange", AnyState, 5, nullptr, HandleKeyExchange},
    {ServerCode::KeyExchangeRefused, "key exchange refused", AnyState, 5, nullptr, HandleKeyExchangeRefused},
    {ServerCode::WorldVariant, "world variant", AnyState, 4, ConvertServerLong0, HandleWorldVariant},
    {ServerCode::Unused37, "unused 37", AnyState, 0, nullptr, IgnoreServerMessage},
    {ServerCode::Unused38, "unused 38", AnyState, 0, nullptr, IgnoreServerMessage},
    {ServerCode::Unused39, "unused 39", AnyState, 0, nullptr, IgnoreServerMessage},
    {ServerCode::SessionId, "session id", AnyState, 2, nullptr, HandleSessionId},
    {ServerCode::PingEcho, "ping echo", AnyState, 16, ConvertServer41, HandlePingEcho},
    {ServerCode::LoginAccepted, "login accepted", AnyState, 0, nullptr, HandleLoginAccepted},
    {ServerCode::WorldEntryStart, "world entry start", AnyState, 0, nullptr, HandleWorldEntryStart},
    {ServerCode::LoginRefused, "login refused", AnyState, 5, nullptr, HandleLoginRefused},
    {ServerCode::WorldEntryReady, "world entry ready", AnyState, 0, nullptr, HandleWorldEntryReady},
    {ServerCode::Unused46, "unused 46", AnyState, 0, nullptr, IgnoreServerMessage},
    {ServerCode::DatagramConfirmed, "datagram confirmed", AnyState, 24, ConvertServer47, HandleDatagramConfirmed},
    {ServerCode::RealmMapStateA, "realm map state a", World, 8, nullptr, ApplyRealmMapStateA},
    {ServerCode::RealmMapMarkerRemove, "realm map marker remove", World, 4, nullptr, ApplyRealmMapMarkerRemove},
    {ServerCode::RealmMapMarkerAdd, "realm map marker add", World, 20, nullptr, ApplyRealmMapMarkerAdd},
    {ServerCode::PointEffect, "point effect", World, 0, nullptr, ApplyPointEffect},
    {ServerCode::HouseWindowLists, "house window lists", World, 10, ConvertServerWord0, ApplyHouseWindowLists},
    {ServerCode::HouseAppearanceChoices, "house appearance choices", World, 2, nullptr, ApplyHouseAppearanceChoices},
    {ServerCode::PlayerCreate, "player create", World, 27, ConvertServer75, ApplyPlayerCreate},
    {ServerCode::ObjectDecoration, "object decoration", World, 8, ConvertServer76, ApplyObjectDecoration},
    {ServerCode::SpellResultText, "spell result text", CharacterPhase, 13, ConvertServer77, ApplySpellResultText},
    {ServerCode::Horse, "horse", CharacterPhase, 8, ConvertServer78, ApplyHorse},
    {ServerCode::RealmMapStateB, "realm map state b", World, 8, nullptr, ApplyRealmMapStateB},
    {ServerCode::StartLoopSound, "start loop sound", World, 4, ConvertServerWords0And2, StartLoopSound},
    {ServerCode::StopLoopSound, "stop loop sound", World, 4, ConvertServerWords0And2, StopLoopSound},
    {ServerCode::SelectionFlag, "selection flag", World, 3, ConvertServerWord0, ApplySelectionFlag},
    {ServerCode::KeepUpgrade, "keep upgrade", World, 7, ConvertServerWord0, ApplyKeepUpgrade},
    {ServerCode::KeepStatus, "keep status", World, 6, ConvertServerWord0, ApplyKeepStatus},
    {ServerCode::SiegeStore, "siege store", World, 12, ConvertServerWords0To4, ApplySiegeStore},
    {ServerCode::KeepMessage101, "keep message 101", World, 4, ConvertServerWords0And2, ApplyKeepMessage101},
    {ServerCode::KeepClaim, "keep claim", World, 5, nullptr, ApplyKeepClaim},
    {ServerCode::KeepMessage103, "keep message 103", World, 2, ConvertServerWord0, ApplyKeepMessage103},
    {ServerCode::KeepMessage105, "keep message 105", World, 18, ConvertServer105, ApplyKeepMessage105},
    {ServerCode::KeepMessage106, "keep message 106", World, 2, ConvertServerWord0, ApplyKeepMessage106},
    {ServerCode::KeepMessage107, "keep message 107", World, 2, ConvertServerWord0, ApplyKeepMessage107},
    {ServerCode::KeepMessage108, "keep message 108", World, 8, ConvertServer108, ApplyKeepMessage108},
    {ServerCode::KeepMessage109, "keep message 109", World, 4, ConvertServerWords0And2, ApplyKeepMessage109},
    {ServerCode::KeepMessage110, "keep message 110", World, 4, ConvertServerWords0And2, ApplyKeepMessage110},
    {ServerCode::GroupStatus, "group status", World, 1, nullptr, ApplyGroupStatus},
    {ServerCode::CastStart, "cast start", World, 6, ConvertServerWords0To4, ApplyCastStart},
    {ServerCode::CastEnd, "cast end", World, 4, ConvertServerWords0And2, ApplyCastEnd},
    {ServerCode::CombatMode, "combat mode", World, 1, nullptr, ApplyCombatMode},
    {ServerCode::SpellList, "spell list", World, 1, nullptr, ApplySpellList},
    {ServerCode::TrainerOffers, "trainer offers", World, 3, nullptr, ApplyTrainerOffers},
    {ServerCode::TimeOfDay, "time of day", World, 8, ConvertServer126, ApplyTimeOfDay},
    {ServerCode::ActiveEffects, "active effects", World, 1, nullptr, ApplyActiveEffects},
    {ServerCode::QuestWindow, "quest window", World, 10, ConvertServer129, ApplyQuestWindow},
    {ServerCode::JournalEntry, "journal entry", World, 0, nullptr, ApplyJournalEntry},
    {ServerCode::SearchList, "search list", World, 1, nullptr, ApplySearchList},
    {ServerCode::SecondTarget, "second target", World, 9, ConvertServerWord0, ApplySecondTarget},
    {ServerCode::PlayerAlive, "player alive", World, 4, ConvertServerWords0And2, ApplyPlayerAlive},
    {ServerCode::EndpointRemove, "endpoint remove", CharacterPhase, 1, nullptr, HandleEndpointRemove},
    {ServerCode::StealthState, "stealth state", World, 3, ConvertServerWord0, ApplyStealthState},
    {ServerCode::Experience, "experience", World, 16, ConvertServer145, ApplyExperience},
    {ServerCode::Weather, "weather", World, 14, ConvertServer146, ApplyWeather},
    {ServerCode::DoorState, "door state", World, 7, ConvertServerLong0, ApplyDoorState},
    {ServerCode::EndpointList, "endpoint list", CharacterPhase, 0, nullptr, HandleEndpointList},
    {ServerCode::ObjectMovement, "object movement", World, 24, ConvertServer161, HandleObjectMovement},
    {ServerCode::ObjectRemove, "object remove", World, 4, ConvertServerWords0And2, ApplyObjectRemove},
    {ServerCode::NameMutexRelease, "name mutex release", CharacterPhase, 0, nullptr, HandleNameMutexRelease},
    {ServerCode::PlayerStateUpdate, "player state update", World, 18, ConvertServer169, HandlePlayerStateUpdate},
    {ServerCode::SessionRemove, "session remove", CharacterPhase, 2, ConvertServerWord0, HandleSessionRemove},
    {ServerCode::PlayerHealth, "player health", World, 7, nullptr, ApplyPlayerHealth},
    {ServerCode::Death, "death", World, 4, ConvertServerWords0And2, ApplyDeath},
    {ServerCode::ServerChat, "server chat", CharacterPhase, 8, ConvertServer175, HandleServerChat},
    {ServerCode::CurrentEndpoint, "current endpoint", CharacterPhase, 52, nullptr, HandleCurrentEndpoint},
    {ServerCode::EndpointQuery, "endpoint query", CharacterPhase, 80, ConvertServer178, HandleEndpointQuery},
    {ServerCode::SpeedValues, "speed values", World, 4, ConvertServerWord0, ApplySpeedValues},
    {ServerCode::ZoneChange, "zone change", World, 2, ConvertServerWord0, HandleZoneChange},
    {ServerCode::PlayerStateShort, "player state short", World, 10, ConvertServerWords0And2, HandlePlayerStateShort},
    {ServerCode::AttackEvent, "attack event", World, 13, ConvertServerWords0To6, ApplyAttackEvent},
    {ServerCode::InterfaceValues189, "interface values 189", World, 4, ConvertServerWords0And2, ApplyInterfaceValues189},
    {ServerCode::NameCheck195, "name check 195", AnyState, 51, nullptr, HandleNameCheck195},
    {ServerCode::InfoPage, "info page", World, 2, nullptr, ApplyInfoPage},
    {ServerCode::FriendEntered, "friend entered", World, 1, nullptr, ApplyFriendEntered},
    {ServerCode::FriendLeft, "friend left", World, 1, nullptr, ApplyFriendLeft},
    {ServerCode::Seating, "seating", World, 6, ConvertServerWords0And2, ApplySeating},
    {ServerCode::SoundAtPoint, "sound at point", World, 12, ConvertServer201, PlaySoundAtPoint},
    {ServerCode::NameCheck204, "name check 204", AnyState, 51, nullptr, HandleNameCheck204},
    {ServerCode::LineOfSightQuery, "line of sight query", World, 4, ConvertServerWords0And2, ApplyLineOfSightQuery},
    {ServerCode::HouseInteriorPlacement, "house interior placement", World, 29, ConvertServer209, ApplyHouseInteriorPlacement},
    {ServerCode::HouseHookpointItems, "house hookpoint items", World, 4, ConvertServerWord0, ApplyHouseHookpointItems},
    {ServerCode::SoundEvent, "sound event", World, 12, ConvertServer211, ApplySoundEvent},
    {ServerCode::PlayerStateRequest, "player state request", World, 0, nullptr, HandlePlayerStateRequest},
    {ServerCode::ValueBindings, "value bindings", World, 4, ConvertServerWord0, ApplyValueBindings},
    {ServerCode::GroundObjectCreate, "ground object create", World, 25, ConvertServer217, ApplyGroundObjectCreate},
    {ServerCode::CreatureCreate, "creature create", World, 29, ConvertServer218, ApplyCreatureCreate},
    {ServerCode::ModelChange, "model change", World, 6, ConvertServer219, ApplyModelChange},
    {ServerCode::ObjectValues, "object values", World, 8, ConvertServerWords0To4, ApplyObjectValues},
    {ServerCode::GroundAssist, "ground assist", World, 12, ConvertServer223, ApplyGroundAssist},
    {ServerCode::PlayerWithdraw, "player withdraw", World, 2, ConvertServerWord0, ApplyPlayerWithdraw},
    {ServerCode::ChooserStart, "chooser start", World, 0, nullptr, ApplyChooserStart},
    {ServerCode::SiegeAction, "siege action", World, 25, ConvertServer227, ApplySiegeAction},
    {ServerCode::SiegeStoreForced, "siege store forced", World, 12, ConvertServerWord0, ApplySiegeStoreForced},
    {ServerCode::TradeWindow, "trade window", World, 36, ConvertServer234, ApplyTradeWindow},
    {ServerCode::ProductSet, "product set", World, 4, ConvertServerWords0And2, HandleProductSet},
    {ServerCode::ObjectNameAndLevel, "object name and level", World, 5, ConvertServerWords0And2, ApplyObjectNameAndLevel},
    {ServerCode::PlayerEvent, "player event", World, 4, ConvertServerWord0, ApplyPlayerEvent},
    {ServerCode::SlotValues240, "slot values 240", AnyState, 0, nullptr, HandleSlotValues240},
    {ServerCode::SlotValues241, "slot values 241", AnyState, 0, nullptr, HandleSlotValues241},
    {ServerCode::TimedAction, "timed action", World, 4, ConvertServerWord0, ApplyTimedAction},
    {ServerCode::PetWindow, "pet window", World, 16, ConvertServer245, ApplyPetWindow},
    {ServerCode::AssistResult, "assist result", World, 3, ConvertServerWord0, ApplyAssistResult},
    {ServerCode::HelpTip, "help tip", World, 4, ConvertServerWords0And2, ApplyHelpTip},
    {ServerCode::Emote, "emote", World, 3, ConvertServerWord0, ApplyEmote},
    {ServerCode::SheetHeader, "sheet header", World, 8, ConvertServerWords2To6, ApplySheetHeader},
    {ServerCode::Attributes, "attributes", World, 78, ConvertServer251, ApplyAttributes},
    {ServerCode::CharacterList, "character list", AnyState, 24, nullptr, HandleCharacterList},
    {ServerCode::RealmAssignment, "realm assignment", AnyState, 1, nullptr, HandleRealmAssignment},};

// Codes run from 0 to 255, and the index has one byte for each of them. FindServerMessage uses the
// same bound to turn away other values, so the size of the index and the range test cannot drift
// apart. A row with a code of 256 or more would write outside the array while the index is being
// built, which a constant expression does not allow, so the build stops there.
constexpr int kCodeCount = 256;
// Marks a code without a row. It has to be a value that can never be a row index, and 0 would not
// do because 0 is the index of the first row, the inventory message.
constexpr std::uint8_t kNoRow = 0xFF;
// Row indexes are stored in one byte, and 0xFF is taken by the marker. With fewer than 255 rows
// the highest index is 253, so no index is cut off by the narrowing cast below and none is
// mistaken for the marker. A table that outgrows this needs a wider element type in kRowOfCode and
// a new marker value, changed together.
static_assert(std::size(kServerMessages) < kNoRow);

// The row index of every code, kNoRow for codes without a row.
constexpr std::array<std::uint8_t, kCodeCount> kRowOfCode = [] {
    // The lambda runs during compilation because its result initializes a constexpr variable.
    // Adding a message therefore takes one new row above and no change here; the index follows by
    // itself. The rows may stand in any order, since a code finds its row through the index and
    // not through its position.
    std::array<std::uint8_t, kCodeCount> rows{};
    // The braces above leave every element at 0, which would send every code without a row to the
    // inventory row. Filling with the marker first makes "no row" the default, and the loop then
    // overwrites only the codes that appear in the table.
    rows.fill(kNoRow);
    for (std::size_t i = 0; i < std::size(kServerMessages); ++i) {
        // The enum value is the code as it comes from the server, so it serves directly as the
        // position in the index. A row at position 5 whose code is 9 leads to rows[9] = 5, and a
        // frame with code 9 later gets kServerMessages[5].
        const auto code = static_cast<std::size_t>(kServerMessages[i].code);
        // A position that no longer holds the marker was claimed by an earlier row. Without this
        // test the later row would silently replace the earlier one, and the first handler would
        // never run.
        if (rows[code] != kNoRow) {
            // A throw cannot be part of a constant expression, so reaching it makes the build fail
            // at kRowOfCode. Nothing is thrown at run time, and a table with a duplicate code
            // cannot get into a program.
            throw "a server code has two rows";
        }
        rows[code] = static_cast<std::uint8_t>(i);
    }
    return rows;
}();

}  // namespace

// Decides whether a row applies in the given game state. The three choices are nested: what World
// accepts CharacterPhase accepts too, and AnyState accepts everything. At the join, for example, a
// World row is refused while a CharacterPhase row and an AnyState row pass. The dispatcher asks
// this before it looks at the length or converts anything, so a frame refused here keeps its
// payload unchanged and is dropped without a log entry.
bool IsAcceptedIn(AcceptedIn states, std::int32_t gameState) {
    // The switch has no default on purpose of the enum: a compiler that checks switches over enums
    // can then point at this place when a new AcceptedIn value is added without a case.
    switch (states) {
        case World: return gameState == kStateWorld;
        case CharacterPhase:
            // These are the world itself and the two states before it in which characters are
            // joined or created. A state added to the character phase has to be listed here, or
            // the CharacterPhase rows stay silent in it.
            return gameState == kStateWorld || gameState == kStateJoin || gameState == kStateCharacterCreation;
        case AnyState: return true;
    }
    // Reached only with a value outside the enum, such as one made by a cast. Answering false
    // drops the message instead of running its handler in a state nobody chose for it.
    return false;
}

// Gives the row of a code, or nullptr for a code outside 0 to 255 and for one without a row;
// callers must test for it before use. The pointer leads into the constant table, so it stays
// valid for the whole run, is the same for each call with that code, and must not be freed.
const ServerMessageRow* FindServerMessage(int code) {
    // The order of the tests matters. The code is a plain int, and -1 cast to size_t would be a
    // huge index, so both range tests must come before the index is read. With code 300 the second
    // test already ends the expression; with a code in range but without a row, the marker
    // comparison does.
    if (code < 0 || code >= kCodeCount || kRowOfCode[static_cast<std::size_t>(code)] == kNoRow) {
        return nullptr;
    }
    // The marker is ruled out by now, so the stored byte is a real row index below the number of
    // rows.
    return &kServerMessages[kRowOfCode[static_cast<std::size_t>(code)]];
}

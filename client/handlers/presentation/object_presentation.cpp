/*
 * Applies server messages that change how an object looks, is named or takes part in a fight. Each
 * handler reads its fields, rejects bad ones with a log entry, turns server ids into object
 * numbers (0 when unknown) and then changes the object table and the interface. Decorations go
 * through a Decoration record: ApplyObjectDecoration fills it and serves the codes that need no
 * object, and ApplyToObject checks the object's kind and calls the step for the code. Several
 * steps compare with the stored value first, so that a repeated message causes no redraw.
 */
#include "client/handlers/presentation/object_presentation.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "client/handlers/objects/object_update_steps.h"
#include "client/protocol/payload_reader.h"
#include "client/state/con_color.h"
#include "client/state/object_lookups.h"
#include "client/state/client_state.h"
#include "game/figures/objects/figure_display.h"
#include "game/figures/objects/figure_equipment.h"
#include "game/play/combat/combat_presentation.h"
#include "game/figures/plates/name_plate_refresh.h"
#include "game/figures/plates/name_plates.h"
#include "game/play/effects/object_effect_groups.h"
#include "game/state/player/own_object.h"
#include "game/state/player/player_session.h"
#include "game/play/player/targeting.h"
#include "game/state/table/game_object_table.h"
#include "game/state/records/game_records.h"
#include "game/world/status/status_display.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "ui/pregame/screens/character_slots.h"

namespace {

// Sub-codes of the decoration message.
enum DecorationCode : int {
    kPeacefulFlag = 1,
    kTokenPairs = 3,
    kSpecialModel = 4,
    kDisplayMode = 5,
    kTranslucentPart = 6,
    kMapMarker = 7,
    kHighlight = 8,
    kTimedHighlight = 9,
    kExtraNameLine = 11,
    kRealmModel = 12,
    kAura = 13,
    kRelicTimer = 14,
    kRelicTimerMax = 15,
};

constexpr int kTextOffset = 8;
// Leaves one byte of the name buffer for the terminating zero.
constexpr int kNameCapacity = kGameObjectNameSize - 1;
constexpr int kTokenSlot = 0;
constexpr int kRealmSlot = 2;
constexpr int kAuraSlot = 3;
// The number of pairs, 1 to 5, is added to this, which gives groups 75 to 79.
constexpr int kTokenGroupBase = 74;
// The realm, 1 to 3, is added to this, which gives groups 107 to 109.
constexpr int kRealmGroupBase = 106;
constexpr int kRelicWindow = 61;
constexpr int kHighlightUnitMs = 60000;
constexpr std::uint8_t kSpecialModelClass = 58;
constexpr int kOnlyLevel = 255;
constexpr int kHealthFull = 100;

struct Decoration {
    int object = 0;
    std::uint8_t first = 0;
    std::uint8_t second = 0;
    std::uint8_t third = 0;
    std::uint16_t word = 0;
};

bool IsLivePlayerFigure(const GameObject& o) { return o.inUse != 0 && o.kind == kPlayerFigureKind; }

// Unpacks five pairs of 4-bit values, drops those whose first half is 0 and closes the gaps. A
// first byte of 0x21 gives the pair 1, 2. The word gives its high byte before its low one: 0x2134
// becomes 1, 2 and then 4, 3.
void SetTokenPairs(const Decoration& d) {
    const unsigned w = d.word;
    const std::uint8_t pairs[5][2] = {
        {static_cast<std::uint8_t>(d.first & 15), static_cast<std::uint8_t>(d.first >> 4)},
        {static_cast<std::uint8_t>(d.second & 15), static_cast<std::uint8_t>(d.second >> 4)},
        {static_cast<std::uint8_t>(d.third & 15), static_cast<std::uint8_t>(d.third >> 4)},
        {static_cast<std::uint8_t>((w >> 8) & 15), static_cast<std::uint8_t>((w >> 12) & 15)},
        {static_cast<std::uint8_t>(w & 15), static_cast<std::uint8_t>((w >> 4) & 15)},
    };
    // The zeroed tail matters: the whole array is compared with the stored one, so unused places
    // must hold the same bytes each time.
    std::uint8_t packed[5][2] = {};
    int count = 0;
    for (const auto& pair : pairs) {
        if (pair[0] != 0) {
            packed[count][0] = pair[0];
            packed[count][1] = pair[1];
            ++count;
        }
    }
    GameObject& o = GetGameObject(d.object);
    if (std::memcmp(packed, o.tokenPairs, sizeof packed) == 0) {
        return;
    }
    std::memcpy(o.tokenPairs, packed, sizeof packed);
    // The old group goes first because the group number depends on the count. With no pairs left
    // the slot stays empty.
    RemoveObjectEffectGroup(kTokenSlot, d.object);
    if (count > 0) {
        ApplyEffectGroup(kTokenGroupBase + count, d.object, kTokenSlot);
    }
}

// Marks the object, and for the player's own object also the chosen character slot and the player
// state, so that they agree with the figure.
void ShowSpecialModel(const Decoration& d, PlayerState* state) {
    CharacterChoice& chosen = Client().choice;
    GetGameObject(d.object).specialModel = 1;
    if (IsPlayersOwnObject(d.object)) {
        // lastSlot may lie outside the slot array, in which case no slot is marked.
        if (chosen.lastSlot >= 0 && chosen.lastSlot < kCharacterSlots) {
            CharacterSlots[chosen.lastSlot].classId = kSpecialModelClass;
            CharacterSlots[chosen.lastSlot].class58 = 1;
        }
        if (state != nullptr) {
            state->specialModel = 1;
        }
    }
    GameObjectRefreshEquipment(d.object);
}

// Keeps the flag in the object even when it has no figure yet, and changes the render modes just
// for an existing figure.
void SetTranslucentPart(const Decoration& d) {
    GameObject& o = GetGameObject(d.object);
    o.partToggle2 = static_cast<std::int16_t>(d.first != 0);
    if (o.figureId == 0) {
        return;
    }
    if (d.first != 0) {
        FigureSetRenderMode(o.figureId, 1, 2);
        return;
    }
    FigureSetRenderMode(o.figureId, 0, 2);
    // Switching the part off also decides the mode for an object that is partly see-through:
    // opacity 1 to 99 gets mode 1 again, while 0 and 100 do not.
    if (o.opacity >= 1 && o.opacity <= 99) {
        FigureSetRenderMode(o.figureId, 1, 0);
    }
}

void SetMapMarker(const Decoration& d) {
    GameObject& o = GetGameObject(d.object);
    // Nothing was marked and nothing is to be marked, so the marker call is spared. A repeated
    // non-zero value still goes through.
    if (o.creatureFlag3 == 0 && d.first == 0) {
        return;
    }
    o.creatureFlag3 = static_cast<std::uint8_t>(d.first != 0);
    SetObjectMapMarker(d.object);
}

// The text of the new extra line was checked against the payload before.
void SetExtraLine(const Decoration& d, PayloadReader& reader) {
    char old[kGameObjectNameSize] = {};
    GetGameObjectName(kExtraLine, d.object, old, sizeof old);
    char line[kGameObjectNameSize] = {};
    std::memcpy(line, old, sizeof line);
    // A first byte of 0 empties the line and 1 replaces it. Other values leave the copy equal to
    // the old text, so the comparison below ends the call.
    if (d.first == 0 && old[0] != '\0') {
        line[0] = '\0';
    }
    if (d.first == 1) {
        // The text in the payload has no terminator of its own. Clearing the whole buffer supplies
        // it, since the length is at most one less than the buffer.
        std::memset(line, 0, sizeof line);
        std::memcpy(line, reader.BytesAt(kTextOffset, d.third), d.third);
    }
    if (std::strcmp(line, old) == 0) {
        return;
    }
    SetGameObjectName(d.object, kExtraLine, line);
    if (!IsPlayersOwnObject(d.object)) {
        RefreshNamePlate(d.object);
    }
}

// A first byte of 1 takes the realm effect away and leaves the model code alone; other values set
// the model and apply the effect.
void SetRealmModel(const Decoration& d) {
    GameObject& o = GetGameObject(d.object);
    if (d.first == 1) {
        RemoveObjectEffectGroup(kRealmSlot, d.object);
        return;
    }
    o.modelCode = PackModelWithFlag(d.word, (d.second & 1) != 0);
    // The player's realm comes from the character choice, that of others from the object. A realm
    // outside 1 to 3 counts as 1, which keeps the group number within 107 to 109.
    int realm = IsPlayersOwnObject(d.object) ? Client().choice.currentRealm : o.realm;
    if (realm < 1 || realm > 3) {
        realm = 1;
    }
    ApplyEffectGroup(kRealmGroupBase + realm, d.object, kRealmSlot);
}

void SetAura(const Decoration& d) {
    if (IsPlayersOwnObject(d.object)) {
        // For the player's own figure the window follows the aura: hidden when the aura is
        // removed, shown when one is set.
        IFM_ShowWindow(kRelicWindow, d.first != 1 ? 1 : 0);
    }
    GameObject& o = GetGameObject(d.object);
    if (d.first == 1) {
        o.auraValue = 0;
        RemoveObjectEffectGroup(kAuraSlot, d.object);
    } else {
        o.auraValue = d.word;
        ApplyEffectGroup(d.word, d.object, kAuraSlot);
    }
}

// Changes that need an object of the right kind; an unknown object or a
// wrong kind ends them silently.
void ApplyToObject(int code, const Decoration& d, PayloadReader& reader, PlayerState* state) {
    if (d.object == 0) {
        return;
    }
    const GameObject& o = GetGameObject(d.object);
    // Codes 1, 3, 4 and 7 work on an object of whatever kind. Code 6 wants a creature in use, 11
    // to 13 a player figure in use, and 14 and 15 the player's own figure.
    const bool playerFigure = IsLivePlayerFigure(o);
    const bool ownFigure = playerFigure && IsPlayersOwnObject(d.object);
    switch (code) {
        case kPeacefulFlag: GetGameObject(d.object).peaceful = d.first; break;
        case kTokenPairs: SetTokenPairs(d); break;
        case kSpecialModel: ShowSpecialModel(d, state); break;
        case kTranslucentPart:
            if (o.inUse != 0 && o.kind == kCreatureKind) {
                SetTranslucentPart(d);
            }
            break;
        case kMapMarker: SetMapMarker(d); break;
        case kExtraNameLine:
            if (playerFigure) {
                SetExtraLine(d, reader);
            }
            break;
        case kRealmModel:
            if (playerFigure) {
                SetRealmModel(d);
            }
            break;
        case kAura:
            if (playerFigure) {
                SetAura(d);
            }
            break;
        case kRelicTimer:
            if (ownFigure) {
                IFM_SetRelicTimer(d.word);
            }
            break;
        case kRelicTimerMax:
            if (ownFigure) {
                IFM_SetRelicTimerMax(d.word);
            }
            break;
        default: break;
    }
}

// Reads a text led by its length byte at offset into out; false when the
// text runs past the payload or past a name's capacity.
bool ReadNameText(PayloadReader& reader, int offset, char (&out)[kGameObjectNameSize]) {
    // The range is checked before the copy, so out is untouched on failure. The length byte itself
    // is not counted in the length.
    const int length = reader.U8At(offset);
    if (length > kNameCapacity || !reader.Holds(offset + 1, length)) {
        return false;
    }
    std::memcpy(out, reader.BytesAt(offset + 1, length), static_cast<std::size_t>(length));
    out[length] = '\0';
    return true;
}

// The result tells the caller whether the name plate needs a refresh.
bool StoreNameIfChanged(int object, int slot, const char* text) {
    char old[kGameObjectNameSize] = {};
    GetGameObjectName(slot, object, old, sizeof old);
    if (std::strcmp(old, text) == 0) {
        return false;
    }
    SetGameObjectName(object, slot, text);
    return true;
}

}  // namespace

void ApplyObjectDecoration(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int code = reader.U8At(2);
    Decoration d;
    d.first = reader.U8At(3);
    d.second = reader.U8At(4);
    d.third = reader.U8At(5);
    d.word = reader.U16At(6);
    // Codes 2 and 10 lie inside this range but have no step; they pass here and end in a default
    // case without a log entry.
    if (code < kPeacefulFlag || code > kRelicTimerMax) {
        LogBadPayload(message.code, message.length, "unknown decoration");
        return;
    }
    // SetExtraLine copies third bytes without a check of its own, so both limits, payload and name
    // buffer, have to be tested before it is reached.
    if (code == kExtraNameLine && d.first == 1 && (d.third > kNameCapacity || !reader.Holds(kTextOffset, d.third))) {
        LogBadPayload(message.code, message.length, "extra line runs past the payload or the name");
        return;
    }
    // These codes act on the client or the interface, so they are served before the object lookup
    // and work with an unknown id too.
    switch (code) {
        case kDisplayMode: Client().run.serviceDisplayMode = d.first; return;
        case kHighlight: IFM_HighlightElement(d.first); return;
        case kTimedHighlight:
            // The product is formed in 64 bits because a 16-bit count of minutes can exceed an
            // int: 35791 gives 2147460000 and fits, 35792 would not and is cut to INT32_MAX.
            IFM_HighlightElementFor(d.first, static_cast<int>(std::min<std::int64_t>(
                                                  std::int64_t{d.word} * kHighlightUnitMs, INT32_MAX)));
            return;
        default: break;
    }
    d.object = FindObjectByServerId(reader.U16At(0));
    ApplyToObject(code, d, reader, message.state);
}

void ApplyObjectNameAndLevel(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int serverId = reader.U16At(0);
    if (serverId == GetPlayerStat(kOwnServerIdStat)) {
        return;
    }
    const int level = reader.U16At(2);
    // A guild length of 255 is no length but says that the message carries a level and no names.
    const bool onlyLevel = reader.U8At(4) == kOnlyLevel;
    char guild[kGameObjectNameSize] = {};
    char name[kGameObjectNameSize] = {};
    // The name's length byte follows the guild text. With a guild length of 4 the text fills bytes
    // 5 to 8 and the name's length is at 9. The order of the tests matters, as the second offset
    // relies on the first length.
    if (!onlyLevel && (!ReadNameText(reader, 4, guild) || !ReadNameText(reader, 5 + reader.U8At(4), name))) {
        LogBadPayload(message.code, message.length, "a name runs past the payload or its field");
        return;
    }
    const int object = FindObjectByServerId(serverId);
    if (object == 0) {
        return;
    }
    GameObject& o = GetGameObject(object);
    const bool levelChanged = o.level != level;
    o.level = level;
    if (!onlyLevel) {
        // Both names are stored in separate statements; joined by a short-circuit "or", a changed
        // guild would keep the name from being stored.
        const bool guildChanged = StoreNameIfChanged(object, kGuildName, guild);
        const bool nameChanged = StoreNameIfChanged(object, o.kind == kCreatureKind ? kObjectName : kLastName, name);
        // A full plate refresh replaces the colour step below, which is left for messages that
        // change just the level.
        if ((guildChanged || nameChanged) && o.figureId != 0) {
            RefreshNamePlate(object);
            return;
        }
    }
    if (levelChanged && o.namePlate != 0) {
        NamePlateSetKind(GetConColor(object), o.namePlate);
    }
}

void ApplyAttackEvent(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int attackerId = reader.U16At(0);
    AttackEvent attack;
    attack.weaponRow = reader.U16At(4);
    attack.style = reader.U8At(10);
    attack.result = reader.U8At(11);
    attack.health = reader.U8At(12);
    // Both values are checked before an object is changed: the row must lie within the object
    // records and health is a percentage up to 100.
    if (attack.weaponRow >= kObjectRecords || attack.health > kHealthFull) {
        LogBadPayload(message.code, message.length, "weapon row or health out of range");
        return;
    }
    attack.attacker = FindObjectByServerId(attackerId);
    attack.defender = FindObjectByServerId(reader.U16At(2));
    // The event is played before the health is stored and even when one or both sides are unknown
    // and therefore 0.
    PlayAttackEvent(attack);
    if (attack.defender == 0) {
        return;
    }
    GameObject& defender = GetGameObject(attack.defender);
    const bool healthChanged = defender.health != attack.health;
    defender.health = attack.health;
    PlayerSelection& selection = Session().selection;
    // An object can be the current target or the second selection; either one makes a change of
    // health visible in the target display.
    const bool targeted = attack.defender == selection.currentTarget || attack.defender == selection.secondSelection;
    if (targeted && healthChanged) {
        RefreshPlayerTargetDisplay();
    }
    if (!IsPlayersOwnObject(attack.defender)) {
        return;
    }
    // Being attacked picks a target for the player when there is none, provided the attacker is
    // known, has display state 0 and may show a plate.
    if (selection.currentTarget == 0 && attack.attacker != 0) {
        const GameObject& attacker = GetGameObject(attack.attacker);
        if (attacker.displayState == 0 && attacker.noPlate == 0) {
            SetPlayerTarget(attack.attacker);
            RefreshPlayerTargetDisplay();
        }
    }
    // This keeps the server id, not the object number, so an attacker that is not in the object
    // table is remembered as well.
    if (attackerId != 0) {
        selection.lastAttacker = attackerId;
    }
}

/*
 * Gathers the player's, target's and link's values and passes them to the interface through a
 * table of function pointers, each skipped while null. The bars and lamps add up elapsed time and
 * write only when a step is full; names are written when they differ from the last ones sent, and
 * the compass on every call. All of them share one state, whose context the client must fill in
 * before an update for the values to be current.
 */
#include "game/world/status/status_display.h"

#include <string>

#include "game/state/player/player_session.h"
#include "game/state/relations/object_relations.h"
#include "game/state/table/game_object_table.h"
#include "game/world/status/difficulty.h"

namespace {

constexpr int kStatusStepMs = 100;
constexpr int kStatusSteps = 10;
constexpr int kLinkStepMs = 1000;
constexpr int kPlayerWindow = 3;
constexpr int kLinkWindow = 22;
constexpr int kCompassWindow = 23;
constexpr int kPowerStat = 109;
constexpr int kExperienceStat = 1;
constexpr int kEnduranceStat = 111;
constexpr int kSixthStat = 105;
constexpr int kNoSixthValue = 255;
constexpr int kGuardianCaptionA = 2;
constexpr int kGuardianCaptionB = 3;
constexpr int kLevelOffsetRegion = 27;
constexpr int kTargetNameNumber = 3;
constexpr std::size_t kTargetNameSize = 48;
constexpr char kDeadMark[] = " [DEAD]";

// The last texts and band sent are kept here so that an unchanged name causes no call and no
// window refresh.
struct StatusState {
    StatusDisplayCalls calls;
    StatusDisplayContext context;
    int statusMs = 0;
    int statusStep = 0;
    int linkMs = 0;
    bool namesSent = false;
    std::string playerName;
    std::string targetText;
    int targetBand = 0;
};

// Built on first use, so it is ready whichever function is called first.
StatusState& State() {
    static StatusState state;
    return state;
}

void Refresh(int window) {
    if (State().calls.refreshWindow != nullptr) {
        State().calls.refreshWindow(window);
    }
}

void SendStatus(int kind, int value) {
    if (State().calls.setStatusValue != nullptr) {
        State().calls.setStatusValue(kind, value);
    }
}

// Null until the session has a state record with a positive object id; callers must test for it.
const GameObject* PlayerObject() {
    const PlayerState* state = Session().records.state;
    return state != nullptr && state->ownObjectId > 0 ? &GetGameObject(state->ownObjectId) : nullptr;
}

// Decides the capped argument of GetDifficultyBand, and is asked only for enemy player figures.
bool RuleSetCapsEnemies(int ruleSet) {
    return ruleSet == 0 || ruleSet == 2 || ruleSet == 5;
}

std::string PlayerName() {
    return Session().records.name != nullptr ? std::string(Session().records.name->name) : std::string();
}

int PlayerLevel() {
    return Session().records.name != nullptr ? Session().records.name->level : 0;
}

}  // namespace

void SetStatusDisplayCalls(const StatusDisplayCalls& calls) {
    State().calls = calls;
}

StatusDisplayContext& StatusContext() {
    return State().context;
}

// The calls are put back after the wipe, so the client need not hand them over again; the context
// is cleared with the rest.
void ResetStatusDisplay() {
    const StatusDisplayCalls calls = State().calls;
    State() = StatusState{};
    State().calls = calls;
}

int ShownExperience(int experience) {
    if (experience >= 1000) {
        return 1000;
    }
    if (experience > 995) {
        return 995;
    }
    return experience <= 0 ? 0 : experience;
}

int CompassAngle(int heading, int region) {
    const int offset = region == 10 ? 270 : region == 101 || region == 201 ? 180 : 0;
    // Adding 2048 turns the heading by half a circle: heading 0 gives 180, and in region 10 it
    // gives 270 + 180 = 450, which the last remainder brings to 90.
    return (offset + (heading + 2048) * 360 / 4096) % 360;
}

LinkLamps ComputeLinkLamps(const StatusDisplayContext& context) {
    LinkLamps lamps;
    lamps.frameRate = context.framesLastSecond < 5 ? 2 : context.framesLastSecond <= 10 ? 1 : 0;
    // With no TCP bytes received the latency figure is ignored and the lamp is bad. Otherwise the
    // limits, in 0.1 ms, are 1.5 s for bad and 0.5 s for poor.
    if (context.tcpBytes == 0) {
        lamps.latency = 2;
    } else {
        lamps.latency = context.latency >= 15000 ? 2 : context.latency >= 5000 ? 1 : 0;
    }
    // The loss lamp needs silence on both TCP and UDP to be forced to bad; with traffic on either
    // one, 15 to 39 percent is poor and 40 or more is bad.
    if (context.tcpBytes == 0 && context.udpBytes == 0) {
        lamps.loss = 2;
    } else {
        lamps.loss = context.packetLossPercent >= 40 ? 2 : context.packetLossPercent > 14 ? 1 : 0;
    }
    return lamps;
}

void UpdatePlayerStatusDisplay() {
    StatusState& state = State();
    // Runs on every call, ahead of the time check that holds back the bars.
    if (state.calls.frameUpdate != nullptr) {
        state.calls.frameUpdate();
    }
    // The interval is in 0.1 ms, so 166 adds 16 ms; the fraction is dropped.
    state.statusMs += state.context.frameInterval / 10;
    if (state.statusMs <= kStatusStepMs) {
        return;
    }
    state.statusStep = (state.statusStep + 1) % kStatusSteps;
    // Keeps the remainder but does not catch up: 250 ms gathered gives one update and leaves 50
    // for the next.
    state.statusMs %= kStatusStepMs;
    const GameObject* player = PlayerObject();
    const int health = player != nullptr ? player->health : 0;
    SendStatus(kStatusHealth, health);
    SendStatus(kStatusPower, GetPlayerStat(kPowerStat));
    SendStatus(kStatusExperience, ShownExperience(GetPlayerStat(kExperienceStat)));
    SendStatus(kStatusEndurance, GetPlayerStat(kEnduranceStat));
    const int sixth = GetPlayerStat(kSixthStat);
    // 255 stands for no value and reaches the interface as -1.
    SendStatus(kStatusSixth, sixth == kNoSixthValue ? -1 : sixth);
    const PlayerState* own = Session().records.state;
    // A player who targets himself gets the target bar from the same health reading, so both bars
    // move together. The test for slot 0 keeps an empty target from matching an object id of 0.
    if (own != nullptr && state.context.targetSlot != 0 && state.context.targetSlot == own->ownObjectId) {
        SendStatus(kStatusTargetHealth, health < 0 ? 0 : health > 100 ? 100 : health);
    }
}

void RefreshPlayerTargetDisplay() {
    StatusState& state = State();
    std::string name = PlayerName();
    if (Session().records.state != nullptr && Session().records.state->dead != 0) {
        name += kDeadMark;
    }
    // Until the first pass is done the name is sent even if it is empty and so equals the cached
    // one.
    if (!state.namesSent || name != state.playerName) {
        if (state.calls.setCharacterName != nullptr) {
            state.calls.setCharacterName(name.c_str());
        }
        Refresh(kPlayerWindow);
        state.playerName = name;
    }
    const int target = state.context.targetSlot;
    std::string text;
    int band = 0;
    if (target != 0) {
        const GameObject& object = GetGameObject(target);
        const PlayerState* own = Session().records.state;
        if (own != nullptr && target == own->ownObjectId) {
            // Equal levels within 1..50 give the even band, whose suffix is empty, so the player's
            // own name shows bare. The dead mark is not added to this text.
            band = GetDifficultyBand(PlayerLevel(), PlayerLevel(), false);
            text = PlayerName();
        } else {
            // A caption marks a guardian only on an enemy player figure; the same number on
            // another object is passed over.
            const bool enemyFigure = object.kind == kPlayerFigureKind && IsEnemyObject(target);
            const bool guardian = enemyFigure &&
                                  (object.caption == kGuardianCaptionA || object.caption == kGuardianCaptionB);
            if (guardian) {
                band = GetGuardianBand(PlayerLevel(), object.level, object.caption);
            } else {
                int level = object.level;
                // Only in this region is the object's offset taken off its level before rating:
                // level 50 with an offset of 5 is rated as 45. Guardians are rated without it.
                if (state.context.region == kLevelOffsetRegion) {
                    level -= object.conLevelOffset;
                }
                band = GetDifficultyBand(PlayerLevel(), level, enemyFigure && RuleSetCapsEnemies(state.context.ruleSet));
            }
            char objectName[kTargetNameSize];
            GetGameObjectName(kTargetNameNumber, target, objectName, sizeof(objectName));
            text = objectName;
        }
        AppendDifficultySuffix(&text, band);
    }
    // Without a pet server id nothing is sent. With one, an empty slot or an object no longer in
    // use sends -1 in place of health.
    if (state.context.petServerId != 0 && state.calls.setProgressValue != nullptr) {
        const int pet = state.context.petSlot;
        state.calls.setProgressValue(pet != 0 && GetGameObject(pet).inUse != 0 ? GetGameObject(pet).health : -1);
    }
    // The band is compared as well as the text, since it is passed on its own. With no target, the
    // text is empty and the band 0.
    if (!state.namesSent || text != state.targetText || band != state.targetBand) {
        if (state.calls.setTargetName != nullptr) {
            state.calls.setTargetName(band, text.c_str());
        }
        Refresh(kPlayerWindow);
        state.targetText = text;
        state.targetBand = band;
    }
    // Set only after both name checks, so that the first pass forces the player name and the
    // target name alike.
    state.namesSent = true;
    SendStatus(kStatusTargetHealth, target != 0 ? GetGameObject(target).health : -1);
}

void UpdateLinkStatusDisplay(int milliseconds) {
    StatusState& state = State();
    state.linkMs += milliseconds;
    if (state.linkMs < kLinkStepMs) {
        return;
    }
    // Starts again from zero and drops the excess, unlike the bars: 1500 ms gives one update and
    // leaves nothing over.
    state.linkMs = 0;
    const LinkLamps lamps = ComputeLinkLamps(state.context);
    if (state.calls.setThreeValues != nullptr) {
        state.calls.setThreeValues(lamps.loss, lamps.latency, lamps.frameRate);
    }
    Refresh(kLinkWindow);
}

void UpdateCompassDisplay() {
    const PlayerMotion* motion = Session().records.motion;
    // Without a motion record the heading counts as 0, which points the needle to 180 in a region
    // without an offset.
    const int heading = motion != nullptr ? motion->heading : 0;
    if (State().calls.setCompassAngle != nullptr) {
        State().calls.setCompassAngle(CompassAngle(heading, State().context.region));
    }
    Refresh(kCompassWindow);
}

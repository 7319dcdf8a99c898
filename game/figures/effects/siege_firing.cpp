/*
 * Steps a siege engine through wind-up, ready, release, flight and impact, keeping all state in
 * its GameObject. UpdateSiegeFiring adds the frame time to the phase's clock and makes at most one
 * change of phase per call; time left over at a change is not carried on. Each phase's effect and
 * length are looked up through the engine's siege row. Leaving a phase frees its effect before the
 * next handle is stored, and ClearObjectAttachedEffect brings any phase back to idle.
 */
#include "game/figures/effects/siege_firing.h"

#include "game/figures/effects/effect_instances.h"
#include "game/figures/effects/siege_projectiles.h"
#include "game/state/records/game_records.h"
#include "game/state/records/record_accessors.h"
#include "game/state/table/game_object_table.h"

namespace {

// speffects.csv columns of a phase's row.
constexpr int kEffectColumn = 3;
// In milliseconds; Seconds turns 2500 into 2.5.
constexpr int kDurationColumn = 5;
// spells.csv column of the wind-up's row; the ready state, projectile and
// impact follow.
constexpr int kWindUpColumn = 3;
constexpr int kProjectileColumn = 5;
constexpr int kImpactColumn = 6;
// A high throw (siege_projectiles.h).
constexpr int kHighThrow = 0;

// Effects and projectiles address the engine by this target id, so it is meaningful only while
// modelHandle is not 0.
int LauncherOf(const GameObject& kEngine) { return kObjectNodeTargetBase + kEngine.modelHandle; }

// Two lookups: the spells row's column holds the id of the effect record. A siege row outside the
// table falls back to row 0, so the sequence still gets a record.
const SpellEffectRecord& PhaseRecord(const GameObject& kEngine, int iColumn)
{
    const int iRow = kEngine.siegeRow > 0 && kEngine.siegeRow < kSpellRecords ? kEngine.siegeRow : 0;
    return GetSpellEffectRecord(SpellRecordTable()[static_cast<std::size_t>(iRow)].column[iColumn]);
}

float Seconds(const SpellEffectRecord& kRecord) { return static_cast<float>(kRecord.column[kDurationColumn]) * 0.001f; }

void EndPhaseEffect(GameObject& kEngine)
{
    // The handle is set to 0 because AdvancePhase takes any other value as a running effect.
    EffectFree(kEngine.siegeEffect);
    kEngine.siegeEffect = 0;
}

// Starts the phase's clock for as long as its row says; returns the row.
const SpellEffectRecord& BeginPhase(GameObject& kEngine, int iPhase, int iColumn)
{
    const SpellEffectRecord& kRecord = PhaseRecord(kEngine, iColumn);
    kEngine.siegePhase = iPhase;
    kEngine.siegeTimer = 0.0f;
    kEngine.siegePhaseLength = Seconds(kRecord);
    return kRecord;
}

// Enters the phase with the effect of its row on the engine's model.
void EnterPhase(GameObject& kEngine, int iPhase, int iColumn)
{
    // The old effect must go first, since its handle is overwritten below and could no longer be
    // freed.
    EndPhaseEffect(kEngine);
    const SpellEffectRecord& kRecord = BeginPhase(kEngine, iPhase, iColumn);
    kEngine.siegeEffect = static_cast<std::int16_t>(
        EffectCreate(kRecord.column[kEffectColumn], LauncherOf(kEngine), kRecord.text, 1.0f, 0, false, 0.0f));
}

// Ends whatever the engine was doing and winds up the row.
void WindUp(int object, int iRow)
{
    // Has to come before the row is stored, because it resets siegeRow to 0 and EnterPhase reads
    // it.
    ClearObjectAttachedEffect(object);
    GameObject& kEngine = GetGameObject(object);
    kEngine.siegeRow = static_cast<std::int16_t>(iRow);
    EnterPhase(kEngine, kSiegeWindUp, kWindUpColumn);
}

// The phase's effect runs on; true once the phase has run its length.
bool AdvancePhase(GameObject& kEngine, float fSeconds)
{
    kEngine.siegeTimer += fSeconds;
    if (kEngine.siegeEffect != 0)
        EffectUpdatePlacement(kEngine.siegeEffect, LauncherOf(kEngine), kEngine.siegeTimer, 0.0f, 0, 0, 0.0f, false);
    // A row with length 0 ends its phase on the first update.
    return kEngine.siegeTimer >= kEngine.siegePhaseLength;
}

void Launch(GameObject& kEngine)
{
    const SpellEffectRecord& kRecord = PhaseRecord(kEngine, kProjectileColumn);
    const int iLauncher = LauncherOf(kEngine);
    // The aim is read at this moment, so changes to the target fields up to the end of the release
    // still count.
    kEngine.siegeProjectile = static_cast<std::int16_t>(
        SiegeProjectileCreate(kHighThrow, iLauncher, kRecord.column[kEffectColumn], kRecord.text,
                              kEngine.aimTargetId, kEngine.targetX, kEngine.targetY, kEngine.targetZ, false,
                              kEngine.siegeFlightLength));
    // SiegeProjectileCreate leaves the projectile hidden; this shows it.
    SiegeLauncherRelease(iLauncher);
    kEngine.siegeFlightTimer = 0.0f;
    // Set even when no projectile could be made. The next update then gets 0 for slot 0 and goes
    // on to Land, so the engine does not hang in flight.
    kEngine.siegePhase = kSiegeFlight;
}

void Land(GameObject& kEngine)
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
    // Read before the free below, after which the slot has no position. When it fails, the impact
    // phase still runs its length, just without an effect.
    const bool bLanded = SiegeProjectilePosition(kEngine.siegeProjectile, x, y, z);
    SiegeProjectileFree(kEngine.siegeProjectile);
    kEngine.siegeProjectile = 0;
    // BeginPhase rather than EnterPhase, because the impact effect is placed at the landing point
    // and not on the engine.
    const SpellEffectRecord& kRecord = BeginPhase(kEngine, kSiegeImpact, kImpactColumn);
    if (bLanded)
        kEngine.siegeEffect = static_cast<std::int16_t>(
            SiegeImpactCreate(LauncherOf(kEngine), kRecord.column[kEffectColumn], x, y, z, 0.0f, 0.0f, 0.0f));
}

}  // namespace

bool StartSiegeWindUp(int object, int row)
{
    GameObject& kEngine = GetGameObject(object);
    if (kEngine.siegePhase >= kSiegeRelease && kEngine.siegePhase <= kSiegeImpact) {
        // There is room for one queued shot; a later order replaces an earlier one.
        kEngine.queuedSiegeRow = static_cast<std::int16_t>(row);
        kEngine.siegeShotQueued = 1;
        return false;
    }
    WindUp(object, row);
    return true;
}

void UpdateSiegeFiring(int object, float seconds)
{
    GameObject& kEngine = GetGameObject(object);
    if (kEngine.modelHandle == 0)
        return;
    switch (kEngine.siegePhase) {
    case kSiegeWindUp:
        if (AdvancePhase(kEngine, seconds))
            EnterPhase(kEngine, kSiegeReady, kWindUpColumn + 1);
        break;
    case kSiegeReady:
        // The result is ignored: the ready effect keeps running, and time alone does not end this
        // phase.
        AdvancePhase(kEngine, seconds);
        break;
    // No function here enters this phase; it runs on the siegeTimer and siegePhaseLength that
    // stand when it is set.
    case kSiegeRelease:
        if (AdvancePhase(kEngine, seconds)) {
            EndPhaseEffect(kEngine);
            Launch(kEngine);
        }
        break;
    case kSiegeFlight:
        kEngine.siegeFlightTimer += seconds;
        if (SiegeProjectileUpdate(kEngine.siegeProjectile, LauncherOf(kEngine), kEngine.siegeFlightTimer) == 0)
            Land(kEngine);
        break;
    case kSiegeImpact:
        if (!AdvancePhase(kEngine, seconds))
            break;
        if (kEngine.siegeShotQueued != 0) {
            // The row is copied out before the queue is emptied. WindUp then frees the impact
            // effect along with the rest of the old sequence.
            const int iRow = kEngine.queuedSiegeRow;
            kEngine.siegeShotQueued = 0;
            kEngine.queuedSiegeRow = 0;
            WindUp(object, iRow);
        } else {
            ClearObjectAttachedEffect(object);
        }
        break;
    default:
        break;
    }
}

void ClearObjectAttachedEffect(int object)
{
    GameObject& kEngine = GetGameObject(object);
    EndPhaseEffect(kEngine);
    // During the release the waiting projectile is known through the launcher's link, as
    // siegeProjectile is not set until Launch. The phase must therefore be tested before it is
    // reset below.
    if (kEngine.siegePhase == kSiegeRelease && kEngine.modelHandle != 0)
        SiegeLauncherClear(LauncherOf(kEngine));
    if (kEngine.siegeProjectile != 0) {
        SiegeProjectileFree(kEngine.siegeProjectile);
        kEngine.siegeProjectile = 0;
    }
    kEngine.siegePhase = kSiegeIdle;
    kEngine.siegeRow = 0;
    kEngine.siegeTimer = 0.0f;
    kEngine.siegeFlightTimer = 0.0f;
    kEngine.siegePhaseLength = 0.0f;
}

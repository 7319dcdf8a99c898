/*
 * Translates an attack report into animations, trails, arrows and sounds on the attacker and the
 * defender. The attacker's side goes first, because the action it returns sets the delay of the
 * defender's reaction. The result code then chooses between a defence and a hit. Ranged attacks
 * take their own path, in which the style code tells drawing from releasing, and they return no
 * action, so the defender's timing falls back to a default length.
 */
#include "game/play/combat/combat_presentation.h"

#include <algorithm>

#include "game/figures/animation/animation_tables.h"
#include "game/figures/animation/animation_templates.h"
#include "game/figures/combat/combat_rows.h"
#include "game/figures/objects/figure_call_watch.h"
#include "game/figures/objects/figure_equipment.h"
#include "game/figures/objects/held_item_rows.h"
#include "game/figures/objects/held_items.h"
#include "game/figures/objects/object_animation.h"
#include "game/play/effects/timed_effects.h"
#include "game/play/mounts/player_mount.h"
#include "game/state/player/own_object.h"
#include "game/state/player/player_session.h"
#include "game/state/settings/client_options.h"
#include "game/state/table/game_object_table.h"
#include "platform/runtime/crt_rand.h"
#include "sound/system/sound_system.h"

namespace {

// Service style codes of the two reports of a ranged attack.
constexpr int kDrawStyle = 16000;
constexpr int kReleaseStyle = 16003;
constexpr int kThrowDrawStyle = 16006;
constexpr int kThrowReleaseStyle = 16007;
constexpr int kFirstSpecialStyle = 16000;
constexpr int kLeftSwingStyle = 16001;
constexpr int kRightSwingStyle = 16002;

constexpr int kThrownType = 5;
constexpr int kBowType = 6;
constexpr int kCrossbowType = 8;
// Drawing is followed by the hold pose only when the attack lasts longer than this; the hold
// starts at this same moment.
constexpr int kHoldAfterMs = 2500;
constexpr int kHoldForMs = 30000;
constexpr int kDefaultActionMs = 400;
// The arrow: item model 235 flying as a timed effect.
constexpr int kArrowEffect = 2235;
// Floor for the arrow's flight, which matters for reports presented with an attack time of 0.
constexpr int kShortestFlightMs = 500;
constexpr float kCombatSoundSeconds = 10.0f;

// Weapon sound columns.
constexpr int kDrawSound = 2;
constexpr int kHoldSound = 4;
constexpr int kSwingSound = 5;
constexpr int kCriticalSwingSound = 6;
constexpr int kLightHitSound = 9;
constexpr int kHitSound = 10;
constexpr int kCriticalHitSound = 11;
constexpr int kBlockSound = 16;
constexpr int kParrySound = 17;
// Creature sound columns.
constexpr int kCreatureSwingSound = 0;
constexpr int kCreatureLightHurtSound = 1;
constexpr int kCreatureHurtSound = 2;
constexpr int kCreatureCriticalHurtSound = 3;

constexpr int kFlinchAction = 3;
constexpr int kCalmFlinchAction = 76;
constexpr int kRunAction = 2;
constexpr int kLightDamage = 10;
constexpr int kFlinchKind = 0;
constexpr int kAttackKind = 0;
constexpr std::int16_t kSpecialPose = 2;

bool IsRangedType(int attackType)
{
    return attackType == kThrownType || attackType == kBowType || attackType == kCrossbowType;
}

bool IsHit(int result)
{
    return result >= kFirstHitResult && result < kFirstOtherResult;
}

// The defender in its special pose, or the player on a mount or vehicle,
// shows no defence or flinch.
bool HoldsStill(const GameObject& kDefender)
{
    return kDefender.displayState == kSpecialPose || GetPlayerMount() != 0;
}

// The item in active slot A counts first; slot B is used when A is out of range or empty. With B
// out of range as well the kind is 0, which the defence tables treat as their default case.
int HeldWeaponKind(const GameObject& kObject)
{
    int iSlot = kObject.activeSlotA;
    if (iSlot < 0 || iSlot >= kHeldSlots || kObject.heldItems[iSlot] == 0)
        iSlot = kObject.activeSlotB;
    if (iSlot < 0 || iSlot >= kHeldSlots)
        return 0;
    return GetHeldItemRow(kObject.heldItems[iSlot]).weaponKind;
}

// Attacks, defences and flinches all play from the combat table.
int CombatActionMs(int object, int action)
{
    // No action was played, as after a ranged step or an attack that is not shown; 400 ms then
    // stands for its length.
    if (action < 0)
        return kDefaultActionMs;
    const int iId = GetFigureAnimationId(GetGameObject(object).nifModel, action, true);
    return iId != 0 ? GetAnimationTemplate(iId).iDurationMs : kDefaultActionMs;
}

int PlaySoundAtObject(int soundSet, int column, int object, int delayMs)
{
    const GameObject& kObject = GetGameObject(object);
    return PlayWeaponSoundAt(soundSet, column, kObject.x, kObject.y, kObject.z, delayMs);
}

// Both ways play the same action from the combat table; a zero delay starts it directly instead of
// queueing it.
void PlayOrQueue(int object, int delayMs, int action)
{
    if (delayMs == 0)
        GameObjectPlayAnimation(object, action, 1, 0, kFlinchKind);
    else
        GameObjectQueueAnimation(object, delayMs, action, 1, kFlinchKind, 0);
}

// The two reports of a ranged attack: drawing plays the draw action and
// holds it when the attack takes longer than 2.5 s; releasing looses.
void PresentRangedStep(int attackTimeMs, int attackType, int styleId, int attacker, int defender, int soundSet)
{
    // Index into the three action tables below: thrown 0, bow 1, crossbow 2. Callers have already
    // checked for a ranged type, so the last case can only be the crossbow.
    const int iIndex = attackType == kThrownType ? 0 : attackType == kBowType ? 1 : 2;
    constexpr int kDraw[] = {15, 22, 65};
    constexpr int kHold[] = {16, 23, 66};
    constexpr int kRelease[] = {17, 24, 67};
    // Thrown weapons accept their own pair of style codes besides the common one. A style that is
    // neither a draw nor a release shows nothing.
    const bool bDraw = styleId == kDrawStyle || (attackType == kThrownType && styleId == kThrowDrawStyle);
    const bool bRelease = styleId == kReleaseStyle || (attackType == kThrownType && styleId == kThrowReleaseStyle);
    if (bDraw) {
        GameObjectPlayAnimation(attacker, kDraw[iIndex], 1, 0, kAttackKind);
        PlaySoundAtObject(soundSet, kDrawSound, attacker, 0);
        if (attackTimeMs > kHoldAfterMs) {
            GameObjectQueueAnimation(attacker, kHoldAfterMs, kHold[iIndex], 1, kAttackKind, kHoldForMs);
            PlaySoundAtObject(soundSet, kHoldSound, attacker, kHoldAfterMs);
        }
    } else if (bRelease) {
        GameObjectPlayAnimation(attacker, kRelease[iIndex], 1, 0, kAttackKind);
        PlaySoundAtObject(soundSet, kSwingSound, attacker, 0);
        // A crossbow release has animation and sound but adds no arrow effect.
        if (attackType != kCrossbowType) {
            TimedEffectRequest kArrow;
            kArrow.object = defender;
            kArrow.source = attacker;
            kArrow.effectId = kArrowEffect;
            // The arrow flies for the attack time but at least 500 ms: 0 gives 500, 1800 stays
            // 1800.
            kArrow.durationMs = std::max(attackTimeMs, kShortestFlightMs);
            kArrow.target = attacker;
            AddObjectEffect(kArrow);
        }
    }
}

void AddTrail(int attacker, const StyleTrail& kTrail)
{
    AddTintedObjectEffect(attacker, kTrail.number, kTrail.durationMs, kTrail.value, kTrail.red, kTrail.green,
                          kTrail.blue);
}

// A critical hit leaves a weapon trail behind the swing: the style's, or the
// weapon kind's default style's, or the plain default trail.
void AddWeaponTrail(int attacker, int attackType, int styleId)
{
    StyleTrail kTrail;
    // Styles outside 1 to 15999 have no trail of their own and keep the default-constructed one.
    if (styleId >= 1 && styleId < kFirstSpecialStyle)
        kTrail = GetStyleTrail(StyleUsesWeaponDefault(styleId) ? DefaultStyleOfWeaponKind(attackType) : styleId);
    AddTrail(attacker, kTrail);
}

// The caller rolls r from 0 to 2, so each base action stands for three neighbouring variants. The
// left and right swing codes change the base only for types 1 and 7: type 1 with the left code and
// r = 2 gives 27, while type 7 without a side code gives 59. Other types ignore the side, and
// unlisted types share actions 0 to 2 with plain type 1.
int SwingAction(int attackType, int styleId, int r)
{
    const int iSide = styleId == kLeftSwingStyle ? 25 : styleId == kRightSwingStyle ? 28 : -1;
    switch (attackType) {
    case 1:
        return (iSide >= 0 ? iSide : 0) + r;
    case 7:
        return (iSide >= 0 ? iSide : 57) + r;
    case 2:
        return 8 + r;
    case 3:
        return 11 + r;
    case 4:
        return 18 + r;
    case 9:
        return 91 + r;
    case 10:
    case 12:
        return 94 + r;
    case 11:
        return 97 + r;
    case 13:
        return 105 + r;
    case 14:
        return 114 + r;
    default:
        return r;
    }
}

// Without a weapon item the set comes from the attacker's monster row.
int SoundSetOfAttacker(int attacker, int weaponItem)
{
    return weaponItem != 0 ? GetWeaponSoundSet(weaponItem) : GetMonsterWeaponSoundSet(GetGameObject(attacker).monsterId);
}

}  // namespace

int PresentAttackerAnimation(int attackTimeMs, int weaponKind, int styleId, int attacker, int weaponItem,
                             int defender, int result)
{
    // Ranged steps leave here, ahead of the current-target check below, so that check does not
    // apply to them.
    if (IsRangedType(weaponKind)) {
        PresentRangedStep(attackTimeMs, weaponKind, styleId, attacker, defender,
                          SoundSetOfAttacker(attacker, weaponItem));
        return -1;
    }
    int iAction = SwingAction(weaponKind, styleId, CrtRand() % 3);
    if (attacker != 0 && result < kFirstOtherResult && styleId >= 1 && styleId < kFirstSpecialStyle) {
        const int iStyle = StyleUsesWeaponDefault(styleId) ? DefaultStyleOfWeaponKind(weaponKind) : styleId;
        // A style with its own action replaces the rolled swing; 0 means it has none and the swing
        // stays.
        if (const int iStyleAction = GetStyleAttackerAction(iStyle); iStyleAction != 0)
            iAction = iStyleAction;
    }
    // Returning -1 suppresses just the animation. The caller still adds trails and swing sounds,
    // and times the defender's reaction with the default length.
    if (IsPlayersOwnObject(attacker) && defender != Session().selection.currentTarget)
        return -1;
    return GameObjectPlayAnimation(attacker, iAction, 1, 0, kAttackKind) != 0 ? iAction : -1;
}

void PresentDefence(int attackAction, int defender, int result, int attacker, int soundSet)
{
    const GameObject& kDefender = GetGameObject(defender);
    if (HoldsStill(kDefender))
        return;
    const int iKind = HeldWeaponKind(kDefender);
    int iAction = 0;
    int iSound = -1;
    // Blocking depends on what the defender holds, with 32 for kinds not listed. Parrying has one
    // action for all kinds, and evading makes no sound.
    if (result == kBlockResult) {
        switch (iKind) {
        case 2: iAction = 38; break;
        case 3: iAction = 35; break;
        case 9: iAction = 100; break;
        case 10: iAction = 101; break;
        case 11: iAction = 102; break;
        case 12: iAction = 103; break;
        default: iAction = 32; break;
        }
        iSound = kBlockSound;
    } else if (result == kParryResult) {
        iAction = 41;
        iSound = kParrySound;
    } else if (result == kEvadeResult) {
        iAction = iKind == 2 ? 39 : iKind == 3 ? 36 : 33;
    } else {
        // The remaining defence codes, 4 to 9, have no presentation.
        return;
    }
    // Starts the defence late enough for both actions to end together. An attack of 1200 ms
    // against a block of 800 ms delays the block by 400 ms; a defence longer than the attack
    // starts at once.
    const int iDelay = std::max(0, CombatActionMs(attacker, attackAction) - CombatActionMs(defender, iAction));
    PlayOrQueue(defender, iDelay, iAction);
    if (iSound >= 0)
        PlaySoundAtObject(soundSet, iSound, defender, iDelay);
}

void PresentHit(int defender, int attackAction, int attacker, int result, int damage, int soundSet)
{
    // Hurt sounds and flinch wait until the attacker's action has run its full length.
    const int iDelay = CombatActionMs(attacker, attackAction);
    const GameObject& kDefender = GetGameObject(defender);
    // Codes of 20 and above skip the sounds but still go on to the flinch below.
    if (result < kFirstOtherResult) {
        const bool bCritical = result == kCriticalHitResult;
        // Damage is in points of health percentage: a loss of 9 sounds light, 10 sounds normal. A
        // critical hit sounds critical however small the loss.
        const bool bLight = !bCritical && damage < kLightDamage;
        PlaySoundAtObject(soundSet, bCritical ? kCriticalHitSound : bLight ? kLightHitSound : kHitSound, defender,
                          iDelay);
        PlayCreatureSoundAt(GetCreatureSoundSet(kDefender.monsterId),
                            bCritical ? kCreatureCriticalHurtSound
                                      : bLight ? kCreatureLightHurtSound : kCreatureHurtSound,
                            kDefender.x, kDefender.y, kDefender.z, iDelay);
    }
    // These defenders get the sounds above but no flinch.
    if (kDefender.kind == kGroundObjectKind || kDefender.monsterId == 0 || HoldsStill(kDefender) ||
        GetFigureCombatValue(kDefender.nifModel) != 0)
        return;
    // The calm flinch needs a figure whose non-combat table gives action 76 a different animation
    // from action 0, and a defender in base action 2 outside combat stance. It then plays from the
    // non-combat table, the ordinary flinch from the combat table.
    const bool bCalm = GetFigureAnimationId(kDefender.nifModel, kCalmFlinchAction, false) !=
                           GetFigureAnimationId(kDefender.nifModel, 0, false) &&
                       kDefender.baseAction == kRunAction && kDefender.combatStance == 0;
    GameObjectQueueAnimation(defender, iDelay, bCalm ? kCalmFlinchAction : kFlinchAction, bCalm ? 0 : 1, kFlinchKind,
                             0);
}

void PresentAttack(int styleId, int defender, int attacker, int result, int weaponItem, int attackType,
                   int newHealth, int attackTime)
{
    // The loss is measured against the health still stored on the object, so this must run before
    // the new value is written there. From 80 to 65 gives 15; results that are not hits count as
    // 0.
    const int iDamage = IsHit(result) ? GetGameObject(defender).health - newHealth : 0;
    const int iSoundSet = SoundSetOfAttacker(attacker, weaponItem);
    int iAction = -1;
    if (attacker != 0 && result < kFirstOtherResult) {
        // Tenths of a second become milliseconds: 30 turns into 3000.
        iAction = PresentAttackerAnimation(attackTime * 100, attackType, styleId, attacker, weaponItem, defender,
                                           result);
        // A style set here gives its trail to every attack that gets this far, ranged ones
        // included; otherwise a trail needs a melee critical hit.
        if (AlwaysTrailStyle() != 0)
            AddTrail(attacker, GetStyleTrail(AlwaysTrailStyle()));
        else if (result == kCriticalHitResult && !IsRangedType(attackType))
            AddWeaponTrail(attacker, attackType, styleId);
        // Ranged steps have already played their own draw or release sound.
        if (!IsRangedType(attackType)) {
            const int iColumn = result == kCriticalHitResult ? kCriticalSwingSound : kSwingSound;
            if (weaponItem != 0)
                PlaySoundAtObject(iSoundSet, iColumn, attacker, 0);
            else
                PlayCreatureSoundAt(GetCreatureSoundSet(GetGameObject(attacker).monsterId), kCreatureSwingSound,
                                    GetGameObject(attacker).x, GetGameObject(attacker).y, GetGameObject(attacker).z,
                                    0);
        }
    }
    // Results outside combat between two player figures extend the combat sounds of both by 10
    // seconds.
    if (result >= kFirstOtherResult && GetGameObject(attacker).kind == kPlayerFigureKind &&
        GetGameObject(defender).kind == kPlayerFigureKind && attacker != 0 && defender != 0) {
        KeepCombatSoundsAlive(attacker, kCombatSoundSeconds);
        KeepCombatSoundsAlive(defender, kCombatSoundSeconds);
    }
    if (defender == 0)
        return;
    // The order matters: hits are tested first, so the second test sees only codes below 10. A
    // result of 0 or less shows nothing on the defender.
    if (result >= kFirstHitResult)
        PresentHit(defender, iAction, attacker, result, iDamage, iSoundSet);
    else if (result >= kBlockResult)
        PresentDefence(iAction, defender, result, attacker, iSoundSet);
}

void PlayAttackEvent(const AttackEvent& attack) {
    WatchFigureCall("PlayAttackEvent", attack);
    // The report names no attack type or time: the weapon's kind stands for the
    // type, and a ranged attack is presented as one step.
    PresentAttack(attack.style, attack.defender, attack.attacker, attack.result, attack.weaponRow,
                  GetHeldItemRow(attack.weaponRow).weaponKind, attack.health, 0);
}

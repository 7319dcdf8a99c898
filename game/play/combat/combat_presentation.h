#pragma once

struct AttackEvent;

// The figures' side of an attack report: the attacker swings, draws or looses,
// the defender blocks, parries, evades or flinches, in time with the weapon
// and creature sounds.

// Result codes: 1-9 defences (1 block, 2 parry, 3 evade), 10-19 hits (11 a
// critical hit), 20 and above outside combat.
inline constexpr int kBlockResult = 1;
inline constexpr int kParryResult = 2;
inline constexpr int kEvadeResult = 3;
inline constexpr int kFirstHitResult = 10;
inline constexpr int kCriticalHitResult = 11;
inline constexpr int kFirstOtherResult = 20;

// One attack report; attackTime in tenths of a second, newHealth the
// defender's health percentage after it.
void PresentAttack(int styleId, int defender, int attacker, int result, int weaponItem, int attackType,
                   int newHealth, int attackTime);
// The attacker's action for the attack of the weapon kind (the report's attack
// type; 5, 6 and 8 are ranged), played once from the combat table; -1 for the
// steps of a ranged attack and when nothing plays (the player's own attacks
// show only on the current target).
int PresentAttackerAnimation(int attackTimeMs, int weaponKind, int styleId, int attacker, int weaponItem,
                             int defender, int result);
void PresentDefence(int attackAction, int defender, int result, int attacker, int soundSet);
void PresentHit(int defender, int attackAction, int attacker, int result, int damage, int soundSet);
// Presents one reported attack with PresentAttack and records it among the
// figure layer's calls.
void PlayAttackEvent(const AttackEvent& attack);

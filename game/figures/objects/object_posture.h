#pragma once

#include <cstdint>

#include "game/figures/animation/figure_anim_state.h"

struct GameObject;

// Postures of the animation update: what a figure is doing, each with the
// action it plays.
enum Posture : std::int16_t {
    kWalkPosture = 0,
    kSwimPosture = 1,
    kJumpPosture = 2,
    kAirPosture = 3,
    kClimbPosture = 7,
    kRunPosture = 8,
    kIdlePosture = 9,
    kDeadPosture = 11,
    kBackwardPosture = 12,
    kTurnLeftPosture = 13,
    kTurnRightPosture = 14,
    kCombatPosture = 22,   // standing with weapons drawn
    kSpecialStandPosture = 23,
    kSeatedPosture = 24,   // on a mount or a vehicle seat
    kFastRunPosture = 25,  // the alternate model's fast run
    kMountPacePosture = 26,  // an action paced by the mount's speed
};

// Movement modes: the player's own, or another object's posture word.
inline constexpr int kNormalMode = 0;
inline constexpr int kFreeHeightMode = 21;  // moving freely in height out of water
inline constexpr int kSeatedMode = 24;

// What the update reads of an object's movement for one frame.
struct MovementInput {
    int iMode = kNormalMode;
    float fSpeed = 0.0f;
    bool bTurnLeft = false;
    bool bTurnRight = false;
    int iCountdownMs = 0;  // while it runs the object counts as moving
    bool bWeaponsDrawn = false;
    bool bSpecialStand = false;
    bool bSubmergedCreature = false;  // a creature deep in water without its underwater flag
    bool bFastRunAllowed = false;     // the alternate model is shown out of water
};

struct PostureStep {
    Posture ePosture = kIdlePosture;
    int iAction = 0;
    bool bCombat = false;
};

// How a posture's action runs: its rate mode and, for the speed modes, the
// reference speed and the limits of the speed.
struct PostureRate {
    AnimRateMode eRateMode = AnimRateMode::Fixed;
    int iReferenceSpeed = 0;
    int iMinimum = -99999;
    int iMaximum = 99999;
    bool bSetsLimits = false;
};

// The posture and action that fit the movement; the weapons stance comes
// from the object's active held items.
PostureStep ResolvePosture(const MovementInput& kInput, const GameObject& kObject);
PostureRate GetPostureRate(int iPosture);
// The combat stance of the weapon kind in the right active held slot, else
// the left; the unarmed stance without either.
int CombatStanceAction(const GameObject& kObject);

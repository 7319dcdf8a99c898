#pragma once

#include <cstdint>

// The local player's records that the outer loop creates and frees.

// The local player's state record.
struct PlayerState {
    std::int32_t ownObjectId = 0;
    std::int32_t dead = 0;
    std::int32_t movementMode = 0;
    std::int32_t specialAction = 0;
    // 1 while the player's figure shows its special model.
    std::uint8_t specialModel = 0;
    float collisionHeight = 0.0f;
    float collisionRadius1 = 0.0f;
    float collisionRadius2 = 0.0f;
    float standingHeight = 0.0f;
    std::int32_t modeWord = 0;
    std::int32_t rangeLow1 = 0;
    std::int32_t rangeHigh1 = 0;
    std::int32_t rangeLow2 = 0;
    std::int32_t rangeHigh2 = 0;
    // The first and second positions (x, y, z) of the player.
    float firstPosition[3] = {};
    float secondPosition[3] = {};
    // Distance moved sideways this frame and whether the keys or the mouse
    // turned the player this frame; cleared by the next movement set-up.
    std::int32_t sidewaysDistance = 0;
    std::int32_t headingChanged = 0;
    float eyeHeight = 68.0f;
    float standingEyeHeight = 68.0f;
    float swimmingEyeHeight = 40.0f;
    float sittingEyeHeight = 40.0f;
    // Look up and down in tenths of the camera tilt unit, limited to ten
    // times the pitch minimum and maximum.
    std::int32_t cameraPitch = 0;
    std::int32_t pitchMinimum = -80;
    std::int32_t pitchMaximum = 80;
    // A general countdown in ms that the control step lowers every frame.
    std::int32_t countdown = 0;
    float hoverOffset = 0.0f;
    // The character's figure, set when the character is loaded and copied
    // into the player's object when the world is entered: its row of the
    // creature table, its figure model, its size class (1 small, 3 large,
    // otherwise medium) and its appearance bytes as the slot record keeps
    // them: B1-B7 (face, tattoo, eye colour, skin tone, hair colour, a spare
    // and the hair style + 1) and the class-58 flag, then the low bytes of
    // the signed A1-A5 (the new figure's four shape values and its size).
    std::int32_t modelRow = 0;
    std::int32_t figureModel = 0;
    std::int32_t sizeClass = 0;
    std::uint8_t appearance[8] = {};
    std::uint8_t moreAppearance[5] = {};
};

// Movement modes of the player state.
enum MovementMode : std::int32_t {
    kModeNormal = 0,
    kModeSwimming = 1,
    kModeJumping = 2,
    kModeFlying = 3,
    kModeClimbing = 7,
};

// The player-control record.
struct PlayerControlRecord {
    std::int32_t counters[3] = {};
    std::int32_t word = 0;
    std::int32_t block[5] = {};
    std::int32_t cameraWords[2] = {};
    std::int32_t pendingActions[2] = {};
    std::int32_t chatTarget = 0;
    std::int32_t torch = 0;
    // Milliseconds before a repeated action starts on its own.
    std::int32_t autoActionDelay = 0;
    std::int32_t motionRates[4] = {};
};

// The character name (32 characters), then the account name, the player's
// level and affiliation, and the location and second texts of the
// character's slot.
struct PlayerNameRecord {
    char name[32] = {};
    char accountName[32] = {};
    std::int32_t level = 0;
    std::int32_t affiliationId = 0;      // 0: none
    std::uint8_t affiliationByte = 0;
    char location[72] = {};
    char secondText[8] = {};
};

// The local player's motion record; only during a world session, which
// starts it with these values. Speeds are units per second.
struct PlayerMotion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::int32_t heading = 0;  // 0..4095, 0 facing +y, turning right increases it
    // 1 when the ground pick under the player hit something this frame.
    std::int32_t onGround = 0;
    float speed1 = 0.0f;  // forward speed, negative backwards
    float speed2 = 0.0f;  // strafe speed, positive to the left
    float speed3 = 0.0f;  // vertical speed, positive upwards
    std::int32_t stateWords[5] = {};
    // The forward speed of this frame as reported; 0 when the move was corrected.
    float leadingMotion = 0.0f;
    // 1 while the player dives below the water surface.
    std::int32_t underWater = 0;
    std::int32_t turnRate = 0;  // heading units per second, positive turns right
    std::int32_t speedPercent = 100;
    std::int32_t swimSpeedPercent = 0;
    // The service's speed flag, sent with the speed percentages.
    std::int32_t speedFlag = 0;
    std::int32_t maxSpeed = 85;
    std::int32_t acceleration = 0;
    std::int32_t maxTurnRate = 1500;
    std::int32_t turnAcceleration = 0;
    std::int32_t turnDeceleration = 0;
    // Set by the service: the keys do not change the heading.
    std::int32_t turningLocked = 0;
    // Down to the ground found by the pick, 0 standing; minus the height
    // above the floor (at most -1) when the pick found nothing.
    float heightAboveGround = 0.0f;
    // The fixture found above the player by the ceiling pick, 0 none.
    std::int32_t fixtureUnderPlayer = 0;
    // The camera's world position, stored by the world update each frame
    // and read by the tree update.
    float cameraX = 0.0f;
    float cameraY = 0.0f;
    float cameraZ = 0.0f;
};

// The movement constants of the run.
struct MovementTuning {
    std::int32_t gravity = 500;
    std::int32_t maxTurnRate = 1500;
    std::int32_t turnAcceleration = 10000;
    std::int32_t turnDeceleration = 30000;

    bool operator==(const MovementTuning&) const = default;
};

// The ground target the player places with its key and the mouse.
struct GroundTargetState {
    float distance = 0.0f;      // ahead of the player, 0..1600
    float heightOffset = 0.0f;  // -4000..4000
    float x = 0.0f, y = 0.0f, z = 0.0f;
    std::int32_t holdTimer = 0;
    std::int32_t placing = 0;
    std::int32_t markerCountdown = 0;

    bool operator==(const GroundTargetState&) const = default;
};

// Countdowns in ms of the control step, lowered by the frame time and held
// at 0.
struct PlayerControlTimers {
    std::int32_t interaction = 0;
    std::int32_t jump = 0;
    std::int32_t dismount = 0;
    std::int32_t targetCycling = 0;
    std::int32_t combatToggle = 0;
    std::int32_t reply = 0;
    std::int32_t chatHistory = 0;
    std::int32_t use = 0;
    std::int32_t movementFreeze = 0;
    std::int32_t deathFreeze = 0;
    std::int32_t mountDismiss = 0;
    // Until the next information request is allowed.
    std::int32_t delve = 0;
    std::uint64_t lastJumpPointRequest = 0;
    std::uint8_t steep = 0;
    std::uint8_t steepBefore = 0;
    std::uint8_t wading = 0;
    std::uint8_t wadingBefore = 0;

    bool operator==(const PlayerControlTimers&) const = default;
};

// Auto-run states.
inline constexpr std::int32_t kAutoRunOff = 0;
inline constexpr std::int32_t kAutoRunOn = 1;
inline constexpr std::int32_t kAutoRunStarting = 2;

// What the control step keeps from frame to frame.
// What the player chose to see and where the chat recall stands: a world's
// end keeps them, as zone changes do.
struct PlayerViewChoices {
    // The screenshot frame-time cap, 0 none.
    std::int32_t frameTimeCap = 0;
    // The side panel the panel keys opened last, 0 none.
    std::int32_t sidePanel = 0;
    // 0 compass hidden, 1 and 2 shown in its first or second style.
    std::int32_t compassMode = 0;
    // 0 performance meter hidden, 1 and 2 shown in its first or second style.
    std::int32_t performanceMeterMode = 0;
    // The chat history entry recalled last, 0 the newest, -1 none since a send.
    std::int32_t historyEntry = 0;
    // The reply name taken last, 0 the newest sender.
    std::int32_t replyEntry = 0;

    bool operator==(const PlayerViewChoices&) const = default;
};

struct ControlStepState {
    std::int32_t autoRun = kAutoRunOff;
    std::uint8_t flyToggle = 0;
    std::uint8_t panCamera = 0;
    std::int32_t autoForward = 0;  // 1 forward, -1 backwards, 0 none
    // 0x11 while strafing left, 0x22 right.
    std::uint32_t strafeLatch = 0;
    std::int32_t lastMouseLookHeld = 0;
    // The use type (1 or 2) the use keys chose; it holds while the use
    // countdown runs.
    std::int32_t useMode = 0;
    // Set while the player's z is at or below the water surface, and while
    // the player dives; the water state reads them for its sounds.
    std::uint8_t belowWaterSurface = 0;
    std::uint8_t divingBefore = 0;
    // Set when moving stood the sitting player up.
    // provisional: nothing names what reads the stood-up marker.
    std::uint8_t stoodUp = 0;

    bool operator==(const ControlStepState&) const = default;
};

// The use type an item use from a quick bar sends: the use keys' mode while
// their countdown runs, else 0.
std::int32_t ItemUseMode();

inline constexpr int kPlayerStatCount = 158;
// Entries of the player's stats that the session messages write.
inline constexpr int kSessionIdStat = 118;
inline constexpr int kSessionValueStat = 119;
inline constexpr int kOwnServerIdStat = 154;

// The records of the run (nullptr while not created).
struct PlayerRecords {
    PlayerState* state = nullptr;
    PlayerControlRecord* control = nullptr;
    PlayerNameRecord* name = nullptr;
    PlayerMotion* motion = nullptr;
    std::int32_t* stats = nullptr;  // kPlayerStatCount entries
};

// Entry index of the player's stats; 0 when out of range or not created.
std::int32_t GetPlayerStat(int index);
void SetPlayerStat(int index, std::int64_t value);

#pragma once

#include <array>
#include <cstdint>

// The per-frame input records: the command cells that the player control
// step acts on, built from the key bindings, the key tables and the mouse;
// and the quick binds whose keys went down.

inline constexpr int kCommandCellCount = 109;

// Cells of the command record (held times in 0.1 ms, clamped to the frame's
// duration; pressed flags 0/1).
enum CommandCell : int {
    kCellForward = 0,
    kCellBack = 1,
    kCellTurnLeft = 2,
    kCellTurnRight = 3,
    kCellJump = 4,
    kCellWalk = 5,
    kCellHelp = 6,
    kCellSlideRight = 9,
    kCellSlideLeft = 10,
    kCellDown = 11,
    kCellNumberSlot = 12,
    kCellOpen = 13,
    kCellLookUp = 14,
    kCellLookDown = 15,
    kCellResetCamera = 16,
    kCellFlyToggle = 17,
    kCellMouseLookToggle = 20,
    kCellScreenshot = 22,
    kCellTorch = 23,
    kCellToggleNames = 24,
    kCellLookHeading = 26,
    kCellLookPitch = 27,
    kCellToggleInterface = 30,
    kCellGet = 38,
    kCellChatLog = 39,
    kCellEscape = 40,
    // Chat page up and down, system page up and down.
    kCellChatPageUp = 41,
    kCellSystemPageDown = 44,
    kCellWaitEscape = 45,
    kCellPanCamera = 46,
    kCellGroundTarget = 47,
    kCellNextCameraMode = 48,
    kCellRunLock = 56,
    kCellSit = 57,
    kCellLineLeft = 58,
    kCellLineRight = 59,
    kCellLastAttacker = 60,
    kCellTargetObject = 61,
    kCellTargetFriend = 62,
    kCellTargetEnemy = 63,
    kCellCombatMode = 64,
    kCellReply = 65,
    kCellUseItem = 66,
    kCellHistoryOlder = 67,
    kCellHistoryNewer = 68,
    // The group member keys 1..8.
    kCellFirstGroupMember = 69,
    kCellLastGroupMember = 76,
    kCellPerformanceMeter = 77,
    kCellCompass = 78,
    kCellInformation = 79,
    kCellCraft = 80,
    // The side panels' keys.
    kCellStatsPanel = 81,
    kCellSpellsPanel = 82,
    kCellSkillsPanel = 83,
    kCellCombatPanel = 84,
    kCellInventoryPanel = 85,
    kCellGroupPanel = 86,
    kCellSell = 87,
    kCellDestroy = 88,
    kCellConsider = 89,
    kCellMouseLookHeld = 90,
    kCellFollow = 91,
    kCellStick = 92,
    kCellFace = 93,
    kCellSprint = 94,
    kCellCommandWindow = 95,
    kCellRightHandWeapon = 96,
    kCellTwoHandedWeapon = 97,
    kCellRangedWeapon = 98,
    kCellUseItemSecond = 99,
    kCellNearestLoot = 101,
    kCellMousePanHeld = 102,
    kCellMapWindow = 103,
    kCellRealmWarMap = 104,
    kCellQuestJournal = 105,
    kCellCapturedKey = 107,
    kCellCapturedMask = 108,
};

// Leave-request values of a record: 2 leaves the world.
inline constexpr std::int32_t kLeaveWorldRequest = 2;

struct CommandInput {
    std::array<std::int32_t, kCommandCellCount> cells{};
    // The frame's duration in 0.1 ms, measured by the build.
    std::int32_t frameDuration = 0;
    // 2 when the player asks to leave the world; non-zero after Escape in
    // the connect and wait loops.
    std::int32_t leaveRequest = 0;
    // The modifier mask held when the build read the keys: the steps that
    // act on this frame's keys and clicks take it from here.
    std::uint8_t modifiers = 0;

    std::int32_t& operator[](int cell) { return cells[static_cast<std::size_t>(cell)]; }
    std::int32_t operator[](int cell) const { return cells[static_cast<std::size_t>(cell)]; }
};
using InputRecord = CommandInput;

inline constexpr int kQuickBindInputCount = 20;

// Bank (1..10), slot (0..9) and quickbar (0..2) of each quick bind whose key
// went down this frame; bank 0 for none.
struct QuickBindInput {
    std::array<std::int32_t, kQuickBindInputCount> bank{};
    std::array<std::int32_t, kQuickBindInputCount> slot{};
    std::array<std::int32_t, kQuickBindInputCount> quickbar{};
};
using CommandRecord = QuickBindInput;

// Reads one action's binding: pressed since the last read with exactly
// that modifier mask; held time with that mask; held time with any mask
// (ignoreCursor: mouse buttons count while the cursor is shown).
int ActionPressed(int action, int mask);
std::uint32_t ActionHeldTime(int mask, int action);
std::uint32_t ActionHeld(int action, bool ignoreCursor);

// The in-world build from the bindings (the record starts zeroed).
void BuildWorldInput(CommandInput& input, QuickBindInput& quickBinds);
// The connect and wait loops' fixed keys.
void BuildWaitInput(CommandInput& input);
// While chat entry is on only the arrow keys move.
void BuildChatEntryInput(CommandInput& input);
// The mouse-look heading and pitch, after either in-world build.
void ApplyMouseLook(CommandInput& input);
// The quick binds whose keys went down with exactly the mask.
void BuildQuickBindInput(QuickBindInput& quickBinds, int mask);

// The frame's steps under the names the world session calls: zero the
// records and build them (in the world, in chat entry, in the wait loops),
// apply mouse look, and use the quick binds of the frame.
void BuildInputRecord(InputRecord& record, CommandRecord& commands);
void BuildChatModeInputRecord(InputRecord& record);
void BuildKeyboardInputRecord(InputRecord& record);
inline void PostProcessInput(InputRecord& record) { ApplyMouseLook(record); }
void ApplyCommandKeys(CommandRecord& commands);
// Uses the quickbar slot of every quick bind whose key went down.
void UseQuickBindKeys(const QuickBindInput& quickBinds);

#pragma once

#include <cstdint>

#include "ui/windows/group/group_finder_classes.h"

// The group finder window's state: checked classes, purpose and time
// choices, master-level steps, option, level range and purpose flag, and
// what its buttons do with it. The window shows it; the group search
// messages read it.

inline constexpr int kGroupSearchMessageSize = 124;
inline constexpr int kMasterLevelSteps = 11;
inline constexpr int kLowestGroupLevel = 1;
inline constexpr int kHighestGroupLevel = 50;

// UI events the window posts.
enum GroupFinderEvent : int {
    kGroupFinderNoEvent = 0,
    kGroupModeOn = 143,
    kGroupModeOff = 144,
    kGroupSearchFlagged = 145,
    kGroupSearchPlain = 146,
    kGroupSearchSecondPlain = 147,
    kGroupSearchSecondFlagged = 148,
};

struct GroupFinderChoices {
    ClassLists classes;
    bool classChecks[kClassListEntries] = {};
    bool stepChecks[kMasterLevelSteps] = {};
    int purpose = 0;
    int time = 0;
    bool option = false;
    int minimumLevel = kLowestGroupLevel;
    int maximumLevel = kHighestGroupLevel;
    int purposeFlag = 0;
    int groupMode = -1;

    // The lists of all realms for server rule types 1 and 3, else the
    // player's realm.
    void LoadClasses(int serverRuleType, int playerRealm);
    bool AnyListedClassChecked() const;
    void CheckAllClasses(bool checked);
    bool AnyStepChecked() const;
    // The master level a purpose choice names (1..9), 0 for none.
    static int MasterLevelOfPurpose(int purpose);

    // Minimum or maximum up or down by 1, or by 5 with Shift; within 1..50.
    void StepMinimum(int delta);
    void StepMaximum(int delta);
    void SetDefaultLevelRange(int playerLevel);
    // Reset: all classes on, purpose and time 0, steps and option off, the
    // default level range.
    void Reset(int playerLevel);

    // The mode button's event.
    int ModeEvent() const { return groupMode != 0 ? kGroupModeOff : kGroupModeOn; }
    // Submit: defaults the classes (and for a master-level purpose the
    // steps) to all on when none is checked, telling which through the two
    // flags, and gives the search event (none for modes other than 0 and 2).
    struct Submission {
        int event = kGroupFinderNoEvent;
        bool defaultedClasses = false;
        bool defaultedSteps = false;
    };
    Submission Submit();

    // Byte 1 + class id set for each checked listed class (bytes 1..100).
    void WriteClassFlags(std::uint8_t (&message)[kGroupSearchMessageSize]) const;
    // Time (101), purpose (102) and, for master-level purposes, the step
    // flags 1..11 (104..114).
    void WriteClassFilter(std::uint8_t (&message)[kGroupSearchMessageSize]) const;
    // Option (118), minimum (119) and maximum level (120).
    void WriteSearchFilter(std::uint8_t (&message)[kGroupSearchMessageSize]) const;
};

// The label of master-level step 1..10 of a master level: "ML%d.%d".
void MasterLevelStepLabel(int masterLevel, int step, char (&out)[16]);

/*
 * Edits the group finder's choices and encodes them into the search message. Check flags match the
 * class list by position, so the list has to be loaded before they mean anything. Submit fills in
 * empty selections, and the writers then copy the state into separate byte ranges without
 * validating it again.
 */
#include "ui/windows/group/group_finder_choices.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

constexpr int kClassFlagsFirst = 1;
constexpr int kClassFlagsLast = 100;
constexpr int kTimeByte = 101;
constexpr int kPurposeByte = 102;
constexpr int kStepBytesFirst = 104;
constexpr int kOptionByte = 118;
constexpr int kMinimumByte = 119;
constexpr int kMaximumByte = 120;

}  // namespace

// Leaves classChecks alone: a check belongs to a list position, so after a different list is
// loaded it applies to whichever class now stands there.
void GroupFinderChoices::LoadClasses(int serverRuleType, int playerRealm) {
    if (serverRuleType == 1 || serverRuleType == 3) {
        LoadAllClassLists(classes);
    } else {
        LoadClassList(playerRealm, classes);
    }
}

// Looks only at the listed entries, because CheckAllClasses also sets flags past the end of the
// list. An empty list gives false.
bool GroupFinderChoices::AnyListedClassChecked() const {
    for (int i = 0; i < classes.count; ++i)
        if (classChecks[i]) return true;
    return false;
}

void GroupFinderChoices::CheckAllClasses(bool checked) { std::fill(std::begin(classChecks), std::end(classChecks), checked); }

bool GroupFinderChoices::AnyStepChecked() const {
    return std::any_of(std::begin(stepChecks), std::end(stepChecks), [](bool checked) { return checked; });
}

// The first master-level purpose gives 1, the one eight above it gives 9, and anything outside
// that span gives 0.
int GroupFinderChoices::MasterLevelOfPurpose(int purpose) {
    const int level = purpose - (kFirstMasterLevelPurpose - 1);
    return purpose >= kFirstMasterLevelPurpose && level <= 9 ? level : 0;
}

void GroupFinderChoices::StepMinimum(int delta) {
    // The sum is clamped, so 48 plus 5 stops at 50.
    minimumLevel = std::clamp(minimumLevel + delta, kLowestGroupLevel, kHighestGroupLevel);
}

void GroupFinderChoices::StepMaximum(int delta) {
    maximumLevel = std::clamp(maximumLevel + delta, kLowestGroupLevel, kHighestGroupLevel);
}

void GroupFinderChoices::SetDefaultLevelRange(int playerLevel) {
    const LevelRange range = GroupLevelRange(playerLevel);
    minimumLevel = range.minimum;
    maximumLevel = range.maximum;
}

// The class lists, purposeFlag and groupMode keep their values.
void GroupFinderChoices::Reset(int playerLevel) {
    CheckAllClasses(true);
    purpose = 0;
    time = 0;
    std::fill(std::begin(stepChecks), std::end(stepChecks), false);
    option = false;
    SetDefaultLevelRange(playerLevel);
}

// Changes the stored checks, not just the result, so the writers see the defaults afterwards.
GroupFinderChoices::Submission GroupFinderChoices::Submit() {
    Submission result;
    if (!AnyListedClassChecked()) {
        CheckAllClasses(true);
        result.defaultedClasses = true;
    }
    if (purpose >= kFirstMasterLevelPurpose && !AnyStepChecked()) {
        std::fill(std::begin(stepChecks), std::end(stepChecks), true);
        result.defaultedSteps = true;
    }
    // Mode 0 with a nonzero flag gives 145, and mode 2 with a zero flag gives 147. The initial
    // mode -1 posts nothing, though the defaults above still apply.
    if (groupMode == 0) result.event = purposeFlag != 0 ? kGroupSearchFlagged : kGroupSearchPlain;
    if (groupMode == 2) result.event = purposeFlag != 0 ? kGroupSearchSecondFlagged : kGroupSearchSecondPlain;
    return result;
}

void GroupFinderChoices::WriteClassFlags(std::uint8_t (&message)[kGroupSearchMessageSize]) const {
    // Only the first four bytes are cleared; later ones are only ever set to 1, so the caller must
    // pass a zeroed buffer.
    std::fill(message, message + 4, std::uint8_t{0});
    for (int i = 0; i < classes.count; ++i) {
        const int at = kClassFlagsFirst + classes.entries[i].classId;
        // Class id 0 lands in byte 1 and 99 in byte 100; other ids are dropped, which protects the
        // time byte at 101.
        if (classChecks[i] && at >= kClassFlagsFirst && at <= kClassFlagsLast) message[at] = 1;
    }
}

void GroupFinderChoices::WriteClassFilter(std::uint8_t (&message)[kGroupSearchMessageSize]) const {
    WriteClassFlags(message);
    message[kTimeByte] = static_cast<std::uint8_t>(time);
    message[kPurposeByte] = static_cast<std::uint8_t>(purpose);
    // Steps left checked from an earlier master-level purpose are written as 0 once another
    // purpose is chosen.
    for (int step = 0; step < kMasterLevelSteps; ++step)
        message[kStepBytesFirst + step] = purpose >= kFirstMasterLevelPurpose && stepChecks[step] ? 1 : 0;
}

void GroupFinderChoices::WriteSearchFilter(std::uint8_t (&message)[kGroupSearchMessageSize]) const {
    message[kOptionByte] = option ? 1 : 0;
    message[kMinimumByte] = static_cast<std::uint8_t>(minimumLevel);
    message[kMaximumByte] = static_cast<std::uint8_t>(maximumLevel);
}

void MasterLevelStepLabel(int masterLevel, int step, char (&out)[16]) {
    std::snprintf(out, sizeof out, "ML%d.%d", masterLevel, step);
}

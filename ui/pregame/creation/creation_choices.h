#pragma once

#include <string>
#include <vector>

#include "ui/pregame/creation/stat_points.h"

// Everything chosen on the creation screen for one realm; the records of the
// three realms outlive the screen.
struct CreationChoices {
    bool initialised = false;
    std::string name;
    int race = 0;    // index into the realm's race list
    int baseClass = 0;  // index into the realm's base-class list
    int gender = 0;
    int size = 0;    // 0 small, 1 medium, 2 large
    int classicFace = 0;
    int classicColour = 0;
    int tutorial = 0;
    StatAllocation stats;
    int morphs[5] = {4, 4, 4, 4, 4};
    int morphSpare = 4;
    int hairStyle = 0;
    int face = 0;
    int tattoo = 0;
    int eyeColour = 0;
    int skinTone = 0;
    int hairColour = 0;
};
// The record of realm 1-3 (realm 1's for others).
CreationChoices& CreationChoicesOf(int realm);

// The name lists of the appearance choice sets 1-63 of fig3descriptions.csv:
// faces, hair styles, tattoos, sizes and shape names.
enum ChoiceList : int { kFaces = 0, kHairStyles, kTattoos, kSizes, kShapes, kChoiceLists };
inline constexpr int kChoiceSets = 63;
struct ChoiceSets {
    std::vector<std::string> lists[kChoiceSets + 1][kChoiceLists];
    // Reads the CSV text: 2 header lines, then rows of set, kind, an ignored
    // field and 25 names; rows out of range are skipped.
    void Read(const std::string& csvText);
    // Non-empty names of a list of a set (faces at most 8); 0 outside 1-63.
    int Count(int set, int list) const;
    // The name at an index; none outside the list or the sets.
    const std::string* Name(int set, int list, int index) const;
};

// The choosers of the appearance page. Each returns the creation action: 2
// when the choice was taken (rebuild the figure), 0 when it was ignored.
struct AppearanceCounts {
    int faces = 0;
    int hairStyles = 0;
    int tattoos = 0;
};
enum ChooserStep : int { kChooseSet = 0, kChooseNext = 1, kChoosePrevious = 2 };
int ChooseFace(CreationChoices& c, bool newFigures, const AppearanceCounts& counts, ChooserStep step, int value);
int ChooseHairStyle(CreationChoices& c, const AppearanceCounts& counts, ChooserStep step, int value);
int ChooseTattoo(CreationChoices& c, bool newFigures, const AppearanceCounts& counts, ChooserStep step, int value);
int ChooseSize(CreationChoices& c, ChooserStep step, int value);
int ChooseEyeColour(CreationChoices& c, int value, bool vampiir);
int ChooseSkinTone(CreationChoices& c, int value, bool vampiir);
int ChooseHairColour(CreationChoices& c, bool newFigures, ChooserStep step, int value);

// The 91-byte result handed to the slot records and the 44-byte choice the
// preview figure reads.
inline constexpr int kCreationResultSize = 91;
inline constexpr int kAppearanceChoiceSize = 44;
void FillCreationResult(const CreationChoices& c, int raceId, int classId, unsigned char (&out)[kCreationResultSize]);
void FillAppearanceChoice(const CreationChoices& c, int raceId, unsigned char (&out)[kAppearanceChoiceSize]);

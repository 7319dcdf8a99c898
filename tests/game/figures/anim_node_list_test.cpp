/*
 * Loads lists of bone names from text files and checks which lines get a slot, in file order, and
 * what the name and foot lookups return afterwards. Each load replaces the list that the lookups
 * read.
 */
#include "game/figures/animation/anim_node_list.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/util/testing/temp_folder.h"
#include "util/folders/data_folders.h"

namespace {

class AnimNodeList : public ::testing::Test {
protected:
    void SetUp() override { SetUserFolders(folder_.Path().c_str(), folder_.Path().c_str()); }
    int Load(const std::string& text) { return LoadAnimNodes(folder_.Write("animnode.dat", text).c_str()); }

    TempFolder folder_;
};

// The line that starts with a blank is passed over like the comments, so "Bip01 L Foot" gets slot
// 1 and not 2.
TEST_F(AnimNodeList, CommentsBlanksAndEmptyLinesTakeNoSlot)
{
    EXPECT_EQ(Load("# bones\nBip01\n\n Bip01 Indented\n;note\nBip01 L Foot\r\nBip01 R Foot\n"), 3);
    EXPECT_STREQ(GetAnimNodeName(0), "Bip01");
    EXPECT_STREQ(GetAnimNodeName(1), "Bip01 L Foot") << "a CR LF line end reads as a plain one";
    EXPECT_EQ(GetLeftFootSlot(), 1);
    EXPECT_EQ(GetRightFootSlot(), 2);
    EXPECT_STREQ(GetAnimNodeName(3), "");
    EXPECT_NE(folder_.Read(folder_ / "animnode.log").find("Loaded 3 AnimNodes from ["), std::string::npos);
}

// Bone 0 to Bone 195 fill the 196 slots; the remaining 14 lines are dropped, and a slot past the
// end reads as an empty name.
TEST_F(AnimNodeList, LinesBeyondTheListsRoomAreLeftOut)
{
    std::string text;
    for (int i = 0; i < 210; ++i)
        text += "Bone " + std::to_string(i) + "\n";
    EXPECT_EQ(Load(text), kAnimNodeSlots);
    EXPECT_STREQ(GetAnimNodeName(kAnimNodeSlots - 1), "Bone 195");
    EXPECT_STREQ(GetAnimNodeName(kAnimNodeSlots), "");
}

// The 100 characters and the line end are read as 79 and 22. Each piece loses its last character,
// leaving 78 and 21: an x is lost from the first, the line end from the second.
TEST_F(AnimNodeList, ALongLineIsReadInPiecesThatEachLoseTheirLastCharacter)
{
    const std::string kLong(100, 'x');
    EXPECT_EQ(Load(kLong + "\n"), 2);
    EXPECT_EQ(std::string(GetAnimNodeName(0)), std::string(78, 'x'));
    EXPECT_EQ(std::string(GetAnimNodeName(1)), std::string(21, 'x'));
    EXPECT_EQ(Load(""), 0);
    EXPECT_EQ(LoadAnimNodes((folder_ / "missing.dat").c_str()), 0);
}

TEST_F(AnimNodeList, ADataNameWithBackslashesAndAnyCaseReadsTheFile)
{
    folder_.Write("Figures/animnode.dat", "Bip01\nBip01 Head\n");
    EXPECT_EQ(LoadAnimNodes((folder_.Path() + "\\figures\\ANIMNODE.Dat").c_str()), 2);
    EXPECT_STREQ(GetAnimNodeName(1), "Bip01 Head");
}

}  // namespace

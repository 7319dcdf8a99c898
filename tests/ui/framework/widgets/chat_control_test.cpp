/*
 * Checks how ChatControl turns the messages of a ChatLineBuffer into wrapped lines, labels and one
 * set of glyph quads. A test makes a chat, adds messages to the buffer and calls Update, which
 * takes them over; Draw is needed only where the glyph set is examined. Scroll positions count
 * lines back from the newest, so 0 is the bottom, and following is a separate state from the
 * position. The chat holds pointers to the fixture's buffer and window, and so must not outlive
 * the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "tests/ui/framework/support/template_folder.h"
#include "tests/ui/framework/support/widget_store.h"
#include "ui/framework/data/chat_line_buffer.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/draw/screen_quad.h"
#include "ui/framework/text/color_text_block.h"
#include "ui/framework/widgets/text/chat_control.h"
#include "ui/framework/widgets/label.h"

namespace {

// A 200 by 56 chat with text offsets 4 and line padding 2: 4 lines of the
// 8-pixel font, wrapped at 200 - 8 - 16 = 176 pixels (22 characters).
struct ChatFixture : ::testing::Test {
    // The names set here are looked up when a chat is made, so they have to match templates that
    // kParts holds.
    ChatFixture()
    {
        auto spChat = std::make_unique<ChatControlTemplate>();
        CopyName32(spChat->fontName, "font");
        CopyName32(spChat->scrollbarTemplate, "bar");
        CopyName32(spChat->backgroundTemplate, "frame");
        kParts.store.AddTemplate<ChatControlTemplate>("chat", std::move(spChat));
    }

    // The control id 5 is what the window's notes report, as in "click 5".
    std::unique_ptr<ChatControl> Make(int iWidth = 200, int iHeight = 56)
    {
        return kParts.factory.CreateChatControl("chat", 5, UIPoint{0, 0}, iWidth, iHeight, 2, UIPoint{4, 4}, &kBuffer,
                                              &kWindow, 0);
    }

    // Texts run from the top row to the bottom one, so back() is the newest line on show.
    std::vector<std::string> Shown(const ChatControl& kChat) const
    {
        std::vector<std::string> kTexts;
        for (const Label* pkLabel : kChat.GetShownLabels())
            kTexts.push_back(pkLabel->GetNarrowText());
        return kTexts;
    }

    // Adding only fills the buffer; the chat shows the message after its next Update. The default
    // time outlasts the fade step used in these tests.
    void Add(const std::string& kText, float fTime = ChatLineBuffer::kDisplayTime, int iType = 0)
    {
        kBuffer.AddLine(kText.c_str(), fTime, iType);
    }

    TemplateFolder kFolder;
    WidgetStore kParts;
    RecordingWindow kWindow;
    ChatLineBuffer kBuffer;
};

TEST_F(ChatFixture, FadedLinesLeaveTheFollowingViewAndComeBackWhenScrolling)
{
    auto spChat = Make();
    spChat->SetShowAll(false);
    Add("old", 5.0f);
    Add("new");
    spChat->Update();
    EXPECT_EQ(Shown(*spChat), (std::vector<std::string>{"old", "new"}));
    // A step of 10 uses up the 5 given to "old" but not the default time of "new".
    spChat->Fade(10.0f);
    spChat->Update();
    EXPECT_EQ(Shown(*spChat), (std::vector<std::string>{"new"}));
    // The newest line stays at the bottom row.
    EXPECT_EQ(spChat->GetShownLabels().back()->GetPosition(), (UIPoint{4, 56 - 2 - 10}));
    // Two lines do not fill the four rows, so there is nothing to scroll to and the position stays
    // 0. The call still ends following, and that alone brings the faded line back.
    spChat->ScrollUp();
    EXPECT_EQ(spChat->GetScrollPosition(), 0);
    EXPECT_FALSE(spChat->IsFollowing());
    EXPECT_EQ(Shown(*spChat), (std::vector<std::string>{"old", "new"}));
}

TEST_F(ChatFixture, ANewLineMovesTheShownLabelsAndWritesOnlyItsOwn)
{
    auto spChat = Make();
    DataStoreColor kRed{1.0f, 0.0f, 0.0f, 1.0f, true, 0};
    spChat->SetTypeColor(1, &kRed);
    for (int i = 0; i < 4; ++i)
        Add("line " + std::to_string(i));
    spChat->Update();
    // Labels are compared by address, which shows whether a label was moved or another one was
    // written.
    const std::vector<const Label*> kBefore = spChat->GetShownLabels();
    Add("line 4", ChatLineBuffer::kDisplayTime, 1);
    spChat->Update();
    const std::vector<const Label*> kAfter = spChat->GetShownLabels();
    EXPECT_EQ(Shown(*spChat), (std::vector<std::string>{"line 1", "line 2", "line 3", "line 4"}));
    // Lines 1 to 3 keep their labels, one row higher; the new line takes a
    // spare label.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(kAfter[static_cast<size_t>(i)], kBefore[static_cast<size_t>(i + 1)]) << i;
        // Rows are 12 pixels apart and start at 8, so the four tops are 8, 20, 32 and 44.
        EXPECT_EQ(kAfter[static_cast<size_t>(i)]->GetPosition().y, 8 + 12 * i) << i;
    }
    // The former second label is now on the top row, so the new line must not have taken it.
    EXPECT_NE(kAfter[3], kBefore[1]);
    EXPECT_EQ(kAfter[3]->GetColor().r, 1.0f);
    EXPECT_EQ(kAfter[3]->GetColor().g, 0.0f);
    EXPECT_EQ(kAfter[2]->GetColor().g, 1.0f) << "an uncoloured line stays white";
}

TEST_F(ChatFixture, ScrollingBackAndToTheBottomWithShowAll)
{
    auto spChat = Make();
    for (int i = 0; i < 10; ++i)
        Add("line " + std::to_string(i));
    spChat->Update();
    EXPECT_EQ(spChat->GetTotalLines(), 10);
    EXPECT_EQ(Shown(*spChat).back(), "line 9");
    spChat->SetScrollPosition(3);
    spChat->Update();
    EXPECT_FALSE(spChat->IsFollowing());
    EXPECT_EQ(Shown(*spChat), (std::vector<std::string>{"line 3", "line 4", "line 5", "line 6"}));
    // Beyond the oldest page the position is held at it.
    spChat->SetScrollPosition(50);
    // Ten lines with four visible leave 10 - 4 = 6 as the furthest position.
    EXPECT_EQ(spChat->GetScrollPosition(), 6);
    spChat->SetScrollPosition(0);
    // Getting back to 0 by position is enough to follow again.
    EXPECT_TRUE(spChat->IsFollowing());
}

TEST_F(ChatFixture, ALockedPaneKeepsItsLinesAsNewOnesArriveAndUnlockingFollowsAgain)
{
    auto spChat = Make();
    std::array<bool, ChatControl::kTypes> kFilter{};
    kFilter.fill(true);
    kFilter[3] = false;
    spChat->SetFilter(kFilter);
    for (int i = 0; i < 4; ++i)
        Add("line " + std::to_string(i));
    spChat->Update();
    spChat->SetScrollLock(true);
    Add("line 4");
    Add("hidden", ChatLineBuffer::kDisplayTime, 3);
    // The two words need 41 characters with the space, more than the 22 of a row, so this message
    // makes two lines.
    Add(std::string(20, 'a') + " " + std::string(20, 'b'));
    spChat->Update();
    // Three shown lines arrived (the filtered one does not count).
    EXPECT_EQ(spChat->GetScrollPosition(), 3);
    EXPECT_FALSE(spChat->IsFollowing());
    EXPECT_EQ(Shown(*spChat), (std::vector<std::string>{"line 0", "line 1", "line 2", "line 3"}));
    // Once the oldest line is at the top the view moves no further back.
    for (int i = 5; i < 9; ++i)
        Add("line " + std::to_string(i));
    spChat->Update();
    // By now 4 + 1 + 2 + 4 = 11 lines can be shown, so the limit is 11 - 4 = 7. The hidden message
    // counts in neither number.
    EXPECT_EQ(spChat->GetScrollPosition(), spChat->GetTotalLines() - spChat->GetVisibleLines());
    EXPECT_EQ(Shown(*spChat).front(), "line 0");

    spChat->SetScrollLock(false);
    spChat->Update();
    EXPECT_EQ(spChat->GetScrollPosition(), 0);
    EXPECT_TRUE(spChat->IsFollowing());
    EXPECT_EQ(Shown(*spChat).back(), "line 8");
}

TEST_F(ChatFixture, TheShownLinesDrawAsOneSetOfGlyphsGatheredAgainWhenTheyChange)
{
    auto spChat = Make();
    for (int i = 0; i < 4; ++i)
        Add("line " + std::to_string(i));
    spChat->Update();
    spChat->Draw(nullptr);
    // The glyphs of the shown labels, bottom to top, as they stand.
    auto kGathered = [&] {
        std::vector<NiVec3> kPositions;
        const std::vector<const Label*> kLabels = spChat->GetShownLabels();
        for (auto it = kLabels.rbegin(); it != kLabels.rend(); ++it) {
            const Label* pkLabel = *it;
            const ScreenQuad* pkQuads = pkLabel->GetTextBlock()->GetQuads();
            kPositions.insert(kPositions.end(), pkQuads->GetPositions(),
                              pkQuads->GetPositions() + 4 * pkQuads->GetUsedCount());
        }
        return kPositions;
    };
    // The set draws every quad of its capacity: those past the used ones
    // must be empty.
    auto kDrawn = [&] {
        const ScreenQuad* pkGlyphs = spChat->GetShownGlyphs();
        const NiVec3* pkEnd = pkGlyphs->GetPositions() + 4 * pkGlyphs->GetCapacity();
        const NiVec3* pkUsedEnd = pkGlyphs->GetPositions() + 4 * pkGlyphs->GetUsedCount();
        EXPECT_TRUE(std::all_of(pkUsedEnd, pkEnd, [](const NiVec3& kP) { return kP == NiVec3(0.0f, 0.0f, 0.0f); }));
        return std::vector<NiVec3>(pkGlyphs->GetPositions(), pkUsedEnd);
    };
    ASSERT_NE(spChat->GetShownGlyphs(), nullptr);
    EXPECT_EQ(spChat->GetShownGlyphs()->GetUsedCount(), 4 * 6);
    // No more quads than the shown lines hold, in whole steps.
    EXPECT_EQ(spChat->GetShownGlyphs()->GetCapacity(), ChatControl::kGlyphStep);
    EXPECT_EQ(kDrawn(), kGathered());

    Add("a longer line 4");
    spChat->Update();
    spChat->Draw(nullptr);
    EXPECT_EQ(spChat->GetShownGlyphs()->GetUsedCount(), 3 * 6 + 15);
    EXPECT_EQ(kDrawn(), kGathered());

    spChat->SetScreenOrigin(UIPoint{100, 200});
    spChat->SetTextAlpha(0.5f);
    spChat->Draw(nullptr);
    // Neither a move nor a change of alpha adds a line, yet both have to reach the gathered copy
    // at the next draw.
    EXPECT_EQ(kDrawn(), kGathered());
    EXPECT_EQ(spChat->GetShownGlyphs()->GetColors()[0].a, 0.5f);

    // Lines needing more than the set holds: it grows by a step.
    for (int i = 0; i < 4; ++i)
        Add("twenty characters " + std::to_string(10 + i));
    spChat->Update();
    spChat->Draw(nullptr);
    // Each text is 18 characters plus a two-digit number, so 80 quads are needed, which is more
    // than one step and no more than two.
    EXPECT_EQ(spChat->GetShownGlyphs()->GetUsedCount(), 4 * 20);
    EXPECT_EQ(spChat->GetShownGlyphs()->GetCapacity(), 2 * ChatControl::kGlyphStep);
    EXPECT_EQ(kDrawn(), kGathered());
}

TEST_F(ChatFixture, MessagesWrapIntoPooledRecords)
{
    auto spChat = Make();
    Add(std::string(20, 'a') + " " + std::string(20, 'b') + " " + std::string(20, 'c'));
    spChat->Update();
    // Any two of the words with their space need 41 characters against 22 in a row, so each word
    // gets its own record. The space at a break is dropped, and all three records keep the index
    // of their message.
    ASSERT_EQ(spChat->GetUsedLineCount(), 3);
    EXPECT_EQ(spChat->GetUsedLine(1).text, std::string(20, 'b'));
    EXPECT_EQ(spChat->GetUsedLine(2).messageIndex, 0);
    for (int i = 0; i < ChatControl::kPoolSize; ++i)
        Add("x");
    spChat->Update();
    // The pool is full: the oldest lines made room.
    EXPECT_EQ(spChat->GetUsedLineCount(), ChatControl::kPoolSize);
    EXPECT_EQ(spChat->GetUsedLine(0).messageIndex, 1);
    // Message 0 gave three records and the kPoolSize short messages one each, so those fill the
    // pool exactly. All three records of message 0 are gone, leaving indices 1 to kPoolSize.
    EXPECT_EQ(spChat->GetUsedLine(ChatControl::kPoolSize - 1).messageIndex, ChatControl::kPoolSize);
}

TEST_F(ChatFixture, FilteredTypesAreNeitherShownNorCounted)
{
    auto spChat = Make();
    Add("say", ChatLineBuffer::kDisplayTime, 0);
    Add("tell", ChatLineBuffer::kDisplayTime, 5);
    Add("bad type", ChatLineBuffer::kDisplayTime, 70);
    spChat->Update();
    // The message of type 70 makes no line even with no filter set, so two of the three messages
    // count.
    EXPECT_EQ(spChat->GetTotalLines(), 2);
    std::array<bool, ChatControl::kTypes> kFilter;
    kFilter.fill(true);
    kFilter[5] = false;
    spChat->SetFilter(kFilter);
    // The filter applies to lines already taken over, without another Update.
    EXPECT_EQ(spChat->GetTotalLines(), 1);
    EXPECT_EQ(Shown(*spChat), (std::vector<std::string>{"say"}));
}

TEST_F(ChatFixture, NarrowChatsDropWhatCannotFitAndOddSizesAreLogged)
{
    // Wrap width below one character: the message is dropped, not looped on.
    auto spChat = Make(10, 56);
    Add("hello");
    spChat->Update();
    EXPECT_EQ(spChat->GetUsedLineCount(), 0);
    // The odd width is logged but still applied, which is why the dropped message then gets its
    // line.
    spChat->SetSize(UISize{2000, 56});
    EXPECT_NE(kFolder.Log().find("ERROR:  ChatControl::OnSetDimensions got a size of (2000, 56)!"),
              std::string::npos);
    // The resize re-wraps the whole buffer.
    EXPECT_EQ(spChat->GetUsedLineCount(), 1);
}

TEST_F(ChatFixture, PressesOutsideTheScrollbarNotifyButAreNotHandled)
{
    auto spChat = Make();
    // The false result leaves the press free for others, although the window has been told of it.
    EXPECT_FALSE(spChat->DispatchLeftButtonDown(UIPoint{20, 20}));
    EXPECT_EQ(kWindow.notes, (std::vector<std::string>{"click 5"}));
}

}  // namespace

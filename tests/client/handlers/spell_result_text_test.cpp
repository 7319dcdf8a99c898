/*
 * Feeds spell result messages to the client's dispatcher and checks the line that reaches the
 * recorded chat output. ResultPayload builds each message, SetUp clears the recorder, and Line
 * reads back the last text, so a check concerns the most recent dispatch.
 */
#include <string>
#include <vector>

#include "client/state/client_state.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/ui/windows/support/recorded_window_calls.h"
#include "ui/windows/chat/chat_output.h"

namespace {

constexpr int kSpellResultText = 77;

// A null argument leaves the count at 12 and the length at 13 zero, so the message ends after its
// 14-byte head.
std::vector<std::uint8_t> ResultPayload(int kind, std::uint32_t number, const std::string* argument) {
    std::vector<std::uint8_t> bytes(14, 0);
    bytes[4] = static_cast<std::uint8_t>(kind);
    PutBig32(bytes, 8, number);
    if (argument != nullptr) {
        bytes[12] = 1;
        bytes[13] = static_cast<std::uint8_t>(argument->size());
        bytes.insert(bytes.end(), argument->begin(), argument->end());
    }
    return bytes;
}

class SpellResultText : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        Client().run.gameState = kStateWorld;
        RecordedChatOutputCalls() = ChatOutputCalls{};
    }
    static std::string Line() { return RecordedChatOutputCalls().lastText; }
};

TEST_F(SpellResultText, NumbersSelectTheirTextsAndTheArgumentFillsIt) {
    const std::string rowan = "Rowan";
    const std::string five = "5";
    struct Case {
        std::uint32_t number;
        const std::string* argument;
        const char* line;
    };
    // Numbers 0 and 13 have no text and give "<str>". Without an argument the %s stays in the
    // line, and a text without %s ignores the argument.
    const Case cases[] = {
        {1, &rowan, "Rowan casts a spell!"},
        {3, nullptr, "You can't see your target from here!"},
        {10, &five, "You must wait 5 seconds to cast a spell!"},
        {12, &five, "You gain an additional 5 for adventuring in this area!"},
        {13, nullptr, "<str>"},
        {0, &rowan, "<str>"},
        {1, nullptr, "%s casts a spell!"},
        {3, &rowan, "You can't see your target from here!"},
    };
    for (const Case& c : cases) {
        Dispatch(kSpellResultText, ResultPayload(7, c.number, c.argument));
        EXPECT_EQ(Line(), c.line) << c.number;
        EXPECT_EQ(RecordedChatOutputCalls().lastKind, 7);
    }
}

TEST_F(SpellResultText, LongArgumentsAreCutAndCutPayloadsRefused) {
    const std::string longName(100, 'x');
    Dispatch(kSpellResultText, ResultPayload(1, 8, &longName));
    EXPECT_EQ(Line(), std::string(64, 'x') + " is fully healed.");
    // The length byte still says 100 while 99 characters follow, so the payload must be refused
    // rather than shown shortened.
    std::vector<std::uint8_t> cut = ResultPayload(1, 8, &longName);
    cut.pop_back();
    const int lines = RecordedChatOutputCalls().serverLines;
    Dispatch(kSpellResultText, cut);
    EXPECT_EQ(RecordedChatOutputCalls().serverLines, lines);
}

}  // namespace

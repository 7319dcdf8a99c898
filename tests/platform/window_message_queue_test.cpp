/*
 * Checks the message queue with its timers and pollers, and the lifetime of windows. Tests post
 * messages, take them with PeekMessage or GetMessage, and pass them on with TranslateMessage or
 * DispatchMessage. The fixture's window procedure records its calls in a shared list, which lets a
 * test tell a message that was merely queued from one that reached the window. Queue, list and
 * counters outlive a single test, so the fixture resets the queue and the list, and tests set the
 * counters to zero before they use them.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/system/clock.h"
#include "platform/window/key_codes.h"
#include "platform/window/key_state.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "platform/window/window_class.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_timer.h"

namespace {

// One call of the recording window procedure, with its arguments as received.
struct Seen {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A window procedure is a plain function without access to the fixture, so the record lives in a
// static that is created on first use and shared by the tests.
std::vector<Seen>& SeenMessages() {
    static std::vector<Seen> seen;
    return seen;
}

// Records first and handles afterwards, so a message sent from within the default handling would
// be listed after its cause.
LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    SeenMessages().push_back(Seen{hwnd, message, wParam, lParam});
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int g_destroyCalls = 0;
// Tries to destroy its window again from inside WM_DESTROY. The inner call must return false and
// must not send a second WM_DESTROY, or the counter would exceed one per window.
LRESULT SelfDestroyingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        ++g_destroyCalls;
        EXPECT_FALSE(DestroyWindow(hwnd));  // already on its way out
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int g_polls = 0;
void CountingPoller() { ++g_polls; }

// Pollers take no arguments, so the window they work on is passed through this variable. It has to
// be set before such a poller is added.
HWND g_pollTarget = nullptr;
// Posts one more message at each call, like input that keeps arriving. Tests remove it as soon as
// they have their message.
void SocketPoller() { PostMessage(g_pollTarget, WM_USER + 1, 7, 0x10001); }
// Delivers display text while the pump polls, which is how text can arrive after its key press is
// already queued.
void KeyTextPoller() { AttachKeyText(g_pollTarget, "q"); }

class MessageQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetMessageQueue();
        SeenMessages().clear();
        WNDCLASS windowClass;
        windowClass.lpfnWndProc = RecordingProc;
        windowClass.lpszClassName = "QueueTestClass";
        RegisterClass(windowClass);
        hwnd_ = CreateWindowEx(0, "QueueTestClass", "test", WS_POPUP, 0, 0, 64, 48, nullptr, nullptr);
        ASSERT_NE(hwnd_, nullptr);
        // Creating the window may already have called the procedure; the second clear leaves the
        // list empty for the test body.
        SeenMessages().clear();
    }
    void TearDown() override {
        DestroyWindow(hwnd_);
        UnregisterClass("QueueTestClass");
        ResetMessageQueue();
    }
    // Takes every waiting message (without display input, timers or quit).
    std::vector<MSG> Drain() {
        std::vector<MSG> out;
        MSG msg;
        // A timer or quit message ends the loop. It has been taken off the queue by then and does
        // not appear in the result.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_TIMER && msg.message != WM_QUIT)
            out.push_back(msg);
        return out;
    }
    HWND hwnd_ = nullptr;
};

// The first peek leaves WM_USER in place. The range filter then takes WM_USER + 1 from behind it,
// and the window filter finds WM_USER still there, after which the queue is empty.
TEST_F(MessageQueueTest, PostedMessagesComeInOrderAndPeekWithoutRemovalLeavesThem) {
    ASSERT_TRUE(PostMessage(hwnd_, WM_USER, 1, 2));
    ASSERT_TRUE(PostMessage(hwnd_, WM_USER + 1, 3, 4));
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_USER);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_USER + 1, WM_USER + 1, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_EQ(msg.lParam, 4);
    ASSERT_TRUE(PeekMessage(&msg, hwnd_, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, StaleWindowsAreRefusedAndTheirMessagesGoNowhere) {
    HWND other = CreateWindowEx(0, "QueueTestClass", "other", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr);
    // This message is queued while the window still exists. Whether it is dropped on destruction
    // or comes out later, dispatching it must return 0 and reach no procedure.
    ASSERT_TRUE(PostMessage(other, WM_USER, 0, 0));
    ASSERT_TRUE(DestroyWindow(other));
    EXPECT_FALSE(PostMessage(other, WM_USER, 0, 0));
    EXPECT_FALSE(IsWindow(other));
    // Removes what creating and destroying the window recorded, so that the list shows the
    // dispatches alone.
    SeenMessages().clear();
    for (const MSG& msg : Drain()) EXPECT_EQ(DispatchMessage(&msg), 0);
    EXPECT_TRUE(SeenMessages().empty());
    EXPECT_EQ(SetTimer(other, 3, 10, nullptr), 0u);
}

// Another thread posts while the pump's thread posts and takes its own: every
// message arrives once, each thread's in the order posted, and what the other
// thread posted before it was joined comes ahead of what the pump posts after.
TEST_F(MessageQueueTest, PostsFromAnotherThreadArriveInTheirOrder) {
    constexpr WPARAM kEach = 5000;
    const UINT kOwn = WM_USER;
    const UINT kForeign = WM_USER + 1;
    // The thread's values count up from 0, so the receiving side can check order and completeness
    // from wParam alone.
    std::thread poster([this] {
        for (WPARAM i = 0; i < kEach; ++i) ASSERT_TRUE(PostMessage(hwnd_, kForeign, i, 0));
    });
    std::vector<WPARAM> own, foreign;
    // Sorts taken messages into one list per sender, keeping the order in which they came out.
    auto take = [&](std::vector<MSG> taken) {
        for (const MSG& msg : taken) (msg.message == kOwn ? own : foreign).push_back(msg.wParam);
    };
    for (WPARAM i = 0; i < kEach; ++i) {
        ASSERT_TRUE(PostMessage(hwnd_, kOwn, i, 0));
        // Draining after posts 0, 7, 14 and so on mixes taking with posting on both threads, and
        // lets the queue grow a little in between.
        if (i % 7 == 0) take(Drain());
    }
    poster.join();
    // Joining this thread before the next post fixes the order of the two last messages: the
    // foreign one must be last but one, the pump's own must be last.
    std::thread last([this] { PostMessage(hwnd_, kForeign, kEach, 0); });
    last.join();
    PostMessage(hwnd_, kOwn, kEach, 0);
    std::vector<MSG> rest = Drain();
    ASSERT_GE(rest.size(), 2u);
    EXPECT_EQ(rest[rest.size() - 2].message, kForeign);
    EXPECT_EQ(rest.back().message, kOwn);
    take(rest);
    // Values 0 to 4999 from the loops plus the final 5000 make 5001 messages per sender. A lost or
    // doubled message changes the count, a swapped one breaks the comparison by index below.
    ASSERT_EQ(own.size(), kEach + 1);
    ASSERT_EQ(foreign.size(), kEach + 1);
    for (WPARAM i = 0; i <= kEach; ++i) {
        EXPECT_EQ(own[i], i);
        EXPECT_EQ(foreign[i], i);
    }
    // A message of a stale window is refused on any thread.
    HWND gone = CreateWindowEx(0, "QueueTestClass", "gone", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr);
    ASSERT_TRUE(DestroyWindow(gone));
    bool posted = true;
    // The temporary thread is joined in the same statement, so the result is complete before it is
    // read.
    std::thread([&] { posted = PostMessage(gone, kForeign, 0, 0); }).join();
    EXPECT_FALSE(posted);
    EXPECT_TRUE(Drain().empty());
}

// Quit is requested first, yet the message posted after it is delivered first. GetMessage returns
// 0 for the quit message and takes it with it, so the next peek finds nothing. A null message
// pointer gives -1, which is neither a message nor the end.
TEST_F(MessageQueueTest, QuitComesAfterPostedMessagesAndGetMessageReturnsZero) {
    PostQuitMessage(5);
    PostMessage(hwnd_, WM_USER, 0, 0);
    MSG msg;
    EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), 1);
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), 0);
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 5u);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(GetMessage(nullptr, nullptr, 0, 0), -1);
}

TEST_F(MessageQueueTest, DispatchRoutesToTheWindowProcedure) {
    PostMessage(hwnd_, WM_USER + 5, 11, 22);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    DispatchMessage(&msg);
    // Exactly one entry shows that posting and peeking did not call the procedure; the dispatch
    // did.
    ASSERT_EQ(SeenMessages().size(), 1u);
    EXPECT_EQ(SeenMessages()[0].hwnd, hwnd_);
    EXPECT_EQ(SeenMessages()[0].message, WM_USER + 5);
    EXPECT_EQ(SeenMessages()[0].wParam, 11u);
    EXPECT_EQ(SeenMessages()[0].lParam, 22);
}

TEST_F(MessageQueueTest, MessageTimeIsThatOfTheLastMessageTaken) {
    DWORD before = GetTickCount();
    PostMessage(hwnd_, WM_USER, 0, 0);
    // Puts at least 20 ms between posting and taking. A time stamped on taking would be 20 or more
    // past the start, so a difference below 20 shows that the stamp comes from posting.
    Sleep(20);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(GetMessageTime(), msg.time);
    EXPECT_GE(msg.time - before, 0u);
    EXPECT_LT(msg.time - before, 20u);
}

// The release is already queued when the press is translated, so the character has to be inserted
// ahead of it. Keys without a character, such as the left arrow, leave the release alone in the
// queue and make TranslateMessage return false.
TEST_F(MessageQueueTest, TranslateTurnsKeyDownIntoCharactersAheadOfLaterMessages) {
    struct Case {
        WPARAM key;
        bool shift;
        int character;  // -1: none
    };
    const Case cases[] = {
        {'A', false, 'a'},       {'A', true, 'A'},       {'7', false, '7'},      {VK_BACK, false, 8},
        {VK_RETURN, false, 13},  {VK_ESCAPE, false, 27}, {VK_SPACE, false, ' '}, {VK_LEFT, false, -1},
        {VK_F1, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Drain();
        PostMessage(hwnd_, WM_KEYDOWN, c.key, 0x001E0001);
        PostMessage(hwnd_, WM_KEYUP, c.key, static_cast<LPARAM>(0xC01E0001u));
        MSG msg;
        ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
        // Shift is held just around the translation, so its state at that moment is what decides
        // between 'a' and 'A'.
        if (c.shift) SetKeyDown(VK_SHIFT, true);
        EXPECT_EQ(TranslateMessage(&msg), c.character >= 0);
        if (c.shift) SetKeyDown(VK_SHIFT, false);
        std::vector<MSG> rest = Drain();
        if (c.character < 0) {
            ASSERT_EQ(rest.size(), 1u);
            EXPECT_EQ(rest[0].message, WM_KEYUP);
            continue;
        }
        ASSERT_EQ(rest.size(), 2u);
        EXPECT_EQ(rest[0].message, WM_CHAR);
        EXPECT_EQ(rest[0].wParam, static_cast<WPARAM>(c.character));
        EXPECT_EQ(rest[1].message, WM_KEYUP);
    }
    MSG notKey;
    notKey.message = WM_USER;
    EXPECT_FALSE(TranslateMessage(&notKey));
}

TEST_F(MessageQueueTest, DisplayTextOfAKeyPressBecomesItsCharacters) {
    PostMessage(hwnd_, WM_KEYDOWN, 'E', 0x00120001);
    // The text arrives as UTF-8 and leaves as one code page byte: C3 A9 is U+00E9 and becomes
    // 0xE9. It replaces the character the E key would have given, so a single WM_CHAR follows.
    AttachKeyText(hwnd_, "\xC3\xA9");  // e acute
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    ASSERT_TRUE(TranslateMessage(&msg));
    std::vector<MSG> rest = Drain();
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].message, WM_CHAR);
    EXPECT_EQ(rest[0].wParam, 0xE9u);

    // Text without a queued key press (an input method's result) comes as
    // characters of its own; characters outside the code page are dropped.
    AttachKeyText(hwnd_, "x\xE2\x82\xAC\xE4\xB8\xAD");
    rest = Drain();
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[0].wParam, static_cast<WPARAM>('x'));
    EXPECT_EQ(rest[1].wParam, 0x80u);
}

TEST_F(MessageQueueTest, PollersRunAtEachPeekAndTheirMessagesArrive) {
    g_polls = 0;
    g_pollTarget = hwnd_;
    AddPumpPoller(CountingPoller);
    // Adding the same poller twice must register it once: two peeks on an empty queue give 2
    // polls, not 4. One removal is then enough to stop it.
    AddPumpPoller(CountingPoller);
    MSG msg;
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
    EXPECT_EQ(g_polls, 2);
    RemovePumpPoller(CountingPoller);
    PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
    EXPECT_EQ(g_polls, 2);

    AddPumpPoller(SocketPoller);
    // The queue is empty, so GetMessage can return only because the poller posts while it waits.
    ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), 1);
    RemovePumpPoller(SocketPoller);
    EXPECT_EQ(msg.hwnd, hwnd_);
    EXPECT_EQ(msg.message, WM_USER + 1);
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_EQ(msg.lParam, 0x10001);
}

TEST_F(MessageQueueTest, WaitingMessagesSparePollersButNeverForLong) {
    // More than the 128 messages read below, so that each counted peek finds one waiting. With
    // waiting messages the pollers run at every 64th peek.
    for (int i = 0; i < 140; ++i) PostMessage(hwnd_, WM_USER, static_cast<WPARAM>(i), 0);
    g_polls = 0;
    AddPumpPoller(CountingPoller);
    MSG msg;
    for (int i = 0; i < 128; ++i) {
        ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.wParam, static_cast<WPARAM>(i));
    }
    EXPECT_EQ(g_polls, 2);  // at the 64th and the 128th peek
    RemovePumpPoller(CountingPoller);

    // A waiting key press lets the pollers run first: its display text, if
    // any, becomes its characters rather than the key's own.
    ResetMessageQueue();
    PostMessage(hwnd_, WM_KEYDOWN, 'A', 1);
    g_pollTarget = hwnd_;
    AddPumpPoller(KeyTextPoller);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    // Has to happen before the drain: left in place, the poller would add another q whenever it
    // ran, and the queue would keep refilling.
    RemovePumpPoller(KeyTextPoller);
    ASSERT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
    ASSERT_TRUE(TranslateMessage(&msg));
    std::vector<MSG> rest = Drain();
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].message, static_cast<UINT>(WM_CHAR));
    EXPECT_EQ(rest[0].wParam, static_cast<WPARAM>('q'));
}

TEST_F(MessageQueueTest, TimersFireOnlyThroughThePumpWithTheirId) {
    // For a window's timer the given id is returned and later arrives in wParam. The 1000 ms timer
    // does not come due during this short test and must stay silent.
    ASSERT_EQ(SetTimer(hwnd_, 10, 30, nullptr), 10u);
    ASSERT_EQ(SetTimer(hwnd_, 15, 1000, nullptr), 15u);
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    Sleep(40);
    // The 30 ms period has passed by now, but a timer does not call into the window by itself; it
    // waits for the next peek.
    EXPECT_TRUE(SeenMessages().empty());
    PostMessage(hwnd_, WM_USER, 0, 0);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER);  // posted messages go first
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(msg.hwnd, hwnd_);
    EXPECT_EQ(msg.wParam, 10u);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));  // next period not yet due

    DWORD start = GetTickCount();
    ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), 1);
    EXPECT_EQ(msg.message, WM_TIMER);
    // The wait covers what is left of the 30 ms period, part of which may be over already, so the
    // lower bound is set at 20.
    EXPECT_GE(GetTickCount() - start, 20u);
    DispatchMessage(&msg);
    ASSERT_EQ(SeenMessages().size(), 1u);
    EXPECT_EQ(SeenMessages()[0].message, WM_TIMER);

    EXPECT_TRUE(KillTimer(hwnd_, 10));
    // A second kill finds no such timer and returns false. The sleep below is longer than one
    // period, so a surviving timer would show up.
    EXPECT_FALSE(KillTimer(hwnd_, 10));
    Sleep(40);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_TRUE(KillTimer(hwnd_, 15));
}

int g_timerProcCalls = 0;
// Counts its calls. A timer with a procedure of its own has this called on dispatch instead of a
// window procedure.
void CountingTimerProc(HWND, UINT, std::uintptr_t, DWORD) { ++g_timerProcCalls; }

TEST_F(MessageQueueTest, ThreadTimersGetFreshIdsAndCallTheirProcedure) {
    // Without a window the requested id is ignored and a new one is returned, which the caller
    // must keep for KillTimer. Of the two timers the 1 ms one is due after the sleep and the
    // 100000 ms one is not, so the message must carry the first id.
    std::uintptr_t first = SetTimer(nullptr, 0, 1, CountingTimerProc);
    std::uintptr_t second = SetTimer(nullptr, 0, 100000, nullptr);
    EXPECT_NE(first, second);
    Sleep(5);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, first);
    g_timerProcCalls = 0;
    DispatchMessage(&msg);
    EXPECT_EQ(g_timerProcCalls, 1);
    KillTimer(nullptr, first);
    KillTimer(nullptr, second);
}

TEST_F(MessageQueueTest, DestroyingAWindowKillsItsTimers) {
    HWND other = CreateWindowEx(0, "QueueTestClass", "other", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr);
    SetTimer(other, 1, 1, nullptr);
    DestroyWindow(other);
    // Longer than the 1 ms period, so the timer would be due had it outlived its window.
    Sleep(5);
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST(WindowLifetimeTest, ChildrenGoWithTheirParentAndADestroyInsideDestroyIsRefused) {
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = SelfDestroyingProc;
    windowClass.lpszClassName = "LifetimeTestClass";
    ASSERT_TRUE(RegisterClass(windowClass));
    EXPECT_FALSE(RegisterClass(windowClass));  // the name is taken
    // The class name is written in lower case here: lookup does not depend on case.
    HWND parent = CreateWindowEx(0, "lifetimetestclass", "p", WS_POPUP, 10, 20, 100, 50, nullptr, nullptr);
    HWND child = CreateWindowEx(0, "LifetimeTestClass", "c", WS_CHILD | WS_VISIBLE, 5, 6, 30, 20, parent, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(GetParent(child), parent);
    EXPECT_TRUE(IsWindowVisible(child));
    POINT point{1, 2};
    ClientToScreen(child, &point);
    RECT rect;
    // The expected point is built from the parent's actual position, plus the child's offset 5, 6
    // and the point 1, 2 inside the child.
    GetWindowRect(parent, &rect);
    EXPECT_EQ(point.x, rect.left + 5 + 1);
    EXPECT_EQ(point.y, rect.top + 6 + 2);
    GetClientRect(child, &rect);
    EXPECT_EQ(rect.right, 30);
    EXPECT_EQ(rect.bottom, 20);
    EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "x", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr), nullptr);
    g_destroyCalls = 0;
    EXPECT_TRUE(DestroyWindow(parent));
    // One WM_DESTROY for the parent and one for the child. The nested DestroyWindow calls were
    // refused and add nothing.
    EXPECT_EQ(g_destroyCalls, 2);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(IsWindow(parent));
    UnregisterClass("LifetimeTestClass");
}

}  // namespace

/*
 * Drives the main window procedure with messages and checks the client flags, results and posted
 * messages that come out. The fixture registers the class and creates a real window for each test,
 * then resets the flags the tests read. Send calls the procedure directly and returns its result,
 * while posted messages wait in the queue until a test peeks at them or ClearMessages pumps them.
 * Mouse message translation is checked on its own, without the window.
 */
#include <gtest/gtest.h>

#include "client/main_loop/main_window.h"
#include "client/state/client_state.h"
#include "game/play/input/chat_entry.h"
#include "game/play/input/mouse_input.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "platform/window/window_class.h"
#include "platform/window/window_messages.h"
#include "ui/framework/ime/ime_support.h"

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Messages left from an earlier test could otherwise be mistaken for this one's.
        ResetMessageQueue();
        WNDCLASS windowClass;
        windowClass.style = kMainWindowClassStyle;
        windowClass.lpfnWndProc = MainWndProc;
        windowClass.lpszClassName = kMainWindowClass;
        // The class has to be registered before a window can be created from it.
        RegisterClass(windowClass);
        MainWindowHandle = CreateWindowEx(0, kMainWindowClass, kMainWindowCaption, WS_POPUP, 0, 0, 1024, 768,
                                          nullptr, nullptr);
        ASSERT_NE(MainWindowHandle, nullptr);
        // These flags belong to the whole process, so each test starts from the same full-screen,
        // awake state.
        Client().run.gameState = kStateFrontEnd;
        Client().run.windowedMode = 0;
        Client().run.asleep = 0;
        Client().run.quitRequested = 0;
        Client().run.inputActivity = 0;
        MainWindow().focus = 0;
    }
    void TearDown() override {
        // The window goes before its class, because a class with a living window cannot be
        // unregistered. The queue is emptied after that, as destroying the window posts a quit
        // message.
        DestroyWindow(MainWindowHandle);
        MainWindowHandle = nullptr;
        UnregisterClass(kMainWindowClass);
        ResetMessageQueue();
        SetChatEntryMode(0);
        ImeActive = 0;
    }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessage(MainWindowHandle, message, wParam, lParam);
    }
    // Removes messages up to and including the quit message, so whatever stood before it is lost
    // to later checks.
    bool QuitPosted() {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            if (msg.message == WM_QUIT) return true;
        return false;
    }
};

TEST_F(MainWindowTest, SizeActivationAndFocusSetTheSleepAndFocusFlags) {
    struct Case {
        bool windowed;
        UINT message;
        WPARAM wParam;
        unsigned char asleep;
        int focus;
    };
    // For WM_ACTIVATE the low word of wParam is the activation state and the high word tells
    // whether the window is minimized.
    const Case cases[] = {
        {false, WM_SIZE, SIZE_MINIMIZED, 1, 0},
        {false, WM_SIZE, SIZE_RESTORED, 0, 0},
        {false, WM_SIZE, SIZE_MAXIMIZED, 0, 0},
        {false, WM_SETFOCUS, 0, 0, 1},
        {false, WM_KILLFOCUS, 0, 1, 0},            // full screen: losing the focus sleeps
        {true, WM_KILLFOCUS, 0, 0, 0},             // windowed: it does not
        {false, WM_ACTIVATE, MakeWParam(WA_INACTIVE, 1), 1, 0},
        {false, WM_ACTIVATE, MakeWParam(WA_ACTIVE, 0), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Client().run.windowedMode = c.windowed ? 1 : 0;
        // Each case begins awake and without focus, so the flags afterwards come from its one
        // message.
        Client().run.asleep = 0;
        MainWindow().focus = 0;
        Send(c.message, c.wParam);
        EXPECT_EQ(Client().run.asleep, c.asleep);
        EXPECT_EQ(MainWindow().focus, c.focus);
    }
}

TEST_F(MainWindowTest, SystemCommandsAreSwallowedByModeButTheCloseRequestIsHonouredInBoth) {
    struct Case {
        bool windowed;
        WPARAM command;
        bool reachesDefault;  // SC_CLOSE by default processing posts WM_CLOSE
    };
    // The close command gets through in both modes. The key menu is swallowed in full screen and
    // sizing in a window.
    const Case cases[] = {
        {false, SC_CLOSE, true}, {false, SC_KEYMENU, false}, {true, SC_CLOSE, true}, {true, SC_SIZE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Client().run.windowedMode = c.windowed ? 1 : 0;
        // A close message from the case before must not count for this one.
        ResetMessageQueue();
        EXPECT_EQ(Send(WM_SYSCOMMAND, c.command), 0);
        MSG msg;
        // The result of Send is 0 whether or not the command was swallowed, so the posted WM_CLOSE
        // is the evidence. The filter takes that message alone.
        bool closePosted = PeekMessage(&msg, nullptr, WM_CLOSE, WM_CLOSE, PM_REMOVE);
        EXPECT_EQ(closePosted, c.reachesDefault && c.command == SC_CLOSE);
    }
    // The last case left windowed mode on, and the minimize command is to be swallowed in full
    // screen.
    Client().run.windowedMode = 0;
    Send(WM_SYSCOMMAND, SC_MINIMIZE);
    EXPECT_FALSE(IsIconic(MainWindowHandle));
    Send(WM_SYSCOMMAND, SC_RESTORE);  // restore gets default processing
    EXPECT_TRUE(IsWindowVisible(MainWindowHandle));
}

TEST_F(MainWindowTest, CloseRequestsQuitAndTheDestroyedWindowPostsTheQuitMessage) {
    // A sent message is handled before Send returns, so the window is already gone and the quit
    // message already queued at the checks.
    EXPECT_EQ(Send(WM_CLOSE), 0);
    EXPECT_EQ(Client().run.quitRequested, 1);
    EXPECT_FALSE(IsWindow(MainWindowHandle));
    EXPECT_TRUE(QuitPosted());
}

TEST_F(MainWindowTest, PlainResultsOfTheTable) {
    // A nonzero result tells the system that the background needs no more erasing.
    EXPECT_EQ(Send(20), 1);           // erase background
    EXPECT_EQ(Send(262, 'a'), 0);     // dead characters
    EXPECT_EQ(Send(263, 'a'), 0);
    EXPECT_EQ(Send(WM_TIMER, 10), 0);
    // The wheel movement is in the high word; 120 is one notch.
    EXPECT_EQ(Send(WM_MOUSEWHEEL, MakeWParam(0, 120)), 0);
    // 1025 and 1026 are WM_USER + 1 and + 2, in the range left to the application's own messages.
    EXPECT_EQ(Send(1025, 5, 1), 0);
    EXPECT_EQ(Send(1026, 5, 1), 0);
}

TEST_F(MainWindowTest, KeysAndButtonsCountAsInputUnlessChatEntryTakesTheKeys) {
    // The low word of lParam is the repeat count, 1, and the next byte is the scan code, 0x1E for
    // A. The release below also sets the two top bits, as a key-up message does.
    EXPECT_EQ(Send(WM_KEYDOWN, 'A', 0x001E0001), 0);
    EXPECT_EQ(Client().run.inputActivity, 1);
    // The flag stays set until someone clears it, so it is cleared by hand between the steps.
    Client().run.inputActivity = 0;
    SetChatEntryMode(1);
    Send(WM_KEYUP, 'A', static_cast<LPARAM>(0xC01E0001u));
    EXPECT_EQ(Client().run.inputActivity, 0);
    SetChatEntryMode(0);
    // Moving the pointer is not input activity; pressing a button is.
    Send(WM_MOUSEMOVE, 0, MakeLParam(10, 10));
    EXPECT_EQ(Client().run.inputActivity, 0);
    Send(WM_RBUTTONDOWN, MK_RBUTTON, MakeLParam(10, 10));
    EXPECT_EQ(Client().run.inputActivity, 1);
}

TEST_F(MainWindowTest, EscapeOnTheCreationScreenReachesTheChatLineOnlyInChatEntryMode) {
    Client().run.gameState = kStateCharacterSelect;
    ImeActive = 1;
    SetChatEntryMode(1);
    // 27 is the character code of Escape.
    Send(WM_CHAR, 27);
    EXPECT_EQ(ChatEntryMode(), 0);  // the chat line took the Escape and left chat entry
}

TEST_F(MainWindowTest, MouseMessagesMapToButtonEvents) {
    struct Case {
        UINT message;
        unsigned xButton;
        int event;
        bool down;
    };
    // Each button has three events in the order down, up, double click: left 0 to 2, right 3 to 5,
    // middle 6 to 8, then 9 to 11 and 12 to 14 for the two X buttons. A move is -1 and anything
    // else -2. A double click does not count as a button going down.
    const Case cases[] = {
        {WM_MOUSEMOVE, 0, -1, false},     {WM_LBUTTONDOWN, 0, 0, true},      {WM_LBUTTONUP, 0, 1, false},
        {WM_LBUTTONDBLCLK, 0, 2, false},  {WM_RBUTTONDOWN, 0, 3, true},      {WM_RBUTTONUP, 0, 4, false},
        {WM_RBUTTONDBLCLK, 0, 5, false},  {WM_MBUTTONDOWN, 0, 6, true},      {WM_MBUTTONUP, 0, 7, false},
        {WM_MBUTTONDBLCLK, 0, 8, false},  {WM_XBUTTONDOWN, XBUTTON1, 9, true}, {WM_XBUTTONUP, XBUTTON1, 10, false},
        {WM_XBUTTONDBLCLK, XBUTTON1, 11, false}, {WM_XBUTTONDOWN, XBUTTON2, 12, true},
        {WM_XBUTTONUP, XBUTTON2, 13, false}, {WM_XBUTTONDBLCLK, XBUTTON2, 14, false}, {WM_MOUSEWHEEL, 0, -2, false},
        {WM_KEYDOWN, 0, -2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // X button messages carry the button in the high word of wParam; both X buttons share the
        // same message codes, so this word decides between them.
        EXPECT_EQ(MouseMessageToButtonEvent(MakeWParam(0, c.xButton), c.message), c.event);
        EXPECT_EQ(IsMouseButtonDown(c.message), c.down);
    }
}

TEST_F(MainWindowTest, ThePumpNotesTheQuitMessageAndDispatchesTheRest) {
    Client().run.quitMessageSeen = 0;
    // The key is posted ahead of the quit message, and one call to ClearMessages must deal with
    // both. The activity flag shows that the key reached the window procedure.
    PostMessage(MainWindowHandle, WM_KEYDOWN, 'A', 0x001E0001);
    PostQuitMessage(0);
    ClearMessages();
    EXPECT_EQ(Client().run.quitMessageSeen, 1);
    EXPECT_EQ(Client().run.inputActivity, 1);
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    // The fixture does not reset this flag, so the test does.
    Client().run.quitMessageSeen = 0;
}

}  // namespace

#include "platform/window/message_queue.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/clock.h"
#include "platform/window/code_page_text.h"
#include "platform/window/cursor.h"
#include "platform/window/key_codes.h"
#include "platform/window/key_state.h"
#include "platform/window/posted_message_ring.h"
#include "platform/window/video_system.h"
#include "platform/window/window.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_timer.h"

namespace {

bool HasKeyText(const PostedMessage& entry) { return entry.keyText && !entry.keyText->empty(); }

// The posted messages belong to the thread that runs the pump (the first to
// peek, translate or attach key text): its posts and takes need no lock.
// Other threads post into a separate list under the lock, which the pump's
// thread moves behind its own messages before it posts or looks at them.
struct QueueState {
    std::atomic<std::thread::id> owner;
    PostedMessageRing messages;
    std::mutex lock;  // guards the three below
    std::vector<MSG> foreignPosts;
    bool quitPosted = false;
    int quitCode = 0;
    std::atomic<bool> foreignPostsWaiting{false};
    std::vector<PumpPoller> pollers;
    int peeksSincePoll = 0;
    DWORD lastTime = 0;
    POINT lastPos;
    MSG lastKeyDown;
    std::string lastKeyText;
};

QueueState& State() {
    static QueueState state;
    return state;
}

bool OnOwnerThread(const QueueState& state) {
    return state.owner.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

// Makes the calling thread the pump's thread when there is none yet.
void ClaimOwnership(QueueState& state) {
    if (state.owner.load(std::memory_order_relaxed) != std::thread::id()) return;
    std::thread::id none;
    state.owner.compare_exchange_strong(none, std::this_thread::get_id(), std::memory_order_relaxed);
}

void MoveForeignPosts(QueueState& state) {
    std::lock_guard<std::mutex> guard(state.lock);
    for (const MSG& msg : state.foreignPosts) state.messages.PushBack(msg);
    state.foreignPosts.clear();
    state.foreignPostsWaiting.store(false, std::memory_order_relaxed);
}

// On the pump's thread: takes in what other threads posted, oldest first.
inline void TakeForeignPosts(QueueState& state) {
    if (state.foreignPostsWaiting.load(std::memory_order_acquire)) [[unlikely]]
        MoveForeignPosts(state);
}

bool Matches(const MSG& msg, HWND hwnd, UINT minMessage, UINT maxMessage) {
    if (hwnd != nullptr && msg.hwnd != hwnd) return false;
    if (minMessage == 0 && maxMessage == 0) return true;
    return msg.message >= minMessage && msg.message <= maxMessage;
}

bool IsKeyDown(UINT message) { return message == WM_KEYDOWN || message == WM_SYSKEYDOWN; }

// However many messages are posted, the pollers run at least this often.
constexpr int kPeeksBetweenPolls = 64;

// A poller that pumps messages itself does not run the pollers again. One
// that removes a poller while they run may make the next one wait a peek.
void RunPollers(QueueState& state) {
    static bool running = false;
    if (running) return;
    running = true;
    state.peeksSincePoll = 0;
    // Messages the pollers post are stamped with the tick count as of here.
    RefreshRecentTickCount();
    for (std::size_t i = 0; i < state.pollers.size(); ++i) state.pollers[i]();
    running = false;
}

void NoteTaken(QueueState& state, const MSG& msg, std::unique_ptr<std::string> keyText) {
    state.lastTime = msg.time;
    state.lastPos = msg.pt;
    if (IsKeyDown(msg.message)) {
        state.lastKeyDown = msg;
        if (keyText) state.lastKeyText = std::move(*keyText);
        else state.lastKeyText.clear();
    }
}

enum class Taken { Message, PollFirst, Nothing };

// Takes or looks at the first matching posted message. Before the pollers ran
// in this peek, a key press without its text is left for them: the text may
// be on its way from the display.
Taken TakePosted(QueueState& state, MSG* msg, HWND hwnd, UINT minMessage, UINT maxMessage, bool remove,
                 bool polled) {
    TakeForeignPosts(state);
    for (std::size_t i = 0; i < state.messages.Size(); ++i) {
        const PostedMessage& entry = state.messages[i];
        if (!Matches(entry.msg, hwnd, minMessage, maxMessage)) continue;
        if (!polled && IsKeyDown(entry.msg.message) && !HasKeyText(entry)) return Taken::PollFirst;
        *msg = entry.msg;
        if (remove) {
            std::unique_ptr<std::string> keyText = state.messages.Take(i).keyText;
            NoteTaken(state, *msg, std::move(keyText));
        }
        return Taken::Message;
    }
    return Taken::Nothing;
}

// The character a key gives without display text: control keys, the space,
// letters (shifted or with caps lock: upper case; with control: the control
// character) and digits.
int FallbackCharacter(WPARAM virtualKey) {
    switch (virtualKey) {
        case VK_BACK: return 8;
        case VK_TAB: return 9;
        case VK_RETURN: return 13;
        case VK_ESCAPE: return 27;
        case VK_SPACE: return ' ';
        default: break;
    }
    if (virtualKey >= '0' && virtualKey <= '9') return static_cast<int>(virtualKey);
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        if ((GetKeyState(VK_CONTROL) & 0x8000) != 0) return static_cast<int>(virtualKey - 'A' + 1);
        bool upper = ((GetKeyState(VK_SHIFT) & 0x8000) != 0) != ((GetKeyState(VK_CAPITAL) & 1) != 0);
        return upper ? static_cast<int>(virtualKey) : static_cast<int>(virtualKey) + ('a' - 'A');
    }
    return -1;
}

// Character messages go ahead of everything queued, as if the key had typed
// them at once.
void PostCharactersFirst(QueueState& state, const MSG& keyDown, UINT charMessage, const std::string& characters) {
    std::size_t at = 0;
    for (char c : characters) {
        PostedMessage entry;
        entry.msg = keyDown;
        entry.msg.message = charMessage;
        entry.msg.wParam = static_cast<unsigned char>(c);
        state.messages.Insert(at++, std::move(entry));
    }
}

bool SameMessage(const MSG& a, const MSG& b) {
    return a.hwnd == b.hwnd && a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam &&
           a.time == b.time;
}

}  // namespace

bool PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd != nullptr && !IsWindow(hwnd)) return false;
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = GetRecentTickCount();
    GetCursorPos(&msg.pt);
    QueueState& state = State();
    if (OnOwnerThread(state)) {
        TakeForeignPosts(state);
        state.messages.PushBack(msg);
        return true;
    }
    std::lock_guard<std::mutex> guard(state.lock);
    state.foreignPosts.push_back(msg);
    state.foreignPostsWaiting.store(true, std::memory_order_release);
    return true;
}

void PostQuitMessage(int exitCode) {
    QueueState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.quitPosted = true;
    state.quitCode = exitCode;
}

bool PeekMessage(MSG* msg, HWND hwnd, UINT minMessage, UINT maxMessage, UINT removeMessage) {
    if (msg == nullptr) return false;
    QueueState& state = State();
    ClaimOwnership(state);
    bool remove = (removeMessage & PM_REMOVE) != 0;
    // The pollers run first every 64th peek, else only when no posted
    // message can be handed out without them.
    for (bool polled = ++state.peeksSincePoll >= kPeeksBetweenPolls;; polled = true) {
        if (polled) RunPollers(state);
        Taken taken = TakePosted(state, msg, hwnd, minMessage, maxMessage, remove, polled);
        if (taken == Taken::Message) return true;
        if (polled) break;
    }
    {
        std::lock_guard<std::mutex> guard(state.lock);
        bool quitInRange = (minMessage == 0 && maxMessage == 0) || (WM_QUIT >= minMessage && WM_QUIT <= maxMessage);
        if (state.quitPosted && quitInRange) {
            *msg = MSG{};
            msg->message = WM_QUIT;
            msg->wParam = static_cast<WPARAM>(state.quitCode);
            msg->time = GetTickCount();
            if (remove) state.quitPosted = false;
            return true;
        }
    }
    bool timerInRange = (minMessage == 0 && maxMessage == 0) || (WM_TIMER >= minMessage && WM_TIMER <= maxMessage);
    if (timerInRange && TakeDueTimer(hwnd, GetTickCount(), remove, msg)) {
        GetCursorPos(&msg->pt);
        if (remove) {
            state.lastTime = msg->time;
            state.lastPos = msg->pt;
        }
        return true;
    }
    return false;
}

int GetMessage(MSG* msg, HWND hwnd, UINT minMessage, UINT maxMessage) {
    if (msg == nullptr) return -1;
    constexpr DWORD kPollPeriodMs = 5;
    while (!PeekMessage(msg, hwnd, minMessage, maxMessage, PM_REMOVE)) {
        DWORD wait = std::min<DWORD>(kPollPeriodMs, MillisecondsToNextTimer(GetTickCount()));
        if (wait == 0) continue;
        if (VideoRunning())
            SDL_WaitEventTimeout(nullptr, static_cast<int>(wait));
        else
            Sleep(wait);
    }
    return msg->message == WM_QUIT ? 0 : 1;
}

bool TranslateMessage(const MSG* msg) {
    if (msg == nullptr || !IsKeyDown(msg->message)) return false;
    UINT charMessage = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    QueueState& state = State();
    ClaimOwnership(state);
    if (SameMessage(*msg, state.lastKeyDown) && !state.lastKeyText.empty()) {
        PostCharactersFirst(state, *msg, charMessage, state.lastKeyText);
        return true;
    }
    int character = FallbackCharacter(msg->wParam);
    if (character < 0) return false;
    PostCharactersFirst(state, *msg, charMessage, std::string(1, static_cast<char>(character)));
    return true;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (msg == nullptr) return 0;
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    if (msg->hwnd == nullptr) return 0;
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD GetMessageTime() { return State().lastTime; }

POINT GetMessagePos() { return State().lastPos; }

void AddPumpPoller(PumpPoller poll) {
    if (poll == nullptr) return;
    auto& pollers = State().pollers;
    if (std::find(pollers.begin(), pollers.end(), poll) == pollers.end()) pollers.push_back(poll);
}

void RemovePumpPoller(PumpPoller poll) { std::erase(State().pollers, poll); }

void AttachKeyText(HWND hwnd, const char* utf8) {
    std::string text = Utf8ToCodePage1252(utf8);
    if (text.empty()) return;
    QueueState& state = State();
    ClaimOwnership(state);
    TakeForeignPosts(state);
    for (std::size_t i = state.messages.Size(); i-- > 0;) {
        PostedMessage& entry = state.messages[i];
        if (entry.msg.hwnd != hwnd) continue;
        if (IsKeyDown(entry.msg.message) && !HasKeyText(entry)) {
            entry.keyText = std::make_unique<std::string>(text);
            return;
        }
        break;
    }
    for (char c : text) PostMessage(hwnd, WM_CHAR, static_cast<unsigned char>(c), 1);
}

void ResetMessageQueue() {
    QueueState& state = State();
    ClaimOwnership(state);
    state.messages.Clear();
    std::lock_guard<std::mutex> guard(state.lock);
    state.foreignPosts.clear();
    state.foreignPostsWaiting.store(false, std::memory_order_relaxed);
    state.quitPosted = false;
    state.quitCode = 0;
    state.peeksSincePoll = 0;
    state.lastTime = 0;
    state.lastPos = POINT{};
    state.lastKeyDown = MSG{};
    state.lastKeyText.clear();
}

#pragma once

#include <cstddef>
#include <deque>

// A click on a control turned into an event of its window.
struct UIEvent {
    int windowId = -1;
    int controlId = -1;
    int eventId = -1;
    int param1 = -1;
    int param2 = -1;
};

// The events waiting for the game, oldest first. The interface manager makes
// one while the interface exists and publishes it (SetUIEventQueue).
class UIEventQueue {
public:
    void Init();
    void PushBack(const UIEvent& kEvent);
    // Copies the oldest event out and removes it; the empty event (all -1)
    // when there is none. Always 0.
    int PopFront(UIEvent& kOut);
    int PeekFront(UIEvent& kOut) const;
    std::size_t GetCount() const { return m_kEvents.size(); }

private:
    std::deque<UIEvent> m_kEvents;
};

UIEventQueue* GetUIEventQueue();
void SetUIEventQueue(UIEventQueue* pkQueue);

// Carries out at once the events that only change interface values.
class UICommandDispatcher {
public:
    // True for the events it carries out; false for all others.
    static bool Handle(const UIEvent& kEvent);
};

// Offers the event to the dispatcher and queues it for the game when the
// dispatcher does not take it (and a queue exists).
void PostUIEvent(int iWindowId, int iControlId, int iEventId, int iParam1, int iParam2);

// Event numbers the framework itself posts or carries out.
enum UIEventId : int {
    UI_EVENT_VALUE_CHOOSER_DECREASE = 183,
    UI_EVENT_VALUE_CHOOSER_INCREASE = 184,
    UI_EVENT_VALUE_CHOOSER_SHIFT_DECREASE = 185,
    UI_EVENT_VALUE_CHOOSER_SHIFT_INCREASE = 186,
    UI_EVENT_VALUE_CHOOSER_ACCEPT = 187,
    UI_EVENT_VALUE_CHOOSER_CANCEL = 188,
    UI_EVENT_WINDOW_ALPHA_DECREASE = 189,
    UI_EVENT_WINDOW_ALPHA_INCREASE = 190,
    UI_EVENT_FONT_ALPHA_DECREASE = 191,
    UI_EVENT_FONT_ALPHA_INCREASE = 192,
    UI_EVENT_ALPHA_SETTINGS_ACCEPT = 193,
    UI_EVENT_ALPHA_SETTINGS_CANCEL = 194,
    UI_EVENT_TOGGLE_STATS_FIRST = 195,
    UI_EVENT_TOGGLE_STATS_LAST = 201,
    UI_EVENT_TOGGLE_WINDOW_FIRST = 202,
    UI_EVENT_TOGGLE_WINDOW_LAST = 242,
    UI_EVENT_SHOW_CUSTOM_FIRST = 243,
    UI_EVENT_SHOW_CUSTOM_LAST = 262,
    UI_EVENT_HIDE_CUSTOM_FIRST = 263,
    UI_EVENT_HIDE_CUSTOM_LAST = 282,
    UI_EVENT_VAULT_QUANTITY = 180,
    // A private message to the selected player of the group search results.
    UI_EVENT_MESSAGE_GROUP_RESULT = 286,
    UI_EVENT_QUICK_BAR = 288,
    UI_EVENT_KEEP_UPGRADE_LEVEL_INC = 327,
    UI_EVENT_KEEP_UPGRADE_LEVEL_DEC = 328,
};

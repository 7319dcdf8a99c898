/*
 * Carries out interface commands at once and queues the remaining events for the game. PostUIEvent
 * builds an event and offers it to UICommandDispatcher::Handle, which changes numbers in the
 * host's data store or shows, toggles and fades windows through the host. An event that Handle
 * refuses goes to the published queue, and is dropped when none is published. The value chooser,
 * the alpha settings and the upgrade level keep their state in the store, so the helpers here
 * read, clamp and write back. Without a host or store a command does nothing but still counts as
 * handled.
 */
#include "ui/framework/core/ui_events.h"

#include "ui/framework/core/interface_host.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/data/interface_data_store.h"

namespace {

// Not owned. Whoever publishes a queue has to set this back to null before destroying it, since
// PostUIEvent tests only for null.
UIEventQueue* g_pkQueue = nullptr;

// Window index of the value chooser.
constexpr int kValueChooserWindow = 104;
// The value chooser's panel number when it picks an amount of a vault item.
constexpr int kVaultPanel = 57;
// Window index of custom window 0.
constexpr int kFirstCustomWindow = 109;
// Character-sheet pages of the events 195 to 201.
constexpr int kStatsPages[] = {2, 1, 0, 5, 4, 3, 6};
// Window indices of the toggle events 202 to 222.
constexpr int kToggleWindows[] = {14, 15, 151, 62, 37, 40, 51, 56, 58, 59, 63, 81, 101, 102, 107, 132, 134, 133, 137, 138, 139};
constexpr int kFirstCustomToggle = 223;

// Tolerates gaps: a missing store or an unknown key reads as 0, and writing to it does nothing.
struct NumberAccess {
    InterfaceDataStore* store;

    float Get(const char* pcKey) const
    {
        const ProgressValue* pkValue = store ? store->FindNumber(pcKey) : nullptr;
        return pkValue ? pkValue->value : 0.0f;
    }
    float Maximum(const char* pcKey) const
    {
        const ProgressValue* pkValue = store ? store->FindNumber(pcKey) : nullptr;
        return pkValue ? pkValue->maximum : 0.0f;
    }
    void Set(const char* pcKey, float fValue) const
    {
        if (ProgressValue* pkValue = store ? store->FindNumber(pcKey) : nullptr)
            pkValue->Set(fValue);
    }
};

int Truncated(float fValue) { return static_cast<int>(fValue); }

// The small addend makes up for float error before the cut, so 69.996 gives 70. It is not rounding
// to the nearest: 69.9 gives 69.
int RoundedPercent(float fValue) { return static_cast<int>(fValue + 0.005f); }

// Steps down stop at 1 and steps up stop at the stored maximum. From 5 a step of -10 gives -5 and
// stores 1; from 95 with a maximum of 100 a step of 10 gives 105 and stores 100. Only the bound in
// the direction of the step is checked.
void AdjustQuantity(const NumberAccess& kNumbers, int iStep)
{
    const int iQuantity = Truncated(kNumbers.Get("value_chooser_qty")) + iStep;
    if (iStep < 0)
        kNumbers.Set("value_chooser_qty", static_cast<float>(iQuantity < 1 ? 1 : iQuantity));
    else {
        const int iMaximum = Truncated(kNumbers.Get("value_chooser_max_qty"));
        kNumbers.Set("value_chooser_qty", static_cast<float>(iQuantity > iMaximum ? iMaximum : iQuantity));
    }
}

void CancelQuantity(const NumberAccess& kNumbers, InterfaceHost* pkHost)
{
    kNumbers.Set("value_chooser_qty", 0.0f);
    if (pkHost)
        pkHost->ShowWindow(kValueChooserWindow, false);
}

// The lowest result is 10, so the window cannot be faded out completely: 30 gives 20, 25 gives 15,
// and 19 or less gives 10.
void DecreaseAlpha(const NumberAccess& kNumbers, const char* pcKey)
{
    const int iRounded = RoundedPercent(kNumbers.Get(pcKey));
    kNumbers.Set(pcKey, static_cast<float>(iRounded < 20 ? 10 : iRounded - 10));
}

// Capped at 100, so 95 becomes 105 and is stored as 100.
void IncreaseAlpha(const NumberAccess& kNumbers, const char* pcKey)
{
    const int iRounded = RoundedPercent(kNumbers.Get(pcKey)) + 10;
    kNumbers.Set(pcKey, static_cast<float>(iRounded > 100 ? 100 : iRounded));
}

// Passes both percentages to the layer whichever of them changed. The keys are parameters so that
// the same path can apply the current values or the old ones.
void UpdateAlphaTarget(const NumberAccess& kNumbers, InterfaceHost* pkHost, const char* pcWindowKey,
                       const char* pcFontKey)
{
    WindowLayer* pkLayer = pkHost ? pkHost->GetAlphaTargetLayer() : nullptr;
    if (!pkLayer)
        return;
    pkLayer->SetAlphaPercent(RoundedPercent(kNumbers.Get(pcWindowKey)));
    pkLayer->SetTextAlphaPercent(RoundedPercent(kNumbers.Get(pcFontKey)));
}

// Keeps the level between 1 and 10 when stepping by one from within that range: 10 up stays 10 and
// 1 down stays 1. The lower test looks at the level before the step, the upper one at the level
// after it.
void StepKeepLevel(const NumberAccess& kNumbers, int iStep)
{
    const int iRounded = static_cast<int>(kNumbers.Get("keep_upgrade_target") + 0.05f);
    int iLevel = iRounded + iStep;
    if (iStep > 0 && iLevel > 10)
        iLevel = 10;
    if (iStep < 0 && iRounded < 2)
        iLevel = 1;
    kNumbers.Set("keep_upgrade_target", static_cast<float>(iLevel));
}

// The table serves events 202 to 222; later ones map to consecutive custom windows, so 223 gives
// window 109 and 242 gives 128. The event must lie in the toggle range, because the index is not
// checked here.
int ToggleWindowOf(int iEventId)
{
    if (iEventId >= kFirstCustomToggle)
        return kFirstCustomWindow + iEventId - kFirstCustomToggle;
    return kToggleWindows[iEventId - UI_EVENT_TOGGLE_WINDOW_FIRST];
}

}  // namespace

void UIEventQueue::Init() { m_kEvents.clear(); }

void UIEventQueue::PushBack(const UIEvent& kEvent) { m_kEvents.push_back(kEvent); }

int UIEventQueue::PopFront(UIEvent& kOut)
{
    // Peeking first fills kOut with the empty event when nothing waits, so only the removal needs
    // the test below.
    PeekFront(kOut);
    if (!m_kEvents.empty())
        m_kEvents.pop_front();
    return 0;
}

int UIEventQueue::PeekFront(UIEvent& kOut) const
{
    kOut = m_kEvents.empty() ? UIEvent{} : m_kEvents.front();
    return 0;
}

UIEventQueue* GetUIEventQueue() { return g_pkQueue; }

void SetUIEventQueue(UIEventQueue* pkQueue) { g_pkQueue = pkQueue; }

// Returning true keeps the event out of the game's queue, even if a missing host left nothing to
// do. Single commands are matched by the switch, the numbered ranges by the tests after it.
bool UICommandDispatcher::Handle(const UIEvent& kEvent)
{
    InterfaceHost* pkHost = GetInterfaceHost();
    const NumberAccess kNumbers{pkHost ? pkHost->GetDataStore() : nullptr};
    const int iEvent = kEvent.eventId;
    switch (iEvent) {
    case UI_EVENT_VALUE_CHOOSER_DECREASE:
        AdjustQuantity(kNumbers, -1);
        return true;
    case UI_EVENT_VALUE_CHOOSER_INCREASE:
        AdjustQuantity(kNumbers, 1);
        return true;
    case UI_EVENT_VALUE_CHOOSER_SHIFT_DECREASE:
        AdjustQuantity(kNumbers, -10);
        return true;
    case UI_EVENT_VALUE_CHOOSER_SHIFT_INCREASE:
        AdjustQuantity(kNumbers, 10);
        return true;
    case UI_EVENT_VALUE_CHOOSER_ACCEPT:
        if (Truncated(kNumbers.Get("value_chooser_event_panel")) == kVaultPanel) {
            // Row and quantity have to be read before CancelQuantity sets the quantity to 0. The
            // nested PostUIEvent enters Handle again, which refuses this event, and so it reaches
            // the queue.
            const int iRow = kNumbers.store ? kNumbers.store->GetSelectedRow("vault_items") : -1;
            PostUIEvent(0, 0, UI_EVENT_VAULT_QUANTITY, Truncated(kNumbers.Get("value_chooser_qty")), iRow);
        }
        CancelQuantity(kNumbers, pkHost);
        CancelQuantity(kNumbers, pkHost);
        return true;
    case UI_EVENT_VALUE_CHOOSER_CANCEL:
        CancelQuantity(kNumbers, pkHost);
        return true;
    case UI_EVENT_WINDOW_ALPHA_DECREASE:
        DecreaseAlpha(kNumbers, "window_alpha");
        UpdateAlphaTarget(kNumbers, pkHost, "window_alpha", "font_alpha");
        return true;
    case UI_EVENT_WINDOW_ALPHA_INCREASE:
        IncreaseAlpha(kNumbers, "window_alpha");
        UpdateAlphaTarget(kNumbers, pkHost, "window_alpha", "font_alpha");
        return true;
    case UI_EVENT_FONT_ALPHA_DECREASE:
        DecreaseAlpha(kNumbers, "font_alpha");
        UpdateAlphaTarget(kNumbers, pkHost, "window_alpha", "font_alpha");
        return true;
    case UI_EVENT_FONT_ALPHA_INCREASE:
        IncreaseAlpha(kNumbers, "font_alpha");
        UpdateAlphaTarget(kNumbers, pkHost, "window_alpha", "font_alpha");
        return true;
    case UI_EVENT_ALPHA_SETTINGS_ACCEPT:
        UpdateAlphaTarget(kNumbers, pkHost, "window_alpha", "font_alpha");
        return true;
    case UI_EVENT_ALPHA_SETTINGS_CANCEL:
        // Puts the layer back to the alphas held under the old keys, undoing what the alpha steps
        // have shown on it.
        UpdateAlphaTarget(kNumbers, pkHost, "old_window_alpha", "old_font_alpha");
        return true;
    case UI_EVENT_KEEP_UPGRADE_LEVEL_INC:
        StepKeepLevel(kNumbers, 1);
        return true;
    case UI_EVENT_KEEP_UPGRADE_LEVEL_DEC:
        StepKeepLevel(kNumbers, -1);
        return true;
    default:
        break;
    }
    if (iEvent >= UI_EVENT_TOGGLE_STATS_FIRST && iEvent <= UI_EVENT_TOGGLE_STATS_LAST) {
        if (pkHost)
            pkHost->SetSelectMode(kStatsPages[iEvent - UI_EVENT_TOGGLE_STATS_FIRST]);
        return true;
    }
    if (iEvent >= UI_EVENT_TOGGLE_WINDOW_FIRST && iEvent <= UI_EVENT_TOGGLE_WINDOW_LAST) {
        if (pkHost)
            pkHost->ToggleWindow(ToggleWindowOf(iEvent));
        return true;
    }
    if (iEvent >= UI_EVENT_SHOW_CUSTOM_FIRST && iEvent <= UI_EVENT_HIDE_CUSTOM_LAST) {
        // The show and hide ranges adjoin, so one comparison tells them apart. Event 245 shows
        // custom window 2, which is window 111, and event 265 hides the same one.
        const bool bShow = iEvent <= UI_EVENT_SHOW_CUSTOM_LAST;
        const int iCustom = iEvent - (bShow ? UI_EVENT_SHOW_CUSTOM_FIRST : UI_EVENT_HIDE_CUSTOM_FIRST);
        if (pkHost)
            pkHost->ShowWindow(kFirstCustomWindow + iCustom, bShow);
        return true;
    }
    return false;
}

void PostUIEvent(int iWindowId, int iControlId, int iEventId, int iParam1, int iParam2)
{
    const UIEvent kEvent{iWindowId, iControlId, iEventId, iParam1, iParam2};
    if (UICommandDispatcher::Handle(kEvent))
        return;
    if (g_pkQueue)
        g_pkQueue->PushBack(kEvent);
}

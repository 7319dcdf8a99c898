#pragma once

#include <memory>

class UITemplateStore;
class UIWindow;
struct WindowDef;

// The quest offer, completion and journal windows by window index; none for
// other indices.
std::unique_ptr<UIWindow> BuildQuestWindow(int iWindowIndex, const WindowDef& kDef, UITemplateStore& kStore);

// Hands the journal's rows from the interface's flat calls to the journal
// window.
void ConnectQuestJournalCalls();

/*
 * Collects in one shared WindowActionRecord, reached through Recorded(), what window commands do
 * during a test. Vectors and counters take down the calls, while fields such as realm,
 * storageFirst and playerName are preset answers a test can change. The recorder object ties the
 * swap of hooks to its own lifetime.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ui/windows/dispatch/window_actions.h"

// Installs recording window actions for a test and puts the previous ones
// back afterwards: what was sent, shown and printed, and a small world the
// commands read.
struct RecordedRequest {
    WindowRequest request;
    WindowRequestValues values;
};

struct WindowActionRecord {
    std::vector<RecordedRequest> requests;
    std::vector<std::string> textCommands;
    std::vector<std::string> chatLines;
    std::vector<std::string> systemLines;
    std::vector<std::string> questions;
    std::vector<std::pair<int, bool>> windowCalls;
    std::map<int, bool> shown;
    std::vector<std::string> helpTopics;
    std::string chatEntry;
    bool chatEntryEntered = false;
    int interactClears = 0;
    int drags = 0;
    int modalFlags = 0;
    std::vector<std::string> keywords;
    int draggedSlot = -1;
    int dragKind = 0;
    int dragIndex = -1;
    int storageFirst = 110;
    int storageCount = 40;
    int storageClears = 0;
    int serverRule = 0;
    int realm = 1;
    bool inZone = false;
    int zone = 0;
    std::vector<int> mapPositions;
    std::string playerName = "Aldric";
    int trainSkillRow = -1;
    int trainRealmRow = -1;
    int championSelection = -1;
    bool merchantUsable = true;
    int quiverFilled[4] = {};
    int groupTargets = 0;

    // Assigning a fresh record brings back the member defaults rather than zeros: realm 1, storage
    // from 110, no dragged slot (-1).
    void Clear() { *this = WindowActionRecord{}; }
};

WindowActionRecord& Recorded();

class WindowActionRecorder {
public:
    WindowActionRecorder();
    ~WindowActionRecorder();

private:
    // The hooks that were in place before.
    WindowActionHooks m_saved;
};

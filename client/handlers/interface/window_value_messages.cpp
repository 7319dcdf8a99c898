#include "client/handlers/interface/window_value_messages.h"

#include <string>
#include <vector>

#include "client/diagnostics/diagnostic_logs.h"
#include "client/protocol/payload_reader.h"
#include "client/state/object_lookups.h"
#include "game/objects/player/player_records.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "ui/manager/calls/ifm_social.h"
#include "ui/manager/calls/ifm_window_values.h"
#include "ui/windows/selection/selection_list.h"

namespace {

constexpr int kList3Window = 33;
constexpr int kList5Window = 32;
constexpr int kListRecordsOffset = 4;
constexpr int kList3RecordSize = 6;  // before the text
constexpr int kList5RecordSize = 16;
constexpr int kRealmMapStates = 30;

void Refuse(int code, const char* why) { DebugLog("Server message %d refused: %s\n", code, why); }

void SetRealmMapState(const ServerMessage& message, int table) {
    PayloadReader reader(message.payload, message.length);
    const int entry = static_cast<int>(reader.U32LittleAt(0));
    if (entry < 0 || entry >= kRealmMapStates) return Refuse(message.code, "state entry out of range");
    IFM_SetRealmMapState(table, entry, static_cast<std::int32_t>(reader.U32LittleAt(4)));
}

}  // namespace

void ApplyWindowList3(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int count = reader.U8At(0);
    std::vector<std::pair<int, WindowListEntry>> entries;
    int at = kListRecordsOffset;
    for (int n = 0; n < count; ++n) {
        if (!reader.Holds(at, kList3RecordSize)) return Refuse(3, "record past the payload");
        const int length = reader.U8At(at + 5);
        if (!reader.Holds(at + kList3RecordSize, length)) return Refuse(3, "text past the payload");
        const int index = reader.U8At(at);
        if (index >= kWindowListEntries) return Refuse(3, "entry index out of range");
        WindowListEntry entry;
        entry.values[0] = reader.U8At(at + 3);
        entry.values[1] = reader.U8At(at + 4);
        reader.TextAt(at + kList3RecordSize, length, entry.text, sizeof entry.text);
        entries.emplace_back(index, entry);
        at += kList3RecordSize + length;
    }
    IFM_ClearWindowList(kList3Window);
    for (const auto& [index, entry] : entries) IFM_SetWindowListEntry(kList3Window, index, entry);
    IFM_ShowWindow(kList3Window, 1);
}

void ApplyWindowList5(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int count = reader.U8At(0);
    if (count > kWindowListEntries || !reader.Holds(kListRecordsOffset, count * kList5RecordSize)) {
        return Refuse(5, "records past the payload or the list");
    }
    IFM_ClearWindowList(kList5Window);
    for (int n = 0; n < count; ++n) {
        const int at = kListRecordsOffset + n * kList5RecordSize;
        WindowListEntry entry;
        entry.values[0] = static_cast<std::int32_t>(reader.U32LittleAt(at + 1));
        entry.values[1] = static_cast<std::int32_t>(reader.U32LittleAt(at + 5));
        entry.values[2] = static_cast<std::int32_t>(reader.U32LittleAt(at + 9));
        entry.values[3] = reader.U16LittleAt(at + 13);
        entry.values[4] = reader.U8At(at + 15);
        IFM_SetWindowListEntry(kList5Window, reader.U8At(at), entry);
    }
    IFM_ShowWindow(kList5Window, 1);
}

void ApplyWindowText19(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    std::vector<std::string> lines;
    reader.Seek(5);
    for (;;) {
        if (!reader.Holds(reader.Position(), 1)) return Refuse(19, "lines past the payload");
        const int length = reader.U8();
        if (length == 0) break;
        if (!reader.Holds(reader.Position(), length)) return Refuse(19, "line past the payload");
        char text[256];
        reader.Text(length, text, sizeof text);
        lines.emplace_back(text);
    }
    IFM_SetValueWindow(reader.U8At(0), reader.U8At(1), reader.U8At(4));
    if (lines.empty()) return;
    IFM_ClearValueWindowLines();
    for (const std::string& line : lines) IFM_AddValueWindowLine(line.c_str());
}

void ApplyInterfaceValues24(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    IFM_SetInterfaceValues24(reader.U16At(0), reader.U8At(2), reader.U8At(3));
}

void ApplySelectionFlag(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    SetSelectionListEnabled(reader.U8At(2) == 1);
}

void ApplyInterfaceValues189(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    IFM_SetInterfaceValues189(reader.U16At(0), reader.U16At(2));
}

void ApplyObjectValues(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int serverId = reader.U16At(0);
    const int first = reader.U16At(2), second = reader.U16At(4), third = reader.U8At(6), fourth = reader.U8At(7);
    if (serverId == GetPlayerStat(kOwnServerIdStat)) {
        IFM_SetPlayerValues(first, second, third, fourth);
        return;
    }
    const int object = FindObjectByServerId(serverId);
    if (object != 0) IFM_SetObjectValues(object, first, second, third, fourth);
}

void ApplyRealmMapStateA(const ServerMessage& message) { SetRealmMapState(message, 0); }

void ApplyRealmMapStateB(const ServerMessage& message) { SetRealmMapState(message, 1); }

void ApplyRealmMapMarkerAdd(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    std::int32_t values[5];
    for (int i = 0; i < 5; ++i) values[i] = static_cast<std::int32_t>(reader.U32LittleAt(4 * i));
    IFM_AddRealmMapMarker(values);
}

void ApplyRealmMapMarkerRemove(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    IFM_RemoveRealmMapMarker(static_cast<std::int32_t>(reader.U32LittleAt(0)));
}

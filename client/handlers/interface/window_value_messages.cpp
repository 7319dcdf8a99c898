/*
 * Decodes server messages and passes their numbers and texts on to interface calls; what it stores
 * itself is the speeds in the player's motion record. Messages with records of varying length
 * (codes 3 and 19) go through one walker twice: a first pass with a visitor that changes no window
 * proves that the records fit, and a second applies them, so a refused message leaves the window
 * as it was. Code 5 has records of one size, so a single length check before the clearing does the
 * same. Handlers that read fixed fields make no length check and rely on the least length set in
 * the message table.
 */
#include "client/handlers/interface/window_value_messages.h"

#include "client/diagnostics/diagnostic_logs.h"
#include "client/handlers/world_values.h"
#include "client/protocol/payload_reader.h"
#include "client/state/object_lookups.h"
#include "game/state/player/player_session.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "ui/manager/calls/ifm_social.h"
#include "ui/manager/calls/ifm_window_values.h"
#include "ui/windows/selection/selection_list.h"

namespace {

constexpr int kList3Window = 33;
constexpr int kList5Window = 32;
// Codes 3 and 5 both hold the record count in byte 0 and start their records at byte 4; bytes 1 to
// 3 are not read.
constexpr int kListRecordsOffset = 4;
constexpr int kList3RecordSize = 6;  // before the text
// Index at 0, 32-bit values at 1, 5 and 9, a 16-bit value at 13 and a byte at 15, which makes 16.
constexpr int kList5RecordSize = 16;
constexpr int kRealmMapStates = 30;

void Refuse(int code, const char* why) { DebugLog("Server message %d refused: %s\n", code, why); }

void SetRealmMapState(const ServerMessage& message, int table) {
    PayloadReader reader(message.payload, message.length);
    const int entry = static_cast<int>(reader.U32LittleAt(0));
    // Entries from 0x80000000 up turn negative in the cast, so the lower bound is needed as well;
    // 0 to 29 pass.
    if (entry < 0 || entry >= kRealmMapStates) return Refuse(message.code, "state entry out of range");
    IFM_SetRealmMapState(table, entry, static_cast<std::int32_t>(reader.U32LittleAt(4)));
}

// Calls visit with each record of a code 3 list; false when one runs past
// the payload or names an entry past the list.
template <class Visit>
bool ForEachList3Entry(const ServerMessage& message, Visit&& visit) {
    PayloadReader reader(message.payload, message.length);
    const int count = reader.U8At(0);
    int at = kListRecordsOffset;
    for (int n = 0; n < count; ++n) {
        // The six fixed bytes must be there before the text length at offset 5 can be believed;
        // the text itself is then checked on its own.
        if (!reader.Holds(at, kList3RecordSize)) return false;
        const int length = reader.U8At(at + 5);
        const int index = reader.U8At(at);
        if (!reader.Holds(at + kList3RecordSize, length) || index >= kWindowListEntries) return false;
        WindowListEntry entry;
        entry.values[0] = reader.U8At(at + 3);
        entry.values[1] = reader.U8At(at + 4);
        reader.TextAt(at + kList3RecordSize, length, entry.text, sizeof entry.text);
        visit(index, entry);
        // Moves on by the length in the message, not by what entry.text can hold, so the next
        // record is found even after a long text. A first record with 5 characters starts at 4 and
        // the next one at 15.
        at += kList3RecordSize + length;
    }
    return true;
}

// Calls visit with each text of a code 19 message up to its 0 length; false
// when one runs past the payload.
template <class Visit>
bool ForEachText19Line(const ServerMessage& message, Visit&& visit) {
    PayloadReader reader(message.payload, message.length);
    // Bytes 0 to 4 are the header, of which ApplyWindowText19 reads 0, 1 and 4.
    reader.Seek(5);
    for (;;) {
        // The closing 0 is required: a payload that ends right after a complete line is refused
        // too.
        if (!reader.Holds(reader.Position(), 1)) return false;
        const int length = reader.U8();
        if (length == 0) return true;
        if (!reader.Holds(reader.Position(), length)) return false;
        // A length byte gives at most 255 characters, so 256 leaves room for the terminator.
        char text[256];
        reader.Text(length, text, sizeof text);
        visit(text);
    }
}

}  // namespace

void ApplyWindowList3(const ServerMessage& message) {
    // The empty visitor makes this a pure check, done before the window is cleared.
    if (!ForEachList3Entry(message, [](int, const WindowListEntry&) {})) {
        return Refuse(3, "a record runs past the payload or the list");
    }
    // Entries are set by index, so without the clearing, entries that the message doesn't name
    // would keep their old content. A count of 0 shows an empty window.
    IFM_ClearWindowList(kList3Window);
    ForEachList3Entry(message, [](int index, const WindowListEntry& entry) {
        IFM_SetWindowListEntry(kList3Window, index, entry);
    });
    IFM_ShowWindow(kList3Window, 1);
}

void ApplyWindowList5(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int count = reader.U8At(0);
    // Three records, for example, need bytes 4 to 51. A refusal here comes before the window is
    // touched.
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
    int lines = 0;
    if (!ForEachText19Line(message, [&lines](const char*) { ++lines; })) {
        return Refuse(19, "a line runs past the payload");
    }
    PayloadReader reader(message.payload, message.length);
    IFM_SetValueWindow(reader.U8At(0), reader.U8At(1), reader.U8At(4));
    // With no lines the header values are still set, but the lines already in the window stay.
    if (lines == 0) return;
    IFM_ClearValueWindowLines();
    ForEachText19Line(message, [](const char* text) { IFM_AddValueWindowLine(text); });
}

void ApplyInterfaceValues24(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    IFM_SetInterfaceValues24(reader.U16At(0), reader.U8At(2), reader.U8At(3));
}

void ApplySelectionFlag(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    // A byte other than 1 disables the list.
    SetSelectionListEnabled(reader.U8At(2) == 1);
}

void ApplyInterfaceValues189(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    IFM_SetInterfaceValues189(reader.U16At(0), reader.U16At(2));
}

void ApplySpeedValues(const ServerMessage& message) {
    PlayerMotion* motion = Session().records.motion;
    // Without a motion record there is nowhere to keep the speeds, and the message is dropped.
    if (motion == nullptr) return;
    PayloadReader reader(message.payload, message.length);
    motion->speedPercent = reader.U16At(0);
    // When UnderwaterStart is 0, byte 3 is ignored and the swim speed is stored as 0.
    motion->swimSpeedPercent = UnderwaterStart != 0 ? reader.U8At(3) : 0;
    motion->speedFlag = reader.U8At(2) == 1 ? 1 : 0;
}

void ApplyObjectValues(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int serverId = reader.U16At(0);
    const int first = reader.U16At(2), second = reader.U16At(4), third = reader.U8At(6), fourth = reader.U8At(7);
    // The player's own id is tested before the object lookup because those values go to a
    // different interface call. An id that matches no object is dropped without a log line.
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
    // Five 32-bit words, least significant byte first, at offsets 0 to 16, so 20 bytes are read.
    for (int i = 0; i < 5; ++i) values[i] = static_cast<std::int32_t>(reader.U32LittleAt(4 * i));
    IFM_AddRealmMapMarker(values);
}

void ApplyRealmMapMarkerRemove(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    IFM_RemoveRealmMapMarker(static_cast<std::int32_t>(reader.U32LittleAt(0)));
}

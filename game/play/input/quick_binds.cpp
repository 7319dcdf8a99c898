/*
 * Keeps the table that maps key and modifier combinations to quickbar slots, and reports each
 * outcome as a system line. A recording request waits until a captured key is delivered, which
 * binds it after checks against action keys and existing binds. Setting or clearing an entry hands
 * the whole table to the interface for storage. Typed coordinates start at 1, while stored
 * quickbars and slots start at 0 and banks at 1, so the conversions between the two matter.
 */
#include "game/play/input/quick_binds.h"

#include <cstdio>
#include <string>
#include <vector>

#include "game/play/input/input_records.h"
#include "game/play/input/input_state.h"
#include "game/play/input/interface_hooks.h"
#include "game/play/input/key_bindings.h"
#include "game/state/notices/system_line.h"
#include "util/string_table.h"

namespace {

constexpr int kFirstEntry = 10;
constexpr int kLastEntry = 309;

int EntryNumber(int quickbar, int bank, int slot) { return 100 * quickbar + 10 * bank + slot; }

// Reverses EntryNumber. The 10 comes off first because bank 10 reaches into the next hundred: 109
// gives 99, so quickbar 0, bank 10, slot 9, and 134 gives quickbar 1, bank 3, slot 4.
void SetCoordinatesFromNumber(QuickBindEntry& entry, int n) {
    entry.quickbar = (n - kFirstEntry) / 100;
    entry.bank = (n - kFirstEntry) % 100 / 10 + 1;
    entry.slot = (n - kFirstEntry) % 10;
}

void Store() { Interface().storeQuickBinds(Input().quickBinds.data(), kQuickBindCount); }

// Checks coordinates as typed, before quickbar and slot are lowered by 1.
bool InRange(int quickbar, int bank, int slot) {
    return quickbar >= 1 && quickbar <= 3 && bank >= 1 && bank <= 10 && slot >= 1 && slot <= 10;
}

// Results longer than 255 characters are cut to fit the buffer.
std::string Format(const char* format, auto... values) {
    char line[256];
    std::snprintf(line, sizeof(line), format, values...);
    return line;
}

}  // namespace

// Stores the coordinates unchecked; BindQuickKey tests their range when the key arrives. A newer
// request replaces a pending one.
void RequestQuickBindRecording(int bank, int slot, int quickbar) {
    Input().pendingQuickBind = QuickBindRequest{bank, slot, quickbar};
    Input().keyCaptureRequested = 1;
    ShowSystemLine("Recording Next Keypress for bank %d slot %d quickbar %d.", bank, slot, quickbar);
}

namespace {
void (*g_pfnKeyCaptureTarget)(int, int) = nullptr;
}  // namespace

void SetKeyCaptureTarget(void (*target)(int key, int mask)) { g_pfnKeyCaptureTarget = target; }

void DeliverCapturedKey(int key, int mask) {
    QuickBindRequest& request = Input().pendingQuickBind;
    // Typed coordinates start at 1, so a 0 in one of them means that no recording waits.
    if (request.bank != 0 && request.slot != 0 && request.quickbar != 0) {
        BindQuickKey(request.quickbar, request.bank, request.slot, key, mask);
        // Cleared even when BindQuickKey refused the key, so another try needs a new request.
        request = QuickBindRequest{};
    } else if (g_pfnKeyCaptureTarget) {
        g_pfnKeyCaptureTarget(key, mask);
    }
}

// Takes stored coordinates (quickbar and slot from 0) and overwrites what the entry held. It
// doesn't look for the key elsewhere; BindQuickKey does that first.
void SetQuickBind(int quickbar, int bank, int slot, int key, int mask) {
    const int n = EntryNumber(quickbar, bank, slot);
    if (n < 0 || n >= kQuickBindCount) return;
    Input().quickBinds[n] = QuickBindEntry{key, mask, bank, slot, quickbar, 0};
    Store();
}

void ClearQuickBind(int n) {
    if (n < 0 || n >= kQuickBindCount) return;
    QuickBindEntry& entry = Input().quickBinds[n];
    entry = QuickBindEntry{};
    // An empty entry still carries its own coordinates; entries below 10 have none to derive.
    if (n >= kFirstEntry) SetCoordinatesFromNumber(entry, n);
    Store();
}

int FindQuickBind(int key, int mask, int count) {
    // A smaller count lets ValidateQuickBinds search only the entries before the one it checks.
    const int end = count < kQuickBindCount ? count : kQuickBindCount;
    for (int n = 0; n < end; ++n)
        if (Input().quickBinds[n].key == key && Input().quickBinds[n].mask == mask) return n;
    return -1;
}

void BindQuickKey(int quickbar, int bank, int slot, int key, int mask) {
    if (!InRange(quickbar, bank, slot)) return;
    // Action bindings take precedence, so a key they use is refused before the table is touched.
    const int check = CheckBindable(key, mask);
    if (check != kKeyFree) {
        ReportBindConflict(check, key, mask, "");
        return;
    }
    const int found = FindQuickBind(key, mask, kQuickBindCount);
    const char* name = KeyComboName(key, mask);
    if (found < 0) {
        SetQuickBind(quickbar - 1, bank, slot - 1, key, mask);
        ShowSystemLine(GetGameText("Key '%s' bound to bank #%d slot #%d quickbar #%d", 2100), name, bank, slot,
                       quickbar);
        return;
    }
    // A copy, because ClearQuickBind resets the entry and the last message still names the old
    // place.
    const QuickBindEntry old = Input().quickBinds[found];
    // Banks compare directly, but slot and quickbar are stored one lower than typed.
    if (old.bank == bank && old.slot == slot - 1 && old.quickbar == quickbar - 1) {
        ShowSystemLine(GetGameText("Key '%s' was already bound to bank #%d slot #%d quickbar #%d", 2101), name, bank,
                       slot, quickbar);
        return;
    }
    // The old entry goes first, so the key doesn't stand in two places when the table is stored.
    ClearQuickBind(found);
    SetQuickBind(quickbar - 1, bank, slot - 1, key, mask);
    ShowSystemLine(
        GetGameText("Key '%s' bound to bank #%d slot #%d quickbar #%d (changed from bank #%d slot #%d quickbar #%d)",
                    2102),
        name, bank, slot, quickbar, old.bank, old.slot + 1, old.quickbar + 1);
}

void UnbindQuickKey(int quickbar, int bank, int slot) {
    if (!InRange(quickbar, bank, slot)) return;
    // Quickbar 2, bank 10, slot 1 becomes 100 + 100 + 0 = 200.
    const int n = EntryNumber(quickbar - 1, bank, slot - 1);
    if (Input().quickBinds[n].key == 0) {
        ShowSystemLine(GetGameText("There was nothing bound to bank #%d slot #%d quickbar #%d.", 2103), bank, slot,
                       quickbar);
        return;
    }
    ClearQuickBind(n);
    ShowSystemLine(GetGameText("Cleared quickbind for bank #%d slot #%d quickbar #%d", 2104), bank, slot, quickbar);
}

void ClearAllQuickBinds() {
    for (int n = 0; n < kQuickBindCount; ++n) ClearQuickBind(n);
    ShowSystemLine("All quickbinds cleared.");
}

void ListQuickBinds() {
    std::vector<std::string> lines;
    for (const QuickBindEntry& entry : Input().quickBinds) {
        // Key 0 marks an empty entry. Disabled binds are still listed, with a note.
        if (entry.key == 0) continue;
        std::string line = Format(GetGameText("Quickbar #%d bank #%d Slot #%d: %s", 2099), entry.quickbar + 1,
                                  entry.bank, entry.slot + 1, KeyComboName(entry.key, entry.mask));
        if (entry.disabled) line += GetGameText(" (conflict, disabled)", 1751);
        lines.push_back(line);
    }
    if (lines.empty()) lines.emplace_back(GetGameText("There are no keys currently set as quickbinds.", 1752));
    lines.emplace_back();
    lines.emplace_back(GetGameText("Usage: /qbind [[qbar bank#] [qbar slot#] [qbar#(defaults to 1)]", 2118));
    lines.emplace_back(
        GetGameText("Example: \"/qbind 1 2 1\" to bind quickbar bank #1 slot #2 in bar #1 to a key.", 2119));
    lines.emplace_back();
    lines.emplace_back(GetGameText("Use \"/qunbind # # #\" to remove a quickbinding.", 2162));
    Interface().showInformation(GetGameText("/qbind Quickbinding Keys", 1749), lines);
}

// Replaces the table with the stored one, then walks it upward, so of two equal binds the lower
// number survives.
void ValidateQuickBinds() {
    QuickBindTable& table = Input().quickBinds;
    // A failed fetch leaves an empty table rather than the previous binds or a partly filled one.
    if (!Interface().fetchQuickBinds(table.data(), kQuickBindCount)) table = QuickBindTable{};
    for (int n = kFirstEntry; n < kQuickBindCount; ++n) {
        QuickBindEntry& entry = table[n];
        // Coordinates follow from the position in the table; fetched values for them are ignored.
        SetCoordinatesFromNumber(entry, n);
        // Entries 310 to 319 lie past the last slot: (310 - 10) / 100 is already 3. They are
        // emptied.
        if (entry.quickbar >= 3 || n > kLastEntry) {
            entry = QuickBindEntry{};
            SetCoordinatesFromNumber(entry, n);
            continue;
        }
        if (entry.key == 0) continue;
        const std::string suffix = Format(GetGameText("(while trying to bind to quickbar #%d slot #%d)", 1747),
                                          entry.bank, entry.slot + 1);
        // Searching below n keeps the entry from finding itself.
        const int earlier = FindQuickBind(entry.key, entry.mask, n);
        if (earlier >= 0) {
            ShowSystemLine(GetGameText("Duplicate quickbinding, key '%s' was already bound to quickbar #%d slot #%d %s",
                                       1748),
                           KeyComboName(entry.key, entry.mask), table[earlier].bank, table[earlier].slot + 1,
                           suffix.c_str());
            // A duplicate is removed and the table stored at once, while a clash with an action
            // below keeps the bind and only marks it disabled.
            ClearQuickBind(n);
            continue;
        }
        const int check = CheckBindable(entry.key, entry.mask);
        if (check != kKeyFree) {
            ReportBindConflict(check, entry.key, entry.mask, suffix.c_str());
            entry.disabled = 1;
        }
    }
}

#pragma once

#include <array>
#include <cstdint>

// Quick binds: keys bound to quickbar slots. The entry of quickbar q
// (0..2), bank b (1..10) and slot s (0..9) is number 100 q + 10 b + s, so
// entries 10..309 hold binds. Keys bound to actions take precedence.

inline constexpr int kQuickBindCount = 320;

struct QuickBindEntry {
    std::int32_t key = 0;
    std::int32_t mask = 0;
    std::int32_t bank = 0;      // 1..10
    std::int32_t slot = 0;      // 0..9
    std::int32_t quickbar = 0;  // 0..2
    std::uint8_t disabled = 0;
};

using QuickBindTable = std::array<QuickBindEntry, kQuickBindCount>;

// The recording "/qbind" armed: bank, slot and quickbar as typed (1-based),
// 0 while none is pending.
struct QuickBindRequest {
    std::int32_t bank = 0;
    std::int32_t slot = 0;
    std::int32_t quickbar = 0;
};
// Arms the recording of the next key for that slot.
void RequestQuickBindRecording(int bank, int slot, int quickbar);
// Where a captured key goes when no quick bind waits for it: the key
// configuration of the interface, handed over at start-up.
void SetKeyCaptureTarget(void (*target)(int key, int mask));
// A captured key: to the pending quick bind, else to the capture target.
void DeliverCapturedKey(int key, int mask);

void SetQuickBind(int quickbar, int bank, int slot, int key, int mask);
void ClearQuickBind(int entry);
// The lowest entry below count (at most 320) with that key and mask, or -1.
int FindQuickBind(int key, int mask, int count);
// Coordinates 1-based: quickbar 1..3, bank 1..10, slot 1..10.
void BindQuickKey(int quickbar, int bank, int slot, int key, int mask);
void UnbindQuickKey(int quickbar, int bank, int slot);
void ClearAllQuickBinds();
// The information window's lines of every bind.
void ListQuickBinds();
// At world entry: the character's table is fetched and checked against the
// action bindings.
void ValidateQuickBinds();

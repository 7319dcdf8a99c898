/*
 * Decodes one item record of varying length from a payload into an ItemRecord. A cursor starts
 * behind the fixed part and is moved by the helpers over the optional effect blocks, the count and
 * the name. Its distance from the start is returned, and callers add it to reach the next record.
 */
#include "client/handlers/trade/item_wire_record.h"

#include "client/handlers/objects/object_update_steps.h"

namespace {

constexpr int kAlternateModelFlag = 0x01;
constexpr int kFirstEffectFlag = 0x08;
constexpr int kSecondEffectFlag = 0x10;
constexpr std::int32_t kNoEffect = -1;

// A text led by its length byte; false when it runs past the payload.
bool ReadLengthText(PayloadReader& reader, int& at, char (&out)[kItemTextSize]) {
    const int next = reader.ShortTextAt(at, out, sizeof out);
    if (next < 0) return false;
    at = next;
    return true;
}

bool ReadEffect(PayloadReader& reader, int& at, std::int32_t& id, char (&text)[kItemTextSize]) {
    // Three bytes cover the id and the length byte of the text; the text itself is checked when it
    // is read.
    if (!reader.Holds(at, 3)) return false;
    id = reader.U16BigAt(at);
    at += 2;
    return ReadLengthText(reader, at, text);
}

}  // namespace

int ParseItemRecord(PayloadReader& reader, int offset, ItemRecord& record) {
    if (!reader.Holds(offset, kItemWireFixedSize)) return -1;
    record = ItemRecord{};
    for (int v = 0; v < 5; ++v) record.values[v] = reader.U8At(offset + v);
    record.values[5] = reader.U16BigAt(offset + 5);
    // Value 5 takes two bytes, so these values lie one byte beyond their index: value 6 is at byte
    // 7.
    for (int v = 6; v < 10; ++v) record.values[v] = reader.U8At(offset + 1 + v);
    record.objectRow = reader.U16BigAt(offset + 11);
    record.values[10] = reader.U8At(offset + 13);
    record.flags = reader.U8At(offset + 16);
    record.model = static_cast<std::int32_t>(
        PackModelWithFlag(static_cast<unsigned>(record.objectRow), (record.flags & kAlternateModelFlag) != 0));
    // The ids are read as unsigned 16-bit numbers, so -1 cannot clash with a real one, not even
    // with 0.
    record.firstEffectId = kNoEffect;
    record.secondEffectId = kNoEffect;

    int at = offset + kItemWireFixedSize;
    if ((record.flags & kFirstEffectFlag) != 0 &&
        !ReadEffect(reader, at, record.firstEffectId, record.firstEffectText)) {
        return -1;
    }
    if ((record.flags & kSecondEffectFlag) != 0 &&
        !ReadEffect(reader, at, record.secondEffectId, record.secondEffectText)) {
        return -1;
    }
    if (!reader.Holds(at, 1)) return -1;
    record.count = reader.U8At(at++);
    if (!ReadLengthText(reader, at, record.name)) return -1;
    return at - offset;
}

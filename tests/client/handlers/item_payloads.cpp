/*
 * Turns a WireItem into the byte record that trade and pet payloads embed: a 17-byte head, up to
 * two effect blocks, a count byte and the name behind a one-byte length.
 */
#include "tests/client/handlers/item_payloads.h"

#include "tests/client/support/protocol_fixture.h"

namespace {

void AppendText(std::vector<std::uint8_t>& bytes, const std::string& text) {
    bytes.push_back(static_cast<std::uint8_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

void AppendEffect(std::vector<std::uint8_t>& bytes, int id, const std::string& text) {
    bytes.push_back(static_cast<std::uint8_t>(id >> 8));
    bytes.push_back(static_cast<std::uint8_t>(id));
    AppendText(bytes, text);
}

}  // namespace

std::vector<std::uint8_t> WireItemBytes(const WireItem& item) {
    std::vector<std::uint8_t> bytes(17, 0);
    for (int v = 0; v < 5; ++v) bytes[v] = item.values[v];
    PutBig16(bytes, 5, static_cast<unsigned>(item.value6));
    // Index 5 is skipped because value6 takes bytes 5 and 6, so index 6 lands on byte 7 and index
    // 9 on byte 10.
    for (int v = 6; v < 10; ++v) bytes[1 + v] = item.values[v];
    PutBig16(bytes, 11, static_cast<unsigned>(item.objectRow));
    bytes[13] = item.values[10];
    PutBig16(bytes, 14, static_cast<unsigned>(item.petModel));
    int flags = item.flags;
    // An id of 0 still counts as an effect. The bit announces a block appended below, so both
    // places must test the same condition.
    if (item.firstEffect >= 0) flags |= 0x08;
    if (item.secondEffect >= 0) flags |= 0x10;
    bytes[16] = static_cast<std::uint8_t>(flags);
    if (item.firstEffect >= 0) AppendEffect(bytes, item.firstEffect, item.firstEffectText);
    if (item.secondEffect >= 0) AppendEffect(bytes, item.secondEffect, item.secondEffectText);
    bytes.push_back(static_cast<std::uint8_t>(item.count));
    AppendText(bytes, item.name);
    return bytes;
}

#include "ui/windows/frontier/keep_list.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

KeepListRecord gKeeps[kKeepListRecords];

int KeepId(const std::uint8_t* payload) {
    std::uint16_t id = 0;
    std::memcpy(&id, payload, sizeof id);
    return id;
}

KeepListRecord* Find(int id) {
    for (KeepListRecord& keep : gKeeps) {
        if (keep.used && keep.id == id) return &keep;
    }
    return nullptr;
}

void Update(KeepListRecord& keep, int kind, const std::uint8_t* payload, int length) {
    keep.length[kind] = std::min(length, kKeepPayloadBytes);
    std::memset(keep.payload[kind], 0, kKeepPayloadBytes);
    std::memcpy(keep.payload[kind], payload, static_cast<std::size_t>(keep.length[kind]));
}

void UpdateKnown(int kind, const std::uint8_t* payload, int length) {
    // provisional: the full version applies the keep's towers, doors, claim, upgrade and siege state to the frontier windows
    if (payload == nullptr || length < 2) return;
    if (KeepListRecord* keep = Find(KeepId(payload))) Update(*keep, kind, payload, length);
}

}  // namespace

void OnKeepMessage101(const std::uint8_t* payload, int length) { UpdateKnown(0, payload, length); }
void OnKeepMessage103(const std::uint8_t* payload, int length) { UpdateKnown(1, payload, length); }
void OnKeepMessage106(const std::uint8_t* payload, int length) { UpdateKnown(3, payload, length); }
void OnKeepMessage107(const std::uint8_t* payload, int length) { UpdateKnown(4, payload, length); }
void OnKeepMessage108(const std::uint8_t* payload, int length) { UpdateKnown(5, payload, length); }
void OnKeepMessage109(const std::uint8_t* payload, int length) { UpdateKnown(6, payload, length); }
void OnKeepMessage110(const std::uint8_t* payload, int length) { UpdateKnown(7, payload, length); }

void OnKeepMessage105(const std::uint8_t* payload, int length) {
    if (payload == nullptr || length < 2) return;
    const int id = KeepId(payload);
    if (Find(id) == nullptr) {
        KeepListRecord* free = std::find_if(std::begin(gKeeps), std::end(gKeeps), [](const KeepListRecord& k) { return !k.used; });
        if (free == std::end(gKeeps)) return;
        *free = KeepListRecord{};
        free->used = true;
        free->id = id;
    }
    UpdateKnown(2, payload, length);
}

const KeepListRecord* FindKeepListRecord(int id) { return Find(id); }

void ClearKeepListRecords() {
    for (KeepListRecord& keep : gKeeps) keep = KeepListRecord{};
}

/*
 * Turns the binary payloads of the keep messages into calls on a KeepList. Each OnKeepMessage
 * function adds its message code and hands over to ApplyKeepMessage, which wraps the payload in a
 * Fields view and picks the decoder for the code. A decoder first checks that the fixed part is
 * there and otherwise drops the message. After a registration, update or full status the owner is
 * read back from the list and sent to the realm-war maps. The handlers share the one list that
 * FrontierKeepList creates.
 */
#include "ui/windows/frontier/keep_messages.h"

#include <cstring>
#include <memory>

#include "ui/windows/frontier/keep_list.h"
#include "ui/windows/frontier/keep_war_status.h"
#include "ui/windows/frontier/world_keep_scene.h"

namespace {

enum KeepMessageCode : int {
    kKeepHookpoints = 101,
    kKeepFullStatus = 103,
    kKeepRegister = 105,
    kKeepUpdate = 106,
    kKeepRemove = 107,
    kKeepComponentCreate = 108,
    kKeepComponentUpdate = 109,
    kKeepComponentRemove = 110,
};

// In both messages the count is byte 4. The status bytes follow directly, while the hook bytes
// start one later, and byte 5 is not read.
constexpr int kFullStatusBytesAt = 5;
constexpr int kHookBytesAt = 6;

// Host-order fields at fixed offsets of a payload known to hold them.
class Fields {
public:
    // A null payload gets length 0, so Holds fails for it. The readers below check nothing, so
    // Holds must come before them.
    Fields(const std::uint8_t* payload, int length) : payload_(payload), length_(payload != nullptr ? length : 0) {}
    bool Holds(int size) const { return length_ >= size; }
    int Length() const { return length_; }
    int U8(int at) const { return payload_[at]; }
    // Reads the byte as signed: 0xFF gives -1.
    int S8(int at) const { return static_cast<std::int8_t>(payload_[at]); }
    int U16(int at) const {
        std::uint16_t value;
        // Copying bytes avoids an unaligned read, as the payload may start at any address.
        std::memcpy(&value, payload_ + at, sizeof value);
        return value;
    }
    std::int32_t S32(int at) const {
        std::int32_t value;
        std::memcpy(&value, payload_ + at, sizeof value);
        return value;
    }
    const std::uint8_t* At(int at) const { return payload_ + at; }

private:
    const std::uint8_t* payload_;
    int length_;
};

// The count of trailing bytes a payload really holds from an offset.
int TrailingCount(const Fields& fields, int at, int count) {
    const int held = fields.Length() - at;
    return held <= 0 ? 0 : (count < held ? count : held);
}

void ApplyHookpoints(KeepList& list, const Fields& f) {
    if (!f.Holds(5)) return;
    const int count = TrailingCount(f, kHookBytesAt, f.U8(4));
    // With no hook bytes the call still goes through, with a null pointer and count 0, and clears
    // the keep's markers.
    list.HandleKeepHookpoints(f.U16(0), f.U16(2), count > 0 ? f.At(kHookBytesAt) : nullptr, count);
}

void ApplyFullStatus(KeepList& list, const Fields& f) {
    // Five bytes are enough: realm and level still apply when no status bytes follow.
    if (!f.Holds(5)) return;
    const int count = TrailingCount(f, kFullStatusBytesAt, f.U8(4));
    list.HandleKeepFullStatus(f.U16(0), f.U8(2), f.U8(3), count > 0 ? f.At(kFullStatusBytesAt) : nullptr, count);
}

void ApplyRegister(KeepList& list, const Fields& f) {
    // The last field is byte 15, hence 16 bytes. Bytes 2 and 3 are not read.
    if (!f.Holds(16)) return;
    KeepRegistration keep;
    keep.keepId = f.U16(0);
    keep.x = f.S32(4);
    keep.y = f.S32(8);
    keep.heading = f.U16(12);
    keep.realm = f.U8(14);
    keep.level = f.U8(15);
    list.RegisterKeep(keep);
}

void ApplyComponentCreate(KeepList& list, const Fields& f) {
    if (!f.Holds(15)) return;
    KeepComponentCreation component;
    component.keepId = f.U16(0);
    component.index = f.U16(2);
    component.objectId = f.S32(4);
    component.pieceKind = f.U8(8);
    // Offsets are signed, so a component can lie on either side of the keep's centre.
    component.offsetX = f.S8(9);
    component.offsetY = f.S8(10);
    component.sizeCode = f.U8(11);
    component.damageState = f.U8(12);
    component.health = f.U8(13);
    component.flags = f.U8(14);
    list.HandleKeepComponentCreate(component);
}

void ApplyComponentUpdate(KeepList& list, const Fields& f) {
    if (!f.Holds(7)) return;
    KeepComponentChange change;
    change.keepId = f.U16(0);
    change.index = f.U16(2);
    change.damageState = f.U8(4);
    change.health = f.U8(5);
    change.flags = f.U8(6);
    list.HandleKeepComponentUpdate(change);
}

// After a message that can change a keep's owner, the realm-war maps learn
// the owner the list holds.
void ReportOwner(const KeepList& list, const Fields& f) {
    if (!f.Holds(2)) return;
    const int keepId = f.U16(0);
    // The realm comes from the list, not the payload, because a repeated registration leaves the
    // stored owner in place. An id the list does not hold reports nothing.
    if (const int slot = list.FindKeepById(keepId)) ReportKeepToWarMaps(keepId, list.Entry(slot).realm);
}

void ApplyToList(KeepList& list, int code, const Fields& f) {
    switch (code) {
        case kKeepHookpoints: return ApplyHookpoints(list, f);
        case kKeepFullStatus: return ApplyFullStatus(list, f);
        case kKeepRegister: return ApplyRegister(list, f);
        case kKeepUpdate:
            if (f.Holds(4)) list.HandleKeepUpdate(f.U16(0), f.U8(2), f.U8(3));
            return;
        case kKeepRemove:
            if (f.Holds(2)) list.HandleKeepRemove(f.U16(0));
            return;
        case kKeepComponentCreate: return ApplyComponentCreate(list, f);
        case kKeepComponentUpdate: return ApplyComponentUpdate(list, f);
        case kKeepComponentRemove:
            if (f.Holds(4)) list.HandleKeepComponentRemove(f.U16(0), f.U16(2));
            return;
        default: return;
    }
}

}  // namespace

void ApplyKeepMessage(KeepList& list, int code, const std::uint8_t* payload, int length) {
    const Fields f(payload, length);
    ApplyToList(list, code, f);
    // This must follow ApplyToList, or the maps would be given the owner from before the message.
    if (code == kKeepRegister || code == kKeepUpdate || code == kKeepFullStatus) ReportOwner(list, f);
}

KeepList& FrontierKeepList() {
    // The list keeps a reference to this scene, so the scene is declared first: it is constructed
    // before the list and destroyed after it.
    static WorldKeepScene scene;
    static const std::unique_ptr<KeepList> list = std::make_unique<KeepList>(scene);
    return *list;
}

void OnKeepMessage101(const std::uint8_t* payload, int length) {
    ApplyKeepMessage(FrontierKeepList(), kKeepHookpoints, payload, length);
}
void OnKeepMessage103(const std::uint8_t* payload, int length) {
    ApplyKeepMessage(FrontierKeepList(), kKeepFullStatus, payload, length);
}
void OnKeepMessage105(const std::uint8_t* payload, int length) {
    ApplyKeepMessage(FrontierKeepList(), kKeepRegister, payload, length);
}
void OnKeepMessage106(const std::uint8_t* payload, int length) {
    ApplyKeepMessage(FrontierKeepList(), kKeepUpdate, payload, length);
}
// No owner report follows a removal, since the list then has no entry to read a realm from.
void OnKeepMessage107(const std::uint8_t* payload, int length) {
    ApplyKeepMessage(FrontierKeepList(), kKeepRemove, payload, length);
}
void OnKeepMessage108(const std::uint8_t* payload, int length) {
    ApplyKeepMessage(FrontierKeepList(), kKeepComponentCreate, payload, length);
}
void OnKeepMessage109(const std::uint8_t* payload, int length) {
    ApplyKeepMessage(FrontierKeepList(), kKeepComponentUpdate, payload, length);
}
void OnKeepMessage110(const std::uint8_t* payload, int length) {
    ApplyKeepMessage(FrontierKeepList(), kKeepComponentRemove, payload, length);
}

/*
 * Feeds a keep list with a stream of messages and door states, and checks the indices it passes
 * on. KeepList makes its scene calls through QuietScene, which draws nothing but aborts when a
 * component, door slot or damage stage is out of range. Most faults therefore show up inside a
 * callback, while the message is being applied; the registered count is checked at the end, before
 * and after all keeps are removed.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>

#include "ui/windows/frontier/keep_list.h"
#include "ui/windows/frontier/keep_messages.h"

namespace {

// A world where every scene and object can be made and nothing is drawn.
class QuietScene final : public KeepSceneCalls {
public:
    bool FrontierDataLoaded() override { return true; }
    void LoadFrontierData() override {}
    float PieceBaseScale() override { return 1.0f; }
    float TerrainHeight(float, float) override { return 0.0f; }
    void PlayerPosition(float* x, float* y) override { *x = *y = 0.0f; }
    void ReseatObjectsNear(float, float, float) override {}
    void AdvanceAnimations(float) override {}
    // The numbers run from 1 to 19, then 0, and then repeat, so the list meets both a scene number
    // of 0 and numbers it has been given before.
    int CreateScene(int, int, std::uint32_t, std::uint32_t, std::uint32_t, int, int) override {
        return ++scenes_ % 20;
    }
    void DestroyScene(int) override {}
    void SetRealmAndTier(int, int, int) override {}
    void ClearHookpointMarkers(int) override {}
    void ShowHookpoint(int, int piece, int) override { Check(piece); }
    void MarkChanged(int) override {}
    void AddPiece(int, int piece, int, int, float, float, float, float, int) override { Check(piece); }
    void RemovePiece(int, int piece) override { Check(piece); }
    // Even pieces report that they are in collision and odd ones that they are not, so both
    // answers occur.
    bool PieceInCollision(int, int piece) override { return Check(piece) % 2 == 0; }
    void SetPieceInCollision(int, int piece, bool) override { Check(piece); }
    void ApplyDamageStage(int, int piece, int stage, bool) override {
        Check(piece);
        if (stage < 0 || stage > 4) std::abort();
    }
    void ApplyPieceFlag(int, int piece, bool) override { Check(piece); }
    void SettlePiece(int, int piece) override { Check(piece); }
    void PlayDestruction(int, int piece) override { Check(piece); }
    void ApplyDoor(int, int piece, int slot, int) override {
        Check(piece);
        if (slot < 0 || slot >= kKeepDoorsPerComponent) std::abort();
    }
    // Adding one keeps the returned object number above 0, even for index 0.
    int CreateComponentObject(int, float, float, int, int index) override { return Check(index) + 1; }
    void RemoveObject(int) override {}
    void PlaceObject(int, float, float, const char*, int) override {}
    void SetObjectLevel(int, int) override {}

private:
    // Hands the index back so that callers can check it and use it in one expression.
    static int Check(int piece) {
        if (piece < 0 || piece >= kKeepComponents) std::abort();
        return piece;
    }
    int scenes_ = 0;
};

// The last entry, 0, is not sent as a message; it selects the building of pending keeps.
constexpr int kCodes[] = {101, 103, 105, 106, 107, 108, 109, 110, 153, 0};

}  // namespace

// A stream of keep messages (a code selector, a length byte and the
// payload) and door states never touches a component, door or slot outside
// the keep list, however the fields and lengths are set.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Declared before the list, which is built on it, so the scene is destroyed after the list.
    QuietScene scene;
    const auto keeps = std::make_unique<KeepList>(scene);
    std::size_t at = 0;
    while (at + 2 <= size) {
        const int code = kCodes[data[at] % std::size(kCodes)];
        // The length byte is cut to what is left: a length of 200 with 10 bytes remaining gives
        // 10.
        const std::size_t length = data[at + 1] < size - at - 2 ? data[at + 1] : size - at - 2;
        const std::uint8_t* payload = data + at + 2;
        // A 153 with fewer than five payload bytes goes to ApplyKeepMessage below, as payload[4]
        // is needed here.
        if (code == 153 && length >= 5) {
            // Three bytes reach at most 16777215, so the door numbers lie between 700000000 and
            // 716777215.
            const std::uint32_t door = 700000000u + ((payload[0] | payload[1] << 8 | payload[2] << 16) % 30000000u);
            keeps->SetKeepDoorState(door, payload[4]);
        } else if (code == 0) {
            // The flag comes from the selector byte itself: 9 and 19 both select code 0, but only
            // 19 (0x13) has the 0x10 bit set.
            keeps->BuildPendingKeeps(0.0f, (data[at] & 0x10) != 0);
        } else {
            ApplyKeepMessage(*keeps, code, payload, static_cast<int>(length));
        }
        // Even an empty payload advances by two bytes, so the loop ends.
        at += 2 + length;
    }
    if (keeps->RegisteredCount() < 0 || keeps->RegisteredCount() >= kKeepListSlots) std::abort();
    keeps->RemoveAllKeeps();
    if (keeps->RegisteredCount() != 0) std::abort();
    return 0;
}

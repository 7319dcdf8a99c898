#pragma once

#include <cstdint>
#include <vector>

class NiAVObject;

// The doors, animated objects and trees of a piece of zone scenery, found by
// their node names (see door_names.h).

inline constexpr std::size_t kDoorInfoBuffer = 250;

struct DoorNodeInfo {
    float x = 0.0f;  // world coordinates: origin added, height up
    float y = 0.0f;
    float z = 0.0f;
    std::int16_t kind = 0;
    std::int16_t frames = 0;
    std::int16_t middleFrame = 0;
    std::int32_t id = 0;
    std::int32_t distance = 0;
    std::int32_t closedFrames = 0;
    std::int32_t openingFrames = 0;
    std::int32_t openFrames = 0;
    std::int32_t closingFrames = 0;
    std::uint8_t alwaysCollide = 0;
};

// Filters: 0 doors (plain and state) and animations of both kinds; 1 to 4
// that kind only, trees only with 2.
inline constexpr int kAllDoorKinds = 0;

// Walks the node and its children: every door or animation of the kinds the
// filter takes is renamed "door%09d" / "anim%09d" with its id (zone x 1000000
// + owner x 100 + number, or the whole id of the name), its controllers set
// to loop, a state door's "Closed" child shown, and its record appended to
// infos up to 250; the number appended.
int CollectDoorNodes(NiAVObject* node, int owner, int zone, std::vector<DoorNodeInfo>& infos, int kindFilter);

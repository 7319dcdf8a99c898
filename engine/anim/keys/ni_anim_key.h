#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/ni_color.h"
#include "engine/core/math/ni_quat.h"
#include "engine/core/math/ni_vec3.h"

// What a key holds and how it interpolates. A data object keeps one array of
// keys of one (content, type) pair per channel.
enum NiKeyContent : uint32_t { KC_FLOAT = 0, KC_POSITION = 1, KC_ROTATION = 2, KC_COLOR = 3 };
enum NiKeyInterp : uint32_t { KI_NONE = 0, KI_LINEAR = 1, KI_BEZIER = 2, KI_TCB = 3, KI_EULER = 4 };

// True for the interpolation types a float, position or colour array may
// carry when read from a file (Euler is for rotations only).
bool NiIsKnownKeyInterp(uint32_t uiType, NiKeyContent eContent);

// Tangents are in value units per segment (u runs 0 to 1 over the segment).
struct NiFloatKey {
    float m_fTime = 0.0f;
    float m_fValue = 0.0f;
    float m_fInTan = 0.0f;
    float m_fOutTan = 0.0f;
    float m_fTension = 0.0f;
    float m_fContinuity = 0.0f;
    float m_fBias = 0.0f;
};

// A and B are the derived coefficients of the segment that starts at the key.
struct NiPosKey {
    float m_fTime = 0.0f;
    NiVec3 m_kValue;
    NiVec3 m_kInTan;
    NiVec3 m_kOutTan;
    NiVec3 m_kA;
    NiVec3 m_kB;
    float m_fTension = 0.0f;
    float m_fContinuity = 0.0f;
    float m_fBias = 0.0f;
};

// m_kA is the Bezier intermediate or the TCB outgoing control, m_kB the TCB
// incoming control.
struct NiRotKey {
    float m_fTime = 0.0f;
    NiQuat m_kValue{0.0f, 0.0f, 0.0f, 0.0f};
    NiQuat m_kA{0.0f, 0.0f, 0.0f, 0.0f};
    NiQuat m_kB{0.0f, 0.0f, 0.0f, 0.0f};
    float m_fTension = 0.0f;
    float m_fContinuity = 0.0f;
    float m_fBias = 0.0f;
};

struct NiColorKey {
    float m_fTime = 0.0f;
    NiRGBA m_kValue;
};

// Step keys of visibility data.
struct NiBoolKey {
    float m_fTime = 0.0f;
    bool m_bValue = false;
};

// One float key channel of an Euler rotation, with its own type and hint.
struct NiEulerChannel {
    NiKeyInterp m_eType = KI_LINEAR;
    std::vector<NiFloatKey> m_kKeys;
    uint32_t m_uiHint = 0;
};

// The three channels of an Euler rotation and the order in which their axis
// rotations are composed (0 XYZ, 1 XZY, 2 YZX, 3 YXZ, 4 ZXY, 5 ZYX, 6 XYX,
// 7 YZY, 8 ZXZ).
struct NiEulerRotation {
    uint32_t m_uiAxisOrder = 0;
    NiEulerChannel m_akChannels[3];
};

// Keys of one content and type.
template <class Key>
struct NiKeyArray {
    NiKeyInterp m_eType = KI_NONE;
    std::vector<Key> m_kKeys;

    uint32_t GetCount() const { return static_cast<uint32_t>(m_kKeys.size()); }
    bool IsEmpty() const { return m_kKeys.empty(); }
    void Clear()
    {
        m_eType = KI_NONE;
        m_kKeys.clear();
    }
};

using NiFloatKeys = NiKeyArray<NiFloatKey>;
using NiPosKeys = NiKeyArray<NiPosKey>;
using NiColorKeys = NiKeyArray<NiColorKey>;

// Rotation keys; an Euler channel is one key whose value lies in m_kEuler.
struct NiRotKeys : NiKeyArray<NiRotKey> {
    NiEulerRotation m_kEuler;
};

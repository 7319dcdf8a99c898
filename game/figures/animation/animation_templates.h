#pragma once

#include <array>
#include <cstdint>

#include "engine/anim/controller/ni_keyframe_controller.h"
#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_node.h"
#include "game/figures/animation/anim_node_list.h"

inline constexpr int kAnimationTemplates = 4000;

// One figure animation: a keyframe controller and a rest pose per bone-list
// slot, loaded from a ".kfa" file, with the timing of its animnifs.csv row.
struct AnimationTemplate {
    char acFileName[64] = {};
    int iLengthA = 0;
    int iRateB = 0;
    int iBaseRateC = 0;
    // Without a table row a record has no duration and no blend time; a row
    // stands 400 ms and 250 ms in for its zeros.
    int iDurationMs = 0;
    bool bClamp = false;
    float fBlendTime = 0.0f;
    bool bNoBlendOut = false;
    int iKeepRoot = 0;
    int iActionIndex = 0;
    int16_t sVariantA = 0;
    int16_t sVariantB = 0;
    int16_t sVariantC = 0;
    std::array<ObjectRef<NiKeyframeController>, kAnimNodeSlots> aspControllers;
    std::array<ObjectRef<NiNode>, kAnimNodeSlots> aspPoseNodes;
    bool bLoaded = false;
    bool bLoadAttempted = false;

    // Length A, rate B and base rate C with their stand-ins for 0 (1, 15,
    // 15).
    int LengthOrDefault() const { return iLengthA != 0 ? iLengthA : 1; }
    int RateOrDefault() const { return iRateB != 0 ? iRateB : 15; }
    int BaseRateOrDefault() const { return iBaseRateC != 0 ? iBaseRateC : 15; }
};

// Resets every record and reads "animnifs.csv" from the archive; ids outside
// 1..3999 are skipped. Templates load on first use.
void LoadAnimationTemplates(const char* pcArchivePath);
// The record of an id 1..4000, loaded on first use; the empty record (4000)
// for any other id.
AnimationTemplate& GetAnimationTemplate(int iId);
// Reads the record's ".kfa" file once; a failure is logged and not retried.
void LoadAnimationTemplate(AnimationTemplate& kTemplate, int iId);
// user.dat "convert_anims": templates write their compact file from their
// source animation before loading it.
void SetConvertAnimations(bool bConvert);
// Drops every loaded controller and pose; ResetAnimationTemplates also
// clears the values.
void FreeAnimationTemplates();
void ResetAnimationTemplates();
// The slots whose root motion is dropped unless a template keeps it.
bool IsRootMotionSlot(int iSlot);
// The first rate field over the second (1 and 15 stand in for zeros).
float GetAnimationRateRatio(int iId);

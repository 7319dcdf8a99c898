#pragma once

#include <cstdint>

#include "engine/core/object/ni_object.h"
#include "engine/core/object/object_ref.h"

class FigExtraData;

// Rate modes of a figure animation: how the animation clock follows the
// figure's motion.
enum class AnimRateMode : int32_t { Fixed = 0, Speed = 1, MountSpeed = 2, Swim = 3, SecondSpeed = 4 };

// Which animation template a figure plays, at what rate and at which time.
// The figure's controller (FigureAnimController) poses the bones; the base
// state poses nothing (the shared default state of empty figure slots).
class FigureAnimState : public NiObject {
public:
    explicit FigureAnimState(int iFigureIndex);
    ~FigureAnimState() override = default;

    virtual void ApplyPose() {}
    virtual void MarkDirty() {}
    virtual void SetNodeOffsets(const char*, float, float, float) {}
    virtual void SetCloakOffset(float, float, float) {}
    // Binds the channels to a template's controllers with a transition.
    virtual void ApplyAnimation(int, float) {}

    // W, and V clamped to the minimum and maximum (made positive while the
    // variant-A flag is set).
    void SetSpeedInputs(int iW, int iV);
    void Advance(float fDt);
    // Starts a template (or its variant for the state's flags).
    void SetAnimation(int iId, AnimRateMode eRateMode);
    // Every field from the speed inputs to the length.
    void CopyFrom(const FigureAnimState& kOther);

    FigExtraData* GetRecord() const { return m_pkRecord; }
    void SetRecord(FigExtraData* pkRecord) { m_pkRecord = pkRecord; }
    int GetFigureIndex() const { return m_iFigureIndex; }

    float fSpeedS = 0.0f;
    int32_t iReferenceR = 0;
    int32_t iSpeedV = 0;
    int32_t iSpeedW = 0;
    int32_t iMinV = -99999;
    int32_t iMaxV = 99999;
    bool bVariantB = false;
    bool bVariantC1 = false;
    bool bVariantC2 = false;
    bool bVariantA = false;
    bool bOnGround = false;
    bool bRestart = false;
    int32_t iCurrentId = -1;
    float fRate = 1.0f;
    AnimRateMode eRateMode = AnimRateMode::Fixed;
    float fTime = 0.0f;
    float fElapsed = 0.0f;
    float fLength = 1.0f;

private:
    // Borrowed: the figure root owns its record and outlives the state.
    FigExtraData* m_pkRecord = nullptr;
    int m_iFigureIndex;
};

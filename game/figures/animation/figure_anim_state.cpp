/*
 * Chooses which animation template a figure plays and runs its two clocks. SetAnimation resolves
 * variants, derives rate and length, resets both clocks and hands the template to the virtual
 * ApplyAnimation. Advance then moves fTime, scaled by the figure's motion, and fElapsed, in plain
 * time for the transition. The speed inputs and flags have to be set before these calls, because
 * both read them directly.
 */
#include "game/figures/animation/figure_anim_state.h"

#include <algorithm>

#include "game/figures/animation/animation_templates.h"
#include "game/figures/instances/fig_extra_data.h"

FigureAnimState::FigureAnimState(int iFigureIndex) : m_iFigureIndex(iFigureIndex) {}

void FigureAnimState::SetSpeedInputs(int iW, int iV)
{
    iSpeedW = iW;
    // The upper bound is raised to the lower one when they cross, since std::clamp needs ordered
    // bounds: with a minimum of 10 and a maximum of 5, V becomes 10.
    iSpeedV = std::clamp(iV, iMinV, std::max(iMinV, iMaxV));
    if (bVariantA && iSpeedV < 0)
        iSpeedV = -iSpeedV;
}

void FigureAnimState::Advance(float fDt)
{
    float fFactor = 1.0f;
    switch (eRateMode) {
    case AnimRateMode::Speed:
        // A speed of 150 against a reference of 100 plays at 1.5 times the rate; a zero reference
        // plays at the plain rate instead of dividing by zero.
        fFactor = iReferenceR != 0 ? static_cast<float>(iSpeedV) / static_cast<float>(iReferenceR) : 1.0f;
        break;
    case AnimRateMode::MountSpeed:
        fFactor = fSpeedS * 0.001f;
        // Slow movement is lifted to a third of the rate, so 200 gives 0.2 and then 0.33, while
        // 0.05 and less, near standstill, stays as it is.
        if (fFactor > 0.05f && fFactor < 0.33f)
            fFactor = 0.33f;
        break;
    case AnimRateMode::Swim:
        fFactor = static_cast<float>(iSpeedV) * 0.02f;
        break;
    case AnimRateMode::SecondSpeed:
        fFactor = static_cast<float>(iSpeedW) * 0.02f;
        break;
    case AnimRateMode::Fixed:
        break;
    }
    if ((eRateMode == AnimRateMode::Speed || eRateMode == AnimRateMode::Swim) && !bOnGround)
        fFactor = 0.0f;
    fTime += fFactor * fRate * fDt;
    // A negative factor plays backwards; going below zero continues from the end of the animation.
    // The upper end is not wrapped here.
    if (fTime < 0.0f)
        fTime += fLength;
    fElapsed += fDt;
}

void FigureAnimState::SetAnimation(int iId, AnimRateMode eMode)
{
    if (!m_pkRecord || !m_pkRecord->spChannels || iId <= 0)
        return;
    int iChosen = iId;
    const AnimationTemplate& kRequested = GetAnimationTemplate(iId);
    bool bVariantStart = false;
    // Later matches override earlier ones, so C beats B and B beats A. All three variants are
    // looked up in the requested template, not in one already chosen.
    if (bVariantA && kRequested.sVariantA != 0) {
        iChosen = kRequested.sVariantA;
        bVariantStart = true;
    }
    if (bVariantB && kRequested.sVariantB != 0)
        iChosen = kRequested.sVariantB;
    if (bVariantC1 && bVariantC2 && kRequested.sVariantC != 0)
        iChosen = kRequested.sVariantC;
    const AnimationTemplate& kChosen = GetAnimationTemplate(iChosen);
    m_pkRecord->iAnimationId = iChosen;
    m_pkRecord->iAnimationLength = kChosen.iLengthA;
    m_pkRecord->iAnimationRate = kChosen.iRateB;
    m_pkRecord->iAnimationBaseRate = kChosen.iBaseRateC;
    m_pkRecord->bAnimationClamped = kChosen.bClamp;
    // With length 60, rate 30 and base rate 15, the clock runs at 2.0 and the length is 60 / 30 =
    // 2 seconds. The record above keeps the raw values, zeros included.
    fRate = static_cast<float>(kChosen.RateOrDefault()) / static_cast<float>(kChosen.BaseRateOrDefault());
    fLength = static_cast<float>(kChosen.LengthOrDefault()) / static_cast<float>(kChosen.RateOrDefault());
    float fBlend = kChosen.fBlendTime;
    const bool bNothingPlayed = iCurrentId <= 0;
    // This looks at the animation being left, so it has to run before iCurrentId is overwritten. A
    // variant A start blends even out of a template that forbids it.
    const bool bPreviousHolds = !bNothingPlayed && GetAnimationTemplate(iCurrentId).bNoBlendOut && !bVariantStart;
    if (bNothingPlayed || bRestart || bPreviousHolds)
        fBlend = 0.0f;
    fTime = 0.0f;
    fElapsed = 0.0f;
    bRestart = false;
    iCurrentId = iChosen;
    eRateMode = eMode;
    ApplyAnimation(iChosen, fBlend);
}

void FigureAnimState::CopyFrom(const FigureAnimState& kOther)
{
    // The record pointer and figure index stay this state's own, and no channels are bound here.
    fSpeedS = kOther.fSpeedS;
    iReferenceR = kOther.iReferenceR;
    iSpeedV = kOther.iSpeedV;
    iSpeedW = kOther.iSpeedW;
    iMinV = kOther.iMinV;
    iMaxV = kOther.iMaxV;
    bVariantB = kOther.bVariantB;
    bVariantC1 = kOther.bVariantC1;
    bVariantC2 = kOther.bVariantC2;
    bVariantA = kOther.bVariantA;
    bOnGround = kOther.bOnGround;
    bRestart = kOther.bRestart;
    iCurrentId = kOther.iCurrentId;
    fRate = kOther.fRate;
    eRateMode = kOther.eRateMode;
    fTime = kOther.fTime;
    fElapsed = kOther.fElapsed;
    fLength = kOther.fLength;
}

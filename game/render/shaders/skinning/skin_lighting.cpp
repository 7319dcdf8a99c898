/*
 * Fills a block of four-float shader registers with the lighting for one mesh and returns the
 * projected shadow it used, or null. One walk over the effect set writes the ambient colour,
 * remembers a directional light and collects the point lights, whose nearest three are then
 * written. The sun comes last, and its source depends on the pass kind: the remembered light for
 * interface and pregame passes, the shared light constants for the world pass. kRegisters gives
 * the index in afBlock where each group starts.
 */
#include "game/render/shaders/skinning/skin_lighting.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/light/ni_directional_light.h"
#include "engine/core/light/ni_effect_set.h"
#include "engine/core/light/ni_point_light.h"
#include "engine/core/light/ni_texture_effect.h"
#include "engine/core/math/ni_xform.h"
#include "game/render/setup/light_constants.h"
#include "game/render/setup/render_pass_kind.h"

namespace {

constexpr size_t USED_POINT_LIGHTS = 3;

// The three arrays are laid out as the three registers a light fills; distanceSquared only serves
// the sort.
struct PointLightRecord {
    std::array<float, 4> position;
    std::array<float, 4> colour;
    std::array<float, 4> factors;
    float distanceSquared;
};

void Put(float* pfRegister, float fX, float fY, float fZ, float fW)
{
    pfRegister[0] = fX;
    pfRegister[1] = fY;
    pfRegister[2] = fZ;
    pfRegister[3] = fW;
}

}  // namespace

NiTextureEffect* WriteSkinLights(const NiEffectSet* pkEffects, const NiVec3& kMeshPosition, int iPassKind,
                                 const SkinLightRegisters& kRegisters, float (*afBlock)[4])
{
    NiTextureEffect* pkShadow = nullptr;
    if (pkEffects && !pkEffects->GetProjectedShadows().empty()) {
        // Only the first shadow is used. Without one, the projection registers keep their old
        // content and the null result tells the caller so.
        pkShadow = pkEffects->GetProjectedShadows().front();
        const NiMat3x3& kProjection = pkShadow->GetWorldProjectionMatrix();
        const NiVec3& kTranslation = pkShadow->GetWorldProjectionTranslation();
        // Two rows suffice for a two-component texture coordinate; the translation's x and y
        // follow in the third register.
        for (uint32_t uiRow = 0; uiRow < 2; ++uiRow)
            Put(afBlock[kRegisters.shadowProjection + uiRow], kProjection.m_afEntry[uiRow][0],
                kProjection.m_afEntry[uiRow][1], kProjection.m_afEntry[uiRow][2], 0.0f);
        Put(afBlock[kRegisters.shadowProjection + 2], kTranslation.x, kTranslation.y, 0.0f, 0.0f);
    }

    // Cleared first so that a set without an ambient light leaves black here and not an earlier
    // draw's colour.
    Put(afBlock[kRegisters.ambient], 0, 0, 0, 0);
    const NiDirectionalLight* pkSun = nullptr;
    std::vector<PointLightRecord> kPoints;
    // Gives the loop an empty list to walk when there is no effect set, so the default registers
    // are still written.
    static const std::vector<NiLight*> kNoLights;
    for (const NiLight* pkLight : pkEffects ? pkEffects->GetLights() : kNoLights) {
        if (!pkLight || !pkLight->GetSwitch())
            continue;
        const float fDimmer = pkLight->GetDimmer();
        switch (pkLight->GetEffectType()) {
        case NiDynamicEffect::DIR_LIGHT:
            // A later directional light replaces an earlier one.
            pkSun = static_cast<const NiDirectionalLight*>(pkLight);
            break;
        case NiDynamicEffect::AMBIENT_LIGHT: {
            const NiColor& kAmbient = pkLight->GetAmbientColor();
            // This overwrites and does not add up: with two ambient lights switched on, the last
            // in the list wins.
            Put(afBlock[kRegisters.ambient], kAmbient.r * fDimmer, kAmbient.g * fDimmer, kAmbient.b * fDimmer, 0);
            break;
        }
        case NiDynamicEffect::POINT_LIGHT: {
            const auto* pkPoint = static_cast<const NiPointLight*>(pkLight);
            const NiVec3 kPosition = pkPoint->GetWorldTransform().m_kTranslate;
            const NiColor& kColour = pkPoint->GetDiffuseColor();
            float fConstant = pkPoint->GetConstantAttenuation();
            const float fLinear = pkPoint->GetLinearAttenuation();
            const float fQuadratic = pkPoint->GetQuadraticAttenuation();
            // All-zero factors become a constant 1, meaning no fall-off; the usual divisor c + l*d
            // + q*d*d would otherwise be zero.
            if (fConstant == 0.0f && fLinear == 0.0f && fQuadratic == 0.0f)
                fConstant = 1.0f;
            kPoints.push_back({{kPosition.x, kPosition.y, kPosition.z, 1.0f},
                               {kColour.r * fDimmer, kColour.g * fDimmer, kColour.b * fDimmer, 1.0f},
                               {fConstant, fLinear, fQuadratic, 1.0f},
                               (kPosition - kMeshPosition).SqrLength()});
            break;
        }
        default:
            break;
        }
    }
    // With fewer than three lights all are used, so their order does not matter. Squared distances
    // 25, 4, 100 and 9 sort to 4, 9, 25, 100 and the light at 100 is dropped; the stable sort
    // keeps equally distant lights in list order.
    if (kPoints.size() >= USED_POINT_LIGHTS)
        std::stable_sort(kPoints.begin(), kPoints.end(), [](const PointLightRecord& kA, const PointLightRecord& kB) {
            return kA.distanceSquared < kB.distanceSquared;
        });
    for (size_t i = 0; i < USED_POINT_LIGHTS; ++i) {
        // Each light takes three registers, position, colour and factors: with pointLights at 10,
        // light 2 fills 16 to 18.
        float(*afLight)[4] = afBlock + kRegisters.pointLights + 3 * i;
        if (i < kPoints.size()) {
            std::copy(kPoints[i].position.begin(), kPoints[i].position.end(), afLight[0]);
            std::copy(kPoints[i].colour.begin(), kPoints[i].colour.end(), afLight[1]);
            std::copy(kPoints[i].factors.begin(), kPoints[i].factors.end(), afLight[2]);
        } else {
            // An unused slot gets a black colour so it adds nothing, and a constant factor of 1 so
            // the attenuation divisor is not zero.
            Put(afLight[0], 1, 1, 1, 1);
            Put(afLight[1], 0, 0, 0, 0);
            Put(afLight[2], 1, 0, 0, 1);
        }
    }

    if (iPassKind == RENDER_PASS_INTERFACE || iPassKind == RENDER_PASS_PREGAME) {
        if (pkSun) {
            const NiVec3& kDirection = pkSun->GetWorldDirection();
            const NiColor& kColour = pkSun->GetDiffuseColor();
            const float fDimmer = pkSun->GetDimmer();
            // Negated to turn the direction the light travels into one pointing towards it.
            Put(afBlock[kRegisters.sunDirection], -kDirection.x, -kDirection.y, -kDirection.z, 1);
            Put(afBlock[kRegisters.sunColour], kColour.r * fDimmer, kColour.g * fDimmer, kColour.b * fDimmer, 1);
        } else {
            // The direction register is left as it was, since a black sun gives no light from any
            // direction.
            Put(afBlock[kRegisters.sunColour], 0, 0, 0, 0);
        }
    } else if (iPassKind == RENDER_PASS_WORLD) {
        // Here a directional light found in the effect set is ignored. For pass kinds matching
        // neither branch, both sun registers keep what the caller had in them.
        GetLightConstant4(LIGHT_SUN_DIRECTION, afBlock[kRegisters.sunDirection]);
        GetLightConstant4(LIGHT_SUN_COLOUR, afBlock[kRegisters.sunColour]);
    }
    return pkShadow;
}

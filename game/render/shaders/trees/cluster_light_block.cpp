/*
 * Gathers the sun, ambient and point-light constants for one tree cluster draw in a static block
 * and tells the caller which stretch of it to upload. BuildClusterLightBlock asks the option bits
 * which parts to fill; FillPointLights selects and copies lights, and FillSunTerms applies the
 * material. The returned pointer leads into the shared g_kBlock, so its contents must be used
 * before the next call overwrites them, and calls must not overlap between threads.
 */
#include "game/render/shaders/trees/cluster_light_block.h"

#include <algorithm>
#include <vector>

#include "engine/core/light/ni_effect_set.h"
#include "engine/core/light/ni_point_light.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_property_set.h"
#include "game/render/setup/light_constants.h"

namespace {

struct PointRecord {
    float afPosition[4];
    float afColour[4];
    float afFactors[4];
};

// Member order is upload order. The point records come last, so they can be sent alone by starting
// at akPoints.
struct LightBlock {
    float afSunDirection[4];
    float afAmbient[4];
    float afSun[4];
    PointRecord akPoints[CLUSTER_POINT_LIGHTS];
};
// 3 + 3 * 3 = 12 vectors make 48 floats; padding or an added member would shift the constants and
// stops the build here.
static_assert(sizeof(LightBlock) == CLUSTER_LIGHT_VECTORS * 4 * sizeof(float));

LightBlock g_kBlock;

// Black colour cancels the light, and the constant factor of 1 keeps the attenuation sum from
// being zero.
constexpr PointRecord NO_LIGHT{{1, 1, 1, 1}, {0, 0, 0, 0}, {1, 0, 0, 1}};

struct KeyedRecord {
    PointRecord kRecord;
    float fKey;
};

PointRecord RecordOf(const NiPointLight& kLight)
{
    const NiVec3 kPosition = kLight.GetWorldTransform().m_kTranslate;
    const NiColor& kDiffuse = kLight.GetDiffuseColor();
    const float fDimmer = kLight.GetDimmer();
    PointRecord kRecord{{kPosition.x, kPosition.y, kPosition.z, 1},
                        {kDiffuse.r * fDimmer, kDiffuse.g * fDimmer, kDiffuse.b * fDimmer, 1},
                        {kLight.GetConstantAttenuation(), kLight.GetLinearAttenuation(),
                         kLight.GetQuadraticAttenuation(), 1}};
    // Three zero factors would sum to zero at every distance; a constant of 1 gives a light
    // without falloff instead.
    if (kRecord.afFactors[0] == 0.0f && kRecord.afFactors[1] == 0.0f && kRecord.afFactors[2] == 0.0f)
        kRecord.afFactors[0] = 1.0f;
    return kRecord;
}

void FillPointLights(const NiEffectSet* pkEffects, const NiVec3& kTranslation)
{
    // Every slot is reset first, so lights of an earlier draw do not linger when fewer than three
    // are found.
    std::fill(std::begin(g_kBlock.akPoints), std::end(g_kBlock.akPoints), NO_LIGHT);
    if (!pkEffects)
        return;
    // Kept between draws so that a steady scene does not allocate.
    static std::vector<KeyedRecord> s_kRecords;
    s_kRecords.clear();
    for (NiLight* pkLight : pkEffects->GetLights()) {
        auto* pkPoint = NiDynamicCast<NiPointLight>(pkLight);
        if (!pkPoint || !pkPoint->GetSwitch())
            continue;
        const PointRecord kRecord = RecordOf(*pkPoint);
        const float fX = kRecord.afPosition[0] - kTranslation.x;
        const float fY = kRecord.afPosition[1] - kTranslation.y;
        const float fZ = kRecord.afPosition[2] - kTranslation.z;
        // The squared distance orders the lights just as the distance would, without a square
        // root.
        s_kRecords.push_back({kRecord, fX * fX + fY * fY + fZ * fZ});
    }
    // For squared distances 9, 1, 4, 1 and 16 the kept records are 1, 1 and 4; the stable sort
    // leaves the two equal ones in list order.
    if (s_kRecords.size() > CLUSTER_POINT_LIGHTS)
        std::stable_sort(s_kRecords.begin(), s_kRecords.end(),
                         [](const KeyedRecord& kA, const KeyedRecord& kB) { return kA.fKey < kB.fKey; });
    const size_t uiKept = std::min<size_t>(s_kRecords.size(), CLUSTER_POINT_LIGHTS);
    for (size_t i = 0; i < uiKept; ++i)
        g_kBlock.akPoints[i] = s_kRecords[i].kRecord;
}

void FillSunTerms(const NiPropertySet* pkProperties)
{
    float afSun[3], afAmbient[3];
    GetLightConstant3(LIGHT_SUN_COLOUR, afSun);
    GetLightConstant3(LIGHT_AMBIENT, afAmbient);
    // Emission is added after the ambient product, so it does not depend on the light: ambient 0.2
    // with material 0.5 and emission 0.1 gives 0.2 * 0.5 + 0.1 = 0.2. Without a material the light
    // constants go in unscaled.
    if (const NiMaterialProperty* pkMaterial = TreeMaterialOf(pkProperties)) {
        const NiColor& kDiffuse = pkMaterial->GetDiffuseColor();
        const NiColor& kAmbient = pkMaterial->GetAmbientColor();
        const NiColor& kEmissive = pkMaterial->GetEmittance();
        afSun[0] *= kDiffuse.r;
        afSun[1] *= kDiffuse.g;
        afSun[2] *= kDiffuse.b;
        afAmbient[0] = afAmbient[0] * kAmbient.r + kEmissive.r;
        afAmbient[1] = afAmbient[1] * kAmbient.g + kEmissive.g;
        afAmbient[2] = afAmbient[2] * kAmbient.b + kEmissive.b;
    }
    g_kBlock.afAmbient[0] = afAmbient[0];
    g_kBlock.afAmbient[1] = afAmbient[1];
    g_kBlock.afAmbient[2] = afAmbient[2];
    g_kBlock.afAmbient[3] = 1.0f;
    g_kBlock.afSun[0] = afSun[0];
    g_kBlock.afSun[1] = afSun[1];
    g_kBlock.afSun[2] = afSun[2];
    g_kBlock.afSun[3] = 1.0f;
}

}  // namespace

const NiMaterialProperty* TreeMaterialOf(const NiPropertySet* pkProperties)
{
    NiProperty* pkMaterial = pkProperties ? pkProperties->GetProperty(NiProperty::MATERIAL) : nullptr;
    // The shared default is recognized by its address, not by its values.
    if (pkMaterial == NiPropertySet::GetDefault(NiProperty::MATERIAL))
        return nullptr;
    return static_cast<const NiMaterialProperty*>(pkMaterial);
}

const BitFlagSet& ClusterLightOptions()
{
    static const BitFlagSet s_kOptions = [] {
        BitFlagSet kOptions(32, CLUSTER_LIGHT_SUN);
        kOptions.Set(CLUSTER_LIGHT_POINTS);
        return kOptions;
    }();
    return s_kOptions;
}

const float* BuildClusterLightBlock(const BitFlagSet& kOptions, const NiEffectSet* pkEffects,
                                    const NiPropertySet* pkProperties, const NiVec3& kTranslation,
                                    uint32_t& uiCount)
{
    // Both options give 3 + 9 = 12 vectors from the sun direction on, points alone give 9 from the
    // first record, and neither gives a null pointer with count 0.
    uiCount = 0;
    const float* pfStart = nullptr;
    const bool bSun = kOptions.Test(CLUSTER_LIGHT_SUN);
    if (bSun) {
        GetLightConstant4(LIGHT_SUN_DIRECTION, g_kBlock.afSunDirection);
        uiCount = 3;
        pfStart = g_kBlock.afSunDirection;
    }
    if (kOptions.Test(CLUSTER_LIGHT_POINTS)) {
        FillPointLights(pkEffects, kTranslation);
        uiCount += 3 * CLUSTER_POINT_LIGHTS;
        if (!bSun)
            pfStart = g_kBlock.akPoints[0].afPosition;
    }
    if (bSun)
        FillSunTerms(pkProperties);
    return pfStart;
}

/*
 * Projects a texture onto geometry as a light, shadow, environment or fog map. UpdateProjection
 * combines the model projection with the world transform and fills the world projection and world
 * plane. ComputeWorldTransform calls it after the base has brought the transform up to date. The
 * texture is a link in the stream: ReadBody notes it and ResolveLinks turns it into the object.
 */
#include "engine/core/light/ni_texture_effect.h"

#include "engine/core/property/ni_property_describe.h"
#include "engine/core/property/ni_texture_slot.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/core/stream/ni_stream_version.h"
#include "engine/render/renderer/ni_renderer.h"
#include "engine/render/texture/ni_texture.h"

NI_IMPLEMENT_CLASS(NiTextureEffect, NiDynamicEffect)
NI_IMPLEMENT_CREATE(NiTextureEffect)

namespace {

// Entries stand in the order of the enum values; Describe passes the lengths 4 and 5 by hand, so a
// new name needs a new length there.
const char* const s_apcTextureModes[] = {"PROJECTED_LIGHT", "PROJECTED_SHADOW", "ENVIRONMENT_MAP", "FOG_MAP"};
const char* const s_apcCoordModes[] = {"WORLD_PARALLEL", "WORLD_PERSPECTIVE", "SPHERE_MAP", "SPECULAR_CUBE_MAP",
                                       "DIFFUSE_CUBE_MAP"};

}  // namespace

NiTextureEffect::NiTextureEffect() = default;

NiTextureEffect::~NiTextureEffect()
{
    NiRenderer::ReleaseEffect(this);
    m_spTexture = nullptr;
}

NiTexture* NiTextureEffect::GetEffectTexture() const { return m_spTexture; }

void NiTextureEffect::SetEffectTexture(NiTexture* pkTexture) { m_spTexture = pkTexture; }

void NiTextureEffect::ComputeWorldTransform()
{
    NiDynamicEffect::ComputeWorldTransform();
    UpdateProjection();
}

void NiTextureEffect::UpdateProjection()
{
    const NiMat3x3& R = m_worldRotate;
    switch (m_eCoordMode) {
    case SPHERE_MAP:
        // The dot product of a direction with column 2 of the rotation goes from -1..1 to 0..1: -1
        // gives 0, 0 gives 0.5 and 1 gives 1. Column 1 serves the second coordinate with the sign
        // turned, so there 1 gives 0.
        m_kWorldProjMat = NiMat3x3(0.5f * R.GetEntry(0, 2), 0.5f * R.GetEntry(1, 2), 0.5f * R.GetEntry(2, 2),
                                   -0.5f * R.GetEntry(0, 1), -0.5f * R.GetEntry(1, 1), -0.5f * R.GetEntry(2, 1),
                                   0.0f, 0.0f, 0.0f);
        m_kWorldProjTrans = NiVec3(0.5f, 0.5f, 0.0f);
        break;
    case SPECULAR_CUBE_MAP:
    case DIFFUSE_CUBE_MAP:
        // For a rotation the transpose is the inverse. Cube maps are looked up by direction, so
        // position and scale are left out.
        m_kWorldProjMat = m_kModelProjMat.Times(R.Transpose());
        m_kWorldProjTrans = NiVec3(0.0f, 0.0f, 0.0f);
        break;
    default:
        // Takes a world point back into model space, then applies the model projection; the world
        // scale must not be zero. With scale 2, position (10, 0, 0), no rotation and an identity
        // projection without offset, the matrix scales by 0.5 and the x offset is -5, so x = 14
        // gives 7 - 5 = 2, the same as (14 - 10) / 2.
        m_kWorldProjMat = m_kModelProjMat.Times(R.Transpose()).Scaled(1.0f / m_worldScale);
        m_kWorldProjTrans = m_kModelProjTrans - m_kWorldProjMat.Apply(m_worldTranslate);
        break;
    }
    m_kWorldPlane.Transform(m_kModelPlane, GetWorldTransform());
    IncRevisionID();
}

NiObject* NiTextureEffect::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiTextureEffect;
    CopyMembers(pkCopy, kContext);
    // Both effects refer to the same texture. The world projection is not copied; the copy's next
    // UpdateProjection fills it.
    pkCopy->m_spTexture = m_spTexture;
    pkCopy->m_kModelProjMat = m_kModelProjMat;
    pkCopy->m_kModelProjTrans = m_kModelProjTrans;
    pkCopy->m_eFilter = m_eFilter;
    pkCopy->m_eClamp = m_eClamp;
    pkCopy->m_eTextureMode = m_eTextureMode;
    pkCopy->m_eCoordMode = m_eCoordMode;
    pkCopy->m_bPlaneEnable = m_bPlaneEnable;
    pkCopy->m_kModelPlane = m_kModelPlane;
    pkCopy->m_kWorldPlane = m_kWorldPlane;
    pkCopy->m_sL = m_sL;
    pkCopy->m_sK = m_sK;
    return pkCopy;
}

void NiTextureEffect::ReadBody(NiObjectStream& kStream)
{
    NiDynamicEffect::ReadBody(kStream);
    m_kModelProjMat.Read(kStream);
    m_kModelProjTrans.Read(kStream);
    uint32_t uiTextureMode = 0, uiCoordMode = 0;
    kStream.Read(m_eFilter);
    kStream.Read(m_eClamp);
    kStream.Read(uiTextureMode);
    kStream.Read(uiCoordMode);
    m_eTextureMode = static_cast<TextureType>(uiTextureMode);
    m_eCoordMode = static_cast<CoordGenType>(uiCoordMode);
    kStream.ReadLink();
    uint8_t ucPlane = 0;
    kStream.Read(ucPlane);
    // Any non-zero byte means on; WriteBody stores exactly 1 or 0.
    m_bPlaneEnable = ucPlane != 0;
    m_kModelPlane.Read(kStream);
    kStream.Read(m_sL);
    kStream.Read(m_sK);
    if (kStream.GetFileVersion() <= NiStreamVersion(4, 1, 0, 15)) {
        uint16_t usIgnored = 0;
        kStream.Read(usIgnored);
    }
}

void NiTextureEffect::ResolveLinks(NiObjectStream& kStream)
{
    // Links are fetched in the order they were read, so the base must take its node links before
    // the texture.
    NiDynamicEffect::ResolveLinks(kStream);
    m_spTexture = NiDynamicCast<NiTexture>(kStream.NextLinkedObject());
}

bool NiTextureEffect::EnlistLinked(NiObjectStream& kStream)
{
    // The texture is visited only when the base accepts this object, and its own result is
    // ignored.
    if (!NiDynamicEffect::EnlistLinked(kStream))
        return false;
    if (m_spTexture)
        m_spTexture->EnlistLinked(kStream);
    return true;
}

void NiTextureEffect::WriteBody(NiObjectStream& kStream) const
{
    NiDynamicEffect::WriteBody(kStream);
    NiMat3x3 kMatrix = m_kModelProjMat;
    kMatrix.Write(kStream);
    m_kModelProjTrans.Write(kStream);
    kStream.Write(m_eFilter);
    kStream.Write(m_eClamp);
    kStream.Write(static_cast<uint32_t>(m_eTextureMode));
    kStream.Write(static_cast<uint32_t>(m_eCoordMode));
    kStream.WriteLink(m_spTexture);
    kStream.Write(static_cast<uint8_t>(m_bPlaneEnable ? 1 : 0));
    m_kModelPlane.Write(kStream);
    kStream.Write(m_sL);
    kStream.Write(m_sK);
}

bool NiTextureEffect::Matches(const NiObject* pkOther) const
{
    if (!NiDynamicEffect::Matches(pkOther))
        return false;
    const auto* pkEffect = static_cast<const NiTextureEffect*>(pkOther);
    // The texture and the derived world values take no part in the comparison.
    return m_kModelProjMat.Equals(pkEffect->m_kModelProjMat) && m_kModelProjTrans == pkEffect->m_kModelProjTrans &&
           m_eFilter == pkEffect->m_eFilter && m_eClamp == pkEffect->m_eClamp &&
           m_eTextureMode == pkEffect->m_eTextureMode && m_eCoordMode == pkEffect->m_eCoordMode &&
           m_bPlaneEnable == pkEffect->m_bPlaneEnable && m_kModelPlane.Equals(pkEffect->m_kModelPlane) &&
           m_sL == pkEffect->m_sL && m_sK == pkEffect->m_sK;
}

void NiTextureEffect::Describe(NiTextList& kTexts) const
{
    NiDynamicEffect::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiTextureEffect"));
    kTexts.Add(m_kModelProjMat.Describe("m_kModelProjMat"));
    kTexts.Add(m_kModelProjTrans.Describe("m_kModelProjTrans"));
    kTexts.Add(NiDescribeEnum("m_eTextureMode", m_eTextureMode, s_apcTextureModes, 4));
    kTexts.Add(NiDescribeEnum("m_eFilter", m_eFilter, NiTextureSlot::ms_apcFilterNames, 6));
    kTexts.Add(NiDescribeEnum("m_eClamp", m_eClamp, NiTextureSlot::ms_apcClampNames, 4));
    kTexts.Add(NiDescribeEnum("m_eCoordMode", m_eCoordMode, s_apcCoordModes, 5));
    kTexts.Add(NiDescribeBool("m_bPlaneEnable", m_bPlaneEnable));
    kTexts.Add(m_kModelPlane.Describe());
    kTexts.Add(NiDescribeShort("m_sL", m_sL));
    kTexts.Add(NiDescribeShort("m_sK", m_sK));
}

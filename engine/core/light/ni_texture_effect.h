/*
 * Holds the settings of a texture projected onto the scene: the texture, its sampling and
 * coordinate modes, a projection matrix with translation, and an optional clipping plane.
 * Projection and plane exist twice, once in model space, where callers set them, and once in world
 * space, where they are read back. The setters just store their argument, so the world values lag
 * behind until UpdateProjection runs. NiTexture is merely forward-declared here.
 */
#pragma once

#include <cstdint>

#include "engine/core/light/ni_dynamic_effect.h"
#include "engine/core/math/ni_mat3x3.h"
#include "engine/core/math/ni_plane_eq.h"
#include "engine/core/math/ni_vec3.h"

class NiTexture;

// A projected texture: projected light or shadow, environment map or fog map.
// Every world-transform update derives the world projection and clipping plane
// from the model ones.
class NiTextureEffect : public NiDynamicEffect {
    NI_DECLARE_CLASS(NiTextureEffect);
    NI_DECLARE_CREATE;

public:
    // The fixed 32-bit type and the written-out values keep each constant's number independent of
    // its place in the list.
    enum TextureType : uint32_t {
        PROJECTED_LIGHT = 0,
        PROJECTED_SHADOW = 1,
        ENVIRONMENT_MAP = 2,
        FOG_MAP = 3,
    };
    enum CoordGenType : uint32_t {
        WORLD_PARALLEL = 0,
        WORLD_PERSPECTIVE = 1,
        SPHERE_MAP = 2,
        SPECULAR_CUBE_MAP = 3,
        DIFFUSE_CUBE_MAP = 4,
    };

    NiTextureEffect();
    ~NiTextureEffect() override;

    uint32_t GetEffectType() const override { return TEXTURE_EFFECT; }

    TextureType GetTextureType() const { return m_eTextureMode; }
    void SetTextureType(TextureType eType) { m_eTextureMode = eType; }
    CoordGenType GetCoordinateMode() const { return m_eCoordMode; }
    void SetCoordinateMode(CoordGenType eMode) { m_eCoordMode = eMode; }
    NiTexture* GetEffectTexture() const;
    void SetEffectTexture(NiTexture* pkTexture);
    uint32_t GetTextureFilter() const { return m_eFilter; }
    void SetTextureFilter(uint32_t eFilter) { m_eFilter = eFilter; }
    uint32_t GetTextureClamp() const { return m_eClamp; }
    void SetTextureClamp(uint32_t eClamp) { m_eClamp = eClamp; }
    const NiMat3x3& GetModelProjectionMatrix() const { return m_kModelProjMat; }
    // Leaves m_kWorldProjMat untouched, so a caller needing the matching world matrix at once has
    // to run UpdateProjection first.
    void SetModelProjectionMatrix(const NiMat3x3& kMatrix) { m_kModelProjMat = kMatrix; }
    const NiVec3& GetModelProjectionTranslation() const { return m_kModelProjTrans; }
    void SetModelProjectionTranslation(const NiVec3& kTranslation) { m_kModelProjTrans = kTranslation; }
    const NiMat3x3& GetWorldProjectionMatrix() const { return m_kWorldProjMat; }
    const NiVec3& GetWorldProjectionTranslation() const { return m_kWorldProjTrans; }
    bool GetClippingPlaneEnable() const { return m_bPlaneEnable; }
    // Switches the flag alone; both stored planes keep their values, so clipping can be turned off
    // and on again without setting the plane anew.
    void SetClippingPlaneEnable(bool bEnable) { m_bPlaneEnable = bEnable; }
    const NiPlaneEq& GetModelClippingPlane() const { return m_kModelPlane; }
    // The world plane stays stale after this call until the next UpdateProjection.
    void SetModelClippingPlane(const NiPlaneEq& kPlane) { m_kModelPlane = kPlane; }
    const NiPlaneEq& GetWorldClippingPlane() const { return m_kWorldPlane; }
    int16_t GetL() const { return m_sL; }
    int16_t GetK() const { return m_sK; }

    void ComputeWorldTransform() override;
    // The world projection and plane from the model ones and the world
    // transform.
    void UpdateProjection();

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void Describe(NiTextList& kTexts) const override;

private:
    // Starts as the identity, as does the world matrix, through NiMat3x3's default entries.
    NiMat3x3 m_kModelProjMat;
    NiVec3 m_kModelProjTrans;
    NiMat3x3 m_kWorldProjMat;
    NiVec3 m_kWorldProjTrans;
    ObjectRef<NiTexture> m_spTexture;
    uint32_t m_eFilter = 0;
    uint32_t m_eClamp = 3;
    TextureType m_eTextureMode = PROJECTED_LIGHT;
    CoordGenType m_eCoordMode = WORLD_PARALLEL;
    bool m_bPlaneEnable = false;
    // The default is the plane x = 0 facing +x: the point (2,5,5) lies at distance 2 * 1 - 0 = 2,
    // on the positive side.
    NiPlaneEq m_kModelPlane{NiVec3(1.0f, 0.0f, 0.0f), 0.0f};
    NiPlaneEq m_kWorldPlane{NiVec3(1.0f, 0.0f, 0.0f), 0.0f};
    int16_t m_sL = 0;
    int16_t m_sK = -75;
};

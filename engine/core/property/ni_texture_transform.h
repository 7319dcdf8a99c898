#pragma once

#include <cstdint>

#include "engine/core/math/ni_point2.h"

class NiObjectStream;

// A texture-coordinate transform of one texture map: translation, rotation
// about a centre and scale, combined into a 3 x 3 matrix by one of two
// methods.
class NiTextureTransform {
public:
    NiTextureTransform();
    NiTextureTransform(const NiPoint2& kTranslate, float fRotate, const NiPoint2& kScale, const NiPoint2& kCenter,
                       uint32_t uiMethod);

    const NiPoint2& GetTranslate() const { return m_kTranslate; }
    void SetTranslate(const NiPoint2& kTranslate) { m_kTranslate = kTranslate; m_bMatrixStale = true; }
    float GetRotate() const { return m_fRotate; }
    void SetRotate(float fRotate) { m_fRotate = fRotate; m_bMatrixStale = true; }
    const NiPoint2& GetScale() const { return m_kScale; }
    void SetScale(const NiPoint2& kScale) { m_kScale = kScale; m_bMatrixStale = true; }
    const NiPoint2& GetCenter() const { return m_kCenter; }
    void SetCenter(const NiPoint2& kCenter) { m_kCenter = kCenter; m_bMatrixStale = true; }
    uint32_t GetMethod() const { return m_uiMethod; }
    void SetMethod(uint32_t uiMethod) { m_uiMethod = uiMethod; m_bMatrixStale = true; }

    // The matrix, recomputed first when a part changed; rows of three.
    const float* GetMatrix();
    bool IsMatrixStale() const { return m_bMatrixStale; }

    // Translation, scale, rotation, method, centre.
    void Read(NiObjectStream& kStream);
    void Write(NiObjectStream& kStream) const;
    bool Matches(const NiTextureTransform& kOther) const;

private:
    void ComputeMatrix();

    NiPoint2 m_kTranslate;
    float m_fRotate = 0.0f;
    NiPoint2 m_kScale{1.0f, 1.0f};
    NiPoint2 m_kCenter{0.5f, 0.5f};
    bool m_bMatrixStale = true;
    float m_afMatrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    uint32_t m_uiMethod = 0;
};

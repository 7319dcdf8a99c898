#pragma once

#include "engine/core/math/ni_vec3.h"

class NiObjectStream;

// A 3-by-3 matrix of floats stored by rows; it multiplies column vectors from
// the left. The axis rotation builders turn column vectors by -angle.
class NiMat3x3 {
public:
    float m_afEntry[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

    constexpr NiMat3x3() = default;
    constexpr NiMat3x3(float f00, float f01, float f02, float f10, float f11, float f12, float f20,
                       float f21, float f22)
        : m_afEntry{{f00, f01, f02}, {f10, f11, f12}, {f20, f21, f22}}
    {
    }

    static const NiMat3x3 IDENTITY;
    static const NiMat3x3 ZERO;

    float GetEntry(int iRow, int iCol) const { return m_afEntry[iRow][iCol]; }
    void SetEntry(int iRow, int iCol, float fValue) { m_afEntry[iRow][iCol] = fValue; }
    NiVec3 GetRow(int iRow) const;
    NiVec3 GetColumn(int iCol) const;

    void SetIdentity();
    void SetColumns(const NiVec3& kCol0, const NiVec3& kCol1, const NiVec3& kCol2);
    void SetRotationX(float fAngle);
    void SetRotationY(float fAngle);
    void SetRotationZ(float fAngle);
    // Rotation by the angle about the unit axis (x, y, z).
    void SetAxisAngle(float fAngle, float fX, float fY, float fZ);

    NiMat3x3 Times(const NiMat3x3& kOther) const;
    NiMat3x3 TransposeTimes(const NiMat3x3& kOther) const;
    NiMat3x3 Scaled(float fScale) const;
    NiMat3x3 Plus(const NiMat3x3& kOther) const;
    NiMat3x3 Minus(const NiMat3x3& kOther) const;
    // All nine entries exactly equal.
    bool Equals(const NiMat3x3& kOther) const;

    NiVec3 Apply(const NiVec3& kVec) const;
    NiVec3 TransposeApply(const NiVec3& kVec) const;
    // out[i] = this x in[i] + translation for n points.
    void TransformPoints(const NiVec3& kTranslate, unsigned int uiCount, const NiVec3* pkIn,
                         NiVec3* pkOut) const;

    NiMat3x3 Transpose() const;
    // The adjugate divided by the determinant; false (out holding the unscaled
    // adjugate) when the determinant's magnitude is at most 1e-6.
    bool Invert(NiMat3x3& kOut) const;
    // The inverse, or the zero matrix when there is none.
    NiMat3x3 Inverse() const;
    // Gram-Schmidt on the columns; false when a column degenerates.
    bool Reorthonormalize();

    void FromEulerAnglesXYZ(float fX, float fY, float fZ);
    bool ToEulerAnglesXYZ(float& fX, float& fY, float& fZ) const;
    bool ToEulerAnglesZYX(float& fZ, float& fY, float& fX) const;

    // For a symmetric matrix: its eigenvalues and, as the columns of a
    // rotation, its unit eigenvectors.
    void EigenSolveSymmetric(float afEigenvalue[3], NiMat3x3& kEigenvectors) const;

    // Zeroes entries of magnitude at most 1e-8, as done before writing.
    void SnapTinyEntries();

    // Nine floats in storage order; writing first snaps tiny entries to 0
    // in the matrix itself.
    void Read(NiObjectStream& kStream);
    void Write(NiObjectStream& kStream);

    // "name = ((a,b,c),(d,e,f),(g,h,i))"
    char* Describe(const char* pcName) const;
};

inline constexpr NiMat3x3 NiMat3x3::IDENTITY{};
inline constexpr NiMat3x3 NiMat3x3::ZERO{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};

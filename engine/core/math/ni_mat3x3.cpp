/*
 * Implements the 3-by-3 matrix algebra: builders for rotations, products, point transforms,
 * inversion and repair of drifted rotations. Matrices act on column vectors, so in a product the
 * right-hand factor takes effect first. The arithmetic methods build a fresh result and leave
 * their operands alone, while the Set methods, Reorthonormalize and SnapTinyEntries change the
 * matrix in place. Indices are not range-checked and must be 0 to 2.
 */
#include "engine/core/math/ni_mat3x3.h"

#include "engine/core/object/ni_describe.h"

#include <cmath>

NiVec3 NiMat3x3::GetRow(int iRow) const
{
    return {m_afEntry[iRow][0], m_afEntry[iRow][1], m_afEntry[iRow][2]};
}

NiVec3 NiMat3x3::GetColumn(int iCol) const
{
    return {m_afEntry[0][iCol], m_afEntry[1][iCol], m_afEntry[2][iCol]};
}

void NiMat3x3::SetIdentity()
{
    *this = IDENTITY;
}

// The constructor takes its entries row by row, so the x parts of the three columns come first,
// then the y parts, then the z parts.
void NiMat3x3::SetColumns(const NiVec3& kCol0, const NiVec3& kCol1, const NiVec3& kCol2)
{
    *this = NiMat3x3(kCol0.x, kCol1.x, kCol2.x, kCol0.y, kCol1.y, kCol2.y, kCol0.z, kCol1.z,
                     kCol2.z);
}

// A quarter turn gives c = 0, s = 1 and takes (0,1,0) to (0,0,-1).
void NiMat3x3::SetRotationX(float fAngle)
{
    const float c = std::cos(fAngle);
    const float s = std::sin(fAngle);
    *this = NiMat3x3(1.0f, 0.0f, 0.0f, 0.0f, c, s, 0.0f, -s, c);
}

// A quarter turn takes (0,0,1) to (-1,0,0).
void NiMat3x3::SetRotationY(float fAngle)
{
    const float c = std::cos(fAngle);
    const float s = std::sin(fAngle);
    *this = NiMat3x3(c, 0.0f, -s, 0.0f, 1.0f, 0.0f, s, 0.0f, c);
}

// A quarter turn takes (1,0,0) to (0,-1,0).
void NiMat3x3::SetRotationZ(float fAngle)
{
    const float c = std::cos(fAngle);
    const float s = std::sin(fAngle);
    *this = NiMat3x3(c, s, 0.0f, -s, c, 0.0f, 0.0f, 0.0f, 1.0f);
}

// Turns in the same sense as the single-axis builders: the axis (0,0,1) gives the matrix of
// SetRotationZ. The axis is not normalized here; with (0,0,2) and a quarter turn the last entry
// would be 0 + 2 * 2 * 1 = 4 instead of 1.
void NiMat3x3::SetAxisAngle(float fAngle, float x, float y, float z)
{
    const float c = std::cos(fAngle);
    const float s = std::sin(fAngle);
    const float g = 1.0f - c;
    *this = NiMat3x3(c + x * x * g, x * y * g + z * s, x * z * g - y * s,
                     x * y * g - z * s, c + y * y * g, y * z * g + x * s,
                     x * z * g + y * s, y * z * g - x * s, c + z * z * g);
}

// Applying the result equals applying kOther and then this matrix. Collecting into a local lets
// kOther be this same matrix.
NiMat3x3 NiMat3x3::Times(const NiMat3x3& kOther) const
{
    NiMat3x3 kResult;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            kResult.m_afEntry[r][c] = m_afEntry[r][0] * kOther.m_afEntry[0][c] +
                                      m_afEntry[r][1] * kOther.m_afEntry[1][c] +
                                      m_afEntry[r][2] * kOther.m_afEntry[2][c];
        }
    }
    return kResult;
}

// Multiplies the transpose of this matrix by kOther without forming the transpose. For a pure
// rotation the transpose is the inverse, so this removes this rotation from kOther.
NiMat3x3 NiMat3x3::TransposeTimes(const NiMat3x3& kOther) const
{
    NiMat3x3 kResult;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            kResult.m_afEntry[r][c] = m_afEntry[0][r] * kOther.m_afEntry[0][c] +
                                      m_afEntry[1][r] * kOther.m_afEntry[1][c] +
                                      m_afEntry[2][r] * kOther.m_afEntry[2][c];
        }
    }
    return kResult;
}

NiMat3x3 NiMat3x3::Scaled(float fScale) const
{
    NiMat3x3 kResult;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            kResult.m_afEntry[r][c] = m_afEntry[r][c] * fScale;
        }
    }
    return kResult;
}

NiMat3x3 NiMat3x3::Plus(const NiMat3x3& kOther) const
{
    NiMat3x3 kResult;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            kResult.m_afEntry[r][c] = m_afEntry[r][c] + kOther.m_afEntry[r][c];
        }
    }
    return kResult;
}

NiMat3x3 NiMat3x3::Minus(const NiMat3x3& kOther) const
{
    NiMat3x3 kResult;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            kResult.m_afEntry[r][c] = m_afEntry[r][c] - kOther.m_afEntry[r][c];
        }
    }
    return kResult;
}

// There is no tolerance: rounding differences count as unequal, a NaN entry never matches, and 0
// equals -0.
bool NiMat3x3::Equals(const NiMat3x3& kOther) const
{
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            if (!(m_afEntry[r][c] == kOther.m_afEntry[r][c])) {
                return false;
            }
        }
    }
    return true;
}

NiVec3 NiMat3x3::Apply(const NiVec3& v) const
{
    return {m_afEntry[0][0] * v.x + m_afEntry[0][1] * v.y + m_afEntry[0][2] * v.z,
            m_afEntry[1][0] * v.x + m_afEntry[1][1] * v.y + m_afEntry[1][2] * v.z,
            m_afEntry[2][0] * v.x + m_afEntry[2][1] * v.y + m_afEntry[2][2] * v.z};
}

// Dots the vector with the columns, which for a pure rotation undoes Apply.
NiVec3 NiMat3x3::TransposeApply(const NiVec3& v) const
{
    return {m_afEntry[0][0] * v.x + m_afEntry[1][0] * v.y + m_afEntry[2][0] * v.z,
            m_afEntry[0][1] * v.x + m_afEntry[1][1] * v.y + m_afEntry[2][1] * v.z,
            m_afEntry[0][2] * v.x + m_afEntry[1][2] * v.y + m_afEntry[2][2] * v.z};
}

void NiMat3x3::TransformPoints(const NiVec3& kTranslate, unsigned int uiCount, const NiVec3* pkIn,
                               NiVec3* pkOut) const
{
    for (unsigned int i = 0; i < uiCount; ++i) {
        // Each point is fully computed before it is stored, so pkIn and pkOut may be the same
        // array.
        pkOut[i] = Apply(pkIn[i]) + kTranslate;
    }
}

NiMat3x3 NiMat3x3::Transpose() const
{
    return NiMat3x3(m_afEntry[0][0], m_afEntry[1][0], m_afEntry[2][0], m_afEntry[0][1],
                    m_afEntry[1][1], m_afEntry[2][1], m_afEntry[0][2], m_afEntry[1][2],
                    m_afEntry[2][2]);
}

// The matrix diag(2,4,5) has adjugate diag(20,10,8) and determinant 2 * 20 = 40, giving
// diag(0.5,0.25,0.2). kOut must be a different object, since it is filled while the entries of
// this matrix are still needed for the determinant.
bool NiMat3x3::Invert(NiMat3x3& kOut) const
{
    const auto& m = m_afEntry;
    kOut = NiMat3x3(m[1][1] * m[2][2] - m[1][2] * m[2][1], m[0][2] * m[2][1] - m[0][1] * m[2][2],
                    m[0][1] * m[1][2] - m[0][2] * m[1][1], m[1][2] * m[2][0] - m[1][0] * m[2][2],
                    m[0][0] * m[2][2] - m[0][2] * m[2][0], m[0][2] * m[1][0] - m[0][0] * m[1][2],
                    m[1][0] * m[2][1] - m[1][1] * m[2][0], m[0][1] * m[2][0] - m[0][0] * m[2][1],
                    m[0][0] * m[1][1] - m[0][1] * m[1][0]);
    const float fDet = m[0][0] * kOut.m_afEntry[0][0] + m[0][1] * kOut.m_afEntry[1][0] +
                       m[0][2] * kOut.m_afEntry[2][0];
    // The limit is absolute, not relative to the entries: a uniform scale of 0.005 has determinant
    // 1.25e-7 and counts as singular.
    if (std::fabs(fDet) <= 1e-6f) {
        return false;
    }
    for (auto& row : kOut.m_afEntry) {
        for (float& fEntry : row) {
            fEntry /= fDet;
        }
    }
    return true;
}

NiMat3x3 NiMat3x3::Inverse() const
{
    NiMat3x3 kInverse;
    if (!Invert(kInverse)) {
        // Invert has left the unscaled adjugate in kInverse, so a zero matrix is returned in its
        // place.
        return ZERO;
    }
    return kInverse;
}

// Column 0 keeps its direction, column 1 loses its part along column 0, and column 2 its parts
// along both. Columns (2,0,0), (1,1,0), (0,0,3) become (1,0,0), (0,1,0), (0,0,1). Each column is
// stored as soon as it is done, so a false return can leave earlier columns already changed.
bool NiMat3x3::Reorthonormalize()
{
    NiVec3 kCol[3] = {GetColumn(0), GetColumn(1), GetColumn(2)};
    const auto normalizeInto = [this, &kCol](int iCol) {
        const float fLength = kCol[iCol].Length();
        // Checked before dividing; a column this short after the subtractions was nearly dependent
        // on the earlier ones.
        if (fLength < 1e-5f) {
            return false;
        }
        kCol[iCol] = NiVec3(kCol[iCol].x / fLength, kCol[iCol].y / fLength, kCol[iCol].z / fLength);
        m_afEntry[0][iCol] = kCol[iCol].x;
        m_afEntry[1][iCol] = kCol[iCol].y;
        m_afEntry[2][iCol] = kCol[iCol].z;
        return true;
    };
    if (!normalizeInto(0)) {
        return false;
    }
    // The projection is right only because kCol[0] already has unit length.
    kCol[1] = kCol[1] - kCol[0] * kCol[0].Dot(kCol[1]);
    if (!normalizeInto(1)) {
        return false;
    }
    kCol[2] = kCol[2] - kCol[0] * kCol[0].Dot(kCol[2]) - kCol[1] * kCol[1].Dot(kCol[2]);
    return normalizeInto(2);
}

void NiMat3x3::SnapTinyEntries()
{
    for (auto& row : m_afEntry) {
        for (float& fEntry : row) {
            // The limit is tight: the single-precision cosine of a quarter turn, about -4.4e-8,
            // survives.
            if (fEntry != 0.0f && std::fabs(fEntry) <= 1e-8f) {
                fEntry = 0.0f;
            }
        }
    }
}

char* NiMat3x3::Describe(const char* pcName) const
{
    const auto& m = m_afEntry;
    return NiDescribeFormat("%s = ((%g,%g,%g),(%g,%g,%g),(%g,%g,%g))", pcName, m[0][0], m[0][1],
                        m[0][2], m[1][0], m[1][1], m[1][2], m[2][0], m[2][1], m[2][2]);
}

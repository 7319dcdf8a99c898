/*
 * Finds the eigenvalues and eigenvectors of a symmetric matrix in two stages. Tridiagonalize
 * clears the corner entry with one reflection, then RunQL drives the remaining off-diagonal
 * entries to zero by rotations. Both stages work directly in the caller's eigenvalue array and
 * eigenvector matrix, so RunQL depends on what Tridiagonalize left there. A final sign check turns
 * the eigenvectors into a proper rotation.
 */
#include "engine/core/math/ni_mat3x3.h"

#include <cmath>

namespace {

// One Householder step: the symmetric matrix becomes tridiagonal with
// diagonal afDiag and off-diagonal afSub (afSub[2] is 0); kTransform holds
// the reflection.
void Tridiagonalize(const NiMat3x3& kMatrix, float afDiag[3], float afSub[3], NiMat3x3& kTransform)
{
    // Just the diagonal and the upper triangle are read; the lower one is taken to mirror it.
    const auto& m = kMatrix.m_afEntry;
    const float fA = m[0][0];
    const float fB = m[0][1];
    const float fC = m[0][2];
    const float fD = m[1][1];
    const float fE = m[1][2];
    const float fF = m[2][2];
    afDiag[0] = fA;
    afSub[2] = 0.0f;
    // The matrix is already tridiagonal, and leaving here also keeps fLength below from being
    // zero.
    if (std::fabs(fC) < 1e-8f) {
        afDiag[1] = fD;
        afDiag[2] = fF;
        afSub[0] = fB;
        afSub[1] = fE;
        kTransform.SetIdentity();
        return;
    }
    const float fLength = std::sqrt(fB * fB + fC * fC);
    // With fB = 3 and fC = 4 the length is 5, fU = 0.6 and fV = 0.8. For fD = 1, fE = 2, fF = 6
    // this gives fQ = 2.4 + 4 = 6.4 and diagonal entries 6.12 and 0.88, whose sum is still 7.
    const float fU = fB / fLength;
    const float fV = fC / fLength;
    const float fQ = 2.0f * fU * fE + fV * (fF - fD);
    afDiag[1] = fD + fV * fQ;
    afDiag[2] = fF - fV * fQ;
    afSub[0] = fLength;
    afSub[1] = fE - fU * fQ;
    // A reflection has determinant -1, which is why EigenSolveSymmetric checks the sign at the
    // end.
    kTransform = NiMat3x3(1.0f, 0.0f, 0.0f, 0.0f, fU, fV, 0.0f, fV, -fU);
}

// QL with implicit shifts on the tridiagonal form, the rotations accumulated
// into the columns of kTransform.
void RunQL(float afDiag[3], float afSub[3], NiMat3x3& kTransform)
{
    auto& t = kTransform.m_afEntry;
    for (int i0 = 0; i0 < 3; ++i0) {
        // Bounds the sweeps spent on one eigenvalue.
        for (int iIter = 0; iIter < 32; ++iIter) {
            int i2 = i0;
            for (; i2 <= 1; ++i2) {
                const float fSum = std::fabs(afDiag[i2]) + std::fabs(afDiag[i2 + 1]);
                // An off-diagonal entry counts as zero once adding it no longer changes the float
                // sum of its diagonal neighbours.
                if (std::fabs(afSub[i2]) + fSum == fSum) {
                    break;
                }
            }
            // afDiag[i0] has separated from the rest and is an eigenvalue.
            if (i2 == i0) {
                break;
            }
            // afSub[i0] cannot be zero here, or the scan would have stopped at i0.
            float fG = (afDiag[i0 + 1] - afDiag[i0]) / (2.0f * afSub[i0]);
            float fR = std::sqrt(fG * fG + 1.0f);
            // Giving fR the sign of fG makes the magnitudes add, so the divisor never comes near
            // zero.
            if (fG < 0.0f) {
                fG = afDiag[i2] - afDiag[i0] + afSub[i0] / (fG - fR);
            } else {
                fG = afDiag[i2] - afDiag[i0] + afSub[i0] / (fG + fR);
            }
            float fSin = 1.0f;
            float fCos = 1.0f;
            float fP = 0.0f;
            for (int i3 = i2 - 1; i3 >= i0; --i3) {
                float fF = fSin * afSub[i3];
                const float fB = fCos * afSub[i3];
                // Dividing the smaller value by the larger keeps the ratio within 1 in magnitude.
                if (std::fabs(fF) >= std::fabs(fG)) {
                    fCos = fG / fF;
                    fR = std::sqrt(fCos * fCos + 1.0f);
                    afSub[i3 + 1] = fF * fR;
                    fSin = 1.0f / fR;
                    fCos *= fSin;
                } else {
                    fSin = fF / fG;
                    fR = std::sqrt(fSin * fSin + 1.0f);
                    afSub[i3 + 1] = fG * fR;
                    fCos = 1.0f / fR;
                    fSin *= fCos;
                }
                fG = afDiag[i3 + 1] - fP;
                fR = (afDiag[i3] - fG) * fSin + 2.0f * fB * fCos;
                fP = fSin * fR;
                afDiag[i3 + 1] = fG + fP;
                fG = fCos * fR - fB;
                // Applies the same rotation to columns i3 and i3 + 1, keeping the columns in step
                // with the diagonal.
                for (int iRow = 0; iRow < 3; ++iRow) {
                    fF = t[iRow][i3 + 1];
                    t[iRow][i3 + 1] = fSin * t[iRow][i3] + fCos * fF;
                    t[iRow][i3] = fCos * t[iRow][i3] - fSin * fF;
                }
            }
            afDiag[i0] -= fP;
            afSub[i0] = fG;
            // When i2 is 2 this is the spare third slot, which the sweep has used as scratch
            // space.
            afSub[i2] = 0.0f;
        }
    }
}

float Determinant(const NiMat3x3& kMatrix)
{
    const auto& m = kMatrix.m_afEntry;
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) +
           m[0][1] * (m[1][2] * m[2][0] - m[1][0] * m[2][2]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

}  // namespace

// Eigenvalue i belongs to column i, and they are not sorted: diag(3,1,2) yields 3, 1, 2 with the
// identity.
void NiMat3x3::EigenSolveSymmetric(float afEigenvalue[3], NiMat3x3& kEigenvectors) const
{
    float afSub[3];
    Tridiagonalize(*this, afEigenvalue, afSub, kEigenvectors);
    RunQL(afEigenvalue, afSub, kEigenvectors);
    if (Determinant(kEigenvectors) < 0.0f) {
        for (auto& row : kEigenvectors.m_afEntry) {
            // A negated eigenvector still belongs to the same eigenvalue, while the determinant
            // changes sign.
            row[2] = -row[2];
        }
    }
}
